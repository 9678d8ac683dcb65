#pragma once
// ABC-curve windows: customers, suppliers or products ranked by the money they brought in a
// span of months. Taken from the largest down, the rows that make up the first 80 % of the
// grand total are region A, the next 15 % B, the rest C. The window shows the ranking with
// each region's count, quantity and total below it and prints them; a member declares its
// entity, texts and own filters and reads its statements in le_curva_abc.

#include "forms/relatorio.h"

#include <QString>

#include <string>
#include <vector>

class QLabel;

namespace zx::forms {

// The region of a row by its cumulative share as stored: up to 80 "A", up to 95 "B", else "C".
QString regiao_curva_abc(double percentual_acumulado);

struct DeclaracaoCurvaAbc {
    // tela, titulo, titulo_relatorio, texto_progresso, alias (the document's, in the company
    // condition), the window's own code filters (after the product filters) and options. The
    // period, the product filters and the columns are added here.
    DeclaracaoRelatorio relatorio;

    // The span of months: its box cbfiltrar_<chave_periodo>, caption and band label, on
    // `coluna_periodo` ("V.EMISSAO").
    QString chave_periodo = QStringLiteral("data_venda");
    QString legenda_periodo = QStringLiteral("Data da Venda");
    QString rotulo_periodo = QStringLiteral("Data da Venda");
    QString coluna_periodo;

    // The entity ranked: code and name fields of tbtemp with their captions.
    std::string campo_codigo = "CLIENTE";
    QString titulo_codigo = QStringLiteral("Cliente");
    std::string campo_nome = "NOME_CLIENTE";
    QString titulo_nome = QStringLiteral("Nome do Cliente");
    int tamanho_nome = 80;
    // The label under the grid; empty: "( F12 ) Pesquisar pelo " and `titulo_nome`.
    QString rotulo_pesquisa;

    // The share of the grand total: PERCENTUAL_VENDA ("% Venda") or PERCENTUAL_COMPRA
    // ("% Compra"), rounded to `casas_percentual` decimals before it is accumulated.
    std::string campo_percentual = "PERCENTUAL_VENDA";
    QString titulo_percentual = QStringLiteral("% Venda");
    int casas_percentual = 3;

    // A window that merges rows finds an entity by IDX<campo_codigo> and ranks by IDXTOTAL
    // (TOTAL, descending); one whose statement returns the ranking keeps the appended order.
    bool indexada = true;

    // Columns of a window that shows more than the standard ones (a product's unit, average
    // price and profit): grid and print; empty, the standard ones.
    std::vector<ColunaRelatorio> colunas_grade;
    std::vector<ColunaRelatorio> colunas_impressas;
};

class JanelaCurvaAbc : public JanelaRelatorio {
    Q_OBJECT

public:
    explicit JanelaCurvaAbc(DeclaracaoCurvaAbc declaracao, QWidget* parent = nullptr);

    const DeclaracaoCurvaAbc& curva() const { return c_; }

protected:
    // Runs the window's statements: each row through acumula_linha_curva_abc, or appended in
    // ranking order with its value added to `total_geral`.
    virtual void le_curva_abc() = 0;
    // The row being classed, in edit, after its share was stored (a product's profit).
    virtual void complementa_linha_curva_abc(db::ClientDataSet&) {}
    // The window's own defaults, after the period, the product filters and the labels.
    virtual void limpa_curva_abc() {}

    // POSICAO, the code, the name, QUANTIDADE, TOTAL, the share, PERCENTUAL_ACUMULADO and REGIAO
    // with the two indexes; a window with more fields declares them all itself.
    void define_tbtemp(db::ClientDataSet& t) override;

    // Adds a statement row to its entity's row (found by code; a null code is one more entity,
    // the rows without one): quantity and total stored rounded to 3 and 2 decimals; the
    // unrounded value goes to the grand total.
    void acumula_linha_curva_abc(const db::Value& codigo, const db::Value& nome, double quantidade,
                                 double valor);
    // One pass in ranking order: position, share, cumulative share, region and the region
    // sums; then the twelve labels.
    void classifica_curva_abc(double total_geral);

    // The grand total of what le_curva_abc read.
    double total_geral = 0;

    void filtra_dados() override;
    void limpa_membro() override;
    void ajusta_grade(ui::ModeloGrade& modelo) override;
    void ajusta_relatorio(report::Report& r) override;

private:
    void escreve_rotulos(const int itens[3], const double quantidades[3], const double totais[3]);
    void pesquisa_nome();

    DeclaracaoCurvaAbc c_;
    // Per region A, B, C and all: items, quantity, total.
    QLabel* rotulos_[4][3] = {};
};

// The product group, subgroup and line filters of the ABC windows, on the product PR and its
// subgroup SP of every statement; group and subgroup exclude each other.
std::vector<FiltroCodigo> filtros_produto_curva_abc();

// "Parceiro": a person registered as a partner (TIPO_CONVENIO "2"; anyone else is not found, and
// the edits are emptied without a message), its lookup listing partners only; compared on
// `coluna`, or applied by the member when empty. `nome_descricao` names the name edit.
FiltroCodigo filtro_parceiro_curva_abc(const QString& coluna, const QString& nome_descricao);

}  // namespace zx::forms
