#pragma once
// A stored inventory as the generation leaves it (MOV_INVENTARIO with its MOV_IT_INVENTARIO lines),
// with the products, units and company data the register book and the SPED file read, written
// as rows on the template database.

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zx::db {
class Connection;
}

namespace zx::test {

struct ProdutoInventario {
    int codigo = 0;
    QString descricao;
    QString unidade = QStringLiteral("UN");  // the product's current unit
    QString ncm = QStringLiteral("8471.30.12");
    QString tributo_icms = QStringLiteral("000");
    double aliquota_icms = 17;
    std::optional<int> tipo_item = 0;
    std::optional<int> genero;
    QString cest;
    QString lista_servico;  // "01.07" for a service
    QString codigo_barra;   // its first barcode; none when empty
    int grupo = 0;          // 0: none
    int subgrupo = 0;
};

struct LinhaInventario {
    LinhaInventario() = default;
    LinhaInventario(ProdutoInventario p, double q, double c, QString u = {}, std::optional<double> t = {})
        : produto(std::move(p)), quantidade(q), custo(c), unidade(std::move(u)), total(t) {}
    ProdutoInventario produto;
    double quantidade = 0;
    double custo = 0;               // CUSTO_MEDIO of the line
    QString unidade;                // stored with the line; empty: the product's
    std::optional<double> total;    // empty: quantity × cost to 3 decimals, as generated
};

struct Inventario {
    int numero = 1;
    QDate inicial;
    QDate final;
    int livro = 1;
    QString tipo = QStringLiteral("Anual");
    std::vector<LinhaInventario> linhas;
    std::optional<double> total;    // empty: the sum of the lines
};

// Company 1 with everything the fiscal files ask for: CNPJ 11.222.333/0001-81, state
// registration, city of Curitiba (4106902), address, profile A, activity 1, simple barcodes,
// the stock account "1.1.4.01.001" and an accountant with CPF, CRC, e-mail and city.
void preparaEmpresaFiscal(db::Connection& banco);
// A unit of measure of company 1 (replaced when it exists).
void guardaUnidade(db::Connection& banco, const QString& codigo, const QString& descricao, bool fracionaria = true);
// A stock-controlled product of company 1 (replaced when it exists) and its first barcode.
void guardaProduto(db::Connection& banco, const ProdutoInventario& produto);
// The inventory's head and lines, with their products (units must exist: the template has
// UN, KG, CX and the other common ones).
void guardaInventario(db::Connection& banco, const Inventario& inventario);

}  // namespace zx::test
