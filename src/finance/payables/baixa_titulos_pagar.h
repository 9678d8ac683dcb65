#pragma once

#include <QString>

class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}
namespace pagar {

// The bulk settlements of the payables desk, also run by the supplier payables window.
// `titulos` holds PRO_MOV_CONTAS_PAGAR rows in the order and under the filter the grid shows;
// SELECIONA_REGISTRO "2" marks a title; "CH" rows and rows without balance never take part.
// Each opens its dialog, spreads the money over the titles and writes cheques, payment rows and
// titles in one transaction. True when something was committed: the caller then opens, with
// EXIBIR_IMPRESSAO_BAIXAR_CONTA on, the print options. Unless the dialog was left, the caller
// reloads its grid: after a refused or failed write it shows the stored balances again.
struct ResultadoBaixa {
    bool gravada = false;
    bool desistencia = false;
    explicit operator bool() const { return gravada; }
};
ResultadoBaixa baixa_titulos_pagar_dinheiro(QWidget* janela, db::ClientDataSet& titulos);
ResultadoBaixa baixa_titulos_pagar_cheque_cliente(QWidget* janela, db::ClientDataSet& titulos);
ResultadoBaixa baixa_titulos_pagar_cheque_empresa(QWidget* janela, db::ClientDataSet& titulos);

// How one supplier's payables window runs them, the supplier chosen above its grid.
struct OpcoesBaixaPagar {
    // "Total à Pagar" when no title is marked.
    double saldo_sem_marcados = 0;
    // The supplier the cheques are passed on or issued to; 0: the one of the row at the cursor.
    int fornecedor = 0;
    // A new company cheque is issued on its list row's "Emissão" rather than today.
    bool emissao_da_lista = false;
    // The cash run's progress text; empty: the desk's.
    QString aviso_dinheiro;
};
ResultadoBaixa baixa_titulos_pagar_dinheiro(QWidget* janela, db::ClientDataSet& titulos,
                                            const OpcoesBaixaPagar& opcoes);
ResultadoBaixa baixa_titulos_pagar_cheque_cliente(QWidget* janela, db::ClientDataSet& titulos,
                                                  const OpcoesBaixaPagar& opcoes);
ResultadoBaixa baixa_titulos_pagar_cheque_empresa(QWidget* janela, db::ClientDataSet& titulos,
                                                  const OpcoesBaixaPagar& opcoes);

}  // namespace pagar
}  // namespace zx
