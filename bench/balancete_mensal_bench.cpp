// The monthly balance over 2,010 accounts (10 groups, 100 sub-groups, 1,900 analytic accounts)
// and 200,000 titles of one year, half receivable and half payable, each paid once (a fifth of
// the payables by issued cheque): from "Filtrar" until the grid holds the twelve months
// (target 3 s), by issue date and by payment date. The window and database are the tests'
// (current-schema template, company 1). Wall and process time of 5 runs each.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QTableView>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace balancete_mensal_bench {

// Seeds a chart of accounts and two sides of paid titles, then times the report window's filter on
// them, once by issue date and once by payment date. plano_contas has to run before titulos, whose
// rows carry account codes built by the same pattern. mede opens a new window for each run and
// hands back the times with the row count of the last run. main checks the seeded counts and the
// number of lines and reports a mismatch through the exit code, while the time target is just
// printed.
constexpr int kTitulos = 100'000;  // of each side
const QString kTela = QStringLiteral("frmrel_balancete_financeiro_mensal_resumido");

// Groups 1 to 4 are revenue, 5 to 8 expense, 9 and 10 investment; each has ten sub-groups of 19
// analytic accounts.
void plano_contas(bench::AmbienteJanela& a) {
    // Any accounts already in the database would add lines to the report, so the table is emptied
    // to leave exactly 10 + 100 + 1,900 = 2,010.
    a.executa("DELETE FROM CAD_PLANO_CONTAS");
    // Every code is 15 characters long, with blanks where a level is not used: '05.  .  .  .   '
    // for group 5, '05.03.  .  .   ' for its third sub-group and '05.03.01.01.007' for an analytic
    // account. titulos must build exactly the same text for its titles to fall on these accounts.
    a.executa(R"sql(EXECUTE BLOCK AS
  DECLARE G INTEGER = 1;
  DECLARE S INTEGER;
  DECLARE C INTEGER;
  DECLARE K VARCHAR(15);
BEGIN
  WHILE (G <= 10) DO
  BEGIN
    K = IIF(G <= 4, 'Receita', IIF(G <= 8, 'Despesa', 'Investimento'));
    INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO)
      VALUES (1, LPAD(:G, 2, '0') || '.  .  .  .   ', 'GRUPO ' || :G, 'Sintético', :K);
    S = 1;
    WHILE (S <= 10) DO
    BEGIN
      INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO)
        VALUES (1, LPAD(:G, 2, '0') || '.' || LPAD(:S, 2, '0') || '.  .  .   ', 'SUBGRUPO ' || :G || '.' || :S,
          'Sintético', :K);
      C = 1;
      WHILE (C <= 19) DO
      BEGIN
        INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO)
          VALUES (1, LPAD(:G, 2, '0') || '.' || LPAD(:S, 2, '0') || '.01.01.' || LPAD(:C, 3, '0'),
            'CONTA ' || :G || '.' || :S || '.' || :C, 'Analítico', :K);
        C = C + 1;
      END
      S = S + 1;
    END
    G = G + 1;
  END
END)sql");
}

// Title N of a side is issued on day N MOD 366 of 2020 under account N MOD 760 of its side's
// groups, and paid ten days later; every fifth payable by a cheque cleared twenty days later.
void titulos(bench::AmbienteJanela& a) {
    // Person 10 stands on both sides, as the customer of the receivables and as the supplier of
    // the payables, and so has to exist before the titles.
    a.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
              "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) "
              "VALUES (10, '1', '1', '1', '1', 'PESSOA UM', '2', '2')");
    // The remainders and quotients of N walk through groups, sub-groups and accounts in turn. N =
    // 1 gives the receivable '02.01.01.01.001' and the payable '06.01.01.01.001'. Receivables
    // cycle over 4 x 10 x 19 = 760 accounts and payables over 6 x 10 x 19 = 1,140, together all
    // 1,900. 2020 has 366 days, so issue dates stay inside it, but titles issued from December 22
    // on are paid in January 2021. A cheque is inserted before the payment that names it.
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE D DATE; DECLARE C VARCHAR(15); BEGIN WHILE (N <= " +
              std::to_string(kTitulos) + R"sql() DO
  BEGIN
    D = DATE '2020-01-01' + MOD(:N, 366);
    C = LPAD(1 + MOD(:N, 4), 2, '0') || '.' || LPAD(1 + MOD(:N / 4, 10), 2, '0') || '.01.01.' ||
      LPAD(1 + MOD(:N / 40, 19), 3, '0');
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO_DOCUMENTO, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, CENTRO_CUSTO)
      VALUES (1, '001', 'DP', 10, :N, :N, '1', 1, :D, :D + 30, 100 + MOD(:N, 50), 0, 0, :C, 1);
    INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
      DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO)
      VALUES (1, '001', 'DP', 10, :N, '1', 1, 1, :D + 10, 100 + MOD(:N, 50), 0, 0);
    C = LPAD(5 + MOD(:N, 6), 2, '0') || '.' || LPAD(1 + MOD(:N / 6, 10), 2, '0') || '.01.01.' ||
      LPAD(1 + MOD(:N / 60, 19), 3, '0');
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, CENTRO_CUSTO)
      VALUES (1, 'NF', 10, :N, '1', 1, :D, :D + 30, 80 + MOD(:N, 40), 0, 0, :C, 1);
    IF (MOD(:N, 5) = 0) THEN
      INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, NUMERO_CHEQUE, FORNECEDOR, EMISSAO, VENCIMENTO, DATA_BAIXA,
        STATUS, VALOR)
        VALUES (1, :N, :N, 10, :D + 10, :D + 10, :D + 30, 'Baixado', 80 + MOD(:N, 40));
    INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
      VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CHEQUE_EMITIDO)
      VALUES (1, 'NF', 10, :N, '1', 1, 1, :D + 10, 80 + MOD(:N, 40), 0, 0, IIF(MOD(:N, 5) = 0, :N, NULL));
    N = N + 1;
  END
END)sql");
}

// Times are in seconds, one entry per run, with no warming run left out.
struct Medida {
    std::vector<double> parede, cpu;
    int linhas = 0;
};

// "Filtrar" over January to December 2020 five times.
Medida mede(const char* base) {
    Medida m;
    for (int run = 0; run < 5; ++run) {
        auto j = criaTela(kTela);
        j->show();
        // Handles the events that showing the window has queued, so they aren't charged to the
        // filter.
        QApplication::processEvents();
        test::Driver d(j.get());
        // The text comes from a UTF-8 literal with an accent ("Emissão"), so it is decoded as
        // UTF-8 before it is matched with the combo's items.
        d.controle<QComboBox>(QStringLiteral("cbfiltro"))->setCurrentText(QString::fromUtf8(base));
        d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QStringLiteral("2020"));
        d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QStringLiteral("2020"));
        // The filter fields are set before the clock starts, and the row count is read after it
        // stops.
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.clica(QStringLiteral("btnfiltrar"));
        m.parede.push_back(bench::Parede() - p);
        m.cpu.push_back(bench::CpuProcesso() - c);
        m.linhas = d.controle<QTableView>(QStringLiteral("dbtemp"))->model()->rowCount();
        j->reject();
    }
    return m;
}

}  // namespace balancete_mensal_bench

int main(int argc, char** argv) {
    using namespace balancete_mensal_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    // The progress window's closing pause would otherwise be counted as report time.
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    plano_contas(a);
    titulos(a);
    std::printf("Seeding 2,010 accounts and %d titles with their payments: %.1f s\n", 2 * kTitulos,
                bench::Parede() - semeia);
    // The window is created by name, so its registration has to come before the first call of
    // mede.
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;
    // RDB$DATABASE has a single row, so the two sums come back as one record: titles of both
    // sides, then payments of both sides.
    db::Statement contagem(a.banco(), "SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER) + (SELECT COUNT(*) FROM "
                                      "MOV_CONTAS_PAGAR), (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER) + (SELECT "
                                      "COUNT(*) FROM MOV_IT_CONTAS_PAGAR) FROM RDB$DATABASE");
    contagem.execute();
    contagem.next();
    // Both sums must be 2 x 100,000 = 200,000. A mismatch is counted as a failure, but the
    // measurements still run and print.
    if (contagem.field(0).asInteger() != 2 * kTitulos || contagem.field(1).asInteger() != 2 * kTitulos) {
        std::fprintf(stderr, "seeded %d titles and %d payments (expected %d each)\n", contagem.field(0).asInteger(),
                     contagem.field(1).asInteger(), 2 * kTitulos);
        ++falhas;
    }
    // Every account and the 110 synthetic accounts' total lines.
    constexpr int kLinhas = 2010 + 110;
    for (const char* base : {"Emissão", "Pagamento"}) {
        const Medida m = mede(base);
        // 2,010 accounts plus a total line for each of the 10 groups and 100 sub-groups make 2,120
        // lines.
        if (m.linhas != kLinhas) {
            std::fprintf(stderr, "wrong balance by %s: %d lines (expected %d)\n", base, m.linhas, kLinhas);
            ++falhas;
        }
        std::printf("Monthly balance by %s of %d lines, into the grid, wall (s): %s (target 3)\n", base, m.linhas,
                    bench::Texto(m.parede, "%.2f").c_str());
        std::printf("Monthly balance by %s of %d lines, into the grid, process (s): %s\n", base, m.linhas,
                    bench::Texto(m.cpu, "%.2f").c_str());
    }
    a.encerra();
    // However many checks failed, the exit code is 1. A run slower than the target still returns
    // 0.
    return falhas ? 1 : 0;
}
