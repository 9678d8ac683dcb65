// Provisional definitions of the window's parts, each removed when its own file comes in.
#include "forms/janela_movimento.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

namespace zx {

// ---- H ----
void liga_cabecalho_nota_compra(Tfrmmov_nota_fiscal_compra&) {}
void rgtipo_nota_fiscalChange(Tfrmmov_nota_fiscal_compra&) {}
bool verifica_modelo_documento(const QString&, const QString&, const QString&) {
    return true;
}
void novo_registro_cabecalho_compra(Tfrmmov_nota_fiscal_compra&) {}
// ---- end H ----

// ---- I1 ----
forms::DeclaracaoGradeMovimento declaracao_grade_itens_compra(Tfrmmov_nota_fiscal_compra*) {
    forms::DeclaracaoGradeMovimento d;
    d.nome = QStringLiteral("dbit_nota_fiscal_compra");
    d.detalhe = Tfrmmov_nota_fiscal_compra::GradeItens;
    d.colunas = {{"PRODUTO", QStringLiteral("Produto")},
                 {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                 {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                 {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.0000")},
                 {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true}};
    return d;
}
void monta_painel_itens_compra(Tfrmmov_nota_fiscal_compra&, QWidget*) {}
void liga_itens_nota_compra(Tfrmmov_nota_fiscal_compra&) {}
void apresentacao_itens_compra(Tfrmmov_nota_fiscal_compra&) {}
// ---- end I1 ----

// ---- I2 ----
void liga_calculos_item_compra(Tfrmmov_nota_fiscal_compra&) {}
// ---- end I2 ----

// ---- R ----
forms::DeclaracaoGradeMovimento declaracao_grade_referenciada_compra(Tfrmmov_nota_fiscal_compra*) {
    forms::DeclaracaoGradeMovimento d;
    d.nome = QStringLiteral("dbit_nota_compra_referenciada");
    d.detalhe = Tfrmmov_nota_fiscal_compra::GradeReferenciada;
    d.colunas = {{"NUMERO_NOTA_FISCAL", QStringLiteral("Nº Nota Fiscal")}};
    return d;
}
forms::DeclaracaoGradeMovimento declaracao_grade_legislacao_compra(Tfrmmov_nota_fiscal_compra*) {
    forms::DeclaracaoGradeMovimento d;
    d.nome = QStringLiteral("dbit_nota_compra_legislacao");
    d.detalhe = Tfrmmov_nota_fiscal_compra::GradeLegislacao;
    d.colunas = {{"LEGISLACAO", QStringLiteral("Legislação")}};
    return d;
}
void monta_referencias_compra(Tfrmmov_nota_fiscal_compra&, QWidget*, QWidget*) {}
void liga_referencias_nota_compra(Tfrmmov_nota_fiscal_compra&) {}
// ---- end R ----

// ---- V ----
void btnetiquetasClick(Tfrmmov_nota_fiscal_compra&) {}
void btnvencimentoClick(Tfrmmov_nota_fiscal_compra&) {}
bool verifica_cheques_exclusao_nota_compra(Tfrmmov_nota_fiscal_compra&) {
    return true;
}
// ---- end V ----

}  // namespace zx
