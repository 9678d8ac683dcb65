// The program: starts the system, or prepares its data folder (--cria-dados).
#include "app/inicializacao.h"
#include "app/ucad_favorito_tela.h"
#include "app/uconfiguracao_servidor.h"
#include "app/uconfirmacao_exclusao.h"
#include "app/usenha_prevencao.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QEvent>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// A fresh installation, or an existing data folder brought up to date: the databases, the
// first company and its administrator, the whole update and a zentorix.ini pointing at it.
int cria_pasta_dados(const QString& pasta, const QString& ini) {
    QTextStream out(stdout);
    zx::RegistroAtualizacao registro;
    zx::registra_atualizacao_completa(registro);
    zx::instalacao::OpcoesInstalacao opcoes;
    opcoes.pasta = pasta;
    opcoes.arquivo_ini = ini;
    opcoes.aviso = [&out](const QString& aviso) {
        out << aviso << '\n';
        out.flush();
    };
    try {
        const auto r = zx::instalacao::prepara_pasta_dados(opcoes, registro);
        for (const QString& banco : r.bancos_criados) {
            out << "Banco de dados criado: " << banco << '\n';
        }
        if (!r.log_atualizacao.isEmpty()) {
            out << "Banco de dados atualizado; registro da atualização: " << r.log_atualizacao
                << '\n';
        } else {
            out << "Bancos de dados em dia: " << pasta << '\n';
        }
        if (!r.senha_gerada.isEmpty()) {
            out << "Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): "
                << r.senha_gerada << '\n';
        }
        if (r.ini_gravado) {
            out << "Arquivo de configuração: " << ini << '\n';
        }
    } catch (const zx::db::Error& e) {
        QTextStream(stderr) << "Erro ao preparar o banco de dados: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "Erro ao preparar a pasta de dados: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// For the start-up benchmark and the tests that drive the program: tells when the login
// window appears and, for the benchmark, leaves through "Cancelar".
class AvisoLogin : public QObject {
public:
    explicit AvisoLogin(bool fecha) : fecha_(fecha) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Show && alvo->objectName() == QLatin1String("frmsenha_acesso")) {
            std::fputs("login\n", stdout);
            std::fflush(stdout);
            if (fecha_) {
                auto* janela = static_cast<QDialog*>(alvo);
                QTimer::singleShot(0, janela, &QDialog::reject);
            }
        }
        return false;
    }

private:
    bool fecha_;
};

}  // namespace

int main(int argc, char** argv) {
    zx::db::initFirebirdRoot();
    // Preparing a data folder needs no display.
    bool semJanelas = false;
    for (int i = 1; i < argc; ++i) {
        semJanelas = semJanelas || QByteArray(argv[i]).startsWith("--cria-dados");
    }
    std::unique_ptr<QCoreApplication> appPtr = semJanelas
                                                   ? std::make_unique<QCoreApplication>(argc, argv)
                                                   : std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *appPtr;
    QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption ini(
        QStringLiteral("ini"),
        QStringLiteral("Arquivo de configuração (padrão: zentorix.ini ao lado do programa)."),
        QStringLiteral("arquivo"));
    const QCommandLineOption criaDados(
        QStringLiteral("cria-dados"),
        QStringLiteral(
            "Cria a pasta de dados de uma instalação nova (ou atualiza a existente) e sai."),
        QStringLiteral("pasta"));
    const QCommandLineOption medeInicio(QStringLiteral("mede-inicio"),
                                        QStringLiteral("Sai assim que a janela de login aparece."));
    const QCommandLineOption avisaLogin(
        QStringLiteral("avisa-login"),
        QStringLiteral("Escreve \"login\" quando a janela de login aparece, sem fechá-la."));
    parser.addOption(ini);
    parser.addOption(criaDados);
    parser.addOption(medeInicio);
    parser.addOption(avisaLogin);
    parser.process(app);

    if (parser.isSet(ini)) {
        zx::arquivo_ini = parser.value(ini);
    }
    if (parser.isSet(criaDados)) {
        return cria_pasta_dados(parser.value(criaDados), zx::caminho_arquivo_ini());
    }
    AvisoLogin aviso(parser.isSet(medeInicio));
    if (parser.isSet(medeInicio) || parser.isSet(avisaLogin)) {
        app.installEventFilter(&aviso);
    }
    // The system's own message window and shared dialogs; tests put scripts and stand-ins in
    // their place.
    zx::instala_janela_mensagens();
    // What the updater runs: the dated steps and the installers of the server objects.
    zx::registra_atualizacao_completa(zx::registro_atualizacao());
    zx::mostra_senha_prevencao = zx::executa_senha_prevencao;
    zx::mostra_configuracao_servidor = [] {
        zx::executa_configuracao_servidor(zx::grava_servidor_ini);
    };
    zx::mostra_favoritos = zx::executa_favoritos;
    return zx::executa_sistema();
}
