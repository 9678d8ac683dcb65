#include "common/ubarra_progresso.h"

#include "platform/ui/alprogressbar.h"
#include "platform/ui/janela_dona.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace zx {
namespace {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pixels, int topo) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setGeometry(2, topo, 300, pixels + 8);
    return l;
}

}  // namespace

Tfrmbarra_progresso::Tfrmbarra_progresso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmbarra_progresso"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It deletes itself a moment after the work ends: a dialog opened meanwhile must not be its.
    setProperty(ui::kJanelaPassageira, true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Zentorix Deriravu..."));
    setFixedSize(304, 99);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(40, 40, 40));
    setPalette(fundo);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(rect());
    lbaguarde = rotulo(this, "lbaguarde", QStringLiteral("Aguarde..."), 20, 6);
    lbtexto =
        rotulo(this, "lbtexto", QStringLiteral("-----------------------------------"), 15, 36);

    ggbarra = new ui::TALProgressBar(this);
    ggbarra->setObjectName(QStringLiteral("ggbarra"));
    ggbarra->setGeometry(8, 65, 287, 26);
    ggbarra->setPercentage(true);
    ggbarra->setBarColor1(Qt::white);
    ggbarra->setBarColorStyle(ui::TALProgressBar::cs1Color);
    ggbarra->setPosTextSuffix(QStringLiteral("%"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(14);
    ggbarra->setFont(f);
    ggbarra->setBackgroundColor(QColor(23, 23, 23));
    ggbarra->setShowBorder(false);
    ggbarra->setShowPosText(true);
}

Tfrmbarra_progresso::~Tfrmbarra_progresso() {
    if (frmbarra_progresso == this) {
        frmbarra_progresso = nullptr;
    }
}

void Tfrmbarra_progresso::finaliza() {
    if (frmbarra_progresso == this) {
        frmbarra_progresso = nullptr;
    }
    ggbarra->setProgress(ggbarra->MaxValue());
    if (barra_escondida) {
        ggbarra->hide();
    }
    // The full bar stays a moment without holding the caller up.
    QTimer::singleShot(pausa_final_barra_progresso, this, &QWidget::close);
}

void inicia_barra_progresso(int maximo, const QString& texto, bool esconde_barra) {
    if (frmbarra_progresso) {
        auto* anterior = frmbarra_progresso;
        frmbarra_progresso = nullptr;
        anterior->hide();
        anterior->close();
    }
    // No parent: the active window may be a message box already closed and waiting to be
    // deleted, which would take the bar with it in the middle of the work it shows.
    auto* j = new Tfrmbarra_progresso();
    frmbarra_progresso = j;
    j->barra_escondida = esconde_barra && maximo != 0;
    j->ggbarra->setMinValue(0);
    j->ggbarra->setMaxValue(maximo);
    j->ggbarra->setProgress(0);
    j->ggbarra->setVisible(!j->barra_escondida && j->ggbarra->Progress() > 0);
    j->lbtexto->setText(texto);
    j->show();
    j->repaint();
}

void avanca_barra_progresso(int passo, const QString& texto, bool ate_o_fim) {
    auto* j = frmbarra_progresso;
    if (!j) {
        return;
    }
    j->ggbarra->setProgress(ate_o_fim ? j->ggbarra->MaxValue() : j->ggbarra->Progress() + passo);
    if (j->barra_escondida) {
        j->ggbarra->hide();
    }
    if (!texto.isEmpty()) {
        j->lbtexto->setText(texto);
    }
    j->raise();
    QApplication::processEvents();
}

void finaliza_barra_progresso() {
    if (frmbarra_progresso) {
        frmbarra_progresso->finaliza();
    }
}

}  // namespace zx
