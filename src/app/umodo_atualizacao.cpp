/*
 * Shows a frameless countdown dialog for update mode and closes it when the count runs out. With
 * modo_atualizacao_ativo set it counts 30 seconds, can be dismissed early and ends accepted;
 * otherwise it counts 10 seconds and then ends the application. The constructor picks the variant,
 * showEvent starts the one-second timer, and tmTimer does the counting and the closing. Ctrl+A
 * leads to libera, where the intervention password can lift the notice.
 */
#include "app/umodo_atualizacao.h"

#include "app/umenu.h"
#include "app/usenha_acesso.h"
#include "common/janelas_compartilhadas.h"
#include "common/modo_atualizacao.h"
#include "common/uglobal.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zx {

Tfrmmodo_atualizacao::Tfrmmodo_atualizacao(QWidget* parent)
    : ui::Janela(parent), contagem_(modo_atualizacao_ativo ? 30 : 10) {
    setObjectName(QStringLiteral("frmmodo_atualizacao"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(461, 128);
    auto* titulo = new QLabel(QStringLiteral("ATENÇÃO!!! MODO ATUALIZAÇÃO"), this);
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    auto* linha = new QLabel(QString(60, QLatin1Char('-')), this);
    linha->setObjectName(QStringLiteral("lbllinha"));
    linha->setAlignment(Qt::AlignCenter);
    lblcontagem_ = new QLabel(this);
    lblcontagem_->setWordWrap(true);
    lblcontagem_->setObjectName(QStringLiteral("lblcontagem"));
    lblcontagem_->setAlignment(Qt::AlignCenter);
    lblfechar_ = new QPushButton(QStringLiteral("[ X ]"), this);
    lblfechar_->setObjectName(QStringLiteral("lblfechar"));
    lblfechar_->setFlat(true);
    lblfechar_->setCursor(Qt::PointingHandCursor);
    lblfechar_->setVisible(modo_atualizacao_ativo);
    connect(lblfechar_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblfechar_, 0, Qt::AlignRight);
    layout->addWidget(titulo);
    layout->addWidget(linha);
    layout->addWidget(lblcontagem_);
    tm_ = new QTimer(this);
    tm_->setInterval(1000);
    connect(tm_, &QTimer::timeout, this, [this] { tmTimer(); });
    defineTecla(
        Qt::Key_A, [this] { libera(); }, Qt::ControlModifier);
    // The ten-second notice ends the program: Esc must not leave the user working on.
    const bool fechavel = modo_atualizacao_ativo;
    // The handler keeps the flag's value from construction, whereas tmTimer reads the flag afresh
    // on each tick.
    defineTecla(Qt::Key_Escape, [this, fechavel] {
        if (fechavel) {
            reject();
        }
    });
}

QString Tfrmmodo_atualizacao::texto() const {
    return lblcontagem_->text();
}

void Tfrmmodo_atualizacao::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    tm_->start();
    // Called directly because the first timeout comes a second later and the label would be empty
    // until then.
    tmTimer();
}

// The text is written before the decrement: from 10, the label shows 10s at once, 1s after nine
// seconds, and the tenth tick finds zero and closes.
void Tfrmmodo_atualizacao::tmTimer() {
    if (contagem_ > 0) {
        lblcontagem_->setText(
            (modo_atualizacao_ativo
                 ? QStringLiteral("Ativando... Aguarde o encerramento das sessões... ")
                 : QStringLiteral("O sistema será encerrado em: ")) +
            QString::number(contagem_) + QLatin1Char('s'));
        --contagem_;
        return;
    }
    tm_->stop();
    if (modo_atualizacao_ativo) {
        accept();
        return;
    }
    reject();
    if (frmmenu) {
        frmmenu->termina_aplicacao();
    } else {
        // With no main window to close, the request to end is left in this flag.
        encerrado_pelo_modo_atualizacao = true;
    }
}

void Tfrmmodo_atualizacao::libera() {
    // Paused so the countdown cannot expire during the password prompt.
    tm_->stop();
    if (!senha_intervencao_disponivel()) {
        avisa_senha_intervencao_indisponivel();
    } else if (confirma_senha_intervencao_tecnica()) {
        dispensa_aviso_modo_atualizacao = true;
        accept();
        return;
    }
    // Reached when the password is unavailable or not confirmed; the count resumes where it
    // stopped.
    tm_->start();
}

}  // namespace zx
