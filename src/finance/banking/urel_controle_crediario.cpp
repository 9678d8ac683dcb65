/*
 * Fills a report with one row per day from two separate queries, one over the payments of
 * instalment titles and one over billed sales receipts. Both take the same company and date range,
 * and filtra_dados merges their results into the temporary table by date, so a day found in either
 * query gets a row. The declaration supplies the filter and the columns, whose field names match
 * those made in define_tbtemp.
 */
#include "finance/banking/urel_controle_crediario.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"

#include <QDialog>

#include <memory>

namespace zx::bancario {

namespace {

using report::Align;
using TipoCampoCrediario = db::ColumnInfo::Type;

const QString kTelaControleCrediario = QStringLiteral("frmrel_controle_crediario");
const QString kTituloControleCrediario = QStringLiteral("Relatório do Controle do Crediário");

// Payments of instalment titles only: neither cash sales nor down payments.
const char* const kRecebimentosCrediario = R"sql(SELECT I.DATA_PAGAMENTO, COALESCE(SUM(I.VALOR_PAGO), 0),
       COALESCE(SUM(I.JUROS_PAGO), 0), COALESCE(SUM(I.DESCONTO_CONCEDIDO), 0)
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND
       R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND
       R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA
   AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND R.ENTRADA = '1'
   AND R.A_VISTA = '1'
 GROUP BY I.DATA_PAGAMENTO
 ORDER BY I.DATA_PAGAMENTO)sql";

// SUM gives null when all of a day's receipts have null interest, which COALESCE turns into zero.
// The range that selects payment dates in the query above selects issue dates here, so this
// interest belongs to sales made on the day, not to instalments paid on it.
const char* const kJurosVendaCrediario = R"sql(SELECT F.EMISSAO, COALESCE(SUM(F.VALOR_JUROS), 0)
  FROM MOV_CUPOM_FISCAL F
 WHERE F.EMPRESA = :EMPRESA
   AND F.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND F.STATUS = 'Faturado'
 GROUP BY F.EMISSAO
 ORDER BY F.EMISSAO)sql";

forms::DeclaracaoRelatorio declaracao_controle_crediario() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaControleCrediario;
    d.titulo = kTituloControleCrediario;
    d.titulo_relatorio = kTituloControleCrediario;
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("I");
    forms::FiltroData data;
    data.rotulo = QStringLiteral("Emissão");
    data.coluna = QStringLiteral("I.DATA_PAGAMENTO");
    // Both queries use the two ends of the range unconditionally, so neither can be left out.
    data.obrigatorio = true;
    d.datas = {data};
    // The groups hold no choices: the selection is fixed in the SQL and the rows come in date
    // order.
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), false, {}}};
    const QString dinheiro = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Data"), "DATA", 210},
                 {QStringLiteral("Valor"), "VALOR_PAGO", 110, Align::Right, dinheiro, true},
                 {QStringLiteral("Juros\nRecebido"), "JUROS_PAGO", 110, Align::Right, dinheiro, true},
                 {QStringLiteral("Desconto\nConcedido"), "DESCONTO_CONCEDIDO", 110, Align::Right, dinheiro, true},
                 {QStringLiteral("Juros\nna Venda"), "JUROS_VENDA", 110, Align::Right, dinheiro, true}};
    return d;
}

class Tfrmrel_controle_crediario : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_controle_crediario(QWidget* pai) : forms::JanelaRelatorio(declaracao_controle_crediario(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"DATA", TipoCampoCrediario::Date});
        t.addFieldDef({"VALOR_PAGO", TipoCampoCrediario::Float});
        t.addFieldDef({"JUROS_PAGO", TipoCampoCrediario::Float});
        t.addFieldDef({"DESCONTO_CONCEDIDO", TipoCampoCrediario::Float});
        t.addFieldDef({"JUROS_VENDA", TipoCampoCrediario::Float});
        t.addIndex("IDXDATA", "DATA");
    }

    // One row per day: the instalment receipts first, then the till's interest joins its day.
    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXDATA");
        // The query's conditions on R discard payments whose title the outer join doesn't find, as
        // null never equals '1'.
        auto recebimentos = prepara(kRecebimentosCrediario);
        recebimentos->execute();
        while (recebimentos->next()) {
            mescla("DATA", recebimentos->field(0));
            // A day with 110.00 paid, 10.00 of it interest, and 5.00 of discount gives 110 - 10 +
            // 5 = 105.00 in VALOR_PAGO, so that column is not the cash that came in. The sums stay
            // unrounded until the result is stored.
            const double pago = recebimentos->field(1).asDouble();
            const double juros = recebimentos->field(2).asDouble();
            const double desconto = recebimentos->field(3).asDouble();
            // What was paid less the interest, plus what was forgiven: the principal settled.
            t.fieldByName("VALOR_PAGO").setValue(arredonda(pago - juros + desconto));
            t.fieldByName("JUROS_PAGO").setValue(arredonda(juros));
            t.fieldByName("DESCONTO_CONCEDIDO").setValue(arredonda(desconto));
            t.post();
        }
        auto vendas = prepara(kJurosVendaCrediario);
        vendas->execute();
        // Only JUROS_VENDA is written in this pass, so a day that already has receipts keeps its
        // values; a day with sales alone gets a row whose receipt fields are not assigned.
        while (vendas->next()) {
            mescla("DATA", vendas->field(0));
            t.fieldByName("JUROS_VENDA").setValue(arredonda(vendas->field(1).asDouble()));
            t.post();
        }
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override { forms::colunas_duas_linhas(r); }
};

}  // namespace

void registra_tela_relatorio_controle_crediario() {
    registerScreen(kTelaControleCrediario, kTituloControleCrediario, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_controle_crediario>(pai);
    });
}

}  // namespace zx::bancario
