/*
 * Checks which payable titles and issued cheques the selectable procedure PRO_MOV_CONTAS_PAGAR
 * returns for the event word in its first argument. The fixture brings titles, cheques and
 * payments into a known state, then both tests query it and compare rows as text, with '|' between
 * columns and NULL spelled null. The expected values are worked out from the seeded rows, so a
 * change in SetUp can shift results in both tests.
 */
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zx {
namespace {

using Linhas = std::vector<std::string>;

class ListagensPagarTest : public test::FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function only, so control
        // still arrives here and the statements below would run on a half-built fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Order matters: the first update marks every title '1', so the one that gives title 3 its
        // '2' must come later. Cheque 7 belongs to supplier 300 and must be absent whenever
        // supplier 100 is asked for.
        for (const char* c : {
                 "UPDATE MOV_CONTAS_PAGAR SET NAO_GERA_FLUXO_FINANCEIRO = '1'",
                 "UPDATE MOV_CONTAS_PAGAR SET PROVISAO = '2' WHERE NUMERO = 2",
                 // Title 3 is settled and kept out of the cash flow.
                 "UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, NAO_GERA_FLUXO_FINANCEIRO = '2' "
                 "WHERE NUMERO = 3",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, FORNECEDOR, NUMERO_CHEQUE, "
                 "VALOR, STATUS) VALUES (1, 5, 100, 905, 50, 'Pendente')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, FORNECEDOR, NUMERO_CHEQUE, "
                 "VALOR, STATUS, DATA_BAIXA) VALUES (1, 6, 100, 906, 20, 'Baixado', '2024-03-01')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, FORNECEDOR, NUMERO_CHEQUE, "
                 "VALOR, STATUS) VALUES (1, 7, 300, 907, 10, 'Pendente')",
             }) {
            sql(QString::fromUtf8(c));
        }
        // Title 1: 30 in cash and 20 by a cleared cheque; title 2: 15 with cheque number 0.
        struct Pagamento {
            int numero, seq;
            double valor;
            // Pasted in as SQL text, so "NULL" becomes a real NULL.
            const char* cheque;
        } const pagamentos[] = {{1, 1, 30, "NULL"}, {1, 2, 20, "6"}, {2, 1, 15, "0"}};
        for (const auto& p : pagamentos) {
            // Each arg() fills the lowest marker still open, so the calls must keep this order.
            sql(QStringLiteral("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                               "NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, "
                               "DATA_PAGAMENTO, VALOR_PAGO, CHEQUE_EMITIDO) VALUES (1, 'NF', 100, "
                               "%1, '1', 1, %2, 1, 2, '2024-03-02', %3, %4)")
                    .arg(p.numero)
                    .arg(p.seq)
                    .arg(p.valor)
                    .arg(QLatin1String(p.cheque)));
        }
    }
};

// Words ending in 'Fornecedor' fill in what was paid and leave the supplier's name NULL; the plain
// ones do the reverse. A 'Select' that finds no title still returns one row, while a word in the
// wrong case returns none. 'Total Saldo' is 250 for supplier 100: titles 1 and 2 at 100 each plus
// the pending cheque of 50.
TEST_F(ListagensPagarTest, PayableListingsAnswerEachEventWordAndNothingElse) {
    const char* const colunas =
        "SELECT DOCUMENTO, NUMERO, VALOR_PAGO, SALDO, ULTIMA_DATA_PAGAMENTO, PROVISAO, "
        "PROVISAO_DESCRICAO, NOME_FORNECEDOR FROM PRO_MOV_CONTAS_PAGAR";
    struct Caso {
        const char* argumentos;
        Linhas linhas;  // in any order
    } const casos[] = {
        {"('Pendente Fornecedor', 1, NULL, 100, NULL, NULL, NULL)",
         {"CH|5|null|50|null|1||null", "NF|1|50|100|null|null||null",
          "NF|2|15|100|null|2|Sim|null"}},
        {"('Pago Fornecedor', 1, NULL, 100, NULL, NULL, NULL)", {"CH|6|20|0|2024-03-01|1||null"}},
        {"('Todos Fornecedor', 1, NULL, 100, NULL, NULL, NULL)",
         {"CH|5|null|50|null|1||null", "CH|6|20|0|2024-03-01|1||null",
          "NF|1|50|100|null|null||null", "NF|2|15|100|null|2|Sim|null"}},
        {"('Pendente', 1, NULL, NULL, NULL, NULL, NULL)",
         {"CH|5|null|50|null|1||FORNECEDOR UM", "CH|7|null|10|null|1||TRANSPORTADORA",
          "NF|1|null|100|null|null||FORNECEDOR UM", "NF|2|null|100|null|2|Sim|FORNECEDOR UM"}},
        {"('Pago', 1, NULL, NULL, NULL, NULL, NULL)", {"CH|6|null|20|null|1||FORNECEDOR UM"}},
        {"('Todos', 1, NULL, NULL, NULL, NULL, NULL)",
         {"CH|5|null|50|null|1||FORNECEDOR UM", "CH|6|null|0|2024-03-01|1||FORNECEDOR UM",
          "CH|7|null|10|null|1||TRANSPORTADORA", "NF|3|null|0|null|null||FORNECEDOR UM"}},
        {"('Select', 1, 'NF', 100, 2, '1', 1)", {"NF|2|null|100|null|2|Sim|FORNECEDOR UM"}},
        {"('Select', 1, 'NF', 100, 99, '1', 1)", {"null|null|null|null|null|1||null"}},
        {"('Vencimentos', 1, 'NF', 100, 1, '1', NULL)", {"NF|1|50|100|null|null||null"}},
        {"('Total Saldo', 1, NULL, 100, NULL, NULL, NULL)", {"null|null|null|250|null|1||null"}},
        {"('Total Saldo', 1, NULL, 999, NULL, NULL, NULL)", {"null|null|null|0|null|1||null"}},
        {"('Total Atraso', 1, NULL, 100, NULL, NULL, NULL)", {"null|null|null|0|null|1||null"}},
        {"('Total Pago', 1, NULL, 100, NULL, NULL, NULL)", {"null|null|50|null|null|1||null"}},
        {"('pendente', 1, NULL, 100, NULL, NULL, NULL)", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        auto r = linhas(QString::fromUtf8(colunas) + QString::fromUtf8(c.argumentos));
        // Only the result is sorted, so expected lists must be written in text order, where
        // "NF|10" would come before "NF|2".
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.linhas);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM PRO_MOV_CONTAS_PAGAR('Total Titulo', 1, "
                                   "NULL, 100, NULL, NULL, NULL)")),
              "200");
    // An unknown supplier gives NULL here, but 0 for 'Total Saldo'.
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM PRO_MOV_CONTAS_PAGAR('Total Titulo', 1, "
                                   "NULL, 999, NULL, NULL, NULL)")),
              "null");
}

// A cheque row is no title: it carries no change stamp, not even that of the title listed
// just before it.
TEST_F(ListagensPagarTest, ChequeRowsCarryNoChangeStampOfTheTitlesBeforeThem) {
    sql(QStringLiteral("UPDATE MOV_CONTAS_PAGAR SET DATA_ALTERACAO = '2024-03-05 10:00:00'"));
    // These words return both cheques and titles; 'Pago' would give cheques alone and fail the
    // size check below.
    for (const char* argumentos :
         {"('Pendente Fornecedor', 1, NULL, 100, NULL, NULL, NULL)",
          "('Todos Fornecedor', 1, NULL, 100, NULL, NULL, NULL)",
          "('Pendente', 1, NULL, NULL, NULL, NULL, NULL)",
          "('Todos', 1, NULL, NULL, NULL, NULL, NULL)"}) {
        SCOPED_TRACE(argumentos);
        const QString consulta = QStringLiteral("SELECT DOCUMENTO, COUNT(*), COUNT(DATA_ALTERACAO) "
                                                "FROM PRO_MOV_CONTAS_PAGAR") +
                                 QString::fromUtf8(argumentos) +
                                 QStringLiteral(" GROUP BY DOCUMENTO ORDER BY DOCUMENTO");
        const Linhas r = linhas(consulta);
        // Fatal, because the lines below index both rows.
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].substr(0, 3), "CH|");
        EXPECT_EQ(r[0].substr(r[0].rfind('|')), "|0");
        // The titles keep theirs.
        const std::string titulos = r[1].substr(r[1].find('|') + 1);
        // COUNT of a column skips NULLs, so equal counts mean every title has its stamp: "NF|2|2"
        // leaves "2|2", and both halves are 2.
        EXPECT_EQ(titulos.substr(0, titulos.find('|')), titulos.substr(titulos.find('|') + 1));
    }
}

}  // namespace
}  // namespace zx
