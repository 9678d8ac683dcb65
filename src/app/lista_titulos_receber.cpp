/*
 * Prepares a customer's receivable titles for a list and works out the figures under it. The
 * listing query brings four empty columns, calcula_titulo_receber fills them on the current row,
 * and soma_titulos_receber then adds up the filled rows, so it must run after them.
 * totais_cliente_receber does not use the list: it asks the database directly, for the company in
 * empresa_atual.
 */
#include "app/lista_titulos_receber.h"

#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"

#include <QString>

namespace zx {

// The casts give the empty columns a type to be filled with; TITULO_SPC has just the three
// characters "Sim" needs.
const char* const kSqlListaTitulosReceber =
    R"sql(SELECT P.*, CAST(NULL AS INTEGER) DIAS_ATRAZO, CAST(NULL AS DOUBLE PRECISION) JUROS_ATUAL,
 CAST(NULL AS DOUBLE PRECISION) SALDO_ATUAL, CAST(NULL AS VARCHAR(3)) TITULO_SPC
 FROM PRO_MOV_CONTAS_RECEBER(:E_EVENTO, :E_EMPRESA, NULL, NULL, :E_CLIENTE, NULL, NULL, NULL) P)sql";

void calcula_titulo_receber(db::ClientDataSet& t, const QDate& data, double taxa, int carencia) {
    // Only the rate is zeroed: days late and balance still come from the common calculation.
    if (t.fieldByName("CLI_NAO_COBRAR_JUROS_MENSAL").asString() == QLatin1String("2")) {
        taxa = 0;
    }
    const JurosTitulo j = calcula_juros_titulo(t.fieldByName("SALDO").asFloat(), t.fieldByName("VENCIMENTO").asDate(),
                                               t.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(), data, taxa, carencia);
    // Zero or negative days are stored as null; 1 is the lowest number the column holds.
    t.fieldByName("DIAS_ATRAZO").setValue(j.dias_atrazo >= 1 ? db::Value(j.dias_atrazo) : db::Value());
    t.fieldByName("JUROS_ATUAL").setValue(j.juros_atual);
    t.fieldByName("SALDO_ATUAL").setValue(j.saldo_atual);
    // At the bureau means entered and not yet taken out; a row with both dates gets null.
    const bool noSpc = !t.fieldByName("DATA_ENTRADA_SPC").isNull() && t.fieldByName("DATA_SAIDA_SPC").isNull();
    t.fieldByName("TITULO_SPC").setValue(noSpc ? db::Value(QStringLiteral("Sim")) : db::Value());
}

// Moves `cursor` and leaves it past the last row. Rounding waits until the end, so the rows'
// fractions of a cent are not lost one by one.
SomaTitulosReceber soma_titulos_receber(db::ClientDataSet& cursor, const QDate& data) {
    SomaTitulosReceber s;
    const db::Field& saldoAtual = cursor.fieldByName("SALDO_ATUAL");
    const db::Field& jurosAtual = cursor.fieldByName("JUROS_ATUAL");
    const db::Field& vencimento = cursor.fieldByName("VENCIMENTO");
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        const double saldo = saldoAtual.asFloat();
        s.saldo += saldo;
        s.juros += jurosAtual.asFloat();
        const QDate venc = vencimento.asDate();
        // Strictly before: with `data` on the 10th, a title due on the 9th counts as late and one
        // due on the 10th does not. A row without a valid due date still counts in saldo.
        if (venc.isValid() && venc < data) {
            s.atraso += saldo;
        }
    }
    s.saldo = arredonda_valor(s.saldo);
    s.juros = arredonda_valor(s.juros);
    s.atraso = arredonda_valor(s.atraso);
    return s;
}

TotaisClienteReceber totais_cliente_receber(int cliente) {
    TotaisClienteReceber r;
    db::Statement tot(dm->Firebird, R"sql(SELECT VALOR, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO
 FROM PRO_MOV_CONTAS_RECEBER(:E_EVENTO, :E_EMPRESA, NULL, NULL, :E_CLIENTE, NULL, NULL, NULL))sql");
    tot.param("E_EVENTO") = "Total Titulo";
    tot.param("E_EMPRESA") = empresa_atual;
    tot.param("E_CLIENTE") = cliente;
    tot.execute();
    if (tot.next()) {
        r.total_titulos = tot.fieldByName("VALOR").asDouble();
    }
    tot.close();
    // Only the event changes for the second run; company and customer stay bound from the first.
    tot.param("E_EVENTO") = "Total Pago";
    tot.execute();
    if (tot.next()) {
        r.valor_pago = tot.fieldByName("VALOR_PAGO").asDouble();
        r.juros_pago = tot.fieldByName("JUROS_PAGO").asDouble();
        r.desconto = tot.fieldByName("DESCONTO_CONCEDIDO").asDouble();
    }
    return r;
}

}  // namespace zx
