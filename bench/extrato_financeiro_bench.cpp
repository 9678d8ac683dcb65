// The statement window over an account of 200,000 lines: the window opened on the account until
// its first page shows (target 300 ms), and a manual line dated `dias` days back saved with F10,
// every later balance and the account's recalculated and the account shown again (target 1 s).
// The window and database are the tests' (current-schema template, company 1, its
// administrator). Wall and process time of each run after the first.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/payables/telas_pagar.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    // Lines of the account (first argument, default 200,000), runs (second, default 6) and how
    // many days back the manual line is dated (third, default 30).
    const int quantidade = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    const int dias = argc > 3 ? std::atoi(argv[3]) : 30;
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_pagar();
    // The account lookup the window opens with answers the cash account at once.
    zx::test::TelaSubstituta contas(QStringLiteral("frmcons_conta"), 1);
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    amb.executa("UPDATE CAD_EMPRESA SET LANCAMENTO_RETROATIVO_IT_CONTA = '2'");
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, 'CAIXA', 'Caixa', 0)");
    // About 270 lines a day over two years up to the clock's day, in and out in turn.
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 0;\nDECLARE N INTEGER = " + std::to_string(quantidade) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO)
    VALUES (1, 1, 1, DATE '2024-06-20' - 730 + (:I * 730) / :N, 'LANCAMENTO', 'REFERENCIA',
      IIF(MOD(:I, 2) = 0, 0, 7.25), IIF(MOD(:I, 2) = 0, 10, 0), 0);
    I = I + 1;
  END
END)sql");
    carrega_dados_sessao();
    const QString data = QDate(2024, 6, 20).addDays(-dias).toString(QStringLiteral("dd/MM/yyyy"));
    std::vector<double> abre_parede, abre_cpu, grava_parede, grava_cpu;
    int linhas_grade = 0;
    for (int run = 0; run < rodadas; ++run) {
        const double p0 = bench::Parede();
        const double c0 = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmmov_extrato_financeiro"));
        zx::test::Driver d(j.get());
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbit_conta"));
        linhas_grade = grade->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            abre_parede.push_back((bench::Parede() - p0) * 1000);
            abre_cpu.push_back((bench::CpuProcesso() - c0) * 1000);
        }
        d.digita(QStringLiteral("edthistorico"), QStringLiteral("AJUSTE"));
        d.digita(QStringLiteral("edtdata"), data);
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("BENCH"));
        d.digita(QStringLiteral("edtdebito"), QStringLiteral("1,50"));
        const double p1 = bench::Parede();
        const double c1 = bench::CpuProcesso();
        d.tecla(Qt::Key_F10);
        if (run > 0) {
            grava_parede.push_back((bench::Parede() - p1) * 1000);
            grava_cpu.push_back((bench::CpuProcesso() - c1) * 1000);
        }
    }
    int manuais = 0;
    double diferenca = -1;
    {
        db::Statement st(amb.banco(), "SELECT COUNT(*) FROM CAD_IT_CONTA WHERE HISTORICO = 'AJUSTE'");
        st.execute();
        manuais = st.next() ? st.field(0).asInteger() : 0;
        db::Statement s(amb.banco(), "SELECT (SELECT SUM(CREDITO - DEBITO) FROM CAD_IT_CONTA WHERE CONTA = 1) - "
                                     "(SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 1) "
                                     "FROM RDB$DATABASE");
        s.execute();
        diferenca = s.next() ? s.field(0).asDouble() : -1;
    }
    amb.encerra();
    if (manuais != rodadas || diferenca > 0.005 || diferenca < -0.005 || linhas_grade <= 0) {
        std::fprintf(stderr, "the runs went wrong: %d manual lines, balance off by %.2f, %d rows shown\n", manuais,
                     diferenca, linhas_grade);
        return 1;
    }
    std::printf("statement of %d lines, first page, wall (ms): %s\n", quantidade, bench::Texto(abre_parede, "%.1f").c_str());
    std::printf("statement of %d lines, first page, process (ms): %s\n", quantidade,
                bench::Texto(abre_cpu, "%.1f").c_str());
    std::printf("manual line %d days back saved, wall (ms): %s\n", dias, bench::Texto(grava_parede, "%.1f").c_str());
    std::printf("manual line %d days back saved, process (ms): %s\n", dias, bench::Texto(grava_cpu, "%.1f").c_str());
    return 0;
}
