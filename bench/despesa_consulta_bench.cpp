// The expense lookup over 1,000,000 expenses of 2,000 suppliers: the window opened and its first
// page, the 19 newest expenses, shown (target 50 ms). The window and database are the tests'
// (current-schema template, company 1, its administrator). Wall and process time, median, min
// and max of 10 runs after a warm-up.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "finance/payables/telas_pagar.h"
#include "ambiente_janela.h"
#include "medidas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <string>

using namespace zx;

// Seeds the database, opens the same window 11 times against that data and checks the page each
// time. Timings are printed even when a check failed; the exit code then turns to 1.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    carrega_dados_sessao();
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (:I, 'FORNECEDOR ' || :I, '2'); "
        "I = I + 1; END END");
    // MOD(:I, 2000) + 1 stays within 1 to 2000, so each expense names a supplier seeded above:
    // expense 2000 goes to supplier 1. Issue dates wrap every 3000 expenses, so the highest number
    // doesn't have the latest date: expense 1,000,000 falls 1000 days after the start, expense
    // 998,999 falls 2999 days after it.
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, VALOR, CENTRO_CUSTO, "
        "PLANO_CONTAS, TIPO_DESPESA) VALUES (1, :I, MOD(:I, 2000) + 1, DATEADD(MOD(:I, 3000) DAY TO DATE '2018-01-01'), "
        "'NF ' || :I, 'DESPESA ' || :I, MOD(:I, 997) + 1, 1, '02.01.01.01.001', 'Despesa Fixa'); "
        "I = I + 1; END END");

    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 11; ++run) {
        // These globals outlive a window, so they are reset to give each run the same start.
        texto_retorno.clear();
        codigo_retorno = 0;
        const double p = bench::Parede();
        const double t = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmcons_despesa"));
        j->show();
        // Handles the events that show() queued, so their cost counts in the run.
        QApplication::processEvents();
        const QAbstractItemModel* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        const int linhas = m->rowCount();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - t) * 1000);
        }
        // The row count is tested first, so row 18 is read only when it exists. Newest means the
        // highest number, expected in the last row.
        certo = certo && linhas == 19 && m->index(18, 0).data().toInt() == 1000000;
        // The window is destroyed after the clocks are read, so closing it isn't measured.
        j.reset();
    }
    std::printf("expense lookup, first page of 1,000,000, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("expense lookup, first page of 1,000,000, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the first page did not show the 19 newest expenses\n");
        return 1;
    }
    return 0;
}
