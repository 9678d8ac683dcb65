#pragma once
// A lookup of a company's documents that opens on the latest ones: the 19 highest numbers,
// listed in ascending order with the last one chosen; the searches then read from their value
// as the family does. One of its modes searches by a date.

#include "forms/consulta.h"

#include <string>

namespace zx::receber {

class ConsultaRecentes : public forms::JanelaConsulta {
public:
    // `colunas` and `origem` (" FROM <table> C ...") of every statement; `modo_data` the search
    // mode whose value is a date and `mensagem_data` its refusal.
    ConsultaRecentes(forms::DeclaracaoConsulta d, std::string colunas, std::string origem, int modo_data,
                     QString mensagem_data, QWidget* pai);

    static constexpr int kPagina = 19;

protected:
    void antesDaConsulta() override;
    std::string textoSelecao() const override;
    void parametros(db::Provider& p) const override;
    QString ajustaPesquisa(int m, const QString& t) override;
    void aposConsulta() override;
    void showEvent(QShowEvent* e) override;

private:
    std::string colunas_;
    std::string origem_;
    int modoData_;
    QString mensagemData_;
    bool abrindo_ = false;
};

// What every such lookup declares: the company's rows of `tabela` (alias C) by number, no
// inactive ones, 19 a page, no search ticked at opening; `campo_descricao` with its title is the
// field of the first search.
forms::DeclaracaoConsulta declaracao_recentes(const QString& tela, const QString& titulo, const char* tabela,
                                              const char* campo_descricao, const QString& titulo_descricao);

// The lookup of a company's entries C by number, with a person P (alias and column `pessoa`,
// name column `nome_pessoa`), issue date and description: the columns "Número", "Emissão", the
// person's name, "Documento", the description and "Valor", and the searches by person (F2),
// issue date (F3, mode 1) and description (F4).
struct TextosLancamento {
    QString tela, titulo;
    const char* tabela;
    const char* nome_pessoa;      // NOME_CLIENTE
    const char* expressao_nome;   // CL.NOME
    QString titulo_pessoa;        // "Razão Social / Nome do Cliente"
    QString titulo_descricao;     // "Descrição da Receita"
    const char* caixa_pessoa;     // cbcliente
    const char* rotulo_pessoa;    // "Pesquisar pelo Cliente ( F2 )"
    const char* desempate_data;   // "CL.NOME, C.NUMERO": the date search's order after the date
    const char* campos_data;      // "NOME_CLIENTE;CADASTRO": the same over the rows read
};
forms::DeclaracaoConsulta declaracao_lancamentos(const TextosLancamento& t);

}  // namespace zx::receber
