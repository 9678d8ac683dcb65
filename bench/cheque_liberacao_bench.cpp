// The release list of a bank account holding 10,000 deposited customers' cheques (target
// 300 ms): the release window opened on the account until its grid shows the pending cheques,
// and the list of every cheque of the account (F9). The window and database are the tests'
// (current-schema template, company 1, its administrator, made ready for receivables). Wall and
// process time of each run after the first.
#include "cheque_ambiente_bench.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "medidas.h"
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
    // Deposited cheques of the account (first argument, default 10,000) and runs (second, default 6).
    const int quantidade = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    bench::AmbienteJanela amb;
    bench::prepara_ambiente_cheques(amb);
    // Every tenth one already released; as many cheques in hand in the cash account beside them.
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 1;\nDECLARE N INTEGER = " + std::to_string(quantidade) + R"sql(;
BEGIN
  WHILE (I <= N) DO
  BEGIN
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO,
      VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA, DATA_CHEQUE_DEPOSITADO)
    VALUES (1, :I, 1, 'AG1', 'CC1', 100000 + :I, DATE '2024-06-01' - MOD(:I, 300), DATE '2024-07-20' + MOD(:I, 90),
      10 + MOD(:I, 90), 12, 'MARIA DAS DORES', 'TITULAR ' || :I, 'VENDA',
      IIF(MOD(:I, 10) = 0, 'Depósito Liberado', 'Depósito Pendente'), 2, DATE '2024-06-10');
    INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO,
      VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA)
    VALUES (1, :N + :I, 1, 'AG2', 'CC2', 100000 + :I, DATE '2024-06-01', DATE '2024-07-20', 25, 12,
      'MARIA DAS DORES', 'EM MAOS ' || :I, 'VENDA', 'Pendente', 1);
    I = I + 1;
  END
END)sql");
    carrega_dados_sessao();
    // The account lookup the window opens with answers the bank account at once.
    zx::test::TelaSubstituta contas(QStringLiteral("frmcons_conta"), 2);
    std::vector<double> abre_parede, abre_cpu, todos_parede, todos_cpu;
    int pendentes = 0, todos = 0;
    for (int run = 0; run < rodadas; ++run) {
        const double p0 = bench::Parede();
        const double c0 = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmmov_cheque_recebido_deposito_liberacao"));
        zx::test::Driver d(j.get());
        QApplication::processEvents();
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbcheque_recebido"));
        pendentes = grade->model()->rowCount();
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            abre_parede.push_back((bench::Parede() - p0) * 1000);
            abre_cpu.push_back((bench::CpuProcesso() - c0) * 1000);
        }
        const double p1 = bench::Parede();
        const double c1 = bench::CpuProcesso();
        d.tecla(Qt::Key_F9);
        QApplication::processEvents();
        todos = grade->model()->rowCount();
        if (run > 0) {
            todos_parede.push_back((bench::Parede() - p1) * 1000);
            todos_cpu.push_back((bench::CpuProcesso() - c1) * 1000);
        }
        j->reject();
    }
    amb.encerra();
    const int liberados = quantidade / 10;
    if (pendentes != quantidade - liberados || todos != quantidade) {
        std::fprintf(stderr, "the runs went wrong: %d pending and %d in all listed\n", pendentes, todos);
        return 1;
    }
    std::printf("release list of %d pending cheques opened, wall (ms): %s\n", pendentes,
                bench::Texto(abre_parede, "%.1f").c_str());
    std::printf("release list of %d pending cheques opened, process (ms): %s\n", pendentes,
                bench::Texto(abre_cpu, "%.1f").c_str());
    std::printf("every cheque of the account (%d) listed with F9, wall (ms): %s\n", todos,
                bench::Texto(todos_parede, "%.1f").c_str());
    std::printf("every cheque of the account (%d) listed with F9, process (ms): %s\n", todos,
                bench::Texto(todos_cpu, "%.1f").c_str());
    return 0;
}
