#include "app/inicializacao.h"

#include "app/arvore_menu.h"
#include "app/encerramento_sinal.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/uatualizacao.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "app/umodo_atualizacao.h"
#include "app/usenha_acesso.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/conexao_banco.h"
#include "common/configuracao_tls.h"
#include "common/empresa_fiscal.h"
#include "common/erros_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/restauracao_pendente.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/monitoramento.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace zx {
namespace {

std::unique_ptr<Tdm> g_dm;
std::unique_ptr<Tdm_frente_caixa> g_dm_frente_caixa;
std::unique_ptr<Tfrmmenu> g_menu;

// Shown while the connections open; closes when the login window appears.
std::unique_ptr<QDialog> cria_splash() {
    auto splash = std::make_unique<QDialog>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setObjectName(QStringLiteral("frmSplash"));
    splash->setWindowTitle(QStringLiteral("Tela de Splash - Inicialização"));
    splash->setFixedSize(465, 273);
    splash->setStyleSheet(QStringLiteral("background: white;"));
    splash->setCursor(Qt::WaitCursor);
    auto* image = new QLabel(splash.get());
    image->setObjectName(QStringLiteral("Image1"));
    image->setAlignment(Qt::AlignCenter);
    const QPixmap figura(QDir(diretorio_programa).filePath(QStringLiteral("picture/splash.jpg")));
    if (figura.isNull()) {
        image->setText(QStringLiteral("Zentorix Deriravu\nSistema de Gestão Comercial"));
        QFont f = image->font();
        f.setPointSize(18);
        f.setBold(true);
        image->setFont(f);
    } else {
        image->setPixmap(figura);
        image->setScaledContents(true);
    }
    (new QVBoxLayout(splash.get()))->addWidget(image);
    return splash;
}

// The secure-protocol settings the web services use, from the company's CONFIGURACAO_TLS.
void aplica_configuracao_tls_empresa() {
    aplica_configuracao_tls(configuracao_tls_empresa(QStringLiteral("Não gerenciar")));
    if (falha_conexao_servidor || modo_off_line) {
        return;
    }
    try {
        db::Statement st(dm->Firebird,
                         "SELECT CONFIGURACAO_TLS FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        const QString valor = st.next() ? st.field(0).asString() : QString();
        st.close();
        aplica_configuracao_tls(configuracao_tls_empresa(valor));
    } catch (const db::Error&) {
        // A database without the setting keeps the library's defaults (TLS 1.2, verified).
    }
}

}  // namespace

QString le_estacao_frente_caixa() {
    const QString valor = ArquivoIni(caminho_arquivo_ini())
                              .le(QStringLiteral("Zentorix"), QStringLiteral("Impressora_Fiscal"))
                              .trimmed();
    return valor.compare(QLatin1String("Sim"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Sim")
                                                                         : QStringLiteral("Nao");
}

void registra_telas_shell() {
    registerScreen(QStringLiteral("frmatualizacao"),
                   [](QWidget* parent) { return std::make_unique<Tfrmatualizacao>(parent); });
    mostra_aviso_modo_atualizacao = [] {
        Tfrmmodo_atualizacao aviso(frmmenu);
        aviso.exec();
    };
}

void registra_telas_programa() {
    registra_telas_shell();
}

std::vector<instalacao::TelaPrograma> telas_programa() {
    std::vector<instalacao::TelaPrograma> telas;
    for (const TelaMenu& t : telas_menu()) {
        telas.push_back({t.nome, t.descricao, t.modulo});
    }
    for (const TelaRegistrada& t : telasRegistradas()) {
        telas.push_back({t.nome, t.titulo, QString()});
    }
    // The till's coupon screen: no window opens by its name, but the till's rights and audit
    // rows (receipts, settlement receipts, the receipt view) are held under it.
    telas.push_back({QStringLiteral("frmmov_cupom_fiscal"), QStringLiteral("CUPOM FISCAL"),
                     QStringLiteral("VENDAS")});
    return telas;
}

namespace {

// Start-up work the login window does not need, in the order it was asked for.
std::vector<std::function<void()>>& passos_apos_login() {
    static std::vector<std::function<void()>> passos;
    return passos;
}

// The steps up to the login window: process, INI file, update check, data modules, the
// secure-protocol settings and the failed-connection rule. False when the program must end.
// Somebody besides this program attached to the main database now. A database that does not
// open is no reason to keep a prepared copy from taking its place.
static bool outros_conectados_banco() {
    try {
        db::ConnectionParams p;
        p.database = monta_caminho_banco_dados(QStringLiteral("DADOS.FDB")).toStdString();
        p.user = QByteArray::fromBase64(usuario_banco_base64.toLatin1()).toStdString();
        p.password = QByteArray::fromBase64(senha_banco_base64.toLatin1()).toStdString();
        db::Connection c(p);
        c.connect();
        const bool outros = db::outras_conexoes(c) > 0;
        c.disconnect();
        return outros;
    } catch (const db::Error&) {
        return false;
    }
}

// A backup the backup window restored and prepared takes the main database's place before the
// program attaches (said on the terminal and to the user).
static void aplica_restauracao_preparada() {
    const QString banco = caminho_arquivo_servidor(QStringLiteral("DADOS.FDB"));
    if (banco.isEmpty()) {
        return;
    }
    const QString r = aplica_restauracao_pendente(QFileInfo(banco).absolutePath(), outros_conectados_banco);
    if (!r.isEmpty()) {
        avisa_terminal(r);
        mostra_mensagem(r);
    }
}

bool prepara_ate_login() {
    edicao_sistema = edicao_cargas;
    if (diretorio_programa.isEmpty()) {
        diretorio_programa = QCoreApplication::applicationDirPath();
    }
    QDir(diretorio_programa).mkdir(QStringLiteral("Temp"));
    usa_impressora_fiscal = le_estacao_frente_caixa();
    // Dates and numbers are always Brazilian, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    if (!carrega_configuracao_inicial() || !verifica_atualizacao_automatica()) {
        return false;
    }
    aplica_restauracao_preparada();
    // No application display name: the toolkit would append it to every window's own caption.
    bool modulos = false;
    try {
        g_dm = std::make_unique<Tdm>();
        dm = g_dm.get();
        g_dm->DataModuleCreate();
        g_dm_frente_caixa = std::make_unique<Tdm_frente_caixa>();
        dm_frente_caixa = g_dm_frente_caixa.get();
        g_dm_frente_caixa->DataModuleCreate();
        if (usa_impressora_fiscal == QLatin1String("Sim") && inicia_impressora_frente_caixa) {
            inicia_impressora_frente_caixa();
        }
        modulos = true;
    } catch (const std::exception& e) {
        trata_erro_aplicacao(e);
    }
    if (!dm || encerrado_pelo_modo_atualizacao) {
        return false;
    }
    // The handler the main window installs, already for the login window's errors.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    aplica_configuracao_tls_empresa();
    if (falha_conexao_servidor) {
        const QString texto =
            QStringLiteral("Erro ao Conectar no Banco de Dados do Servidor. Verifique...\r\r") +
            erro_conexao_servidor;
        avisa_terminal(texto);
        mostra_mensagem(texto);
        if (usa_impressora_fiscal != QLatin1String("Sim")) {
            return false;
        }
    }
    return modulos;
}

// The steps left for after the login window, and the main window: each once. False when the
// main window could not be made (the reason was shown).
bool conclui_inicio() {
    auto& passos = passos_apos_login();
    while (!passos.empty()) {
        const std::function<void()> passo = std::move(passos.front());
        passos.erase(passos.begin());
        try {
            passo();
        } catch (const std::exception& e) {
            trata_erro_aplicacao(e);
        }
    }
    if (!g_menu) {
        try {
            g_menu = std::make_unique<Tfrmmenu>();
            frmmenu = g_menu.get();
        } catch (const std::exception& e) {
            trata_erro_aplicacao(e);
        }
    }
    return frmmenu != nullptr;
}

// While the login window is up: the rest of the start-up runs once the window has been drawn
// (a zero timer after its first paint, so the user sees it first), and at the latest before any
// key or click reaches it. A failed main window closes the login: the program then ends.
class ConclusaoInicio : public QObject {
public:
    explicit ConclusaoInicio(QDialog& login) : login_(login) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
            if (alvo == &login_ && !agendado_) {
                agendado_ = true;
                QTimer::singleShot(0, this, [this] { conclui(); });
            }
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            conclui();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void conclui() {
        if (concluido_) {
            return;
        }
        concluido_ = true;
        qApp->removeEventFilter(this);
        if (!conclui_inicio()) {
            login_.reject();
        }
    }

    QDialog& login_;
    bool agendado_ = false;
    bool concluido_ = false;
};

}  // namespace

void adia_para_apos_login(std::function<void()> passo) {
    passos_apos_login().push_back(std::move(passo));
}

bool prepara_sistema() {
    return prepara_ate_login() && conclui_inicio();
}

void encerra_sistema() {
    g_menu.reset();
    frmmenu = nullptr;
    if (encerra_impressora_frente_caixa) {
        encerra_impressora_frente_caixa();
    }
    g_dm_frente_caixa.reset();
    dm_frente_caixa = nullptr;
    g_dm.reset();
    dm = nullptr;
}

int executa_sistema() {
    registra_telas_programa();
    auto splash = cria_splash();
    splash->show();
    QApplication::processEvents();
    const bool pronto = prepara_ate_login();
    splash.reset();
    if (!pronto) {
        encerra_sistema();
        return 1;
    }
    // After the first attachment, which gave the engine its own signal handling.
    instala_encerramento_por_sinal();
    bool menu = false;
    {
        Tfrmsenha_acesso login(conexao_login());
        ConclusaoInicio conclusao(login);
        login.exec();
        menu = conclui_inicio();
    }
    if (!menu) {
        encerra_sistema();
        return 1;
    }
    int codigo = 0;
    if (!encerramento_solicitado()) {
        frmmenu->showMaximized();
        if (!frmmenu->encerrado() && !encerramento_solicitado()) {
            codigo = QApplication::exec();
        }
    }
    encerra_sistema();
    return codigo;
}

}  // namespace zx
