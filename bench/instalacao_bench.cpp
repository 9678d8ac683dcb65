// Times a whole fresh installation into an empty folder (the three embedded databases, the
// program's whole update, the first company and its administrator), then the second run that
// only opens them; each round in a folder of its own. Processor time of the whole process (the
// engine's threads included) beside the wall time: on a busy machine the wall time mostly
// measures the others. Target: the fresh installation within 5 seconds. Each round also makes one
// installation without the reference data (countries, cities, tax codes...), interleaved with
// the real one, so that their cost shows against the same load, and the reference data are then
// written alone into that database, for their own cost apart from the noise of the whole. Each
// round also installs the old way (no copy of the build's databases, and the column changes of
// the new databases run as an older database's update runs them), before or after the real one
// by turns, so that the two are compared round by round under the same load.
//   bench_instalacao [rounds, 5]
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/referencia/dados_referencia.h"
#include "database/updater/registro_atualizacao.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

std::string carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("?\n");
}

}  // namespace

int main(int argc, char** argv) {
    zx::db::initFirebirdRoot();
    QCoreApplication app(argc, argv);
    const int rodadas = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);
    bench::Reproduz(argc, argv);
    zx::RegistroAtualizacao registro, sem_referencia;
    zx::registra_atualizacao_completa(registro);
    zx::registra_atualizacao_completa(sem_referencia, /*dados_referencia=*/false);
    std::printf("load at start: %s", carga().c_str());
    int copiadas = 0;
    std::vector<double> cpuNova, paredeNova, cpuSegunda, paredeSegunda, cpuSem, paredeSem, cpuCarga,
        cpuAntiga, paredeAntiga, razao;
    try {
        for (int i = 0; i < rodadas; ++i) {
            QTemporaryDir dir;
            if (!dir.isValid()) {
                std::fprintf(stderr, "no temporary folder\n");
                return 1;
            }
            zx::instalacao::OpcoesInstalacao o;
            o.pasta = dir.path() + "/dados";
            o.senha_administrador = QStringLiteral("senha-do-benchmark");
            // As the program runs it: the new-installation folder the build made beside it.
            o.pasta_modelo = zx::instalacao::pasta_modelo_programa();
            {
                zx::instalacao::OpcoesInstalacao s = o;
                s.pasta_modelo.clear();
                s.pasta = dir.path() + "/sem_referencia";
                const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
                zx::instalacao::prepara_pasta_dados(s, sem_referencia);
                cpuSem.push_back(bench::CpuProcesso() - c0);
                paredeSem.push_back(bench::Parede() - p0);
                zx::db::ConnectionParams p;
                p.database = zx::instalacao::caminho_banco_dados(s.pasta).toStdString();
                p.user = "SYSDBA";
                zx::db::Connection c(p);
                c.connect();
                const double c1 = bench::CpuProcesso();
                zx::referencia::carrega_dados_referencia(c);
                cpuCarga.push_back(bench::CpuProcesso() - c1);
                zx::db::Statement n(c, "SELECT COUNT(*) FROM CAD_CIDADE");
                n.execute();
                if (!n.next() || n.field(0).asInteger() != 5570) {
                    std::fprintf(stderr, "the reference data left a database without its 5,570 "
                                         "municipalities\n");
                    return 1;
                }
            }
            const auto antiga = [&] {
                zx::instalacao::OpcoesInstalacao a = o;
                a.pasta = dir.path() + "/antiga";
                a.pasta_modelo.clear();
                a.commits_agrupados = false;
                const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
                zx::instalacao::prepara_pasta_dados(a, registro);
                cpuAntiga.push_back(bench::CpuProcesso() - c0);
                paredeAntiga.push_back(bench::Parede() - p0);
            };
            if (i % 2 == 0) {
                antiga();
            }
            for (int volta = 0; volta < 2; ++volta) {
                const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
                const auto r = zx::instalacao::prepara_pasta_dados(o, registro);
                (volta == 0 ? cpuNova : cpuSegunda).push_back(bench::CpuProcesso() - c0);
                (volta == 0 ? paredeNova : paredeSegunda).push_back(bench::Parede() - p0);
                if (volta == 0) {
                    copiadas += r.copiada ? 1 : 0;
                }
                if (volta == 0 && r.bancos_criados.size() != 3) {
                    std::fprintf(stderr, "the fresh installation created %lld databases\n",
                                 static_cast<long long>(r.bancos_criados.size()));
                    return 1;
                }
            }
            if (i % 2 == 1) {
                antiga();
            }
            razao.push_back(cpuNova.back() / cpuAntiga.back());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "installation failed: %s\n", e.what());
        return 1;
    }
    std::printf("load at end: %s", carga().c_str());
    std::printf("fresh installations from the build's copies: %d of %d\n", copiadas, rodadas);
    std::printf("fresh installation, s of processor: %s (target 5 s)\n",
                bench::Texto(cpuNova).c_str());
    std::printf("fresh installation, s of wall     : %s\n", bench::Texto(paredeNova).c_str());
    std::printf("the old way, s of processor       : %s\n", bench::Texto(cpuAntiga).c_str());
    std::printf("the old way, s of wall            : %s\n", bench::Texto(paredeAntiga).c_str());
    std::printf("fresh / the old way, processor    : %s (same round)\n",
                bench::Texto(razao).c_str());
    std::printf("without reference data, s of proc.: %s\n", bench::Texto(cpuSem).c_str());
    std::printf("without reference data, s of wall : %s\n", bench::Texto(paredeSem).c_str());
    std::printf("reference data alone, s of proc.  : %s\n", bench::Texto(cpuCarga).c_str());
    std::printf("second run, s of processor        : %s\n", bench::Texto(cpuSegunda).c_str());
    std::printf("second run, s of wall             : %s\n", bench::Texto(paredeSegunda).c_str());
    return 0;
}
