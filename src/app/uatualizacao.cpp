#include "app/uatualizacao.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/os/service_manager.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zx {

Tfrmatualizacao::Tfrmatualizacao(QWidget* parent)
    : ui::Janela(parent),
      servicos_(std::make_unique<os::SystemdServiceManager>()),
      motor_(std::make_unique<MotorAtualizacao>(dm->Firebird)) {
    motor_->define_servicos(servicos_.get());
    setObjectName(QStringLiteral("frmatualizacao"));
    setWindowTitle(QStringLiteral("Atualização do Sistema - Upgrade"));
    titulo_tela_atual = windowTitle();
    resize(385, 113);
    cbatualizacao_completa_ = new QCheckBox(QStringLiteral("Executar Atualização Completa"), this);
    cbatualizacao_completa_->setObjectName(QStringLiteral("cbatualizacao_completa"));
    lblbase_em_uso_ = new QLabel(QStringLiteral("Aguarde, base em uso!"), this);
    lblbase_em_uso_->setObjectName(QStringLiteral("lblbase_em_uso"));
    lblbase_em_uso_->setStyleSheet(QStringLiteral("color: red; font-size: 16px;"));
    btnatualizar_ = new QPushButton(QStringLiteral("Atualizar"), this);
    btnatualizar_->setObjectName(QStringLiteral("btnatualizar"));
    btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnsair_->setObjectName(QStringLiteral("btnsair"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblbase_em_uso_);
    botoes->addStretch();
    botoes->addWidget(btnatualizar_);
    botoes->addWidget(btnsair_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbatualizacao_completa_);
    layout->addLayout(botoes);

    connect(btnatualizar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnatualizarClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(5000);
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1_->start();
    frmatualizacao = motor_.get();
}

Tfrmatualizacao::~Tfrmatualizacao() {
    done(QDialog::Rejected);
    if (frmatualizacao == motor_.get()) {
        frmatualizacao = nullptr;
    }
}

void Tfrmatualizacao::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    lblbase_em_uso_->hide();
    cbatualizacao_completa_->setChecked(false);
    btnatualizar_->setFocus();
}

void Tfrmatualizacao::mostra_bloqueio(bool livre) {
    btnatualizar_->setEnabled(livre);
    lblbase_em_uso_->setVisible(!livre);
}

void Tfrmatualizacao::Timer1Timer() {
    try {
        // This window's own lock counts as taken too, so a second run needs a new window.
        mostra_bloqueio(motor_->verifica_banco_em_uso(false));
    } catch (const std::exception&) {
        // The next poll tries again.
    }
}

void Tfrmatualizacao::btnatualizarClick() {
    mostra_mensagem(
        QStringLiteral("Antes de Atualizar o Banco de Dados, Certifique-se de que Nenhuma "
                       "Máquina na Rede Esteja com o Sistema Aberto"));
    const bool livre = motor_->verifica_banco_em_uso(true);
    mostra_bloqueio(false);
    if (!livre) {
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Atualizar o Banco de Dados do Sistema ?"))) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Atualizando o Banco de Dados. Aguarde..."));
    OpcoesAtualizacao opcoes;
    opcoes.completa = cbatualizacao_completa_->isChecked();
    opcoes.usa_impressora_fiscal = usa_impressora_fiscal == QLatin1String("Sim");
    opcoes.confirma_servidor = [] {
        return mostra_confirmacao(QStringLiteral("Atualizar o Banco de Dados do Servidor ?"));
    };
    opcoes.recarrega_sessao = [] { carrega_dados_sessao(); };
    try {
        motor_->executa_atualizacao(opcoes);
    } catch (...) {
        finaliza_barra_progresso();
        throw;
    }
    finaliza_barra_progresso();
    const QString log = motor_->caminho_log();
    QTimer::singleShot(0, this, &QDialog::accept);
    mostra_mensagem(QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    if (abre_arquivo) {
        abre_arquivo(log);
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(log));
    }
}

void Tfrmatualizacao::done(int r) {
    if (!fechada_) {
        fechada_ = true;
        Timer1_->stop();
        try {
            motor_->libera_banco_em_uso();
        } catch (const std::exception&) {
            // The lock is advisory; a failure to give it back only shows "base em uso".
        }
    }
    if (isVisible()) {
        ui::Janela::done(r);
    }
}

}  // namespace zx
