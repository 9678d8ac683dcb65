// The program: starts the system, or prepares a fresh data folder for it (--cria-dados).
#include "app/inicializacao.h"
#include "app/ucad_favorito_tela.h"
#include "app/uconfiguracao_servidor.h"
#include "app/uconfirmacao_exclusao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/uglobal.h"
#include "database/schema/base_schema.h"
#include "database/schema/primeira_empresa.h"
#include "database/updater/funcoes_servidor.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Creates the database file at the base schema and attaches to it.
std::unique_ptr<zx::db::Connection> cria_banco(const QString& caminho, zx::schema::Banco banco) {
    zx::db::ConnectionParams p;
    p.database = caminho.toStdString();
    p.user = "SYSDBA";
    zx::schema::criaBancoDados(p, banco);
    auto db = std::make_unique<zx::db::Connection>();
    db->setParams(p);
    db->connect();
    QTextStream(stdout) << "Banco de dados criado: " << caminho << '\n';
    return db;
}

// A fresh installation: the embedded databases at the base schema with the server functions
// declared, the first company and its administrator, and a zentorix.ini pointing at it.
int cria_pasta_dados(const QString& pasta, const QString& ini) {
    QTextStream out(stdout);
    QDir().mkpath(pasta);
    QDir(pasta).mkpath(QStringLiteral("Upgrade"));
    const QString dados = QDir(pasta).filePath(QStringLiteral("DADOS.FDB"));
    const QString historico = QDir(pasta).filePath(QStringLiteral("HISTORICO_SISTEMA.FDB"));
    try {
        if (!QFileInfo::exists(dados)) {
            auto db = cria_banco(dados, zx::schema::Banco::Dados);
            for (const QString& d : zx::declaracoes_funcoes_servidor()) {
                db->execute(d.toStdString());
            }
            const auto r = zx::schema::criaPrimeiraEmpresa(*db);
            if (!r.senhaGerada.isEmpty()) {
                out << "Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): "
                    << r.senhaGerada << '\n';
            }
        }
        if (!QFileInfo::exists(historico)) {
            zx::schema::criaGeradorHistorico(
                *cria_banco(historico, zx::schema::Banco::HistoricoSistema), 1);
        }
    } catch (const zx::db::Error& e) {
        QTextStream(stderr) << "Erro ao criar o banco de dados: " << e.message() << '\n';
        return 1;
    }
    zx::ArquivoIni arquivo(ini);
    if (arquivo.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")).isEmpty()) {
        arquivo.grava(QStringLiteral("Zentorix"), QStringLiteral("Empresa"), QStringLiteral("1"));
        arquivo.grava(QStringLiteral("Zentorix"), QStringLiteral("Servidor"),
                      QDir(pasta).absolutePath());
        out << "Arquivo de configuração: " << ini << '\n';
    }
    return 0;
}

// For the start-up benchmark: the login window appeared; leave through "Cancelar".
class FimNoLogin : public QObject {
protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Show && alvo->objectName() == QLatin1String("frmsenha_acesso")) {
            std::fputs("login\n", stdout);
            std::fflush(stdout);
            auto* janela = static_cast<QDialog*>(alvo);
            QTimer::singleShot(0, janela, &QDialog::reject);
        }
        return false;
    }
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
        QStringLiteral("Cria a pasta de dados de uma instalação nova e sai."),
        QStringLiteral("pasta"));
    const QCommandLineOption medeInicio(QStringLiteral("mede-inicio"),
                                        QStringLiteral("Sai assim que a janela de login aparece."));
    parser.addOption(ini);
    parser.addOption(criaDados);
    parser.addOption(medeInicio);
    parser.process(app);

    if (parser.isSet(ini)) {
        zx::arquivo_ini = parser.value(ini);
    }
    if (parser.isSet(criaDados)) {
        return cria_pasta_dados(parser.value(criaDados), zx::caminho_arquivo_ini());
    }
    FimNoLogin fim;
    if (parser.isSet(medeInicio)) {
        app.installEventFilter(&fim);
    }
    // The system's own message window and shared dialogs; tests put scripts and stand-ins in
    // their place.
    zx::instala_janela_mensagens();
    // What the updater runs: the dated steps and the installers of the server objects.
    zx::registra_atualizacao_completa(zx::registro_atualizacao());
    zx::mostra_senha_prevencao = zx::executa_senha_prevencao;
    zx::mostra_configuracao_servidor = [] { zx::executa_configuracao_servidor(zx::grava_servidor_ini); };
    zx::mostra_favoritos = zx::executa_favoritos;
    return zx::executa_sistema();
}
