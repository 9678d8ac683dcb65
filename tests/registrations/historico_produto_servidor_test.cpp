// The server side of the product history on the template database: the sale-price trigger,
// the price-change and monthly-sales listings and the goods receipts with their invoice.

#include "database/migrations/registro_completo.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "support/janela_teste.h"

#include "common/uglobal.h"

#include <QDir>

#include <gtest/gtest.h>

#include <tuple>

namespace zx {
namespace {

// Runs the history's stored procedures and the price trigger directly in SQL, with no window in
// between. Each test writes its own products and movements, calls a procedure with an event name,
// a company and a product, and compares the rows as text with "|" between columns. The last test
// takes the objects out of the database and lets the update step put them back. The expected rows
// therefore fix both the figures and the columns that the procedures return.
class HistoricoProdutoServidorTest : public test::JanelaTest {};

TEST_F(HistoricoProdutoServidorTest, EachSalePriceChangeIsRecordedOnceAndNumberedWithinTheProduct) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, PRECO_VENDA) "
            "VALUES (1, 501, 'MARTELO', 'UN', '1', 10)");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 502, 'PREGO', 'UN', '1')");
    // The steps build on each other: each expected text is the whole history of product 501 so
    // far, as sequence, old price and new price. The insert above counts as the first change, 0 to
    // 10. A new description adds nothing, and neither does writing 12.5 over 12.5 along with a new
    // stock.
    struct Passo {
        const char* comando;
        const char* esperado;  // the price changes of product 501 after it
    } const passos[] = {
        {"UPDATE CAD_PRODUTO SET DESCRICAO = 'MARTELO 2' WHERE CADASTRO = 501", "1|0|10"},
        {"UPDATE CAD_PRODUTO SET PRECO_VENDA = 12.5 WHERE CADASTRO = 501", "1|0|10 2|10|12.5"},
        {"UPDATE CAD_PRODUTO SET PRECO_VENDA = 12.5, ESTOQUE = 3 WHERE CADASTRO = 501", "1|0|10 2|10|12.5"},
        {"UPDATE CAD_PRODUTO SET PRECO_VENDA = 9 WHERE CADASTRO IN (501, 502)", "1|0|10 2|10|12.5 3|12.5|9"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.comando);
        executa(p.comando);
        // The query has no ORDER BY, so the expected text also holds the procedure to returning
        // the changes in sequence order.
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRECO_VENDA_ANTERIOR, PRECO_VENDA_ATUAL FROM "
                                        "PRO_HIST_ALTERACAO_PRECO_VENDA('Select', 1, 501)"))
                      .join(QLatin1Char(' ')),
                  QString::fromLatin1(p.esperado));
    }
    // The product without a first price starts its own numbering at its first change.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRECO_VENDA_ANTERIOR, PRECO_VENDA_ATUAL FROM "
                                    "PRO_HIST_ALTERACAO_PRECO_VENDA('Select', 1, 502)")),
              QStringList{QStringLiteral("1|0|9")});
    // Each of the three changes of product 501 must carry today's date and a time, columns that
    // the listing above does not select.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_ALTERACAO_PRECO WHERE PRODUTO = 501 AND "
                                    "DATA = CURRENT_DATE AND HORA IS NOT NULL")),
              QStringList{QStringLiteral("3")});
    // An event name other than the listing's own gives no rows, even for a product that has
    // changes.
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM PRO_HIST_ALTERACAO_PRECO_VENDA('Produto', 1, 501)")).isEmpty());
    // Deleting the product takes its changes along.
    executa("DELETE FROM CAD_PRODUTO WHERE CADASTRO = 501");
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_ALTERACAO_PRECO WHERE PRODUTO = 501")),
              QStringList{QStringLiteral("0")});
}

TEST_F(HistoricoProdutoServidorTest, MonthlySalesComeByYearAndMonthForTheProductAndCompanyOnly) {
    // The first three rows belong to company 1 and product 7 and are written out of order. The
    // last two differ from them in one key each, product 8 and company 2, so a filter missing on
    // either would let a wrong row through.
    struct Linha {
        int empresa, produto, ano, mes;
        double quantidade, total;
    } const vendas[] = {
        {1, 7, 2024, 3, 2, 30},  {1, 7, 2023, 1, 1, 10}, {1, 7, 2023, 12, 4, 44},
        {1, 8, 2023, 1, 9, 90},  {2, 7, 2023, 1, 5, 50},
    };
    for (const auto& v : vendas) {
        executa(QStringLiteral("INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, PRODUTO, ANO, MES, QUANTIDADE, TOTAL) "
                               "VALUES (%1, %2, %3, %4, %5, %6)")
                    .arg(v.empresa).arg(v.produto).arg(v.ano).arg(v.mes).arg(v.quantidade).arg(v.total)
                    .toStdString());
    }
    // December comes after January and before the next year: the months sort as numbers under
    // their year, by the procedure's own order.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, ANO, MES, QUANTIDADE, TOTAL FROM "
                                    "PRO_HIST_VENDA_MENSAL_PRODUTO('Produto', 1, 7)")),
              (QStringList{QStringLiteral("1|2023|1|1|10"), QStringLiteral("1|2023|12|4|44"),
                           QStringLiteral("1|2024|3|2|30")}));
    // A product without sales gives no row at all, not a row of zeros.
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM PRO_HIST_VENDA_MENSAL_PRODUTO('Produto', 1, 99)")).isEmpty());
}

TEST_F(HistoricoProdutoServidorTest, AReceiptRowNamesTheLinkedInvoiceThatCarriesTheProduct) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (801, 'FORNECEDOR A')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (802, 'FORNECEDOR B')");
    // An invoice has two numbers: 61 is its entry number, by which items and receipts refer to it,
    // and 1001 is the invoice number that the listing shows.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, FORNECEDOR) VALUES (1, 61, 1001, 801)");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, FORNECEDOR) VALUES (1, 62, 1002, 802)");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1102', 'COMPRA')");
    // Items stay pending so that no stock trigger acts on them.
    for (const char* item : {"61, 1, 8", "62, 1, 7"}) {
        executa(std::string("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, STATUS, NATUREZA_OPERACAO, NUMERO, SEQ, "
                            "PRODUTO) VALUES (1, 'Pendente', '1102', ") + item + ")");
    }
    executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, STATUS) "
            "VALUES (1, 1, DATE '2024-03-05', 'Aberto')");
    executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, STATUS) "
            "VALUES (1, 2, DATE '2024-03-06', 'Aberto')");
    // Receipt 1 brought both invoices, the one without the product first.
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, NUMERO_LANCAMENTO_COMPRA) VALUES (1, 1, 1, 61)");
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, NUMERO_LANCAMENTO_COMPRA) VALUES (1, 1, 2, 62)");
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 7, 24)");
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 2, 8, 5)");
    // Receipt 2 brings product 7 with no invoice linked to it.
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 2, 1, 7, 6)");
    // Receipt 1 must skip its first invoice, 61, and name 62, since that one holds product 7.
    // Receipt 2 stays in the list with null invoice and supplier columns, so a missing link must
    // not drop the row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NUMERO_NOTA_FISCAL, FORNECEDOR, NOME_FORNECEDOR, QUANTIDADE FROM "
                                    "PRO_HIST_RECEBIMENTO_MERCADORIA('Produto', 1, 7) ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|1002|802|FORNECEDOR B|24"), QStringLiteral("2|<null>|<null>|<null>|6")}));
    // The same receipt names the other invoice when asked for product 8, so the choice follows the
    // product and not the order of the links.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_FISCAL, NOME_FORNECEDOR FROM "
                                    "PRO_HIST_RECEBIMENTO_MERCADORIA('Produto', 1, 8)")),
              QStringList{QStringLiteral("1001|FORNECEDOR A")});
    // The total event adds the product's quantities over its receipts, 24 + 6 = 30, and leaves out
    // the 5 of product 8.
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE FROM PRO_HIST_RECEBIMENTO_MERCADORIA('Total Produto', 1, 7)")),
              QStringList{QStringLiteral("30")});
}

// A database older than these objects gets them at its next update: the step stands behind the
// newest month's gate, which every update passes.
TEST_F(HistoricoProdutoServidorTest, TheNextUpdateBringsTheObjectsToADatabaseWithoutThem) {
    RegistroAtualizacao registro;
    registra_atualizacao_completa(registro);
    const auto passos = registro.passos();
    ASSERT_FALSE(passos.empty());
    // Points into the local list of steps, which must stay unchanged and alive until the step has
    // run.
    const PassoAtualizacao* passo = nullptr;
    for (const auto& p : passos) {
        if (p.nome == QLatin1String("instala_historico_produto")) {
            passo = &p;
        }
    }
    ASSERT_NE(passo, nullptr);
    // Compares year and month as a pair with those of the last registered step.
    EXPECT_EQ(std::tie(passo->ano, passo->mes), std::tie(passos.back().ano, passos.back().mes));
    executa("DROP TRIGGER CAD_PRODUTO_06");
    executa("DROP PROCEDURE PRO_HIST_VENDA_MENSAL_PRODUTO");
    executa("DROP PROCEDURE PRO_HIST_ALTERACAO_PRECO_VENDA");
    // This one is not dropped but replaced by a version with a single output column. The step must
    // therefore overwrite an existing procedure as well as create missing ones.
    executa("CREATE OR ALTER PROCEDURE PRO_HIST_RECEBIMENTO_MERCADORIA (E_EVENTO VARCHAR(30), E_EMPRESA INTEGER, "
            "E_PRODUTO INTEGER) RETURNS (NUMERO INTEGER) AS BEGIN SUSPEND; END");
    QDir(diretorio_servidor).mkpath(QStringLiteral("Upgrade"));
    MotorAtualizacao m(banco(), registro);
    m.abre_log_atualizacao();
    // Runs this one step instead of a whole update, between the opening and the closing of the
    // engine's log.
    passo->executa(m);
    m.fecha_log_atualizacao();
    // Firebird marks an active trigger with 0 or null in this column, hence the COALESCE.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CAD_PRODUTO_06' AND "
                                    "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")),
              QStringList{QStringLiteral("1")});
    // Parameter type 1 is an output column. One is looked for in each procedure: NOME_FORNECEDOR,
    // which the replaced version lacked, and EMPRESA in the two dropped ones, which makes 3.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PARAMETER_TYPE = 1 AND "
                                    "((RDB$PROCEDURE_NAME = 'PRO_HIST_RECEBIMENTO_MERCADORIA' AND RDB$PARAMETER_NAME = "
                                    "'NOME_FORNECEDOR') OR (RDB$PROCEDURE_NAME IN ('PRO_HIST_VENDA_MENSAL_PRODUTO', "
                                    "'PRO_HIST_ALTERACAO_PRECO_VENDA') AND RDB$PARAMETER_NAME = 'EMPRESA'))")),
              QStringList{QStringLiteral("3")});
}

}  // namespace
}  // namespace zx
