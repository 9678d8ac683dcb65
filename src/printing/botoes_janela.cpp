/*
 * Helpers for windows with a button row and an editable grid: one builds and connects a button,
 * the other puts a dataset line into a state that accepts values.
 */
#include "printing/botoes_janela.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zx::printing {

QPushButton* botao_acao(ui::Janela* janela, QBoxLayout* linha, const char* nome, const QString& texto,
                        std::function<void()> acao) {
    auto* b = new QPushButton(texto, janela);
    b->setObjectName(QLatin1String(nome));
    // Qt makes buttons inside a dialog auto-default, which would let Enter press them.
    b->setAutoDefault(false);
    linha->addWidget(b);
    if (acao) {
        QObject::connect(b, &QPushButton::clicked, janela, [acao] { ui::Janela::executa(acao); });
    }
    return b;
}

void linha_para_preencher(db::ClientDataSet& l) {
    if (l.state() == db::ClientDataSet::State::Edit || l.state() == db::ClientDataSet::State::Insert) {
        return;
    }
    if (l.isEmpty()) {
        l.append();
    } else {
        l.edit();
    }
}

}  // namespace zx::printing
