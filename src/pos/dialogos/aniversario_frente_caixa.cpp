/*
 * Blinks a birthday message on a label: mostra sets the text and starts a timer whose ticks flip
 * the label's visibility, until para ends both.
 */
#include "pos/dialogos/aniversario_frente_caixa.h"

#include "common/rotinas_texto.h"
#include "pos/dialogos/empresa_frente_caixa.h"

#include <QLabel>
#include <QTimer>

namespace zx {

AniversarioFrenteCaixa::AniversarioFrenteCaixa(QWidget* janela) : QObject(janela) {
    lblaniversario = new QLabel(janela);
    lblaniversario->setObjectName(QStringLiteral("lblaniversario"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &AniversarioFrenteCaixa::Timer1Timer);
}

void AniversarioFrenteCaixa::mostra(const QString& nascimento) {
    if (!liga_empresa_frente_caixa("MOSTRA_ANIVERSARIO_CLIENTE_CF")) {
        return;
    }
    // A blank text means no message for this date. Nothing is stopped here, so blinking left from
    // an earlier customer goes on unless para was called first.
    const QString aviso = monta_mensagem_aniversario(nascimento);
    if (!aviso.trimmed().isEmpty()) {
        lblaniversario->setText(aviso);
        Timer1->start();
    }
}

void AniversarioFrenteCaixa::para() {
    Timer1->stop();
    lblaniversario->hide();
}

void AniversarioFrenteCaixa::Timer1Timer() {
    lblaniversario->setVisible(!lblaniversario->isVisible());
}

}  // namespace zx
