#pragma once
// The inventory register book of one stored inventory: the opening term, the item pages
// (by description, or by product group and subgroup with their totals; drawn for the page or
// in the condensed monospace face standing in for the text-mode printer's "Draft 20cpi") and
// the closing term. Pages are numbered through all three: the opening term is sheet 1, so the
// item pages are counted by a first pass before the terms are made.

#include <QString>

#include <memory>

namespace zx::db {
class ClientDataSet;
class Connection;
class Provider;
class Transaction;
}  // namespace zx::db
namespace zx::report {
class Report;
class RowSource;
}  // namespace zx::report

namespace zx::estoque {

// What the terms, headers and footers say of the company.
struct EmpresaLivro {
    QString nome, cnpj_cpf, inscricao_estadual, inscricao_municipal, endereco, numero, complemento, bairro,
        nome_cidade, estado, registro_junta, data_registro_junta, registro_conselho, nome_responsavel,
        cpf_responsavel, nome_contabilista, cpf_contabilista, crc_contabilista;
};

EmpresaLivro le_empresa_livro(db::Connection& banco, db::Transaction* transacao, int empresa);

// The inventory's lines with today's group, subgroup and NCM of each product, read whole.
struct LinhasLivro {
    LinhasLivro();
    ~LinhasLivro();
    LinhasLivro(LinhasLivro&&) noexcept;
    LinhasLivro& operator=(LinhasLivro&&) noexcept;

    std::unique_ptr<db::Provider> provider;
    std::unique_ptr<db::ClientDataSet> query1;
    std::unique_ptr<report::RowSource> fonte;
};

// By description, or grouped by group, subgroup and description.
LinhasLivro le_linhas_livro(db::Connection& banco, db::Transaction* transacao, int empresa, int numero,
                            bool agrupado);

struct LivroInventario {
    LinhasLivro linhas;
    std::unique_ptr<report::Report> abertura;
    std::unique_ptr<report::Report> livro;
    std::unique_ptr<report::Report> encerramento;
    // The closing term's sheet: the book's number of pages, both terms included.
    int ultima_folha = 0;
};

// The three layouts on the paper the destination dialog chose (83: Letter, else A4), the item
// pages counted already.
LivroInventario monta_livro_inventario(LinhasLivro linhas, const EmpresaLivro& empresa,
                                       bool agrupado, bool modo_texto, int papel_relatorio_tipo);

}  // namespace zx::estoque
