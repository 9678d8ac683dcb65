// Freight invoices through their window: the payer's delivered and authorised CT-e of a period
// gathered once each, the invoice and the titles the payment condition lays out stored in one
// commit (or nothing at all), the changes and deletions its titles forbid, the receivables
// trigger that reopens it, and one CT-e never billed twice. After every scenario the titles,
// the invoice total and the CT-e totals agree.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace zx::test {
namespace {

// Seeds a database by SQL, works the invoice window by simulated typing and clicks, and judges the
// outcome from the stored rows and the captured messages. The usual path is cte() to seed, abre()
// to open, filtra() to fill the grid and grava() to save, after which the row helpers and
// confereSaldos() read the tables back. Two pieces of state steer a scenario: the global
// numero_documento, set before abre() to open a stored invoice, and the scripted answers, set
// before the action that asks. Reading mensagens() also empties it, so each check sees what was
// said since the previous read.
const QString kTelaFaturas = QStringLiteral("frmmov_conhecimento_transporte_gerar_faturas");
const QString kCondicao = QStringLiteral("frmmov_contas_receber_condicao_pagamento");
// The SQL and the expected rows below write this payer as the literal 12, so another value in the
// base fixture would have to be carried through to them.
constexpr int kTomador = ContasReceberTest::kCliente;
constexpr int kOutroTomador = ContasReceberTest::kIsento;

// One CT-e as the road leaves it: its transported invoices, the goods receipt naming the payer
// and the delivery occurrences.
struct CteTeste {
    // The scenarios fill this struct by position, as in {6, 80, "CTE Autorizada", {2024, 5, 30}},
    // so reordering the members or inserting one in the middle changes what those lists mean.
    int numero = 1;
    double total = 100;
    const char* status = "CTE Autorizada";
    // Also used as the date of the failed first delivery attempt.
    QDate emissao{2024, 6, 10};
    int tomador = kTomador;
    // When false, the second occurrence is stored as 'Em Rota' instead of 'Entregue', still dated
    // by entrega.
    bool entregue = true;
    QDate entrega{2024, 6, 12};
    // Each carried invoice is numbered numero * 10 + k, so up to ten per CT-e stay distinct: an
    // eleventh on CT-e 1 would be 21, which is the first of CT-e 2.
    int notas = 1;
};

// Returns the date as an SQL literal with its quotes, ready to be concatenated: 10 June 2024
// becomes '2024-06-10'. The ISO form leaves no doubt about the order of day and month.
std::string data(const QDate& d) {
    return "'" + d.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'";
}

// Adds to the receivables fixture what billing needs: carriers as payers, the company's CT-e
// settings, and helpers that seed, drive and read back. A scenario starts from settings that allow
// confirmation and takes away what it wants to see refused.
class GerarFaturasTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp merely returns from that function, so it has
        // to be tested here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        referenciasTitulo();
        // The window accepts a person as payer when this type marks a carrier; with '1' the name
        // stays blank and nothing is listed, as a later scenario shows.
        executa("UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '2' WHERE CADASTRO IN (12, 13)");
        // The first four settings are required to confirm an invoice and end up on its titles. The
        // last one makes the period apply to the issue date, which the scenarios assume unless
        // they change it.
        empresa(
            "PLANO_CONTAS_CTE_SAIDA = '01.01.01.01.001', CENTRO_CUSTO_CTE_SAIDA = 1, "
            "INSTRUCAO_COBRANCA_CTE_SAIDA = 1, VENDEDOR_PADRAO_CTE = 20, "
            "TIPO_GERACAO_FATURA_CTE = 'Emissão do CT-e'");
        // Zero makes the window open on a new invoice. The variable is global and outlives the
        // fixture, hence the reset here and in TearDown.
        numero_documento = 0;
        // Drops whatever the preparation reported, so that a scenario's first check starts from an
        // empty list.
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasReceberTest::TearDown();
    }

    // Stores a CT-e with everything the filter has to follow. The header does not name the payer:
    // it is reached from the CT-e line by the XML key to the purchase invoice, from there to the
    // goods receipt line, and so to the receipt's TOMADOR.
    void cte(const CteTeste& c) {
        const std::string n = std::to_string(c.numero);
        // The recipient is fixed at 12 whatever the payer, so the 12 in the grid's fourth column
        // is the recipient and proves nothing about the payer.
        executa(
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, TOTAL, "
            "EMISSAO, "
            "DESTINATARIO, NOME_DESTINATARIO, CEP_DESTINATARIO, NOME_CIDADE_DESTINATARIO, "
            "ESTADO_DESTINATARIO) "
            "VALUES (1, 1, " +
            n + ", '" + c.status + "', " + std::to_string(c.total) + ", " + data(c.emissao) +
            ", 12, 'DESTINO " + n + "', '01.001-000', 'SAO PAULO', 'SP')");
        for (int k = 1; k <= c.notas; ++k) {
            const std::string nota = std::to_string(c.numero * 10 + k);
            // The number is padded with zeros to ten digits so that the keys keep one length:
            // invoice 11 ends in 0000000011. The same literal goes into the purchase invoice and
            // the CT-e line, and that equality is what links them.
            const std::string chave =
                "'3524060000000000000055001" + std::string(10 - nota.size(), '0') + nota + "'";
            executa(
                "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML) "
                "VALUES (1, " +
                nota + ", " + chave + ")");
            // The receipt takes the number of its invoice, which lets the receipt line below use
            // one value for both sides of the link.
            executa(
                "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES "
                "(1, " +
                nota + ", 'Lançado', " + std::to_string(c.tomador) + ")");
            executa(
                "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
                "NUMERO_LANCAMENTO_COMPRA) "
                "VALUES (1, " +
                nota + ", 1, " + nota + ")");
            executa(
                "INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ, "
                "ARQUIVO_XML_NFE) "
                "VALUES (1, 1, " +
                n + ", " + std::to_string(k) + ", " + chave + ")");
            // An earlier delivery attempt, then the one that counts (the trigger copies it).
            executa(
                "INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, "
                "DATA_HORA, "
                "OCORRENCIA_TRANSPORTE) VALUES (1, " +
                std::to_string(++ocorrencia_) + ", " + nota + ", " + data(c.emissao) +
                ", 'Cliente Ausente')");
            // Its NUMERO follows that of the failed attempt, because ocorrencia_ runs on through
            // all the CT-e of a scenario and no occurrence number repeats.
            executa(
                "INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, "
                "DATA_HORA, "
                "OCORRENCIA_TRANSPORTE) VALUES (1, " +
                std::to_string(++ocorrencia_) + ", " + nota + ", " + data(c.entrega) + ", '" +
                (c.entregue ? "Entregue" : "Em Rota") + "')");
        }
    }

    // Opens the window by name and processes pending events, so that what it does on being shown
    // is finished before a scenario types. The caller owns the window and must keep it alive as
    // long as a Driver points to it.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaFaturas);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Payer and period typed, then "Filtrar".
    static void filtra(Driver& d, int tomador = kTomador,
                       const QString& de = QStringLiteral("01062024"),
                       const QString& ate = QStringLiteral("30062024")) {
        // The default dates are typed as bare digits, day first: 01062024 is 1 June and 30062024
        // is 30 June 2024.
        d.digita(QStringLiteral("edttomador"), QString::number(tomador));
        d.digita(QStringLiteral("edtdata_inicial"), de);
        d.digita(QStringLiteral("edtdata_final"), ate);
        // Focus leaves the last date field before the click, so what the field does on exit
        // happens ahead of the filter.
        d.foca(QStringLiteral("btnfiltrar"));
        d.clica(QStringLiteral("btnfiltrar"));
    }
    // Turns the grid into one string per row, columns joined by '|'. It reads the display text, so
    // amounts appear as the user sees them: 100,00 here against 100 in the rows read from the
    // tables.
    static QStringList grade(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgconhecimentos"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                c << g->model()->index(r, k).data().toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Column 0 holds the CT-e number; the grid order is kept, so a comparison also checks where
    // newly added rows land.
    static QStringList numeros(Driver& d) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbgconhecimentos")), 0);
    }
    // "Gravar" by F10 answering the question `confirma`; the payment condition, when it opens,
    // lays the amount out in `parcelas` monthly instalments and saves, or is left (0).
    QStringList grava(Driver& d, bool confirma, int parcelas = 2) {
        // Assigning replaces the whole list, so an answer left over from an earlier step cannot
        // answer this question.
        messages().answers = {confirma};
        // The result is the list of windows that opened during the save. An empty list therefore
        // proves that neither the payment condition nor the due dates were shown.
        return comJanelas(
            [&] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[this, parcelas](Driver& c) {
                // Another window, such as the due dates of existing titles, is left untouched; its
                // name still appears in the result.
                if (c.janela()->objectName() != kCondicao) {
                    return;
                }
                // Read while the condition window is open, because this global is how the amount
                // to be divided reaches it.
                totalCondicao_ = valor_total_documento;
                // With zero instalments the window is left without generating or saving, which is
                // how a user backs out of the payment condition.
                if (parcelas == 0) {
                    return;
                }
                c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
                c.digita(QStringLiteral("edtparcelas_a_prazo"), QString::number(parcelas));
                // Generating comes before saving, since it lays out the instalments to be stored:
                // 300.00 in two gives 150.00 each.
                c.clica(QStringLiteral("btngerar"));
                c.clica(QStringLiteral("btngravar"));
            }});
    }
    // Rows read NUMERO|TOMADOR|STATUS|TOTAL, for example 1|12|Confirmada|300.
    QStringList faturas() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, TOMADOR, STATUS, TOTAL FROM MOV_CONHECIMENTO_FATURA ORDER BY NUMERO"));
    }
    // SEQ is part of the row so that a gap shows: after the second of three lines is removed, 1
    // and 3 remain.
    QStringList linhasFatura() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, SEQ, SERIE_CONHECIMENTO_TRANSPORTE, NUMERO_CONHECIMENTO_TRANSPORTE, "
            "VALOR FROM MOV_IT_CONHECIMENTO_FATURA ORDER BY NUMERO, SEQ"));
    }
    // The table name is concatenated into the SQL, so it must be a name written in the test
    // itself.
    int contagem(const char* tabela) {
        return linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
            .value(0)
            .toInt();
    }
    // Every invoice's total is the sum of its lines, each line the total of its CT-e, and a
    // confirmed invoice's titles add up to its total (a pending one has none).
    void confereSaldos() {
        // Each query here selects the rows that break a rule, so an empty result means agreement.
        // COALESCE lets an invoice without lines compare as zero, and 0.001 absorbs rounding while
        // still catching a difference of one cent.
        EXPECT_EQ(linhas(QStringLiteral("SELECT F.NUMERO FROM MOV_CONHECIMENTO_FATURA F WHERE "
                                        "ABS(COALESCE(F.TOTAL, 0) - COALESCE((SELECT "
                                        "SUM(I.VALOR) FROM MOV_IT_CONHECIMENTO_FATURA I WHERE "
                                        "I.EMPRESA = F.EMPRESA AND I.NUMERO = "
                                        "F.NUMERO), 0)) > 0.001")),
                  QStringList());
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT I.NUMERO, I.SEQ FROM MOV_IT_CONHECIMENTO_FATURA I JOIN "
                      "MOV_CONHECIMENTO_TRANSPORTE C ON "
                      "C.EMPRESA = I.EMPRESA AND C.SERIE = I.SERIE_CONHECIMENTO_TRANSPORTE AND "
                      "C.NUMERO = "
                      "I.NUMERO_CONHECIMENTO_TRANSPORTE WHERE ABS(C.TOTAL - I.VALOR) > 0.001")),
                  QStringList());
        // Titles carry no direct reference to the invoice: they are matched by company, 'CT' as
        // both CAIXA and DOCUMENTO, the payer as CLIENTE, the invoice number and series '0'. The
        // test for a pending invoice is wider, matching on document and number alone.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT F.NUMERO, F.STATUS FROM MOV_CONHECIMENTO_FATURA F WHERE "
                                  "(F.STATUS = 'Confirmada' AND ABS(F.TOTAL - COALESCE((SELECT "
                                  "SUM(R.VALOR) FROM MOV_CONTAS_RECEBER "
                                  "R WHERE R.EMPRESA = F.EMPRESA AND R.CAIXA = 'CT' AND "
                                  "R.DOCUMENTO = 'CT' AND R.CLIENTE = "
                                  "F.TOMADOR AND R.NUMERO = F.NUMERO AND R.SERIE = '0'), 0)) > "
                                  "0.001) OR (F.STATUS = 'Pendente' "
                                  "AND EXISTS (SELECT 1 FROM MOV_CONTAS_RECEBER R WHERE "
                                  "R.DOCUMENTO = 'CT' AND R.NUMERO = "
                                  "F.NUMERO))")),
            QStringList());
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT NUMERO FROM MOV_CONTAS_RECEBER R WHERE R.DOCUMENTO = 'CT' AND NOT "
                      "EXISTS (SELECT 1 FROM MOV_CONHECIMENTO_FATURA F WHERE F.EMPRESA = R.EMPRESA "
                      "AND F.NUMERO = R.NUMERO)")),
                  QStringList())
            << "no title of an invoice that does not exist";
    }
    // The three CT-e of 100.00, 120.50 and 79.50 billed and confirmed in two instalments.
    int confirmada() {
        // 100 + 120.50 + 79.50 makes 300.00, a total that splits evenly into two titles of 150.00.
        cte({1, 100});
        cte({2, 120.50});
        cte({3, 79.50});
        auto j = abre();
        Driver d(j.get());
        filtra(d);
        grava(d, true);
        const QStringList f = faturas();
        EXPECT_EQ(f.size(), 1);
        // Takes the number in front of the first '|'. Without an invoice it yields 0, which the
        // callers' ASSERT_EQ against 1 turns into a stop.
        return f.value(0).section(QLatin1Char('|'), 0, 0).toInt();
    }

    // The amount seen by the payment condition; -1, which no invoice total here can equal, means
    // that window was not reached.
    double totalCondicao_ = -1;

private:
    int ocorrencia_ = 0;
};

// Each CT-e but 1 and 7 fails one condition: 2 is not authorised, 3 has another payer, 4 is
// undelivered, 5 has no value, 6 is issued too early and 8 is already billed. That leaves 100 + 90
// = 190,00.
TEST_F(GerarFaturasTest, FiltrarListsEachDeliveredAuthorisedCteOfThePayerOnce) {
    // Two carried invoices mean two paths from this CT-e to the payer; it must still appear once
    // and count 100 rather than 200.
    cte({1,
         100,
         "CTE Autorizada",
         {2024, 6, 10},
         kTomador,
         true,
         {2024, 6, 12},
         2});  // two invoices carried
    cte({2, 50, "CTE Pendente"});
    cte({3, 60, "CTE Autorizada", {2024, 6, 11}, kOutroTomador});
    cte({4, 70, "CTE Autorizada", {2024, 6, 11}, kTomador, false});
    cte({5, 0});
    cte({6, 80, "CTE Autorizada", {2024, 5, 30}});  // before the period
    cte({7, 90, "CTE Autorizada", {2024, 6, 15}});
    cte({8, 95});
    // CT-e 8 already on a pending invoice.
    executa(
        "INSERT INTO MOV_CONHECIMENTO_FATURA (EMPRESA, NUMERO, TOMADOR, STATUS, TOTAL) VALUES (1, "
        "50, 12, "
        "'Pendente', 95)");
    // The line is what marks CT-e 8 as billed; a pending invoice is enough to withhold it.
    executa(
        "INSERT INTO MOV_IT_CONHECIMENTO_FATURA (EMPRESA, NUMERO, SEQ, "
        "SERIE_CONHECIMENTO_TRANSPORTE, "
        "NUMERO_CONHECIMENTO_TRANSPORTE, VALOR) VALUES (1, 50, 1, 1, 8, 95)");
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    EXPECT_EQ(
        grade(d),
        (QStringList{QStringLiteral("1|1|10/06/2024|12|DESTINO 1|01.001-000|SAO PAULO|SP|100,00"),
                     QStringLiteral("7|1|15/06/2024|12|DESTINO 7|01.001-000|SAO PAULO|SP|90,00")}));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("190,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QStringLiteral("MARIA DAS DORES"));
    // Again, and again over a wider period: only what is new is added.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01052024"));
    d.foca(QStringLiteral("btnfiltrar"));
    d.clica(QStringLiteral("btnfiltrar"));
    // CT-e 6 comes last, although its date is the earliest, because new rows are appended to those
    // already listed. The total grows by its 80: 190 + 80 = 270,00.
    EXPECT_EQ(numeros(d),
              (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("6")}));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("270,00"));
    EXPECT_EQ(mensagens(), QStringList());
}

// Each CT-e has exactly one of its two dates in June, so the single number listed reveals which
// date the filter used.
TEST_F(GerarFaturasTest, ThePeriodAppliesToTheIssueOrToTheDeliveryAsTheCompanySays) {
    // Issued in May, delivered in June; issued in June, delivered in July.
    cte({1, 100, "CTE Autorizada", {2024, 5, 28}, kTomador, true, {2024, 6, 3}});
    cte({2, 100, "CTE Autorizada", {2024, 6, 28}, kTomador, true, {2024, 7, 2}});
    const struct {
        const char* tipo;
        QStringList lista;
    } casos[] = {
        {"Emissão do CT-e", {QStringLiteral("2")}},
        {"Controle de Entregas", {QStringLiteral("1")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The setting is changed before the window opens, and each case gets a window of its own
        // with an empty grid.
        empresa(std::string("TIPO_GERACAO_FATURA_CTE = '") + c.tipo + "'");
        auto j = abre();
        Driver d(j.get());
        filtra(d);
        EXPECT_EQ(numeros(d), c.lista);
    }
}

TEST_F(GerarFaturasTest, WithoutPayerOrPeriodFiltrarAddsNothing) {
    cte({1, 100});
    auto j = abre();
    Driver d(j.get());
    // Entering the lines checks the header first: the payer is required.
    d.foca(QStringLiteral("dbgconhecimentos"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção Exclusão: Tomador não informado. Preencha o campo para poder salvar o "
                  "registro...")});
    // The refusal also sends focus back to the field that has to be filled.
    EXPECT_EQ(d.focado(), QStringLiteral("edttomador"));
    d.digita(QStringLiteral("edttomador"), QString::number(kTomador));
    d.foca(QStringLiteral("btnfiltrar"));
    d.clica(QStringLiteral("btnfiltrar"));
    // Here the payer is given and the period is still blank, so the period alone accounts for the
    // empty grid.
    EXPECT_EQ(numeros(d), QStringList());
    // A person who is no carrier is not a payer.
    executa("UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '1' WHERE CADASTRO = 12");
    // This time the period is filled in as well, leaving the payer's type as the one reason for
    // finding nothing.
    filtra(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QString());
    EXPECT_EQ(numeros(d), QStringList());
}

TEST_F(GerarFaturasTest, ConfirmingLaysTheTotalOutAsTitlesCommittedWithTheInvoice) {
    cte({1, 100});
    cte({2, 120.50});
    cte({3, 79.50});
    auto j = abre();
    Driver d(j.get());
    const QString mostrado = d.texto(QStringLiteral("edtnumero"));
    EXPECT_EQ(mostrado, QStringLiteral("000001"));
    filtra(d);
    d.digita(QStringLiteral("edtobservacao"), QStringLiteral("JUNHO"));
    // A single window name shows that the payment condition opened and that no list of existing
    // due dates did.
    EXPECT_EQ(grava(d, true), QStringList{kCondicao});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?")});
    EXPECT_DOUBLE_EQ(totalCondicao_, 300.0);
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Confirmada|300")});
    EXPECT_EQ(linhasFatura(),
              (QStringList{QStringLiteral("1|1|1|1|100"), QStringLiteral("1|2|1|2|120.5"),
                           QStringLiteral("1|3|1|3|79.5")}));
    // The account plan, cost centre, collection instruction and salesman (20) are the company
    // settings made in SetUp. The reference and the title number both come from the invoice
    // number.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, VALOR, REFERENCIA, "
            "PLANO_CONTAS, CENTRO_CUSTO, INSTRUCAO_COBRANCA, VENDEDOR, EMISSAO "
            "FROM MOV_CONTAS_RECEBER ORDER BY PARCELA")),
        (QStringList{
            QStringLiteral(
                "CT|CT|12|1|0|1|150|GERAÇÃO DE FATURA Nº 1|01.01.01.01.001|1|1|20|2024-06-20"),
            QStringLiteral(
                "CT|CT|12|1|0|2|150|GERAÇÃO DE FATURA Nº 1|01.01.01.01.001|1|1|20|2024-06-20")}));
    // DISTINCT gives a single row when both instalments carry the same text, so this one value
    // covers the two titles.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT DISTINCT CAST(OBSERVACAO AS VARCHAR(100)) FROM MOV_CONTAS_RECEBER")),
              QStringList{QStringLiteral("JUNHO")});
    // One commit: the audit row of the invoice is there, and the number was taken from its
    // generator.
    EXPECT_EQ(linhasHistorico(QStringLiteral(
                  "SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                  "'MOV_CONHECIMENTO_FATURA'")),
              QStringList{QStringLiteral("MOV_CONHECIMENTO_FATURA|Inclusão")});
    // GEN_ID with a step of 0 reads the generator without advancing it. The value 1 means that one
    // number was taken, although 000001 was on screen before the save.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT GEN_ID(MOV_CONHECIMENTO_FATURA_001, 0) FROM RDB$DATABASE")),
        QStringList{QStringLiteral("1")});
    // A new invoice follows under the next number; the billed CT-e are no longer offered.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("000002"));
    filtra(d);
    EXPECT_EQ(numeros(d), QStringList());
    confereSaldos();
}

TEST_F(GerarFaturasTest, LeavingTheConditionWithoutTitlesWritesNothing) {
    cte({1, 100});
    cte({2, 120.50});
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    EXPECT_EQ(grava(d, true, 0), QStringList{kCondicao});
    // grava() scripts an answer for the first question alone; the other two messages follow from
    // leaving the condition without titles.
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?"),
                     QStringLiteral("Confirmação: Parcelas do Contas a Receber não Informado. "
                                    "Desejas Informar as Parcelas e seus Vencimentos ?"),
                     QStringLiteral("Atenção: Nenhum Título foi Gerado: a Fatura continua Pendente "
                                    "e nada foi Gravado. Verifique...")}));
    EXPECT_EQ(faturas(), QStringList());
    EXPECT_EQ(contagem("MOV_IT_CONHECIMENTO_FATURA"), 0);
    EXPECT_EQ(contagem("MOV_CONTAS_RECEBER"), 0);
    // The audit table is checked too, because a trace of an invoice that was not stored would
    // contradict a save that wrote nothing.
    EXPECT_EQ(linhasHistorico(
                  QStringLiteral("SELECT NOME_TABELA FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                 "'MOV_CONHECIMENTO_FATURA'")),
              QStringList());
    // The invoice stays on screen as typed, pending, and may be saved unconfirmed.
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbstatus"))->currentText(),
              QStringLiteral("Pendente"));
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The same window saves again, this time answering no, which stores the invoice as pending
    // without asking for a payment condition: 100 + 120.50 = 220.5.
    EXPECT_EQ(grava(d, false), QStringList());
    const QStringList f = faturas();
    ASSERT_EQ(f.size(), 1);
    // The number is left out of the comparison: Firebird generators are not undone by a rollback,
    // so the abandoned attempt may have used one up.
    EXPECT_TRUE(f[0].endsWith(QStringLiteral("|12|Pendente|220.5"))) << f[0].toStdString();
    EXPECT_EQ(contagem("MOV_IT_CONHECIMENTO_FATURA"), 2);
    EXPECT_EQ(contagem("MOV_CONTAS_RECEBER"), 0);
    confereSaldos();
}

TEST_F(GerarFaturasTest, AMissingSettingIsListedAndNothingIsWritten) {
    // The cases cover the different forms of a missing setting: an empty text, NULL and zero all
    // count as not defined.
    const struct {
        const char* coluna;
        const char* linha;
    } casos[] = {
        {"PLANO_CONTAS_CTE_SAIDA = ''", "> Plano de Contas"},
        {"CENTRO_CUSTO_CTE_SAIDA = NULL", "> Centro de Custo"},
        {"INSTRUCAO_COBRANCA_CTE_SAIDA = 0", "> Instrução de Cobrança"},
        {"VENDEDOR_PADRAO_CTE = NULL", "> Vendedor"},
    };
    // One CT-e serves every case, because a refused save leaves it unbilled and the next window
    // finds it again.
    cte({1, 100});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // All four settings are restored first, so the next call leaves exactly one missing and
        // the message must list that one alone.
        empresa(
            "PLANO_CONTAS_CTE_SAIDA = '01.01.01.01.001', CENTRO_CUSTO_CTE_SAIDA = 1, "
            "INSTRUCAO_COBRANCA_CTE_SAIDA = 1, VENDEDOR_PADRAO_CTE = 20");
        empresa(c.coluna);
        auto j = abre();
        Driver d(j.get());
        filtra(d);
        EXPECT_EQ(grava(d, true), QStringList());
        EXPECT_EQ(
            mensagens(),
            (QStringList{QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?"),
                         QStringLiteral("Atenção: Para gerar as faturas, é necessário acessar as "
                                        "configurações do sistema e definir as seguintes "
                                        "configurações: \n\n") +
                             QString::fromUtf8(c.linha)}));
        EXPECT_EQ(faturas(), QStringList());
        EXPECT_EQ(contagem("MOV_IT_CONHECIMENTO_FATURA"), 0);
        // A fresh yes replaces the answer used by the save before the window, still holding the
        // unsaved invoice, is destroyed.
        messages().answers = {true};
        j.reset();
    }
    // All four missing: one line each, in order.
    empresa(
        "PLANO_CONTAS_CTE_SAIDA = NULL, CENTRO_CUSTO_CTE_SAIDA = NULL, "
        "INSTRUCAO_COBRANCA_CTE_SAIDA = NULL, "
        "VENDEDOR_PADRAO_CTE = NULL");
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    grava(d, true);
    // The list is in the second message, after the confirmation question. value(1) gives an empty
    // text if it is absent, so the check fails without reading past the end.
    EXPECT_TRUE(mensagens().value(1).endsWith(QStringLiteral(
        "> Plano de Contas\n> Centro de Custo\n> Instrução de Cobrança\n> Vendedor")));
    EXPECT_EQ(faturas(), QStringList());
    messages().answers = {true};
}

TEST_F(GerarFaturasTest, TitlesForbidChangeAndDeletionUntilTheReceivablesTakeThemAllBack) {
    const int numero = confirmada();
    ASSERT_EQ(numero, 1);
    mensagens();
    // Tells the next window to open this stored invoice instead of starting a new one. It is set
    // again before each reopening in this scenario.
    numero_documento = numero;
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("000001"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbstatus"))->currentText(),
              QStringLiteral("Confirmada"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnfiltrar")));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Faturas já geradas, não é possível alterar. Verifique...")});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // A yes is at hand, yet the refusal is the one message recorded: deletion stops before any
    // question is asked.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Faturas já geradas, não é possível excluir. Verifique...")});
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Confirmada|300")});
    EXPECT_EQ(contagem("MOV_IT_CONHECIMENTO_FATURA"), 3);
    j.reset();

    // One title deleted: still confirmed; the last one: pending again.
    executa("DELETE FROM MOV_CONTAS_RECEBER WHERE PARCELA = 2");
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Confirmada|300")});
    executa("DELETE FROM MOV_CONTAS_RECEBER WHERE PARCELA = 1");
    // The database itself reopens the invoice here, as no window is open. Its lines and its total
    // of 300 stay as they were.
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Pendente|300")});
    confereSaldos();

    // Now it may be changed (a CT-e taken off) and deleted with its lines.
    numero_documento = numero;
    j = abre();
    // A Driver is bound to the window it was built on, so the reopened window gets a new one.
    Driver d2(j.get());
    d2.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(d2.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d2.habilitado(QStringLiteral("btnfiltrar")));
    auto* g = d2.controle<QTableView>(QStringLiteral("dbgconhecimentos"));
    d2.foca(QStringLiteral("dbgconhecimentos"));
    // Row 1 is the second line, CT-e 2 of 120.50; removing it leaves 300 - 120.50 = 179.5.
    g->setCurrentIndex(g->model()->index(1, 0));
    messages().answers = {true};
    d2.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Desejas realmente excluir este conhecimento de transporte?")});
    EXPECT_EQ(grava(d2, false), QStringList());
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Pendente|179.5")});
    // The remaining lines keep their SEQ of 1 and 3; the gap is not closed on saving.
    EXPECT_EQ(linhasFatura(),
              (QStringList{QStringLiteral("1|1|1|1|100"), QStringLiteral("1|3|1|3|79.5")}));
    confereSaldos();
    // Discards the confirmation question from the last save, so that the deletion is checked
    // against its own message.
    mensagens();
    numero_documento = numero;
    j = abre();
    Driver d3(j.get());
    messages().answers = {true};
    d3.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Exclusão: Desejas realmente excluir a geração da fatura|MARIA DAS DORES ?")});
    EXPECT_EQ(faturas(), QStringList());
    EXPECT_EQ(contagem("MOV_IT_CONHECIMENTO_FATURA"), 0) << "its lines go with it";
    confereSaldos();
}

// Titles already stored under the invoice's document (an older database's deleted invoice): no
// second set is laid out; the invoice is confirmed and its due dates shown once it is stored.
TEST_F(GerarFaturasTest, TitlesAlreadyThereAreShownInsteadOfLaidOutAgain) {
    cte({1, 100});
    // The title's other defaults have to fit invoice 1 of payer 12 for 100, since confereSaldos()
    // at the end matches this title to the invoice by exactly those values.
    TituloTeste t;
    t.caixa = t.documento = QStringLiteral("CT");
    t.serie = QStringLiteral("0");
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    // The due dates window opens in place of the payment condition. The handler in grava() ignores
    // it, so nothing is generated and the count stays at one title.
    EXPECT_EQ(grava(d, true), QStringList{QStringLiteral("frmmov_contas_receber_vencimentos")});
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Confirmada|100")});
    EXPECT_EQ(contagem("MOV_CONTAS_RECEBER"), 1);
    confereSaldos();
}

TEST_F(GerarFaturasTest, TheLastTitleDeletedInTheReceivablesWindowReopensTheInvoice) {
    const int numero = confirmada();
    ASSERT_EQ(numero, 1);
    // The receivables window on the payer, each title deleted in turn.
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    {
        // Stands in for the person search and returns the payer, so the receivables window opens
        // on the titles of this invoice.
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kTomador);
        auto r = criaTela(QStringLiteral("frmmov_contas_receber"));
        ASSERT_NE(r, nullptr);
        r->show();
        QCoreApplication::processEvents();
        Driver d(r.get());
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        // Two instalments, two rounds: each deletes the first row, and the next round finds the
        // remaining title in its place.
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_GT(g->model()->rowCount(), 0);
            g->setCurrentIndex(g->model()->index(0, 0));
            QCoreApplication::processEvents();
            // Checked before each deletion, so the second round shows that one title left is
            // enough to keep the invoice confirmed.
            EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Confirmada|300")});
            messages().answers = {true, true};
            comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
        }
    }
    // The hook is global; it is cleared so that the do-nothing function set above does not reach
    // later tests.
    inicia_tique_contas_receber = nullptr;
    EXPECT_EQ(contagem("MOV_CONTAS_RECEBER"), 0);
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("1|12|Pendente|300")});
    confereSaldos();
}

TEST_F(GerarFaturasTest, TwoInvoicesBillingTheSameCteTheSecondIsRefusedWithTheFirstsNumber) {
    cte({1, 100});
    cte({2, 50});
    auto a = abre();
    Driver da(a.get());
    filtra(da);
    // Opened and filtered before the first window saves, so both hold the same two CT-e and the
    // conflict can show up no earlier than the second save.
    auto b = abre();
    Driver db(b.get());
    filtra(db, kTomador, QStringLiteral("01062024"), QStringLiteral("30062024"));
    EXPECT_EQ(numeros(db), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Saved without confirmation: a pending invoice already claims its CT-e.
    EXPECT_EQ(grava(da, false), QStringList());
    ASSERT_EQ(faturas().size(), 1);
    mensagens();
    // Confirmed or not, the second save stops before any title is asked for.
    EXPECT_EQ(grava(db, true), QStringList());
    // The refusal names the first conflicting CT-e in the list, although CT-e 2 is billed on the
    // same invoice.
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?"),
                  QStringLiteral("Atenção: O Conhecimento de Transporte Nº 1 / Série 1 já se "
                                 "encontra na Fatura Nº 000001. Nada foi Gravado. Verifique...")}));
    EXPECT_EQ(faturas().size(), 1);
    EXPECT_EQ(linhasFatura(),
              (QStringList{QStringLiteral("1|1|1|1|100"), QStringLiteral("1|2|1|2|50")}));
    EXPECT_EQ(contagem("MOV_CONTAS_RECEBER"), 0);
    // The yes to confirming has not stuck: the refused invoice is still pending on screen.
    EXPECT_EQ(db.controle<QComboBox>(QStringLiteral("cbstatus"))->currentText(),
              QStringLiteral("Pendente"));
    confereSaldos();
}

TEST_F(GerarFaturasTest, ThePayerIsLookedUpAmongCarriersByF4AndRegisteredByF3) {
    auto j = abre();
    Driver d(j.get());
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), kOutroTomador);
        // Set to the opposite of what is expected, so the check below proves that F4 clears it and
        // does not merely find it false.
        consulta_clientes = true;
        d.foca(QStringLiteral("edttomador"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_TRUE(consulta_transportadoras);
        EXPECT_FALSE(consulta_clientes);
    }
    // The code returned by the search lands in the field and its name is loaded, which also shows
    // that the person passes as a carrier.
    EXPECT_EQ(d.texto(QStringLiteral("edttomador")), QString::number(kOutroTomador));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QStringLiteral("JOSE ISENTO"));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(QStringLiteral("edttomador"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GerarFaturasTest, AStoredInvoiceOpensByItsNumberAndOneGoneMeanwhileIsSaidSo) {
    cte({1, 100});
    {
        auto j = abre();
        Driver d(j.get());
        filtra(d);
        grava(d, false);
    }
    ASSERT_EQ(faturas().size(), 1);
    mensagens();
    auto j = abre();
    Driver d(j.get());
    // The number is typed without zeros; leaving the field loads the invoice and shows it padded
    // as 000001.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtobservacao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("000001"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_tomador")), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(numeros(d), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Another workstation deleted it (its lines first).
    executa("DELETE FROM MOV_IT_CONHECIMENTO_FATURA");
    executa("DELETE FROM MOV_CONHECIMENTO_FATURA");
    d.clica(QStringLiteral("btnalterar"));
    // The window still displayed the invoice, so this message shows that changing it looks at the
    // database again first.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Geração da fatura não informado ou inexistente. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edttomador"));
    // The window falls back to a new invoice, numbered 2 because number 1 has already been used.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("000002"));
    // Puts an invoice back under number 1, without lines, so that the same disappearance can be
    // tried on the delete button.
    executa(
        "INSERT INTO MOV_CONHECIMENTO_FATURA (EMPRESA, NUMERO, TOMADOR, STATUS, TOTAL) VALUES (1, "
        "1, 12, "
        "'Pendente', 0)");
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtobservacao"));
    executa("DELETE FROM MOV_CONHECIMENTO_FATURA");
    d.clica(QStringLiteral("btnexcluir"));
    // No question precedes this message: the absence is noticed before the user is asked to
    // confirm a deletion.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: geração da fatura a Excluir não "
                                         "Informado ou Inexistente. Verifique...")});
}

// Another workstation (its own attachment) billing CT-e 1 while this one saves: refused while it
// holds the CT-e, then refused with its invoice's number once it stored it.
TEST_F(GerarFaturasTest, ACteHeldOrBilledByAnotherWorkstationRefusesTheSave) {
    cte({1, 100});
    cte({2, 50});
    auto j = abre();
    Driver d(j.get());
    filtra(d);
    // A separate connection with the same parameters and a transaction of its own, so its locks
    // conflict with the window's as those of another machine would.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    outra.defaultTransaction().start();
    // Fetches until no row is left, because Firebird's WITH LOCK takes each record as it is read;
    // executing without fetching would not hold the CT-e.
    const auto na_outra = [&outra](const char* sql) {
        db::Statement st(outra, sql, &outra.defaultTransaction());
        st.execute();
        while (st.next()) {
        }
    };
    na_outra(
        "SELECT NUMERO FROM MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO "
        "= 1 WITH LOCK");
    // Answering no still meets the lock, so the CT-e is claimed for pending invoices as well as
    // confirmed ones.
    EXPECT_EQ(grava(d, false), QStringList());
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?"),
                  QStringLiteral("Atenção: O Conhecimento de Transporte Nº 1 / Série 1 está "
                                 "sendo usado em outra estação. Nada foi Gravado. Verifique...")}));
    EXPECT_EQ(faturas(), QStringList());
    na_outra(
        "INSERT INTO MOV_CONHECIMENTO_FATURA (EMPRESA, NUMERO, TOMADOR, STATUS, TOTAL) VALUES (1, "
        "7, 12, "
        "'Pendente', 100)");
    na_outra(
        "INSERT INTO MOV_IT_CONHECIMENTO_FATURA (EMPRESA, NUMERO, SEQ, "
        "SERIE_CONHECIMENTO_TRANSPORTE, "
        "NUMERO_CONHECIMENTO_TRANSPORTE, VALOR) VALUES (1, 7, 1, 1, 1, 100)");
    // The commit does two things at once: it releases the CT-e and makes invoice 7 visible, which
    // changes the reason for the next refusal.
    outra.defaultTransaction().commit();
    // The window saves again without filtering, as the first refusal left its list in place.
    EXPECT_EQ(grava(d, false), QStringList());
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?"),
                  QStringLiteral("Atenção: O Conhecimento de Transporte Nº 1 / Série 1 já se "
                                 "encontra na Fatura Nº 000007. Nada foi Gravado. Verifique...")}));
    EXPECT_EQ(faturas(), QStringList{QStringLiteral("7|12|Pendente|100")});
    EXPECT_EQ(numeros(d), (QStringList{QStringLiteral("1"), QStringLiteral("2")}))
        << "kept for correction";
    confereSaldos();
    outra.disconnect();
}

}  // namespace
}  // namespace zx::test
