#pragma once
// What happened to an invoice after its issue, listed on its authorisation tab: correction
// letters, freight bills that carried it, authorised returns of it and loading runs that
// took it, by date. Opening a line opens the document behind it; the windows of the other
// documents are reached by their screen names.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QObject>

class QTableView;

namespace zx {

class Tfrmmov_nota_fiscal_venda;

class EventosNota : public QObject {
    Q_OBJECT

public:
    explicit EventosNota(Tfrmmov_nota_fiscal_venda& janela);

    db::ClientDataSet& eventos() { return cdsit_nota_eventos; }
    // Reads the list again for the invoice shown (empty for a new one).
    void abre();
    // The current line's document (edit button, double click, F3 or F4).
    void dbnota_fiscal_eventosEditButtonClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    Tfrmmov_nota_fiscal_venda& janela_;
    db::Provider MOV_IT_NOTA_EVENTOS;
    db::ClientDataSet cdsit_nota_eventos;
    QTableView* grade_ = nullptr;
};

void liga_eventos_nota(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx
