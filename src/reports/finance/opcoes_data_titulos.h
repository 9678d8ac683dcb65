#pragma once
// What the title reports share: the date basis list coupled to the listing choice, and the
// month-by-month table of value, paid and balance.

#include "platform/db/clientdataset.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QWidget;

namespace zx::relatorios_financeiros {

// The date basis list (cbfiltro) and the listing triple "Todos os Títulos", "Títulos em Aberto",
// "Títulos Pagos". A payment basis ("Pagamento", "Recebimento") reads payment rows, so choosing it
// ticks "Títulos Pagos" and disables and unticks the other two; any other basis enables them
// again without ticking them.
struct OpcoesDataTitulos {
    QComboBox* lista = nullptr;
    QCheckBox* todos = nullptr;
    QCheckBox* abertos = nullptr;
    QCheckBox* pagos = nullptr;
    int indice_pagamento = 2;  // the payment basis' place in the list
    // While the payment basis is chosen "Títulos Pagos" cannot be unticked (the payables reports:
    // their statements under that basis read payments only).
    bool pagos_fixo = false;
};

// The boxes of a report window by their usual names: cbfiltro, cblistar_todos_titulos,
// cblistar_titulos_abertos, cblistar_titulos_pagos.
OpcoesDataTitulos opcoes_data_titulos(QWidget& janela, int indice_pagamento, bool pagos_fixo);

bool base_pagamento(const OpcoesDataTitulos& o);

// Applies the coupling to the boxes as they are now.
void atualiza_opcoes_data(const OpcoesDataTitulos& o);

// Runs the coupling, then `depois` (the window's own captions and options), on every change of
// the list; with `pagos_fixo`, ticks "Títulos Pagos" back when the user unticks it under the
// payment basis.
void liga_opcoes_data(const OpcoesDataTitulos& o, std::function<void()> depois = {});

// The month table `tbtemp_mes`: ANO, SEQ (month number), MES (its name), VALOR, VALOR_PAGO,
// SALDO, in year and month order by the index IDXMES; empty. Called again on the same dataset it
// only empties it.
void define_tabela_mensal(db::ClientDataSet& t);

// One month's row: the paid amount is the value less the balance, to the cent.
void acrescenta_mes(db::ClientDataSet& t, int ano, int mes, double valor, double saldo);

}  // namespace zx::relatorios_financeiros
