/*
 * Drives the triggers and stored procedures of the transport tables in a Firebird database and
 * compares the rows they leave behind with literal texts. A test seeds rows through sql or sqls,
 * changes a table or calls a procedure, then reads the result back through juntas (several rows)
 * or valor (one row), with columns joined by '|' and rows by a space. The expected strings
 * therefore depend on the column list and the ORDER BY of the reading query, and must change with
 * them. Where one case would disturb the next, the loop first restores the starting rows.
 */
#include "database/server_logic/transporte_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zx {
namespace {

using test::TransporteTest;

// Shares the seed documents and the reader of their value lines between the tests of the two value
// procedures. Nothing is seeded automatically: a test that needs documents 10 to 12 calls prepara
// itself, and one that brings its own document does without it.
class ValoresConhecimentoTest : public TransporteTest {
protected:
    // Document 10: three positive values; 11: every value 0 or NULL and a line typed by hand;
    // 12: one value and a toll line typed by hand (replaced by a run).
    void prepara() {
        // The zero and NULL columns are there on purpose: both must produce no line. Documents go
        // in before their typed lines, which name them by company, series and number.
        sqls(
            {"INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, FRETE_PESO, "
             "FRETE_VALOR, VALOR_SEC_CAD, VALOR_SEGURO, VALOR_ITR, VALOR_ADEME, VALOR_OUTROS) "
             "VALUES (1, 1, 10, 100, 20, 0, 5, NULL, 0, NULL)",
             "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, FRETE_PESO, "
             "FRETE_VALOR) VALUES (1, 1, 11, 0, NULL)",
             "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, VALOR_ITR) "
             "VALUES (1, 1, 12, 3)",
             "INSERT INTO MOV_IT_CONHECIMENTO_VALOR (EMPRESA, SERIE, NUMERO, SEQ, "
             "CONHECIMENTO_TIPO_VALOR, CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL) "
             "VALUES (1, 1, 11, 1, 5, 'AGENDAMENTO', 7, 'Sim')",
             "INSERT INTO MOV_IT_CONHECIMENTO_VALOR (EMPRESA, SERIE, NUMERO, SEQ, "
             "CONHECIMENTO_TIPO_VALOR, CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL) "
             "VALUES (1, 1, 12, 1, 8, 'PEDAGIO', 9, 'Sim')"});
    }
    std::string linhas_documento(int numero) {
        return juntas(QStringLiteral("SELECT SEQ, CONHECIMENTO_TIPO_VALOR, "
                                     "CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL "
                                     "FROM MOV_IT_CONHECIMENTO_VALOR WHERE EMPRESA = 1 AND "
                                     "SERIE = 1 AND NUMERO = %1 ORDER BY SEQ")
                          .arg(numero));
    }
};

// A document is rebuilt only if at least one of its values is positive. Document 12 loses its
// typed PEDAGIO line to the generated ITR line, while document 11 has nothing to generate and so
// keeps the line typed by hand.
TEST_F(ValoresConhecimentoTest, GeneratingRebuildsTheLinesOfDocumentsWithAPositiveValue) {
    // SEQ counts the lines written, not the types: document 10 has values for types 1, 2 and 6,
    // and its lines are still numbered 1, 2, 3. Of the types seen here only FRETE PESO is marked
    // "Não" for the total.
    struct Caso {
        int numero;
        const char* esperado;
    } const casos[] = {
        {10, "1|1|FRETE PESO|100|Não 2|2|FRETE VALOR|20|Sim 3|6|SEGURO|5|Sim"},
        {11, "1|5|AGENDAMENTO|7|Sim"},
        {12, "1|7|ITR|3|Sim"},
    };
    // Called once, outside the loop: the second round has to start from the lines the first one
    // generated, otherwise it would prove nothing about replacing them.
    prepara();
    // The second run gives the same lines: the generated ones are replaced, not added again.
    for (int rodada = 1; rodada <= 2; ++rodada) {
        // The procedure takes no arguments, so one call handles the three documents together.
        sql(QStringLiteral("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO"));
        for (const auto& c : casos) {
            SCOPED_TRACE(std::to_string(rodada) + ": document " + std::to_string(c.numero));
            EXPECT_EQ(linhas_documento(c.numero), c.esperado);
        }
    }
}

// The values 10 and -30 add up to -20, yet the document has a positive value and gets a line for
// it. The old line must be cleared under the same condition that writes the new one: a check on
// the sum would skip the clearing and leave FRETE PESO there twice after the second run.
TEST_F(ValoresConhecimentoTest, MixedSignValuesAreNotWrittenTwiceByASecondRun) {
    sql(
        QStringLiteral("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, "
                       "FRETE_PESO, VALOR_OUTROS) VALUES (1, 1, 13, 10, -30)"));
    // Two calls with nothing in between, because a duplicate line could only show up after the
    // second.
    sql(QStringLiteral("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO"));
    sql(QStringLiteral("EXECUTE PROCEDURE PRO_GERA_VALOR_CONHECIMENTO"));
    EXPECT_EQ(linhas_documento(13), "1|1|FRETE PESO|10|Não");
}

// Tests the procedure that writes a single line. It takes the next free SEQ of the document, and
// fills the type's description and total mark from the type number, as the call passes neither.
TEST_F(ValoresConhecimentoTest, OneValueLineTakesTheNextNumberAndTheTypesTexts) {
    struct Caso {
        const char* nome;
        // Holds SQL text rather than a number, so that "NULL" can be put into the call unquoted
        // like any other value.
        const char* valor;
        int tipo;
        const char* esperado;
    } const casos[] = {
        {"a positive value adds a line after the last", "4.5", 8,
         "1|5|AGENDAMENTO|7|Sim 2|8|PEDAGIO|4.5|Sim"},
        {"zero writes nothing", "0", 8, "1|5|AGENDAMENTO|7|Sim"},
        {"a negative value writes nothing", "-2", 8, "1|5|AGENDAMENTO|7|Sim"},
        {"no value writes nothing", "NULL", 8, "1|5|AGENDAMENTO|7|Sim"},
    };
    prepara();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes only what an earlier case added. The typed line with SEQ 1 has to stay, since
        // the first case expects its new line to be number 2, after the last one present.
        sql(QStringLiteral("DELETE FROM MOV_IT_CONHECIMENTO_VALOR WHERE NUMERO = 11 AND SEQ > 1"));
        sql(QStringLiteral("EXECUTE PROCEDURE PRO_GRAVA_VALOR_CONHECIMENTO(1, 1, 11, %1, %2)")
                .arg(c.tipo)
                .arg(QLatin1String(c.valor)));
        EXPECT_EQ(linhas_documento(11), c.esperado);
    }
    // A type that does not exist is refused by the line's key to the types.
    EXPECT_ANY_THROW(
        sql(QStringLiteral("EXECUTE PROCEDURE PRO_GRAVA_VALOR_CONHECIMENTO(1, 1, 11, 42, 1)")));
    // The last case wrote nothing, so the document held only its typed line before the refused
    // call. Finding the same text again shows that the failed call left no partial line.
    EXPECT_EQ(linhas_documento(11), "1|5|AGENDAMENTO|7|Sim");
}

// Each case deletes one header and reads what is left of its dependents. A second header with rows
// of its own (check 6, document 21, route 8) is seeded alongside, so a deletion reaching too far
// would show in the text.
TEST_F(TransporteTest, DeletingAHeaderDeletesWhatHangsOnIt) {
    struct Caso {
        const char* nome;
        const char* exclusao;
        // Query that turns the surviving rows into one value. LIST promises no order by itself, so
        // the titles come from a sorted subquery; the other two lists have a single survivor and
        // need no sorting.
        const char* contagem;
        const char* esperado;
    } const casos[] = {
        {"a freight-bill check takes its lines and only the carrier's CT titles of series 1",
         "DELETE FROM MOV_CONHECIMENTO_CONF WHERE NUMERO = 5",
         "SELECT (SELECT COUNT(*) FROM MOV_IT_CONHECIMENTO_CONF) || ' ' || "
         "(SELECT LIST(DOCUMENTO || FORNECEDOR || '/' || SERIE, ' ') FROM (SELECT * FROM "
         "MOV_CONTAS_PAGAR ORDER BY DOCUMENTO, FORNECEDOR, SERIE)) FROM RDB$DATABASE",
         "1 CT100/1 CT300/2 NE300/1"},
        {"a transport document takes its invoices",
         "DELETE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 20",
         "SELECT LIST(NUMERO || '.' || SEQ, ' ') FROM MOV_IT_CONHECIMENTO_TRANSPORTE", "21.1"},
        {"a route takes its states", "DELETE FROM CAD_ROTA WHERE CADASTRO = 7",
         "SELECT LIST(CADASTRO || ESTADO, ' ') FROM CAD_IT_ROTA_ESTADO", "8SP"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All tables are emptied and filled again for every case, with dependents deleted before
        // their headers. The four titles share number 5 and differ from the one to be deleted (CT,
        // supplier 300, series 1) in just one respect: series 2, supplier 100 or document NE. The
        // expected text starts with 1, the line of check 6.
        sqls({"DELETE FROM MOV_CONTAS_PAGAR",
              "DELETE FROM MOV_IT_CONHECIMENTO_CONF",
              "DELETE FROM MOV_CONHECIMENTO_CONF",
              "DELETE FROM MOV_IT_CONHECIMENTO_TRANSPORTE",
              "DELETE FROM MOV_CONHECIMENTO_TRANSPORTE",
              "DELETE FROM CAD_IT_ROTA_ESTADO",
              "DELETE FROM CAD_ROTA",
              "INSERT INTO MOV_CONHECIMENTO_CONF (EMPRESA, NUMERO, TRANSPORTADORA) "
              "VALUES (1, 5, 300)",
              "INSERT INTO MOV_CONHECIMENTO_CONF (EMPRESA, NUMERO, TRANSPORTADORA) "
              "VALUES (1, 6, 300)",
              "INSERT INTO MOV_IT_CONHECIMENTO_CONF (EMPRESA, NUMERO, SEQ) VALUES (1, 5, 1)",
              "INSERT INTO MOV_IT_CONHECIMENTO_CONF (EMPRESA, NUMERO, SEQ) VALUES (1, 5, 2)",
              "INSERT INTO MOV_IT_CONHECIMENTO_CONF (EMPRESA, NUMERO, SEQ) VALUES (1, 6, 1)",
              "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
              "PARCELA) VALUES (1, 'CT', 300, 5, '1', 1)",
              "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
              "PARCELA) VALUES (1, 'CT', 300, 5, '2', 1)",
              "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
              "PARCELA) VALUES (1, 'CT', 100, 5, '1', 1)",
              "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
              "PARCELA) VALUES (1, 'NE', 300, 5, '1', 1)",
              "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 20)",
              "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 21)",
              "INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ) "
              "VALUES (1, 1, 20, 1)",
              "INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ) "
              "VALUES (1, 1, 20, 2)",
              "INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ) "
              "VALUES (1, 1, 21, 1)",
              "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'NORTE')",
              "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (8, 'SUL')",
              "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 1, 'PA')",
              "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 2, 'AM')",
              "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (8, 1, 'SP')"});
        sql(QString::fromUtf8(c.exclusao));
        EXPECT_EQ(valor(QString::fromUtf8(c.contagem)), c.esperado);
    }
}

// Builds a sales invoice with its titles, order items and load, and condenses the state of all of
// them into one string. The tests differ in how the load and its rows change between prepara and
// efeitos.
class CarregamentoTest : public TransporteTest {
protected:
    // Sales invoice 1/500 of agreement holder 400 (fixed-condition switch `fixa`, payment
    // indicator `indicador`), marked handed over on 2000-01-01, with three receivables due on
    // 2000-01-01; items from order 70 item 1 ("Faturado"), item 2 ("Pendente") and one without
    // order; load 1 "Pré-Carregamento" holding the invoice.
    void prepara(const char* fixa, const char* indicador, const char* convenio) {
        // `fixa` goes into the statement unquoted, so the caller passes the quotes itself ("'1'")
        // or the bare word NULL for a holder without the setting.
        sql(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME, USA_CONDICAO_PAGAMENTO_FIXA) "
                           "VALUES (400, 'CONVENIO', %1)")
                .arg(QLatin1String(fixa)));
        // The starting mark '2' with an old date differs from both outcomes: an open load must
        // turn it into '1' without a date, a closed one must write a new date. An untouched
        // invoice can therefore not pass for either.
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, "
                           "CONVENIO, INDICADOR_FORMA_PAGAMENTO, ENTREGUE_TRANSPORTADORA, "
                           "DATA_ENTREGUE_TRANSPORTADORA) VALUES (1, 1, 500, 200, %1, %2, '2', "
                           "DATE '2000-01-01')")
                .arg(QLatin1String(convenio), QLatin1String(indicador)));
        // The titles belong to the holder 400, not to the invoice's customer 200. They are stored
        // as instalments 3, 2, 1, so due dates given out in storage order would come out reversed,
        // for example 90 days for instalment 1.
        for (int parcela = 1; parcela <= 3; ++parcela) {
            sql(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, SERIE, PARCELA, VENCIMENTO) VALUES (1, 'NF', "
                               "'NF', 400, 500, '1', %1, DATE '2000-01-01')")
                    .arg(4 - parcela));  // stored in reverse: visited by number all the same
        }
        // Only the load's header is inserted here. The row that puts the invoice on the load is
        // added by each test, because that insertion already has effects of its own on the
        // invoice.
        sqls(
            {"INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, STATUS) "
             "VALUES (1, 70, 1, 'Faturado')",
             "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, STATUS) "
             "VALUES (1, 70, 2, 'Pendente')",
             "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
             "NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) VALUES (1, 1, 500, 1, 70, 1)",
             "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
             "NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) VALUES (1, 1, 500, 2, 70, 2)",
             "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ) "
             "VALUES (1, 1, 500, 3)",
             "INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, STATUS) "
             "VALUES (1, 1, 300, 'Pré-Carregamento')"});
    }
    // Handed-over mark (and whether the date is the one the trigger wrote), the receivables'
    // days from today (or "old"), the order items' status and the requests.
    std::string efeitos() {
        // Sections are E (invoice), V (instalments), P (order items) and Q (requests). "today"
        // means a date that is neither the seeded one nor NULL. REQUISICAO_2 is wrapped in '<' and
        // '>' because concatenating NULL gives NULL in SQL: "<>" thus proves an empty text.
        // REQUISICAO_3 is compared as OCTETS, byte by byte, so a wrongly encoded "ã" yields '?'
        // instead of passing.
        return "E" +
               valor(QStringLiteral("SELECT ENTREGUE_TRANSPORTADORA, "
                                    "TRIM(IIF(DATA_ENTREGUE_TRANSPORTADORA = DATE '2000-01-01', "
                                    "'old', IIF(DATA_ENTREGUE_TRANSPORTADORA IS NULL, 'none', "
                                    "'today'))) FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 500")) +
               " V[" +
               juntas(QStringLiteral("SELECT PARCELA, IIF(VENCIMENTO = DATE '2000-01-01', 'old', "
                                     "CAST(VENCIMENTO - CURRENT_DATE AS VARCHAR(10))) "
                                     "FROM MOV_CONTAS_RECEBER ORDER BY PARCELA")) +
               "] P[" +
               juntas(QStringLiteral("SELECT SEQ, STATUS FROM MOV_IT_PEDIDO_VENDA ORDER BY SEQ")) +
               "] Q[" +
               juntas(QStringLiteral(
                   "SELECT NUMERO, TIPO_REQUISICAO, SERIE_REGISTRO, NUMERO_REGISTRO, "
                   "CAST(REQUISICAO AS VARCHAR(50)), '<' || CAST(REQUISICAO_2 AS VARCHAR(50)) "
                   "|| '>', IIF(CAST(REQUISICAO_3 AS VARCHAR(50) CHARACTER SET OCTETS) = "
                   "CAST('Exclusão Carregamento' AS VARCHAR(50) CHARACTER SET OCTETS), "
                   "'the texts of the request', "
                   "'?') FROM MOV_REQUISICAO_SERVICO "
                   "ORDER BY NUMERO")) +
               "]";
    }
};

// Due dates move when the load's status changes to "Carregamento": instalment n falls n times 30
// days from today under indicator 1, or n times 15 under indicator 0, so instalment 3 gets 90 or
// 45. This needs a holder whose fixed-condition setting is '1'. The handover and the order item's
// status do not depend on the holder.
TEST_F(CarregamentoTest, ClosingALoadHandsItsInvoicesOverAndMovesTheirDueDates) {
    struct Caso {
        const char* nome;
        const char* fixa;
        const char* indicador;
        const char* convenio;
        // Statements run in order after the invoice was put on the open load; an empty list checks
        // that insertion alone. Resetting VENCIMENTO to the old date between two steps makes
        // visible whether the later step moves it again.
        std::vector<const char*> acoes;
        const char* esperado;
    } const casos[] = {
        {"indicator 1: every 30 days",
         "'1'",
         "1",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|30 2|60 3|90] P[1|Em Transporte 2|Pendente] Q[]"},
        {"indicator 0: every 15 days",
         "'1'",
         "0",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|15 2|30 3|45] P[1|Em Transporte 2|Pendente] Q[]"},
        {"a holder with a fixed condition keeps the due dates",
         "'2'",
         "1",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|old 2|old 3|old] P[1|Em Transporte 2|Pendente] Q[]"},
        {"a holder without the setting keeps the due dates",
         "NULL",
         "1",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|old 2|old 3|old] P[1|Em Transporte 2|Pendente] Q[]"},
        {"an invoice without agreement holder keeps the due dates",
         "'1'",
         "1",
         "NULL",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|old 2|old 3|old] P[1|Em Transporte 2|Pendente] Q[]"},
        {"an invoice put on a load still being loaded is not handed over",
         "'1'",
         "1",
         "400",
         {},
         "E1|none V[1|old 2|old 3|old] P[1|Faturado 2|Pendente] Q[]"},
        {"a change of a closed load that keeps its status moves no due date again",
         "'1'",
         "0",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'",
          "UPDATE MOV_CONTAS_RECEBER SET VENCIMENTO = DATE '2000-01-01'",
          "UPDATE MOV_CONTROLE_CARREGAMENTO SET NOME_MOTORISTA = 'JOSE'",
          "UPDATE MOV_IT_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|old 2|old 3|old] P[1|Em Transporte 2|Pendente] Q[]"},
        {"reopening and closing a load again moves the due dates again",
         "'1'",
         "0",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'",
          "UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Pré-Carregamento'",
          "UPDATE MOV_CONTAS_RECEBER SET VENCIMENTO = DATE '2000-01-01'",
          "UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"},
         "E2|today V[1|15 2|30 3|45] P[1|Em Transporte 2|Pendente] Q[]"},
        {"taking the invoice off a closed load returns it and posts one request",
         "'1'",
         "1",
         "400",
         {"UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'",
          "DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO"},
         "E1|none V[1|30 2|60 3|90] P[1|Faturado 2|Pendente] "
         "Q[1|ALTERACAO_PEDIDO_API|1|500|1 - Faturado|<>|the texts of the request]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The load rows go first: deleting one from a closed load posts a request, so the requests
        // can only be cleared afterwards. A leftover request would show up in Q and take number 1,
        // which the last case expects for its own. The holder goes last, after the rows naming it.
        sqls({"DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO", "DELETE FROM MOV_REQUISICAO_SERVICO",
              "DELETE FROM MOV_CONTROLE_CARREGAMENTO", "DELETE FROM MOV_CONTAS_RECEBER",
              "DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO", "DELETE FROM MOV_NOTA_FISCAL_VENDA",
              "DELETE FROM MOV_IT_PEDIDO_VENDA", "DELETE FROM CAD_PESSOA WHERE CADASTRO = 400"});
        prepara(c.fixa, c.indicador, c.convenio);
        // Comes after prepara, since the row names both the load and the invoice. It already turns
        // the invoice's mark from '2' to '1' and clears its date.
        sql(
            QStringLiteral("INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, "
                           "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL, STATUS) VALUES (1, 1, 1, 1, "
                           "500, 'Pré-Carregamento')"));
        for (const char* a : c.acoes) {
            // The statements contain "Pré-Carregamento", so they are read as UTF-8; as Latin-1 the
            // accented letter would become two characters and the status would not match.
            sql(QString::fromUtf8(a));
        }
        EXPECT_EQ(efeitos(), c.esperado);
    }
}

// Checks that request numbers run on across invoices and that a load row without a sales invoice
// can be closed and deleted without posting anything. Nothing is cleared first, so the test needs
// tables without the rows prepara inserts.
TEST_F(CarregamentoTest, InvoicesTakenOffLoadsPostOneNumberedRequestEachAndPurchaseRowsNone) {
    prepara("'1'", "1", "400");
    // The carrier's own step lets a row name a purchase invoice instead.
    sqls({"ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO ALTER SERIE_NOTA_FISCAL DROP NOT NULL",
          "ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO ALTER NUMERO_NOTA_FISCAL DROP NOT NULL"});
    // Row 3 leaves series and number NULL, which the dropped constraints now allow. The rows are
    // stored without a status and the load is closed afterwards, so the status read next was
    // written by the closing.
    sqls({"INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) VALUES (1, 1, 501)",
          "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
          "NUMERO_NOTA_FISCAL) VALUES (1, 1, 1, 1, 500)",
          "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
          "NUMERO_NOTA_FISCAL) VALUES (1, 1, 2, 1, 501)",
          "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ) VALUES (1, 1, 3)",
          "UPDATE MOV_CONTROLE_CARREGAMENTO SET STATUS = 'Carregamento'"});
    EXPECT_EQ(juntas(QStringLiteral("SELECT SEQ, STATUS FROM MOV_IT_CONTROLE_CARREGAMENTO "
                                    "ORDER BY SEQ")),
              "1|Carregamento 2|Carregamento 3|Carregamento");
    // The row without a sales invoice is deleted first on purpose: had it posted a request, that
    // would have taken number 1 and pushed 500 and 501 to 2 and 3.
    sqls({"DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE SEQ = 3",
          "DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE SEQ = 1",
          "DELETE FROM MOV_IT_CONTROLE_CARREGAMENTO WHERE SEQ = 2"});
    EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, NUMERO_REGISTRO FROM MOV_REQUISICAO_SERVICO "
                                    "ORDER BY NUMERO")),
              "1|500 2|501");
    // Both invoices were handed over by the closing and must be back at '1' once their rows are
    // gone.
    EXPECT_EQ(juntas(QStringLiteral("SELECT NUMERO, ENTREGUE_TRANSPORTADORA FROM "
                                    "MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
              "500|1 501|1");
}

}  // namespace
}  // namespace zx
