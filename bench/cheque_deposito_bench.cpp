// The deposit of 200 customers' cheques into a bank account that already holds 200,000
// statement lines (target 3 s): the cheques typed into the deposit window's grid, then "Gravar"
// pressed and answered, timed until every cheque is written with its posting and history. The
// window and database are the tests' (current-schema template, company 1, its administrator,
// made ready for receivables). Wall and process time of each run after the first.
#include "cheque_ambiente_bench.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zx;

namespace {

int conta_cheques(bench::AmbienteJanela& amb, const char* status) {
    db::Statement st(amb.banco(), std::string("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO WHERE CONTA = 2 AND STATUS = '") +
                                      status + "'");
    st.execute();
    return st.next() ? st.field(0).asInteger() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    // Lines already in the bank account (first argument, default 200,000), cheques per deposit
    // (second, default 200) and runs (third, default 6).
    const int quantidade = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int cheques = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rodadas = argc > 3 ? std::atoi(argv[3]) : 6;
    bench::AmbienteJanela amb;
    bench::prepara_ambiente_cheques(amb);
    // Two years of the bank account up to the clock's day, in and out in turn.
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 0;\nDECLARE N INTEGER = " + std::to_string(quantidade) + R"sql(;
BEGIN
  WHILE (I < N) DO
  BEGIN
    INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO)
    VALUES (1, 2, 1, DATE '2024-06-20' - 730 + (:I * 730) / :N, 'LANCAMENTO', 'REFERENCIA',
      IIF(MOD(:I, 2) = 0, 0, 7.25), IIF(MOD(:I, 2) = 0, 10, 0), 0);
    I = I + 1;
  END
END)sql");
    // The cheques of every run in the cash account, each with its own posting.
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 1;\nDECLARE N INTEGER = " + std::to_string(cheques * rodadas) +
                R"sql(;
BEGIN
  WHILE (I <= N) DO
  BEGIN
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO,
      VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA)
    VALUES (1, :I, 1, 'AG1', 'CC1', 100000 + :I, DATE '2024-06-01', DATE '2024-07-20', 10 + MOD(:I, 90),
      12, 'MARIA DAS DORES', 'TITULAR ' || :I, 'VENDA', 'Pendente', 1);
    I = I + 1;
  END
END)sql");
    carrega_dados_sessao();
    std::vector<double> parede, cpu;
    bool tudo_certo = true;
    for (int run = 0; run < rodadas; ++run) {
        auto j = criaTela(QStringLiteral("frmmov_cheque_recebido_deposito"));
        zx::test::Driver d(j.get());
        d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
        d.tecla(Qt::Key_Return);
        for (int i = 1; i <= cheques; ++i) {
            tudo_certo = zx::test::digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                                                    {{"BANCO", QStringLiteral("1")},
                                                     {"AGENCIA", QStringLiteral("ag1")},
                                                     {"NUMERO_CONTA", QStringLiteral("cc1")},
                                                     {"NUMERO_CHEQUE", QString::number(100000 + run * cheques + i)}}) &&
                         tudo_certo;
        }
        zx::test::messages().answers.clear();
        zx::test::messages().answers.push_back(true);
        const double p0 = bench::Parede();
        const double c0 = bench::CpuProcesso();
        d.clica(QStringLiteral("btngravar"));
        QApplication::processEvents();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            parede.push_back((bench::Parede() - p0) * 1000);
            cpu.push_back((bench::CpuProcesso() - c0) * 1000);
        }
        j->reject();
    }
    const int depositados = conta_cheques(amb, "Depósito Pendente");
    double diferenca = -1;
    {
        db::Statement s(amb.banco(), "SELECT (SELECT SUM(CREDITO - DEBITO) FROM CAD_IT_CONTA WHERE CONTA = 1) - "
                                     "(SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 1) "
                                     "FROM RDB$DATABASE");
        s.execute();
        diferenca = s.next() ? s.field(0).asDouble() : -1;
    }
    amb.encerra();
    if (!tudo_certo || depositados != cheques * rodadas || diferenca > 0.005 || diferenca < -0.005) {
        std::fprintf(stderr, "the runs went wrong: rows refused %d, %d cheques deposited, cash balance off by %.2f\n",
                     !tudo_certo, depositados, diferenca);
        return 1;
    }
    std::printf("deposit of %d cheques into an account of %d lines, wall (ms): %s\n", cheques, quantidade,
                bench::Texto(parede, "%.1f").c_str());
    std::printf("deposit of %d cheques into an account of %d lines, process (ms): %s\n", cheques, quantidade,
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
