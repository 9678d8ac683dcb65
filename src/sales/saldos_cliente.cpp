// A customer's balances before a sale on credit.
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/juros_titulo.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"

namespace zx {
namespace {

db::ClientDataSet& abreContasReceber(const char* evento) {
    db::ClientDataSet& q = dm->qrycontas_receber_aux;
    q.close();
    dm->dspcontas_receber_aux.param("EVENTO") = QString::fromUtf8(evento);
    dm->dspcontas_receber_aux.param("EMPRESA") = empresa_atual;
    dm->dspcontas_receber_aux.param("CLIENTE") = cliente_selecionado;
    q.open();
    q.first();
    return q;
}

// The rate of the first row's customer, left in valor_juros_calculado.
double taxaJuros(db::ClientDataSet& q) {
    valor_juros_calculado = 0;
    if (q.isEmpty() || q.fieldByName("CLI_NAO_COBRAR_JUROS_MENSAL").asString() != QLatin1String("2")) {
        valor_juros_calculado = dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
    }
    return valor_juros_calculado;
}

// Late interest of the current row by the one rule of the receivables.
double jurosAtraso(db::ClientDataSet& q, double taxa, const QDate& hoje) {
    return calcula_juros_titulo(q.fieldByName("SALDO").asFloat(), q.fieldByName("VENCIMENTO").asDate(),
                                q.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate(), hoje, taxa,
                                dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger())
        .juros_atual;
}

double somaTitulos(const char* evento, bool convenio, const QDate& de = {}, const QDate& ate = {}) {
    const QDate hoje = relogio().date();
    db::ClientDataSet& q = abreContasReceber(evento);
    const double taxa = taxaJuros(q);
    double total = 0;
    for (q.first(); !q.eof(); q.next()) {
        if ((q.fieldByName("CONVENIO").asInteger() > 0) != convenio) {
            continue;
        }
        if (convenio) {
            const QDate v = q.fieldByName("VENCIMENTO").asDate();
            if (v < de || v > ate) {
                continue;
            }
        }
        total += q.fieldByName("SALDO").asFloat() + jurosAtraso(q, taxa, hoje);
    }
    return total;
}

}  // namespace

double calcula_saldo_devedor_cliente() {
    return somaTitulos("Pendente", false);
}

double calcula_saldo_convenio_cliente(int dia_fechamento) {
    if (dia_fechamento < 1 || dia_fechamento > 28) {
        return 0;
    }
    const QDate hoje = relogio().date();
    dia_data = hoje.day();
    mes_data = hoje.month();
    ano_data = hoje.year();
    // The period runs from the day after one closing to the next closing. Counted from the
    // closing date itself, so a closing on the 28th opens on 1 March in a common year.
    const QDate fechamento_mes(ano_data, mes_data, dia_fechamento);
    const QDate fim = dia_data < dia_fechamento ? fechamento_mes : fechamento_mes.addMonths(1);
    const QDate inicio = fim.addMonths(-1).addDays(1);
    return somaTitulos("Convênio", true, inicio, fim);
}

double busca_saldo_disponivel_cartao() {
    return abreContasReceber("Total Disponivel").fieldByName("SALDO_DISPONIVEL_CARTAO").asFloat();
}

double busca_saldo_bloqueado_cartao() {
    return abreContasReceber("Total Bloqueado").fieldByName("SALDO_BLOQUEADO_CARTAO").asFloat();
}

}  // namespace zx
