// The payables desk's reload over 100,000 pending titles of the company (target: 1.5 s): the
// listing read again, the days late of every row, the orders and the single-supplier test. Each
// run presses F7 (pending titles) on the open window. The progress window's closing pause is set
// to 0. The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of the runs after the first.
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "ambiente_janela.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    for (int f = 7; f <= 206; ++f) {
        amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" + std::to_string(f) +
                    ", 'FORNECEDOR " + std::to_string(f) + "', '2')");
    }
    // 100,000 pending titles of 200 suppliers, late or not yet due, beside 20,000 paid ones.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE S DOUBLE PRECISION;
BEGIN
  WHILE (I < 120000) DO
  BEGIN
    S = IIF(I >= 100000, 0, 100);
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA, PROVISAO, NAO_GERA_FLUXO_FINANCEIRO)
    VALUES (1, 'NF', 7 + MOD(:I, 200), 1 + :I / 10, '1', 1 + MOD(:I, 10), DATE '2024-01-01' + MOD(:I, 300),
      DATE '2024-02-01' + MOD(:I, 300), 100, :S, :S, IIF(:S = 0, DATE '2024-03-01', NULL), 'NOTA', '1', '1');
    I = I + 1;
  END
END)sql");
    pausa_final_barra_progresso = 0;
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
    j->show();
    QApplication::processEvents();
    zx::test::Driver d(j.get());
    std::vector<double> parede, cpu;
    int linhas = 0;
    for (int run = 0; run < 6; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F7);
        linhas = j->findChild<QTableView*>(QStringLiteral("dbcontas_pagar"))->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    j.reset();
    amb.encerra();
    if (linhas != 100000) {
        std::fprintf(stderr, "wrong row count: %d titles\n", linhas);
        return 1;
    }
    std::printf("payables desk reload, 100,000 pending titles, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("payables desk reload, 100,000 pending titles, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
