#pragma once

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

}  // namespace pagar
}  // namespace zx
