// "Ler e Analisar Arquivos XML" over a folder of 10,000 authorised NF-e files of 20 items each
// (50 signed documents of the system's own writer, each copied 200 times), from the click on
// "Atualizar" to the closing message, every filter ticked (target 10 s). The database is the
// tests' (current-schema template, company 1, its administrator); the machine's load is printed
// beside the figures.
#include "admin/registro_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/nfe/nfe.h"
#include "medidas.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "registrations/registro_cadastros.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace analisar_arquivos_xml_bench {

// The folder is built once and then read kRodadas times through the same window. Each run clears
// the recorded messages, times one click, and compares the grid's row count with the number of
// files written. A run that fails is counted and the others still go on; its time stays in the
// figures, and the exit code reports it at the end.
constexpr int kArquivos = 10'000;
// 10,000 files over 50 documents give 200 copies of each.
constexpr int kDistintos = 50;
constexpr int kItens = 20;
constexpr int kRodadas = 3;  // ZX_BENCH_RODADAS overrides

// Returns the whole line of /proc/loadavg, or "?" where that file cannot be opened.
std::string carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : std::string("?");
}

}  // namespace analisar_arquivos_xml_bench

int main(int argc, char** argv) {
    using namespace analisar_arquivos_xml_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela a;
    a.prepara();
    pausa_final_barra_progresso = 0;
    const QString pasta = diretorio_servidor + QStringLiteral("/xml_bench");
    QDir().mkpath(pasta);
    const double p0 = bench::Parede();
    std::vector<std::string> xmls;
    for (int i = 0; i < kDistintos; ++i) {
        // Number and code both move with i, from 1000 and 30000000 up to 1049 and 30000049, so no
        // two of the 50 share them. The texts are kept in memory, and the 10,000 files reuse them
        // without building a document again.
        xmls.push_back(test::nfe_fornecedor_autorizada(kItens, [i](fiscal::TNFe& n) {
            n.ide.nNF = 1000 + i;
            n.ide.cNF = 30000000 + i;
        }));
    }
    for (int i = 0; i < kArquivos; ++i) {
        // File 50 takes document 0 again under its own name, nfe00050.xml. Five padded digits keep
        // the names distinct up to nfe09999.xml.
        test::grava_nfe_fornecedor(pasta, xmls[static_cast<std::size_t>(i % kDistintos)],
                                   QStringLiteral("nfe%1.xml").arg(i, 5, 10, QLatin1Char('0')));
    }
    std::printf("Writing %d files of %d items: %.1f s\n", kArquivos, kItens, bench::Parede() - p0);
    registra_telas_cadastros();
    registra_telas_admin();
    // The screens must be registered before this call; a null result is taken as an unregistered
    // name.
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmmov_analisar_arquivos_xml"));
    if (!janela) {
        std::fprintf(stderr, "the window frmmov_analisar_arquivos_xml is not registered\n");
        return 1;
    }
    janela->findChild<QLineEdit*>(QStringLiteral("edcaminho_arquivo"))->setText(pasta);
    auto* atualizar = janela->findChild<QPushButton*>(QStringLiteral("btnatualizar"));
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbconsulta"));

    std::vector<double> par, cpu;
    int falhas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // Messages of an earlier run would otherwise count in the check for exactly one message
        // below.
        test::messages().shown.clear();
        // The load is read before the clock starts, so reading it is not timed.
        const std::string antes = carga();
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        atualizar->click();
        par.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        const int listadas = grade->model()->rowCount();
        std::printf("run %d: %.2f s wall, load before %s\n", r + 1, par.back(), antes.c_str());
        // Copies of one document must each have their own row, so the grid has to show 10,000 rows
        // and not 50. More than one message also fails the run.
        if (listadas != kArquivos || test::messages().shown.size() != 1) {
            std::fprintf(stderr, "run %d: %d files listed of %d\n", r + 1, listadas, kArquivos);
            ++falhas;
        }
    }
    // The window goes before the environment it was opened in is torn down.
    janela.reset();
    a.encerra();
    std::printf("Reading and listing %d NF-e files of %d items, target 10 s; load now %s\n", kArquivos, kItens,
                carga().c_str());
    std::printf("  wall s:    %s\n", bench::Texto(par, "%.3f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.3f").c_str());
    return falhas ? 1 : 0;
}
