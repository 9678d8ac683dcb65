// The issued-receipt lookup over 1,000,000 receipts of four tills and two years: the window
// opened and its first page of the 19 latest shown (target 50 ms); and the issued-receipt view
// stepping back and forth through a till's year with "Prior" / "Next" (target 30 ms each). The
// window and database are the tests' (current-schema template, company 1, its administrator);
// the receipts are written once, by one EXECUTE BLOCK. Wall and process time, median of the runs
// after a warm-up.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "medidas.h"
#include "pos/telas_consulta_cupom.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <vector>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_consulta_cupom();
    instalacao::registra_telas(amb.banco(),
                               {{QStringLiteral("frmmov_cupom_fiscal_consulta"),
                                 QStringLiteral("Consulta dos Cupons Fiscais Emitidos"),
                                 {}},
                                {QStringLiteral("frmcons_cupom_fiscal"),
                                 QStringLiteral("Consulta dos Cupons Fiscais"),
                                 {}}});
    instalacao::concede_direitos_administrador(amb.banco(), 1);
    // Tills 001-004, years 2025 and 2026, numbers 1.. within each, COO the row's, dates over 8
    // years.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000000) DO BEGIN "
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
        "TIPO_DOCUMENTO, CLIENTE, "
        "NOME_CLIENTE, CIDADE_CLIENTE, STATUS, EMISSAO, TOTAL_CUPOM_FISCAL, "
        "NUMERO_SERIE_CRIPTOGRAFADO, "
        "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '00' || (MOD(:I, 4) + 1), "
        "2025 + MOD(:I / 4, 2), :I / 8 + 1, :I + 1, 'RV', MOD(:I, 2000) + 1, 'CLIENTE ' || MOD(:I, "
        "2000), 'CAMPINAS', "
        "'Faturado', DATEADD(MOD(:I, 3000) DAY TO DATE '2018-01-01'), 10, 'X', 'X', 'X'); "
        "I = I + 1; END END");

    // Shared by both measurements and only ever ANDed, so one wrong page or step stays recorded
    // through the later runs. The times are printed but do not affect the exit code.
    bool certo = true;
    {
        std::vector<double> parede, cpu;
        // Eleven openings, of which the first is left out of the figures: ten samples remain.
        for (int run = 0; run < 11; ++run) {
            // These two are globals that outlive a window. They are emptied before each opening,
            // and before the clocks start, so that no run begins with what an earlier one left
            // there.
            filtro_relatorio.clear();
            texto_retorno.clear();
            // The clocks start before the window is created, so the figure covers building it,
            // showing it, handling the pending events and counting the rows. Its destruction, at
            // the end of the iteration, falls outside.
            const double p = bench::Parede();
            const double t = bench::CpuProcesso();
            std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmcons_cupom_fiscal"));
            j->show();
            QApplication::processEvents();
            const int linhas =
                j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model()->rowCount();
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - t) * 1000);
            }
            // The warm-up run is checked too, although it is not timed.
            certo = certo && linhas == 19;
        }
        std::printf("receipt lookup, first page, wall (ms): %s\n",
                    bench::Texto(parede, "%.1f").c_str());
        std::printf("receipt lookup, first page, process (ms): %s\n",
                    bench::Texto(cpu, "%.1f").c_str());
    }
    {
        // The globals are set before the window is created, to name the receipt it opens on. The
        // seeding gives each till and year the numbers 1 to 125,000 (1,000,000 / 8), so 62,500 is
        // the middle and leaves room to step either way. It is row I = 499,993: I MOD 4 = 1 gives
        // till 002, I / 4 = 124,998 is even and gives the first year, and I / 8 + 1 = 62,500.
        documento_referencia = QStringLiteral("002");
        ano_atual = 2025;
        numero_documento = 62500;
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_cupom_fiscal_consulta"));
        j->show();
        QApplication::processEvents();
        auto* numero = j->findChild<QLineEdit*>(QStringLiteral("edtnumero"));
        // Both buttons work on the same open window, so the order matters: 21 steps back, then 21
        // forward from where those ended. At one number a step, that goes down to 62,479 and
        // returns to 62,500.
        for (const char* botao : {"btnAnterior", "btnProximo"}) {
            auto* b = j->findChild<QPushButton*>(QString::fromLatin1(botao));
            std::vector<double> parede, cpu;
            for (int run = 0; run < 21; ++run) {
                // Read before the clocks start, as the value the step has to change.
                const QString antes = numero->text();
                const double p = bench::Parede();
                const double t = bench::CpuProcesso();
                b->click();
                QApplication::processEvents();
                if (run > 0) {
                    parede.push_back((bench::Parede() - p) * 1000);
                    cpu.push_back((bench::CpuProcesso() - t) * 1000);
                }
                // A click that leaves the number as it was, for instance at the end of the
                // sequence, marks the whole benchmark as failed.
                certo = certo && numero->text() != antes;
            }
            std::printf("receipt view, %s, wall (ms): %s\n", botao,
                        bench::Texto(parede, "%.1f").c_str());
            std::printf("receipt view, %s, process (ms): %s\n", botao,
                        bench::Texto(cpu, "%.1f").c_str());
        }
    }
    // Each measurement has its own block, so its windows are already destroyed when the
    // environment is closed here. The verdict comes afterwards, so a failed check also goes
    // through this closing.
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "a page or a step did not show what it should\n");
        return 1;
    }
    return 0;
}
