// Makes, at build time, the new-installation databases the program copies on a first run: the
// program's own fresh installation, with its whole update, into the folder given, unless it
// already holds them for this code and this day.

#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_modelo_instalacao <folder>\n");
        return 2;
    }
    try {
        zx::RegistroAtualizacao registro;
        zx::registra_atualizacao_completa(registro);
        const QString pasta = QString::fromLocal8Bit(argv[1]);
        // Run by every build: made again only when the code changed or the day did.
        const QString motivo = zx::instalacao::motivo_modelo_inutil(pasta, registro);
        if (motivo.isEmpty()) {
            return 0;
        }
        std::printf("new-installation databases: %s, making them\n", motivo.toUtf8().constData());
        zx::db::initFirebirdRoot();
        zx::instalacao::prepara_modelo_instalacao(pasta, registro);
    } catch (const zx::db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
