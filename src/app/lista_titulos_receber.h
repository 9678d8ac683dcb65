#pragma once
// What the lists of a customer's receivable titles share: the listing with room for what is
// worked out per row, each row's interest, and the sums under the list.

#include <QDate>

namespace zx {
namespace db {
class ClientDataSet;
}

// A customer's titles of one listing event (:E_EVENTO, :E_EMPRESA, :E_CLIENTE), with
// DIAS_ATRAZO, JUROS_ATUAL, SALDO_ATUAL and TITULO_SPC left for calcula_titulo_receber.
extern const char* const kSqlListaTitulosReceber;

// The row's days late, interest and current balance on `data` at the monthly `taxa` (none for
// a customer charged no interest), and whether it is at the credit bureau.
void calcula_titulo_receber(db::ClientDataSet& t, const QDate& data, double taxa, int carencia);

struct SomaTitulosReceber {
    double saldo = 0;
    double juros = 0;
    double atraso = 0;  // the balance of the rows due before the date
};
// The sums of the rows `cursor` walks (from its first row) on `data`, in cents.
SomaTitulosReceber soma_titulos_receber(db::ClientDataSet& cursor, const QDate& data);

struct TotaisClienteReceber {
    double total_titulos = 0;
    double valor_pago = 0;
    double juros_pago = 0;
    double desconto = 0;
};
// Every title's value and every payment of the customer, whatever the list shows.
TotaisClienteReceber totais_cliente_receber(int cliente);

}  // namespace zx
