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
    // A summary kept by month: the year and month columns ("V.ANO", "V.MES") compared in place of
    // the parts of `coluna_periodo`.
    QString coluna_ano;
    QString coluna_mes;

    // The entity ranked: code and name fields of tbtemp with their captions.
    std::string campo_codigo = "CLIENTE";
    QString titulo_codigo = QStringLiteral("Cliente");
    std::string campo_nome = "NOME_CLIENTE";
    QString titulo_nome = QStringLiteral("Nome do Cliente");
    int tamanho_nome = 80;
    // What F12 keeps of the description typed.
    int tamanho_pesquisa = 80;
    // The label under the grid; empty: "( F12 ) Pesquisar pelo " and `titulo_nome`.
    QString rotulo_pesquisa;

    // The share of the grand total: PERCENTUAL_VENDA ("% Venda") or PERCENTUAL_COMPRA
    // ("% Compra"), rounded to `casas_percentual` decimals before it is accumulated.
    std::string campo_percentual = "PERCENTUAL_VENDA";
    QString titulo_percentual = QStringLiteral("% Venda");
    int casas_percentual = 3;
    // The value the share is worked from: the stored TOTAL, or a field holding the value as the
    // statement gave it.
    std::string campo_valor_percentual = "TOTAL";
    // The cumulative share kept as the plain running sum of the shares and compared so, in place
    // of stored rounded to 3 decimals.
    bool acumulado_exato = false;
    // The group, subgroup and line filters; without them, the line alone.
    bool filtros_grupo = true;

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

// The purchase value of a set of invoice items, or their landed cost: the items' totals plus the
// apportioned freight, freight bill, expenses, IPI and tax substitution, less the apportioned
// product and invoice discounts, each apportioned amount being per unit and summed times the
// quantity. `somas_custo_compra` lists those seven sums, each named after its column, to follow
// the TOTAL a statement selects; `valor_custo_compra` reads the value from a row whose TOTAL is
// column `total` with the seven after it (a null sum counts 0); `ordem_custo_compra` is the same
// value in SQL, rounded as it is shown, to rank by.
std::string somas_custo_compra();
double valor_custo_compra(const db::Statement& st, int total, bool compra);
std::string ordem_custo_compra(bool compra);

// "Parceiro": a person registered as a partner (TIPO_CONVENIO "2"; anyone else is not found, and
// the edits are emptied without a message), its lookup listing partners only; compared on
// `coluna`, or applied by the member when empty. `nome_descricao` names the name edit.
FiltroCodigo filtro_parceiro_curva_abc(const QString& coluna, const QString& nome_descricao);

// "Fornecedor": a person registered as a supplier (TIPO_FORNECEDOR "2"), of any company; anyone
// else is unknown. Its lookup lists suppliers; compared on `coluna`.
FiltroCodigo filtro_fornecedor_curva_abc(const QString& coluna);

}  // namespace zx::forms
