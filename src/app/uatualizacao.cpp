#include "app/uatualizacao.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/conexao_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/win1252.h"
#include "platform/os/service_manager.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QThread>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <string_view>
#include <thread>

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
    lblbase_em_uso_->setToolTip(livre ? QString()
                                      : QStringLiteral("Em uso por: ") + motor_->detentor_bloqueio());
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
    if (!motor_->aviso_bloqueio_assumido().isEmpty()) {
        mostra_mensagem(motor_->aviso_bloqueio_assumido());
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Atualizar o Banco de Dados do Sistema ?"))) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Atualizando o Banco de Dados. Aguarde..."));
    OpcoesAtualizacao opcoes;
    opcoes.completa = cbatualizacao_completa_->isChecked();
    opcoes.usa_impressora_fiscal = usa_impressora_fiscal == QLatin1String("Sim");
    if (opcoes.usa_impressora_fiscal && dm_frente_caixa) {
        // A till brings its own database up to date first.
        motor_->define_frente_caixa(&dm_frente_caixa->Firebird, caminho_banco_frente_caixa());
    }
    // The run goes on off the interface thread; what it asks of the interface comes back here.
    opcoes.confirma_servidor = [this] {
        bool sim = false;
        no_interface([&sim] {
            sim = mostra_confirmacao(QStringLiteral("Atualizar o Banco de Dados do Servidor ?"));
        });
        return sim;
    };
    opcoes.recarrega_sessao = [this] { no_interface([] { carrega_dados_sessao(); }); };
    // The report path is this program's second attachment to the database: the step that
    // declares the server functions as the module's routines waits while any other is open,
    // and one that compiled a caller before would fail on it after. It attaches again on use.
    const bool relatorios = dm->Relatorios.connected();
    dm->Relatorios.disconnect();
    if (relatorios) {
        dm->Relatorios.connectOnFirstUse();
    }
    try {
        executa_fora_da_interface([this, &opcoes] { motor_->executa_atualizacao(opcoes); });
    } catch (...) {
        finaliza_barra_progresso();
        throw;
    }
    avanca_barra_progresso(0, QStringLiteral("Atualizando as Tabelas do Banco de Dados."));
    finaliza_barra_progresso();
    const QString log = motor_->caminho_log();
    QTimer::singleShot(0, this, &QDialog::accept);
    mostra_mensagem(QStringLiteral("Atualização do Sistema - Upgrade Concluído"));
    if (abre_arquivo) {
        abre_arquivo(log);
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(log))) {
        // No program of the desktop for it: the log opens in our own viewer.
        mostra_arquivo_texto(log, QStringLiteral("Registro da Atualização"), parentWidget());
    }
}

void Tfrmatualizacao::no_interface(const std::function<void()>& f) {
    if (QThread::currentThread() == thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
    }
}

void Tfrmatualizacao::executa_fora_da_interface(const std::function<void()>& trabalho) {
    // Nothing else may use the connection meanwhile: this window's lock poll and the main
    // window's periodic queries wait; the screen keeps painting, the keyboard and mouse wait.
    Timer1_->stop();
    if (frmmenu) {
        frmmenu->suspende_consultas(true);
    }
    std::exception_ptr falha;
    QEventLoop espera;
    std::thread t([&] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    t.join();
    if (frmmenu) {
        frmmenu->suspende_consultas(false);
    }
    if (falha) {
        std::rethrow_exception(falha);
    }
}

void mostra_arquivo_texto(const QString& arquivo, const QString& titulo, QWidget* parent) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        mostra_mensagem(QStringLiteral("Arquivo não encontrado < ") + arquivo +
                        QStringLiteral(" >..."));
        return;
    }
    const QByteArray b = f.readAll();
    QDialog janela(parent);
    janela.setObjectName(QStringLiteral("frmvisualiza_texto"));
    janela.setWindowTitle(titulo + QStringLiteral(" - ") + arquivo);
    auto* texto = new QPlainTextEdit(&janela);
    texto->setObjectName(QStringLiteral("mmtexto"));
    texto->setReadOnly(true);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The update log is written in the database's Windows-1252.
    texto->setPlainText(db::fromWin1252(std::string_view(b.constData(), std::size_t(b.size()))));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), &janela);
    fechar->setObjectName(QStringLiteral("btnfechar"));
    QObject::connect(fechar, &QPushButton::clicked, &janela, &QDialog::accept);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(texto);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    janela.resize(900, 600);
    janela.exec();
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
