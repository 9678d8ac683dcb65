/*
 * Puts today's date into the closing-date field of an order being edited, and leaves a valid date
 * alone.
 */
#include "service_orders/entradas_baixa_ordem_servico.h"

#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"
#include "platform/ui/ligacao_campo.h"
#include "service_orders/baixa_ordem_servico.h"

#include <QLineEdit>

namespace zx::ordem_servico {

void entra_data_fechamento(BaixaOrdemServico& janela, QLineEdit* edit) {
    if (!janela.edicao_habilitada() || ui::leData(edit->text().trimmed())) {
        return;
    }
    db::ClientDataSet& c = janela.cdsordem_servico();
    // An insert or edit already under way is kept; edit() is called only from another state.
    if (c.state() != db::ClientDataSet::State::Edit &&
        c.state() != db::ClientDataSet::State::Insert) {
        c.edit();
    }
    c.fieldByName("DATA_FECHAMENTO").setValue(db::Value(relogio().date()));
    // The value went into the dataset, so the linked control is refreshed from it.
    if (ui::LigacaoCampo* l = ui::ligacaoDe(edit)) {
        l->mostra();
    }
}

}  // namespace zx::ordem_servico
