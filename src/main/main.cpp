// The program: starts the system, or prepares its data folder (--cria-dados).
#include "app/arvore_menu.h"
#include "app/inicializacao.h"
#include "app/pos/preparacao_caixa.h"
#include "app/registro_telas.h"
#include "app/ucad_favorito_tela.h"
#include "app/uconfiguracao_servidor.h"
#include "app/uconfirmacao_exclusao.h"
#include "app/usenha_prevencao.h"
#include "common/arquivos_processos.h"
#include "common/configuracao_inicial.h"
#include "common/fuso_horario.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/aplicacao.h"
#include "platform/ui/message_driver.h"
#include "printing/navegador.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "main/telas_zentorix.h"
#include "fiscal/config/repositorio_certificados.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTranslator>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A fresh installation, or an existing data folder brought up to date: the databases, the
// first company and its administrator, the whole update and a zentorix.ini pointing at it.
int cria_pasta_dados(const QString& pasta, const QString& ini) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    zx::RegistroAtualizacao registro;
    zx::registra_atualizacao_completa(registro);
    zx::instalacao::OpcoesInstalacao opcoes;
    opcoes.pasta = pasta;
    opcoes.arquivo_ini = ini;
    opcoes.telas = zx::telas_programa();
    opcoes.pasta_modelo = zx::instalacao::pasta_modelo_programa();
    // Flushed at each notice, so progress shows during a long update even when the output goes to
    // a pipe. The lambdas hold out by reference, so they must not be called after this function
    // returns.
    opcoes.aviso = [&out](const QString& aviso) {
        out << aviso << '\n';
        out.flush();
    };
    opcoes.mostra_senha = [&out](const QString& senha) {
        out << "Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): " << senha
            << '\n';
        out.flush();
    };
    try {
        // Databases, update, screens and configuration file are all handled in this call; the rest
        // of the block only reports what it returned.
        const auto r = zx::instalacao::prepara_pasta_dados(opcoes, registro);
        for (const QString& banco : r.bancos_criados) {
            out << "Banco de dados criado: " << banco << '\n';
        }
        if (!r.falhas_nao_revisadas.isEmpty()) {
            // The two streams have separate buffers; emptying this one first keeps the created
            // databases above the failures on a shared terminal.
            out.flush();
            err << "A instalação não terminou bem: o registro da atualização (" << r.log_atualizacao
                << ") tem " << r.falhas_nao_revisadas.size() << " falha(s) não prevista(s):\n";
            // At most 20 failures are listed: 25 give 20 lines and the "…", while exactly 20 give
            // no "…". The log named above is where to look for the others.
            for (const QString& f : r.falhas_nao_revisadas.mid(0, 20)) {
                err << "  " << f << '\n';
            }
            if (r.falhas_nao_revisadas.size() > 20) {
                err << "  …\n";
            }
        } else if (!r.log_atualizacao.isEmpty()) {
            out << "Banco de dados atualizado; registro da atualização: " << r.log_atualizacao
                << '\n';
        } else {
            out << "Bancos de dados em dia: " << pasta << '\n';
        }
        if (r.telas_registradas > 0 || r.direitos_concedidos > 0) {
            out << "Telas cadastradas: " << r.telas_registradas
                << "; privilégios dados ao administrador: " << r.direitos_concedidos << '\n';
        }
        if (r.ini_gravado) {
            out << "Arquivo de configuração: " << ini << '\n';
        }
        // Unforeseen failures give exit code 1 even though the databases may exist by now, so a
        // script can tell this from a complete installation.
        return r.falhas_nao_revisadas.isEmpty() ? 0 : 1;
    } catch (const zx::db::Error& e) {
        err << "Erro ao preparar o banco de dados: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "Erro ao preparar a pasta de dados: " << e.what() << '\n';
        return 1;
    }
}

// For the start-up benchmark and the tests that drive the program: tells when the login
// window appears and, for the benchmark, leaves through "Cancelar" or logs in through the
// window's own check with the password given; then tells when the main window stands with its
// start-up over (shown, no modal window left open).
class AvisoLogin : public QObject {
public:
    // A null senha means that nobody is logged in automatically; an empty one that is not null is
    // still tried as a password.
    AvisoLogin(bool fecha, QString senha) : fecha_(fecha), senha_(std::move(senha)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // The filter only watches: it returns false on each path, so the event goes on to its
        // window.
        if (e->type() != QEvent::Show) {
            return false;
        }
        if (alvo->objectName() == QLatin1String("frmsenha_acesso") && !login_) {
            // Set at the first showing, so a login window shown again is neither announced nor
            // answered twice.
            login_ = true;
            escreve("login");
            auto* janela = static_cast<QDialog*>(alvo);
            if (fecha_) {
                // The zero timer waits for control to return to the event loop, so the window is
                // not closed in the middle of its own show event. With the window as context, the
                // call is dropped if the window dies first.
                QTimer::singleShot(0, janela, &QDialog::reject);
            } else if (!senha_.isNull()) {
                // The password is copied into the lambda, which runs later, from the event loop.
                QTimer::singleShot(0, janela, [janela, senha = senha_] {
                    auto* campo = janela->findChild<QLineEdit*>(QStringLiteral("edtsenha"));
                    auto* ok = janela->findChild<QAbstractButton*>(QStringLiteral("btnok"));
                    // If either control is not found by its name, nothing is typed and the window
                    // waits for a person.
                    if (campo && ok) {
                        campo->setText(senha);
                        ok->click();
                    }
                });
            }
        } else if (alvo->objectName() == QLatin1String("frmmenu") && !principal_) {
            principal_ = true;
            // The show event comes too early to mean ready, since modal windows may still open
            // during start-up. The timer looks every 10 ms until the window is visible and no
            // modal one is active.
            auto* espera = new QTimer(this);
            espera->setInterval(10);
            auto* janela = static_cast<QWidget*>(alvo);
            QObject::connect(espera, &QTimer::timeout, this, [espera, janela] {
                if (janela->isVisible() && !QApplication::activeModalWidget()) {
                    // Stopped before writing, so "principal" comes out once.
                    espera->stop();
                    // With its X window, for the tests that measure it.
                    escreve(QByteArray("principal ") + QByteArray::number(janela->winId()));
                }
            });
            espera->start();
        }
        return false;
    }

private:
    static void escreve(const QByteArray& linha) {
        std::fputs(linha.constData(), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe is held in a buffer; without the flush a waiting test would see the
        // line late or only at exit.
        std::fflush(stdout);
    }

    bool fecha_;
    QString senha_;
    bool login_ = false;
    bool principal_ = false;
};

// For the tests that drive the program through the display: names each window as it shows
// (object name and title), the widget that takes the focus, and every message of the
// system's message window with its text, one line each.
void escreve_linha(const QString& linha) {
    QString l = linha;
    // Keeps one event to one line for whoever reads the output: "a\nb" comes out as "a b", and
    // "\r\n" as two spaces.
    l.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Written as UTF-8 whatever the locale, so accented titles and messages read the same on every
    // machine.
    std::fputs(l.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Meant to be installed on the application object, where it sees the events of the program's
// widgets. It only reports: the false it returns lets each event continue.
class AvisoJanelas : public QObject {
protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // The menu entry under the keyboard or mouse, so a test knows where its arrows are.
        if (e->type() == QEvent::Show && (alvo->inherits("QMenu") || alvo->inherits("QMenuBar")) &&
            !alvo->property("zx_avisa_item").toBool()) {
            // A menu is shown many times; this mark on the object itself keeps its hovered signal
            // connected once, or each entry would be printed once per earlier showing.
            alvo->setProperty("zx_avisa_item", true);
            const auto item = [](QAction* a) { escreve_linha(QStringLiteral("item ") + a->text()); };
            if (auto* m = qobject_cast<QMenu*>(alvo)) {
                connect(m, &QMenu::hovered, this, item);
            } else {
                connect(static_cast<QMenuBar*>(alvo), &QMenuBar::hovered, this, item);
            }
        }
        // isWidgetType guards the cast, as an application-wide filter also receives objects that
        // are not widgets. isWindow then leaves out the controls inside a window.
        if (e->type() == QEvent::Show && alvo->isWidgetType() &&
            static_cast<QWidget*>(alvo)->isWindow()) {
            const auto* w = static_cast<QWidget*>(alvo);
            // Menus already report their entries above, tooltips would only add noise, and a
            // window without an object name gives a test nothing to look for.
            if (!w->inherits("QMenu") && !w->inherits("QToolTip") && !w->objectName().isEmpty()) {
                escreve_linha(QStringLiteral("janela ") + w->objectName() + QLatin1Char(' ') +
                              w->windowTitle());
            }
        }
        return false;
    }
};

// Wraps the real message window: each request passes through to it, with a line written before and
// another after.
class AvisoMensagens : public zx::ui::MessageDriver {
public:
    explicit AvisoMensagens(std::unique_ptr<zx::ui::MessageDriver> janela)
        : janela_(std::move(janela)) {}
    bool present(const zx::ui::MessageRequest& r) override {
        // The request is written before the window opens, because present returns only with the
        // answer and a test must know what to answer. A message without text is made of its two
        // lines.
        escreve_linha(QStringLiteral("mensagem ") + r.kind + QStringLiteral(": ") +
                      (r.text.isEmpty() ? r.line1 + QLatin1Char(' ') + r.line2 : r.text));
        const bool sim = janela_->present(r);
        escreve_linha(QStringLiteral("resposta ") + (sim ? QStringLiteral("Sim") : QStringLiteral("Não")));
        return sim;
    }
    // File choices are passed on without a line of their own.
    QString chooseFile(const QString& filtro) override { return janela_->chooseFile(filtro); }

private:
    // Owned here from the wrapping on; present and chooseFile use it without a null check, so a
    // driver must be installed before this one.
    std::unique_ptr<zx::ui::MessageDriver> janela_;
};

void instala_aviso_janelas(QApplication& app, AvisoJanelas& aviso) {
    app.installEventFilter(&aviso);
    // agora is null when the focus leaves the program, and then nothing is written.
    QObject::connect(&app, &QApplication::focusChanged, &aviso, [](QWidget*, QWidget* agora) {
        if (agora) {
            escreve_linha(QStringLiteral("foco ") + agora->objectName() + QLatin1Char(' ') +
                          QString::fromLatin1(agora->metaObject()->className()));
        }
    });
    // The inner call takes the current driver out and the outer one puts it back inside the
    // wrapper. This must come after the real message window is installed, or there would be none
    // to wrap.
    zx::ui::setMessageDriver(std::make_unique<AvisoMensagens>(
        zx::ui::setMessageDriver(std::unique_ptr<zx::ui::MessageDriver>())));
}

// The options, read before any application object exists: --help and a bad option answer on
// the terminal even where no display could be opened.
struct Opcoes {
    // Empty when not given; main then leaves the default configuration file in place.
    QString ini;
    QString cria_dados;
    bool mede_inicio = false;
    bool avisa_login = false;
    bool avisa_janelas = false;
    bool entra = false;
    QString instala_certificado;
    // 0 means not asked for, as le_opcoes accepts 1 to 999 only; --pasta-tef and --conta-caixa are
    // refused while it is 0.
    int prepara_caixa = 0;
    QString pasta_tef;
    // 0 when not given; an account code starts at 1.
    int conta_caixa = 0;
};

// A raw literal: scripts/run --help prints it too, straight from this file, without a build.
const char kAjuda[] = R"(Uso: zentorix [opções]

Zentorix - Sistema de Gestão Comercial.

Opções:
  -h, --help            Mostra esta ajuda e sai.
  --ini <arquivo>       Arquivo de configuração (padrão: zentorix.ini ao lado do programa).
  --cria-dados <pasta>  Cria a pasta de dados de uma instalação nova (ou atualiza a
                        existente) e sai; não precisa de tela.
  --mede-inicio         Sai assim que a janela de login aparece.
  --avisa-login         Escreve "login" quando a janela de login aparece, sem fechá-la,
                        e "principal" quando a janela principal termina de abrir.
  --entra               Com --avisa-login: entra com o usuário padrão da estação e a
                        senha lida da entrada padrão, pela própria janela de login.
  --avisa-janelas       Escreve uma linha por janela que aparece (nome e título), por
                        controle que recebe o foco, por item de menu marcado e por
                        mensagem do sistema (com o texto e a resposta): para os testes
                        que usam o programa pela tela.
  --instala-certificado <arquivo.pfx>
                        Guarda o certificado digital com a senha lida da entrada padrão
                        (selada, nunca em claro) e mostra o seu número de série.
  --prepara-caixa <número>
                        Faz desta estação o caixa <número> (1 a 999) da pasta de dados
                        do arquivo de configuração, ou renova o caixa: copia os
                        cadastros do servidor (empresa, configurações, pessoas,
                        produtos, condições e formas de pagamento...) para o banco do
                        caixa e sai; não precisa de tela.
  --pasta-tef <pasta>   Com --prepara-caixa: o caixa troca os arquivos do TEF com o
                        gerenciador de cartões (perfil Cielo) em <pasta>/req e
                        <pasta>/resp.
  --conta-caixa <código>
                        Com --prepara-caixa: a conta financeira (Cadastro das Contas) em
                        que o caixa baixa o que recebe.
)";

// 0: go on; otherwise the exit code (help shown, or an option refused).
int le_opcoes(int argc, char** argv, Opcoes& o) {
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        // No application object exists yet to supply the arguments, so they are converted here
        // from the terminal's encoding.
        args << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    // An ordinary option rather than the parser's built-in help, so that the text printed is
    // kAjuda and main decides how to leave.
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("ajuda"));
    const QCommandLineOption ini(QStringLiteral("ini"), QString(), QStringLiteral("arquivo"));
    const QCommandLineOption criaDados(QStringLiteral("cria-dados"), QString(),
                                       QStringLiteral("pasta"));
    const QCommandLineOption medeInicio(QStringLiteral("mede-inicio"), QString());
    const QCommandLineOption avisaLogin(QStringLiteral("avisa-login"), QString());
    const QCommandLineOption avisaJanelas(QStringLiteral("avisa-janelas"), QString());
    const QCommandLineOption entra(QStringLiteral("entra"), QString());
    const QCommandLineOption instalaCertificado(QStringLiteral("instala-certificado"), QString(),
                                                QStringLiteral("arquivo"));
    const QCommandLineOption preparaCaixa(QStringLiteral("prepara-caixa"), QString(), QStringLiteral("numero"));
    const QCommandLineOption pastaTef(QStringLiteral("pasta-tef"), QString(), QStringLiteral("pasta"));
    const QCommandLineOption contaCaixa(QStringLiteral("conta-caixa"), QString(), QStringLiteral("codigo"));
    parser.addOptions({ajuda, ini, criaDados, medeInicio, avisaLogin, avisaJanelas, entra,
                       instalaCertificado, preparaCaixa, pastaTef, contaCaixa});
    // parse only reports a failure, where process would need an application object and end the
    // program itself.
    if (!parser.parse(args)) {
        QString erro;
        // With no unknown name in the list, the refusal is put down to an option lacking its
        // value, such as --ini at the end of the line.
        if (!parser.unknownOptionNames().isEmpty()) {
            erro = QStringLiteral("Opção desconhecida: ") +
                   parser.unknownOptionNames().join(QStringLiteral(", "));
        } else {
            erro = QStringLiteral("Opção sem o valor que ela pede (veja --help).");
        }
        QTextStream(stderr) << erro << "\nUse zentorix --help para ver as opções.\n";
        return 2;
    }
    if (parser.isSet(ajuda)) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        // Negative so that main can tell it from 0, which means go on; main turns it into exit
        // code 0. Help wins over the checks below, but an unknown option beside it has already
        // been refused.
        return -1;
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "Argumento não esperado: "
                            << parser.positionalArguments().join(QStringLiteral(" "))
                            << "\nUse zentorix --help para ver as opções.\n";
        return 2;
    }
    o.ini = parser.value(ini);
    o.cria_dados = parser.isSet(criaDados) ? parser.value(criaDados) : QString();
    // A blank folder must be refused here: main looks only at whether cria_dados is empty, and
    // would otherwise open the whole system instead of preparing data.
    if (parser.isSet(criaDados) && o.cria_dados.trimmed().isEmpty()) {
        QTextStream(stderr) << "--cria-dados pede a pasta de dados.\n";
        return 2;
    }
    o.mede_inicio = parser.isSet(medeInicio);
    o.avisa_login = parser.isSet(avisaLogin);
    o.avisa_janelas = parser.isSet(avisaJanelas);
    o.entra = parser.isSet(entra);
    o.instala_certificado = parser.value(instalaCertificado);
    if (parser.isSet(preparaCaixa)) {
        bool ok = false;
        o.prepara_caixa = parser.value(preparaCaixa).toInt(&ok);
        // ok catches what is no number: "12a" is refused like 0 and 1000.
        if (!ok || o.prepara_caixa < 1 || o.prepara_caixa > 999) {
            QTextStream(stderr) << "--prepara-caixa pede o número do caixa, de 1 a 999.\n";
            return 2;
        }
    }
    o.pasta_tef = parser.value(pastaTef);
    // Relies on prepara_caixa having been read above; moved earlier, this check would refuse a
    // correct pair of options.
    if (parser.isSet(pastaTef) && (o.pasta_tef.trimmed().isEmpty() || o.prepara_caixa == 0)) {
        QTextStream(stderr) << "--pasta-tef pede a pasta e vai com --prepara-caixa.\n";
        return 2;
    }
    if (parser.isSet(contaCaixa)) {
        bool ok = false;
        o.conta_caixa = parser.value(contaCaixa).toInt(&ok);
        // The same dependence on prepara_caixa, and the code must be a number from 1 up.
        if (!ok || o.conta_caixa < 1 || o.prepara_caixa == 0) {
            QTextStream(stderr) << "--conta-caixa pede o código da conta e vai com --prepara-caixa.\n";
            return 2;
        }
    }
    return 0;
}

// Qt aborts when its X11 platform finds no display; say so before it tries.
bool ha_tela() {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    // A platform such as offscreen needs no display and passes at once; xcb, wayland or no choice
    // at all go on to the variables below. With xcb and an empty DISPLAY and WAYLAND_DISPLAY the
    // answer is no.
    if (!plataforma.isEmpty() && !plataforma.startsWith("xcb") && !plataforma.startsWith("wayland")) {
        return true;  // offscreen, vnc, …
    }
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Qt's own dialogs (file dialog, standard buttons) in Portuguese, when the translations are
// installed; without them they stay in English.
void carrega_traducoes_qt(QCoreApplication& app) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The first file that loads is installed and ends the search; the second name is tried only if
    // the first fails.
    for (const char* nome : {"qtbase_pt_BR", "qt_pt_BR"}) {
        // An installed translator must stay alive while it is in use, so the application owns it;
        // one that fails to load is deleted at once.
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(nome), pasta)) {
            QCoreApplication::installTranslator(t);
            return;
        }
        delete t;
    }
}

// The screens the program opens; the installation registers them in the database.
void registra_telas() {
    // main calls this before preparing a data folder as well as before opening the system, since
    // cria_pasta_dados hands the program's list of screens to the installation.
    zx::registra_telas_zentorix();
}

}  // namespace

// Chooses one job and ends with its exit code. Preparing the data folder comes first, then the
// register, then the certificate, so with several given only the first of these runs. These three
// use a QCoreApplication and need no display; only after them is a display required and the
// graphical system started.
int main(int argc, char** argv) {
    // Done first, so that no later step works with a different time zone.
    zx::fixa_fuso_horario();
    Opcoes opcoes;
    // A negative code is help shown, a success for the shell; 2 is a refused option and passes
    // through unchanged.
    if (const int codigo = le_opcoes(argc, argv, opcoes); codigo != 0) {
        return codigo < 0 ? 0 : codigo;
    }
    zx::db::initFirebirdRoot();
    // Set before the jobs below, so that they work with the file named on the command line.
    if (!opcoes.ini.isEmpty()) {
        zx::arquivo_ini = opcoes.ini;
    }
    if (!opcoes.cria_dados.isEmpty()) {
        // Preparing a data folder needs no display.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));
        registra_telas();
        const int codigo = cria_pasta_dados(opcoes.cria_dados, zx::caminho_arquivo_ini());
        // The same early exit as at the end of main: _Exit skips the clean-up that could wait for
        // ever, and because it does not flush the C streams either, fflush comes first.
        if (zx::db::attachAbandoned()) {
            std::fflush(nullptr);
            std::_Exit(codigo);
        }
        return codigo;
    }
    if (opcoes.prepara_caixa > 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));
        try {
            // The values go in by position: register number, TEF folder, account. An empty folder
            // or a 0 stands for an option that was not given.
            const zx::ResultadoCaixa r = zx::prepara_frente_caixa({opcoes.prepara_caixa, opcoes.pasta_tef, opcoes.conta_caixa});
            QTextStream out(stdout);
            out << "Caixa " << r.numero << " preparado: " << r.tabelas << " cadastros do servidor copiados ("
                << r.linhas << " linhas) para " << r.banco << '\n';
            // The folders are reported only when the preparation returned them.
            if (!r.requisicao_tef.isEmpty()) {
                out << "TEF: requisições em " << r.requisicao_tef << ", respostas em " << r.resposta_tef << '\n';
            }
            return 0;
        } catch (const zx::db::Error& e) {
            QTextStream(stderr) << "Caixa não preparado: " << e.message() << '\n';
            return 1;
        } catch (const std::exception& e) {
            QTextStream(stderr) << "Caixa não preparado: " << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    if (!opcoes.instala_certificado.isEmpty()) {
        // The password comes on standard input, so that it shows in no process list.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));
        // Takes one line without its line break; spaces typed around the password stay part of it.
        const QString senha = QTextStream(stdin).readLine();
        try {
            const std::string serie = zx::fiscal::instala_certificado(opcoes.instala_certificado, senha);
            QTextStream(stdout) << "Certificado instalado. Número de série: " << QString::fromStdString(serie)
                                << '\n';
            return 0;
        } catch (const std::exception& e) {
            QTextStream(stderr) << "Certificado não instalado: " << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    // Must come before the graphical application object is built, as that is where Qt would abort.
    if (!ha_tela()) {
        QTextStream(stderr)
            << "Não há tela gráfica (DISPLAY vazio). Use scripts/run, que abre uma tela própria "
               "e a mostra por VNC, ou --cria-dados para só preparar a pasta de dados.\n";
        return 1;
    }
    zx::ui::Aplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));
    carrega_traducoes_qt(app);
    registra_telas();

    // The password comes on standard input, so that it shows in no process list.
    AvisoLogin aviso(opcoes.mede_inicio, opcoes.entra ? QTextStream(stdin).readLine() : QString());
    // --entra acts through this filter, so it logs nobody in without --avisa-login. Together with
    // --mede-inicio the window is closed, not filled in.
    if (opcoes.mede_inicio || opcoes.avisa_login) {
        app.installEventFilter(&aviso);
    }
    // The system's own message window and shared dialogs; tests put scripts and stand-ins in
    // their place.
    zx::instala_janela_mensagens();
    // Declared outside the condition because the filter must last as long as executa_sistema runs;
    // inside the block it would be destroyed at once.
    AvisoJanelas aviso_janelas;
    if (opcoes.avisa_janelas) {
        instala_aviso_janelas(app, aviso_janelas);
    }
    // What the updater runs: the dated steps and the installers of the server objects,
    // which nothing before the login window uses.
    zx::adia_para_apos_login([] { zx::registra_atualizacao_completa(zx::registro_atualizacao()); });
    // From here to executa_sistema the shared hooks receive the real windows and services. They
    // must all be in place before the system starts, as it may call them from then on.
    zx::mostra_senha_prevencao = zx::executa_senha_prevencao;
    // The window gets the function that saves the server as an argument, so the hook itself can be
    // called without any.
    zx::mostra_configuracao_servidor = [] {
        zx::executa_configuracao_servidor(zx::grava_servidor_ini);
    };
    zx::mostra_favoritos = zx::executa_favoritos;
    zx::fiscal::instala_componentes_fiscais();
    zx::mostra_navegador = [](const QString& endereco) {
        // A browser that cannot be opened becomes a message to the user; otherwise the exception
        // would travel up through the event handler that asked for the page.
        try {
            zx::printing::abre_navegador(endereco);
        } catch (const std::runtime_error& e) {
            zx::mostra_mensagem(QString::fromUtf8(e.what()));
        }
    };
    // Holds the whole session, from login to the close of the main window, and returns the exit
    // code.
    const int codigo = zx::executa_sistema();
    if (zx::db::attachAbandoned()) {
        // An open still waits inside the engine on a lock another process left held: the
        // engine's clean-up would wait on it too, and the program would never end.
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    // The normal way out: the filters declared after the application object are destroyed before
    // it.
    return codigo;
}
