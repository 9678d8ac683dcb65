// Opening the system settings window on the company row: every page built, the three datasets
// loaded and the prevention password answered (target: 300 ms). The window and database are the
// tests' (current-schema template, company 1). Wall and process time, median of 7 runs.
#include "admin/registro_admin.h"
#include "app/registro_telas.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "registrations/registro_cadastros.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_cadastros();
    registra_telas_admin();
    mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
    std::vector<double> parede, cpu;
    bool visivel = true;
    for (int run = 0; run < 8; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmcad_empresa_configuracoes"));
        j->show();
        QApplication::processEvents();
        visivel = visivel && j->isVisible();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        j->reject();
    }
    mostra_senha_prevencao = nullptr;
    amb.encerra();
    if (!visivel) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    std::printf("Settings window opened, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("Settings window opened, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
