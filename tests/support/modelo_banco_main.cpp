// Makes the test template at the current schema, once per build: the program's own fresh
// installation into the folder given, with the catalogue row of every screen the program
// registers and every right on it for the first administrator.

#include "app/inicializacao.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "registrations/registro_cadastros.h"
#include "support/cache_teste.h"
#include "admin/registro_admin.h"
#include "printing/telas_impressao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_modelo_banco <folder>\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    try {
        zx::db::initFirebirdRoot();
        zx::RegistroAtualizacao registro;
        zx::registra_atualizacao_completa(registro);
        zx::registra_telas_programa();
        zx::registra_telas_cadastros();
        zx::registra_telas_admin();
        zx::printing::registra_telas_impressao();
        zx::instalacao::OpcoesInstalacao opcoes;
        opcoes.pasta = pasta;
        opcoes.senha_administrador = QStringLiteral("Modelo-de-Teste-1");
        opcoes.telas = zx::telas_programa();
        const auto r = zx::instalacao::prepara_pasta_dados(opcoes, registro);
        if (!r.falhas_nao_revisadas.isEmpty()) {
            std::fprintf(stderr, "unreviewed installation failures:\n%s\n",
                         r.falhas_nao_revisadas.join(QLatin1Char('\n')).toUtf8().constData());
            return 1;
        }
        // The copies are test databases: nothing in them must survive a crash, and a flush to
        // disk at every commit would only slow every window test down.
        for (const QString& banco : {zx::instalacao::caminho_banco_dados(pasta),
                                     zx::instalacao::caminho_banco_historico(pasta),
                                     zx::instalacao::caminho_banco_frente_caixa(pasta)}) {
            zx::db::ConnectionParams p;
            p.database = banco.toStdString();
            p.user = "SYSDBA";
            p.forcedWrites = false;
            zx::db::Connection(p).connect();
            zx::test::gravaCacheTeste(p.database);
        }
    } catch (const zx::db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile(pasta + QStringLiteral("/pronto")).open(QIODevice::WriteOnly);
    return 0;
}
