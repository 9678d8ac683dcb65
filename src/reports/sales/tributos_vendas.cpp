/*
 * Builds the declaration, date filter, SQL condition and summary caption that the tax reports of
 * sales are put together from. The declaration takes its date filter as an argument, so a window
 * calls data_venda_tributos first and passes the result on. Locking the date and changing the
 * caption work instead on a window or report that already exists, whose parts they look up by
 * name.
 */
#include "reports/sales/tributos_vendas.h"

#include "platform/report/report.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace zx::relatorios_vendas {

forms::FiltroData data_venda_tributos(const QString& mensagem_inicial,
                                      const QString& mensagem_final) {
    forms::FiltroData f;
    f.legenda = QStringLiteral("Data da Venda");
    f.rotulo = QStringLiteral("Emissão");
    f.mensagem_inicial = mensagem_inicial;
    f.mensagem_final = mensagem_final;
    return f;
}

forms::DeclaracaoRelatorio declaracao_tributos(const QString& tela, const QString& titulo,
                                               forms::FiltroData data,
                                               std::vector<forms::GrupoOpcoes> opcoes) {
    forms::DeclaracaoRelatorio d;
    d.tela = tela;
    d.titulo = titulo;
    d.caminho = forms::Caminho::A;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("F");
    d.datas = {std::move(data)};
    d.opcoes = std::move(opcoes);
    // Appended last, so the ordering group follows whatever groups the caller gave and stands
    // alone when the list is empty.
    d.opcoes.push_back(forms::ordem_numerica_alfabetica());
    using report::Align;
    d.colunas = {
        {QStringLiteral("Cadastro"), "PRODUTO", 50, Align::Right},
        {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 290},
        {QStringLiteral("UN"), "UNIDADE_PRODUTO", 30},
        {QStringLiteral("Quantidade"), "QUANTIDADE", 80, Align::Right, QStringLiteral(",0.000"),
         true},
        {QStringLiteral("Total"), "TOTAL", 90, Align::Right, QStringLiteral(",0.00"), true}};
    d.contagem = QStringLiteral("Produtos");
    return d;
}

// Call it once the window has its widgets: the box and both edits are found by name and must
// exist.
void trava_data_venda_tributos(QWidget& janela) {
    auto* cb = janela.findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
    cb->setChecked(true);
    cb->setEnabled(false);
    // setChecked does not emit clicked, so nothing tied to a click shows the edits; they are shown
    // here.
    for (const char* nome : {"edtdata_inicial", "edtdata_final"}) {
        janela.findChild<QLineEdit*>(QLatin1String(nome))->setVisible(true);
    }
    janela.findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setFocus();
}

// The alias prefixes both columns and parameter names: "N" gives N.STATUS = :N_FATURADA, so
// conditions on two aliases can share a statement. The text opens with AND and must follow another
// condition.
CondicaoSql notas_venda_tributos(const char* alias) {
    const std::string a(alias);
    const std::string p = a + "_";
    CondicaoSql c;
    c.texto = "  AND ((" + a + ".STATUS = :" + p + "FATURADA) OR (" + a + ".STATUS = :" + p +
              "AUTORIZADA))" + "  AND " + a + ".NOTA_FISCAL_ENTRADA = :" + p + "ENTRADA" +
              "  AND " + a + ".NOTA_FISCAL_PRODUTOR = :" + p + "PRODUTOR";
    c.parametros = {{p + "FATURADA", db::Value(QStringLiteral("Faturada"))},
                    {p + "AUTORIZADA", db::Value(QStringLiteral("NFE Autorizada"))},
                    {p + "ENTRADA", db::Value(QStringLiteral("1"))},
                    {p + "PRODUTOR", db::Value(QStringLiteral("1"))}};
    return c;
}

void resumo_produtos_tributos(report::Report& r) {
    r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
        QStringLiteral("T.O.T.A.L.  P.R.O.D.U.T.O.S. ==>");
}

}  // namespace zx::relatorios_vendas
