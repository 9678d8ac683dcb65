// Start-up: prepares the data folder on first run, opens the databases and reports.
#include "app/udm.h"
#include "common/uglobal.h"
#include "database/schema/base_schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString pastaPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zentorix/dados");
}

// First run: the embedded databases are created in the data folder.
void preparaPastaDados(const QString& pasta) {
    QDir().mkpath(pasta);
    const struct {
        const char* arquivo;
        zx::schema::Banco banco;
    } bancos[] = {{"DADOS.FDB", zx::schema::Banco::Dados},
                  {"HISTORICO_SISTEMA.FDB", zx::schema::Banco::HistoricoSistema}};
    for (const auto& b : bancos) {
        const QString caminho = pasta + QLatin1Char('/') + QLatin1String(b.arquivo);
        if (QFileInfo::exists(caminho)) {
            continue;
        }
        zx::db::ConnectionParams p;
        p.database = caminho.toStdString();
        p.user = "SYSDBA";
        zx::schema::criaBancoDados(p, b.banco);
        QTextStream(stdout) << "Banco de dados criado: " << caminho << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    zx::db::initFirebirdRoot();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zentorix"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dados(QStringLiteral("dados"),
                             QStringLiteral("Pasta de dados (padrão: %1).").arg(pastaPadrao()),
                             QStringLiteral("pasta"), pastaPadrao());
    parser.addOption(dados);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    zx::diretorio_servidor = parser.value(dados);
    const bool local = !zx::diretorio_servidor.startsWith(QLatin1String("\\\\")) &&
                       !zx::diretorio_servidor.startsWith(QLatin1String("//"));
    try {
        if (local) {
            preparaPastaDados(zx::diretorio_servidor);
        }
    } catch (const zx::db::Error& e) {
        err << "Erro ao criar o banco de dados: " << e.message() << '\n';
        return 1;
    }

    zx::Tdm module;
    zx::dm = &module;
    module.DataModuleCreate();
    if (zx::falha_conexao_servidor) {
        err << "Erro ao Conectar no Banco de Dados do Servidor. Verifique...\n\n"
            << QString(zx::erro_conexao_servidor).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return 1;
    }
    out << "Banco de dados: " << QString::fromStdString(module.Firebird.params().database) << '\n'
        << "Firebird " << QString::fromStdString(module.Firebird.engineVersion()) << ", raiz "
        << QString::fromStdString(zx::db::firebirdRoot()) << '\n';
    return 0;
}
