// The two grids of the complementary characteristics tab: named technical characteristics,
// and sets of measurements.

#include "registrations/produtos/grades_produto_interno.h"

#include <QTableView>

namespace zx::produtos {

// Only describes the grid: the lambdas run later, on key presses and row checks. They hold e and g
// by reference, so both must outlive the grid and stay at the same address.
void monta_especificacao(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    g.pagina = GradesProduto::Pagina::Caracteristicas;
    g.nome = "dbproduto_especificacao_tecnica";
    g.sql =
        "SELECT EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, DESCRICAO FROM CAD_IT_PRODUTO_ESPECIF_TECNICA "
        "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY EMPRESA, PRODUTO, SEQ";
    g.colunas = {{"ESPECIFICACAO_TECNICA", QString::fromUtf8("Especificação Tecnica")},
                 {"DESCRICAO", QString::fromUtf8("Descrição")}};
    // A row of blanks counts as empty too, because the text is trimmed first; a description
    // without a specification name does not save the row from being empty.
    g.vazia = [](db::ClientDataSet& ds) { return ds.fieldByName("ESPECIFICACAO_TECNICA").asString().trimmed().isEmpty(); };
    g.pergunta = [](db::ClientDataSet& ds) {
        return QString::fromUtf8("Desejas Realmente Excluir ") + ds.fieldByName("ESPECIFICACAO_TECNICA").asString() +
               QString::fromUtf8(" das Especificações Tecnicas do Produto ?");
    };
    g.saiComEnter = [&g] { return coluna_atual(g) == 1 && g.vazia(g.cds) && na_ultima_linha(g); };
    // The other grid is looked up when Enter is pressed, not now, so the two grids may be built in
    // either order as long as its view exists by then.
    g.destinoEnter = [&e] { e.grade("CAD_IT_PRODUTO_DIMENSAO").view->setFocus(); };
}

void monta_dimensao(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    g.pagina = GradesProduto::Pagina::Caracteristicas;
    g.nome = "dbproduto_dimensao";
    g.sql =
        "SELECT EMPRESA, PRODUTO, SEQ, ALTURA, LARGURA, PROFUNDIDADE, TIPO_DIMENSAO, PESO FROM CAD_IT_PRODUTO_DIMENSAO "
        "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY EMPRESA, PRODUTO, SEQ";
    const QString f = QStringLiteral("0.00");
    g.colunas = {{"TIPO_DIMENSAO", QStringLiteral("Tipo")},
                 {"ALTURA", QStringLiteral("Altura"), f},
                 {"LARGURA", QStringLiteral("Largura"), f},
                 {"PROFUNDIDADE", QStringLiteral("Profundidade"), f},
                 {"PESO", QStringLiteral("Peso"), f}};
    // A new row starts as MONTADO. The type is left out of the emptiness test below, so a row
    // holding nothing but this default still counts as empty.
    g.novaLinha = [](db::ClientDataSet& ds) { ds.fieldByName("TIPO_DIMENSAO").setAsString(QStringLiteral("MONTADO")); };
    // Zero is a measurement; only three empty ones make an empty row.
    g.vazia = [](db::ClientDataSet& ds) {
        return ds.fieldByName("ALTURA").isNull() && ds.fieldByName("LARGURA").isNull() &&
               ds.fieldByName("PROFUNDIDADE").isNull();
    };
    g.pergunta = [](db::ClientDataSet&) {
        return QString::fromUtf8("Desejas Realmente Excluir o Registro Selecionado do Produto ?");
    };
    g.saiComEnter = [&g] { return coluna_atual(g) == 1 && g.cds.fieldByName("ALTURA").isNull() && na_ultima_linha(g); };
    // Leaving the last grid of the tab is up to the window: without a sai callback in the rules,
    // Enter moves the focus nowhere.
    g.destinoEnter = [&e] {
        if (e.regras.sai) {
            e.regras.sai(GradesProduto::Saida::CorProduto);
        }
    };
}

}  // namespace zx::produtos
