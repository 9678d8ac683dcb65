/*
 * Checks the database logic that keeps payable titles and vehicle cost rows in step with the
 * expense they derive from. The tests write with plain SQL and read the derived tables back as
 * lines of values joined by bars, so whatever links the tables has to run inside the database. The
 * first test edits an expense; the second inserts one and later deletes it. Each pass of a case
 * table clears the rows of the pass before, and rows of neighbouring expenses serve as controls.
 */
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using DespesasTest = test::FinanceiroTest;
using Linhas = std::vector<std::string>;

// Each case applies one UPDATE to expense 40 and compares both derived tables, so it also proves
// that columns the case leaves alone keep their values. A title joins document number and
// description, while the cost row carries the description alone.
TEST_F(DespesasTest, AnEditedExpenseReachesItsPayablesAndTheVehicleCosts) {
    // In the longest case the prefix takes 7 characters, the document number 15 and the blank 1.
    // That uses 23 of the 80, so 57 characters of the description still fit.
    struct Caso {
        const char* nome;
        const char* atribuicoes;
        // Titles are inserted with provision '2' and no reference, chart or centre, so the 1
        // expected for a 'Despesa Fixa' can only come from the expense.
        Linhas pagar;  // supplier | parcel | reference | observation | chart | centre | provision
        // An empty list means the expense must have no cost row. Moving to vehicle 2 gives
        // sequence 2, because that vehicle already holds sequence 1 from number 39.
        Linhas veiculos;  // vehicle | seq | date | description | value | supplier
    } const casos[] = {
        {"the observation alone rewrites every parcel from the expense",
         "OBSERVACAO = 'OBS'",
         {"100|1|Doc..: 123456 LUZ|OBS|3.1|7|1", "100|2|Doc..: 123456 LUZ|OBS|3.1|7|1"},
         {"1|1|2024-02-01|LUZ|90|100"}},
        {"no document number: the description alone",
         "DOCUMENTO = NULL, DESCRICAO = 'AGUA'",
         {"100|1|AGUA|null|3.1|7|1", "100|2|AGUA|null|3.1|7|1"},
         {"1|1|2024-02-01|AGUA|90|100"}},
        {"the longest document and description are cut at 80",
         "DOCUMENTO = '123456789012345', DESCRICAO = RPAD('D', 80, 'X')",
         {"100|1|Doc..: 123456789012345 DXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX|"
          "null|3.1|7|1",
          "100|2|Doc..: 123456789012345 DXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX|"
          "null|3.1|7|1"},
         {"1|1|2024-02-01|"
          "DXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"
          "XXX|90|100"}},
        {"a provision",
         "TIPO_DESPESA = 'Despesa Provisão', PLANO_CONTAS = '3.2', CENTRO_CUSTO = 8",
         {"100|1|Doc..: 123456 LUZ|null|3.2|8|2", "100|2|Doc..: 123456 LUZ|null|3.2|8|2"},
         {"1|1|2024-02-01|LUZ|90|100"}},
        {"moved to another vehicle with a new value",
         "VEICULO = 2, VALOR = 95, EMISSAO = '2024-02-03'",
         {"100|1|Doc..: 123456 LUZ|null|3.1|7|1", "100|2|Doc..: 123456 LUZ|null|3.1|7|1"},
         {"2|2|2024-02-03|LUZ|95|100"}},
        {"vehicle cleared",
         "VEICULO = NULL",
         {"100|1|Doc..: 123456 LUZ|null|3.1|7|1", "100|2|Doc..: 123456 LUZ|null|3.1|7|1"},
         {}},
        {"a vehicle code of 0 is no vehicle",
         "VEICULO = 0",
         {"100|1|Doc..: 123456 LUZ|null|3.1|7|1", "100|2|Doc..: 123456 LUZ|null|3.1|7|1"},
         {}},
        {"another supplier takes the payables and the cost row",
         "FORNECEDOR = 300",
         {"300|1|Doc..: 123456 LUZ|null|3.1|7|1", "300|2|Doc..: 123456 LUZ|null|3.1|7|1"},
         {"1|1|2024-02-01|LUZ|90|300"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Order matters: the cost table is emptied before expense 40 goes in, so its row becomes
        // the first of vehicle 1. The titles follow without a reference, which leaves the UPDATE
        // below to fill it.
        for (const char* s : {
                 "DELETE FROM MOV_DESPESA",
                 "DELETE FROM CAD_IT_VEICULO_DESPESA",
                 "DELETE FROM MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'DS'",
                 // The expense's cost row on vehicle 1 comes with its insertion.
                 "INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, DOCUMENTO, DESCRICAO, "
                 "PLANO_CONTAS, CENTRO_CUSTO, TIPO_DESPESA, VEICULO, EMISSAO, VALOR) VALUES (1, "
                 "40, "
                 "100, '123456', 'LUZ', '3.1', 7, 'Despesa Fixa', 1, '2024-02-01', 90)",
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                 "PARCELA, PROVISAO) VALUES (1, 'DS', 100, 40, '1', 1, '2')",
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                 "PARCELA, PROVISAO) VALUES (1, 'DS', 100, 40, '1', 2, '2')",
                 // Another expense's title and a cost row of the same vehicle stay as they are.
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                 "PARCELA, REFERENCIA) VALUES (1, 'DS', 100, 41, '1', 1, 'OUTRA')",
                 "INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, "
                 "VALOR, DOCUMENTO, FORNECEDOR, NUMERO) VALUES (1, 2, 1, '2024-01-01', 'PNEU', "
                 "400, 'DS', 100, 39)",
             }) {
            sql(QString::fromUtf8(s));
        }
        // The assignments are spliced in as SQL text and may hold functions such as RPAD and the
        // accented 'Despesa Provisão', hence the decoding from UTF-8.
        sql(QStringLiteral("UPDATE MOV_DESPESA SET %1 WHERE NUMERO = 40")
                .arg(QString::fromUtf8(c.atribuicoes)));
        // Rows are picked by number and not by supplier, so the case that changes the supplier to
        // 300 still finds both titles.
        EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR, PARCELA, REFERENCIA, OBSERVACAO, "
                                        "PLANO_CONTAS, CENTRO_CUSTO, PROVISAO FROM "
                                        "MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'DS' AND NUMERO = 40 "
                                        "ORDER BY PARCELA")),
                  c.pagar);
        // Read across all vehicles: after a move from 1 to 2, a row left on vehicle 1 would appear
        // as an extra line.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR, "
                                        "FORNECEDOR FROM CAD_IT_VEICULO_DESPESA WHERE NUMERO = 40 "
                                        "ORDER BY VEICULO")),
                  c.veiculos);
        // Title 41 shares document, supplier, series and parcel with a title of 40 and differs in
        // the number, so it catches an update that matches too widely.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT REFERENCIA FROM MOV_CONTAS_PAGAR WHERE NUMERO = 41")),
            "OUTRA");
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_VEICULO_DESPESA WHERE NUMERO = "
                                       "39")),
                  "1");
    }
}

// A new expense charged to a vehicle is copied after the vehicle's last cost row; a deleted
// expense takes its titles with it, payment rows first so the cash line is reversed, and its
// cost row, leaving another expense of the same supplier as it was.
TEST_F(DespesasTest, ANewExpenseJoinsItsVehicleAndADeletedOneTakesItsTitlesAndCost) {
    struct Caso {
        const char* nome;
        // Goes into the INSERT without quotes, so NULL becomes the SQL null and not a text.
        const char* veiculo;  // of the new expense 40
        // The whole table is listed, controls included. The row typed by hand reads null for
        // document and number; the copy of expense 40 gets sequence 2, one after it.
        Linhas custos;        // vehicle | seq | document | number | value | supplier
    } const casos[] = {
        {"charged to vehicle 1 after its typed row", "1",
         {"1|1|null|null|10|null", "1|2|DS|40|90|100", "2|1|DS|39|400|100"}},
        {"no vehicle", "NULL", {"1|1|null|null|10|null", "2|1|DS|39|400|100"}},
        {"a vehicle code of 0 is no vehicle", "0", {"1|1|null|null|10|null", "2|1|DS|39|400|100"}},
    };
    const QString custos = QStringLiteral(
        "SELECT VEICULO, SEQ, DOCUMENTO, NUMERO, VALOR, FORNECEDOR FROM CAD_IT_VEICULO_DESPESA "
        "ORDER BY VEICULO, SEQ");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The typed row goes straight into the cost table, while the row for 39 on vehicle 2 comes
        // from inserting that expense.
        for (const char* s : {
                 "DELETE FROM MOV_DESPESA",
                 "DELETE FROM CAD_IT_VEICULO_DESPESA",
                 "INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, "
                 "VALOR) VALUES (1, 1, 1, '2024-01-10', 'LAVAGEM', 10)",
                 "INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, DESCRICAO, VEICULO, "
                 "EMISSAO, VALOR) VALUES (1, 39, 100, 'PNEU', 2, '2024-01-01', 400)",
             }) {
            sql(QString::fromUtf8(s));
        }
        sql(QStringLiteral("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, DESCRICAO, "
                           "VEICULO, EMISSAO, VALOR) VALUES (1, 40, 100, 'LUZ', %1, '2024-02-01', "
                           "90)")
                .arg(QLatin1String(c.veiculo)));
        EXPECT_EQ(linhas(custos), c.custos);
        // The comparison goes through std::string, since comparing two const char pointers would
        // compare addresses.
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMISSAO, DESCRICAO FROM CAD_IT_VEICULO_DESPESA "
                                        "WHERE NUMERO = 40")),
                  (std::string(c.veiculo) == "1" ? Linhas{"2024-02-01|LUZ"} : Linhas{}));
    }

    // Expense 40 with two titles, the first half paid in cash; expense 39's title stays.
    for (const char* s : {
             "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
             "REFERENCIA, VALOR, SALDO, SALDO_LIQUIDO) VALUES (1, 'DS', 100, 40, '1', 1, 'LUZ', 45, "
             "45, 45)",
             "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
             "REFERENCIA, VALOR, SALDO, SALDO_LIQUIDO) VALUES (1, 'DS', 100, 40, '1', 2, 'LUZ', 45, "
             "45, 45)",
             "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
             "REFERENCIA, VALOR, SALDO, SALDO_LIQUIDO) VALUES (1, 'DS', 100, 39, '1', 1, 'PNEU', "
             "400, 400, 400)",
             "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
             "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
             "DESCONTO_CONCEDIDO) VALUES (1, 'DS', 100, 40, '1', 1, 1, 1, 1, '2024-03-05', 20, 0, "
             "0)",
         }) {
        sql(QString::fromUtf8(s));
    }
    // ASSERT, as the reversal checked later means nothing unless the payment has reached account
    // 1. The fields are date, history, debit, credit and running balance, so paying 20 from an
    // empty account gives -20.
    ASSERT_EQ(extrato(1), (Linhas{"2024-03-05|Pagto LUZ|20|0|-20"}));
    sql(QStringLiteral("DELETE FROM MOV_DESPESA WHERE NUMERO = 40"));
    // Both parcels of 40 have to go, the unpaid one too, while 39 keeps its title under the same
    // supplier and document.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DOCUMENTO, NUMERO, PARCELA FROM MOV_CONTAS_PAGAR WHERE "
                                    "DOCUMENTO = 'DS' ORDER BY NUMERO, PARCELA")),
              (Linhas{"DS|39|1"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR WHERE DOCUMENTO = 'DS'")),
              "0");
    // The cash line is not removed. A second line on the same date credits the 20 back, and the
    // balance runs from -20 to 0.
    EXPECT_EQ(extrato(1),
              (Linhas{"2024-03-05|Pagto LUZ|20|0|-20", "2024-03-05|Estorno LUZ|0|20|0"}));
    EXPECT_EQ(saldo_conta(1), "0");
    EXPECT_EQ(linhas(custos), (Linhas{"1|1|null|null|10|null", "2|1|DS|39|400|100"}));
    EXPECT_EQ(saldos_inconsistentes(), Linhas{});
}

}  // namespace
}  // namespace zx
