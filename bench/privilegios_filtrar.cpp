// "Filtrar" of the screen privileges window over a module of 300 active screens in 12
// routines, for a user with privilege rows on half of them: from the click until the grid
// holds every row (target: 100 ms). The window and database are the tests' (current-schema
// template, company 1, its administrator). Wall and process time, median of 7 runs.
#include "admin/registro_admin.h"
#include "app/registro_telas.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

// Seeds one module with its routines, screens and privilege rows, then opens the privileges window
// once and clicks its filter button eight times. The first click is left out of the timings. The
// row count left by the last click decides the result: a wrong one ends the process with code 1
// before any time is printed. The window registrations have to come before criaTela is asked for
// the window by name.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_cadastros();
    registra_telas_admin();
    amb.executa("INSERT INTO CAD_MODULO_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (900, 'BENCH', '1', '1')");
    for (int r = 0; r < 12; ++r) {
        amb.executa("INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (" +
                    std::to_string(900 + r) + ", 'ROTINA " + std::to_string(r) + "', '1', '1')");
    }
    for (int t = 0; t < 300; ++t) {
        const std::string codigo = std::to_string(90000 + t);
        // 7919 shares no factor with 300, so the descriptions take each number from 0 to 299 once,
        // in scattered order: screens 0, 1, 2 and 3 get 0, 119, 238 and 57. Code order therefore
        // differs from description order. The remainder by 12 gives each routine 25 screens.
        amb.executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, INATIVO, "
                    "BLOQUEADO) VALUES (" +
                    codigo + ", 'frmbench_" + codigo + "', 'TELA DE TESTE " + std::to_string((t * 7919) % 300) +
                    "', 900, " + std::to_string(900 + t % 12) + ", '1', '1')");
        // An even t also has an even remainder by 12, so the 150 privilege rows fall on routines
        // 900, 902 and so on to 910, covering all their screens; the odd routines get none.
        if (t % 2 == 0) {
            amb.executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
                        "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO, CAMPO_INICIAL, "
                        "MOSTRA_ATALHO_DESKTOP) VALUES (1, 1, " +
                        codigo + ", 'Sim', 'Sim', 'Nao', 'Nao', 'Padrao', 'Nao')");
        }
    }

    std::vector<double> parede, cpu;
    int linhas = 0;
    {
        // The window lives in this inner block so that it is destroyed before the environment is
        // closed below.
        auto j = criaTela(QStringLiteral("frmcad_privilegio_acesso"));
        j->show();
        QApplication::processEvents();
        auto* usuario = j->findChild<QLineEdit*>(QStringLiteral("edtusuario_sistema"));
        auto* modulo = j->findChild<QLineEdit*>(QStringLiteral("edtmodulo_sistema"));
        auto* filtrar = j->findChild<QPushButton*>(QStringLiteral("btnfiltrar"));
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbprivilegio_acesso"));
        for (int run = 0; run < 8; ++run) {
            // Both filters are filled in again before the clocks are read, so typing them is not
            // timed.
            usuario->setText(QStringLiteral("1"));
            modulo->setText(QStringLiteral("900"));
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            // click runs the directly connected handlers before returning; processEvents then
            // handles the queued work and repaints, so both parts are timed.
            filtrar->click();
            QApplication::processEvents();
            linhas = grade->model()->rowCount();
            // The first run warms the statement cache and the engine's pages.
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
        }
    }
    amb.encerra();
    // Screens without a privilege row must be listed too: 300 screens plus 12 routine headings
    // make 312, while the 150 with rows could give no more than 162.
    if (linhas != 312) {
        std::fprintf(stderr, "wrong row count %d (expected 300 screens and 12 headings)\n", linhas);
        return 1;
    }
    std::printf("Filtrar of 300 screens, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("Filtrar of 300 screens, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
