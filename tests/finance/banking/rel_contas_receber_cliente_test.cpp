// Receivables by customer, through its window: one line per customer with the value, the late
// interest to today and the current balance, or the payments with their interest and discounts;
// the list kinds and the payment date, agreements, maintenance contracts, the order and the
// checks. Read from the PDF of the preview (or of the printer set-up).

#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zx::test {
namespace {

const QString kTelaClienteResumido = QStringLiteral("frmrel_contas_receber_por_cliente_resumido");
const QString kSemDadosCliente =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Base for the tests of this window. A test seeds customers, titles and payments in the database,
// opens the window with abre, drives it by control name through a Driver, and calls emite to get
// the printed text back. The text is then matched with linha for a customer's row and totalGeral
// for the closing row, so a change in column order or number format shows up in those two helpers
// first.
class RelReceberClienteTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // These are globals that outlive a test, so they are set here and not taken as an earlier
        // test left them. A printer or set-up hook still in place could send the report somewhere
        // other than the preview that emite waits for.
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        // The company name is looked for later in the report heading, so it must stay the same as
        // the one in the list-kind test.
        empresa("NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4'");
        registra_telas_banco();
    }
    void TearDown() override {
        // PrinterSetUpThenPrint installs a hook that holds references to its own local variables.
        // It has to be dropped once the test body ends, or a later call would reach variables that
        // no longer exist.
        forms::configura_impressora_relatorios = nullptr;
        ContasReceberTest::TearDown();
    }
    // Registers a customer straight in the table. The last argument is the maintenance-contract
    // flag: "1", the default, is a customer without a contract and "2" one with it, as the
    // contract test sets for BETO.
    void cliente(int codigo, const char* nome, const char* contrato = "1") {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, "
                "CLI_CONTRATO_MANUTENCAO) VALUES (" +
                std::to_string(codigo) + ", '1', '1', '1', '1', '" + nome + "', '2', '" + contrato + "')");
    }
    // Builds a title in memory with its dates counted back from kHoje; the row is written when the
    // result is passed to titulo. With kHoje at 20/06/2024, tituloDe(24, 4, 1000, 600, 20, 3) is
    // due on 31/05/2024, was last paid on 17/06/2024 and has 600.00 left.
    static TituloTeste tituloDe(int cliente, int numero, double valor, double saldo, int diasVencido,
                                int diasPagamento = -1) {
        TituloTeste t;
        t.cliente = cliente;
        t.numero = numero;
        t.valor = valor;
        t.saldo = saldo;
        t.vencimento = kHoje.addDays(-diasVencido);
        // Zero means paid today, so the mark for a title without a payment is -1, and
        // ultimo_pagamento then keeps its initial value.
        if (diasPagamento >= 0) {
            t.ultimo_pagamento = kHoje.addDays(-diasPagamento);
        }
        return t;
    }
    std::unique_ptr<QDialog> abre() { return criaTela(kTelaClienteResumido); }
    // "Filtrar", the preview chosen with A4 paper and kept as a PDF; its text.
    QString emite(Driver& d) {
        const QString pdf = dir.filePath(QStringLiteral("cliente_resumido.pdf"));
        // Tests call emite several times on the same path. With the old file gone, a preview that
        // fails to save cannot be mistaken for a good one by reading the text of the previous
        // call.
        QFile::remove(pdf);
        // The click runs with two handlers waiting, one for each window that opens, in order: the
        // destination dialog, then the preview. The names of the windows met come back and are
        // compared below.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                               {[](Driver& destino) {
                                                    destino.clica(QStringLiteral("rbVideo"));
                                                    destino.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                                                        ->setCurrentText(QStringLiteral("Folha A4"));
                                                    destino.clica(QStringLiteral("btnok"));
                                                },
                                                [&](Driver& p) {
                                                    // The PDF is saved from inside the handler, while
                                                    // the preview still exists. The cast relies on the
                                                    // second window being the preview, which the check
                                                    // of the window names confirms afterwards.
                                                    static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                                                }});
        // EXPECT is used and not ASSERT because googletest's fatal checks return without a value,
        // which a function returning QString does not allow.
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
        EXPECT_TRUE(mensagens().isEmpty());
        return report::testing::pdfText(pdf);
    }
    // A printed line: the fields in order, apart by blanks only.
    static QRegularExpression linha(const QStringList& campos) {
        // The fields are joined by any run of blanks because the spacing in the PDF text depends
        // on the layout. The blank or text edge asked for at both ends keeps a field from matching
        // part of a longer one: customer 21 is not found inside 121, nor 0,00 at the end of 10,00
        // when it opens the pattern.
        QStringList partes;
        for (const QString& c : campos) {
            // The amounts hold dots, as in 1.000,00, which would match any character if they were
            // not escaped.
            partes << QRegularExpression::escape(c);
        }
        return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("(\\s|$)"));
    }
    // Matches the closing row: its spaced-out label, then the three sums in the column order of
    // the list being printed. These are value, interest and current balance for the title lists,
    // and interest, discount and amount paid for the payment list. The blank asked for after the
    // last sum keeps 200,00 from matching a longer number.
    static QRegularExpression totalGeral(const char* a, const char* b, const char* c) {
        return QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+") +
                                  QRegularExpression::escape(QString::fromLatin1(a)) + QStringLiteral("\\s+") +
                                  QRegularExpression::escape(QString::fromLatin1(b)) + QStringLiteral("\\s+") +
                                  QRegularExpression::escape(QString::fromLatin1(c)) + QStringLiteral("\\s"));
    }
    // Two customers: ANA with an open title and a settled one paid in May; BETO with a settled
    // title paid twice in June, the second time with interest and a discount.
    void abertosEPagos() {
        cliente(21, "ANA PAGADORA");
        cliente(22, "BETO QUITADO");
        titulo(tituloDe(21, 1, 200, 200, 0));
        // Due on 11/05 and last paid 31 days before today, which is 20/05, the day of the payment
        // row written below. The two dates have to be kept in step by hand, since one is on the
        // title and the other on the payment.
        const TituloTeste quitadoAna = tituloDe(21, 2, 100, 0, 40, 31);
        titulo(quitadoAna);
        pagamento(quitadoAna, 1, QDate(2024, 5, 20), 100, 3, 0);
        // Last paid five days ago, on 15/06, the date of the second payment. The payments add up
        // to 290.00, and the one of 10/06 can be cut off by a period that keeps the other, which
        // the receipt-date test uses.
        const TituloTeste quitadoBeto = tituloDe(22, 3, 300, 0, 20, 5);
        titulo(quitadoBeto);
        pagamento(quitadoBeto, 1, QDate(2024, 6, 10), 150);
        pagamento(quitadoBeto, 2, QDate(2024, 6, 15), 140, 2.5, 10);
    }
    // Holds the PDFs of one test. Its destructor removes the directory with them, so the text must
    // be read while the fixture is alive.
    QTemporaryDir dir;
};

// The one rule of late interest, each case a customer of its own: rate 3 typed, 5 days of grace
// from the company; then the same titles with "Calcular" unticked.
TEST_F(RelReceberClienteTest, EachCustomerLineSumsItsTitlesWithTheInterestToToday) {
    // One customer with its titles and the sums expected on its row. The value column is the same
    // with and without interest; the two balances differ by the interest, as in 1.010,00 and
    // 1.000,00 for ANA.
    struct Caso {
        int cliente;
        const char* nome;
        std::vector<TituloTeste> titulos;
        const char* valor;
        const char* juros;
        const char* saldo_atual;
        const char* saldo;  // "Calcular" unticked
    };
    // BETO and CAIO sit on both sides of the grace limit: 5 days late give nothing, while 6 days
    // charge all six, 6 × 3.333 × 3 / 100 × 1000 / 100 = 5.9994, and not just the day over. After
    // a part payment the interest is taken on what is left: DORA's 3 days on 600.00 give 1.80, and
    // EDU's 4 days on 500.00 give 2.00.
    const Caso casos[] = {
        // 10 × 3.333 × 3 / 100 × 1000 / 100 = 9.999
        {21, "ANA DEZ DIAS", {tituloDe(21, 1, 1000, 1000, 10)}, "1.000,00", "10,00", "1.010,00", "1.000,00"},
        {22, "BETO CINCO DIAS", {tituloDe(22, 2, 1000, 1000, 5)}, "1.000,00", "0,00", "1.000,00", "1.000,00"},
        {23, "CAIO SEIS DIAS", {tituloDe(23, 3, 1000, 1000, 6)}, "1.000,00", "6,00", "1.006,00", "1.000,00"},
        // Paid in part 3 days ago, after the due date: 3 days, no grace.
        {24, "DORA PAGOU DEPOIS", {tituloDe(24, 4, 1000, 600, 20, 3)}, "1.000,00", "1,80", "601,80", "600,00"},
        // Paid in part before the due date: the days from the due date, no grace.
        {25, "EDU PAGOU ANTES", {tituloDe(25, 5, 800, 500, 4, 10)}, "800,00", "2,00", "502,00", "500,00"},
        {kIsento, "JOSE ISENTO", {tituloDe(kIsento, 6, 1000, 1000, 30)}, "1.000,00", "0,00", "1.000,00", "1.000,00"},
        // Each title's interest is rounded before it is summed: 3 × 0,10, not 0,31.
        {26, "GIL TRES TITULOS",
         {tituloDe(26, 7, 105, 105, 20, 1), tituloDe(26, 8, 105, 105, 20, 1), tituloDe(26, 9, 105, 105, 20, 1)},
         "315,00", "0,30", "315,30", "315,00"},
    };
    for (const Caso& c : casos) {
        // The exempted customer is not created here: the test relies on it being registered
        // already, with the name JOSE ISENTO that its row is expected to print.
        if (c.cliente != kIsento) {
            cliente(c.cliente, c.nome);
        }
        for (const TituloTeste& t : c.titulos) {
            titulo(t);
        }
    }
    auto j = abre();
    Driver d(j.get());
    // The window opens with a rate of 2,00, so the sums above hold after this line and not before
    // it.
    d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("3"));
    QString texto = emite(d);
    // The open list is the default, and its name is part of the title.
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Contas a Receber ( em Aberto ) por Cliente Resumido")));
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("Cliente"), QStringLiteral("Nome do Cliente"),
                                      QStringLiteral("Valor"), QStringLiteral("Juros Atual"),
                                      QStringLiteral("Saldo Atual")})));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(texto.contains(linha({QString::number(c.cliente), QString::fromLatin1(c.nome),
                                          QString::fromLatin1(c.valor), QString::fromLatin1(c.juros),
                                          QString::fromLatin1(c.saldo_atual)})))
            << texto.toStdString();
    }
    // The sum of the rows above: interest 10.00 + 6.00 + 1.80 + 2.00 + 0.30 = 20.10, and balance
    // 5,415.00 + 20.10 = 5,435.10. A case added to the table must be added to both totals of this
    // test as well.
    EXPECT_TRUE(texto.contains(totalGeral("6.115,00", "20,10", "5.435,10"))) << texto.toStdString();
    // The titles themselves are not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("105,00")));

    // The box starts ticked, so this click turns the calculation off. The window, its rows and the
    // typed rate are the same as in the first report, which leaves the interest as the one
    // difference between the two.
    d.clica(QStringLiteral("cbcalcular_juros_por_dia_atraso"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("edttaxa_juros_mensal")));
    texto = emite(d);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The interest column stays in the layout and prints 0,00, and the balance falls back to
        // what is left on the titles.
        EXPECT_TRUE(texto.contains(linha({QString::number(c.cliente), QString::fromLatin1(c.nome),
                                          QString::fromLatin1(c.valor), QStringLiteral("0,00"),
                                          QString::fromLatin1(c.saldo)})))
            << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains(totalGeral("6.115,00", "0,00", "5.415,00"))) << texto.toStdString();
}

// Many titles are summed in parts while they are read: the parts add up to what one title
// gives times the number of titles, for every customer.
TEST_F(RelReceberClienteTest, ManyTitlesAddUpAsOne) {
    // Customers 21 and 22 are made here; the third one in the block below, 13, is the exempted
    // customer and already has its row.
    cliente(21, "ANA DEZ DIAS");
    cliente(22, "BETO EM DIA");
    // 30,000 titles of 1,000.00 each, taken in turn by customer 21 (ten days late: 9.999 each,
    // printed 10.00), 22 (due today) and 13 (charged no interest).
    executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < 30000) DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA)
    VALUES (1, 'NF', 'NF', DECODE(MOD(:I, 3), 0, 21, 1, 22, 13), 1 + :I, 1 + :I, '1', 1, DATE '2024-05-01',
      DECODE(MOD(:I, 3), 0, DATE '2024-06-10', 1, DATE '2024-06-20', DATE '2024-01-01'), 1000, 1000, 1000,
      'NOTA', '1', '1');
    I = I + 1;
  END
END)sql");
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("3"));
    const QString texto = emite(d);
    // Customer 21 gets 10,000 of the titles. Rounded one by one they give 10,000 × 10.00 =
    // 100,000.00; rounding after the sum would give 10,000 × 9.999 = 99,990.00, so this row fails
    // if a partial sum is taken before the rounding.
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("21"), QStringLiteral("ANA DEZ DIAS"), QStringLiteral("10.000.000,00"),
                                      QStringLiteral("100.000,00"), QStringLiteral("10.100.000,00")})))
        << texto.toStdString();
    // Due today means no days late, so however many titles are added the interest stays at zero.
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("22"), QStringLiteral("BETO EM DIA"), QStringLiteral("10.000.000,00"),
                                      QStringLiteral("0,00"), QStringLiteral("10.000.000,00")})))
        << texto.toStdString();
    // These titles have been due since 01/01/2024, far beyond the grace, so the zero here comes
    // from the customer's exemption and not from the dates.
    EXPECT_TRUE(texto.contains(linha({QString::number(kIsento), QStringLiteral("JOSE ISENTO"),
                                      QStringLiteral("10.000.000,00"), QStringLiteral("0,00"),
                                      QStringLiteral("10.000.000,00")})))
        << texto.toStdString();
    // The partial sums of the three customers must meet here without a title lost or counted
    // twice: 3 × 10,000,000.00 in value, with customer 21's interest added to the balance.
    EXPECT_TRUE(texto.contains(totalGeral("30.000.000,00", "100.000,00", "30.100.000,00"))) << texto.toStdString();
}

// The list kinds: their titles in the heading, the customers and sums each prints.
TEST_F(RelReceberClienteTest, OpenAllAndPaidListsPrintTheirOwnSums) {
    abertosEPagos();
    // The cases run in order on one window, so each starts from the boxes the previous one left. A
    // null caixa prints the list as the window opens, and ausente is a text that must not be found
    // in that list.
    struct Caso {
        const char* nome;
        const char* caixa;  // ticked (or, ticked already, unticked)
        const char* titulo;
        QStringList cabecalho;
        std::vector<QStringList> linhas;
        std::array<const char*, 3> total;
        const char* ausente;
    };
    // The title lists and the payment list print different columns. The heading is matched as one
    // line with the customer columns, so it also fixes their order.
    const QStringList titulos = {QStringLiteral("Valor"), QStringLiteral("Juros Atual"), QStringLiteral("Saldo Atual")};
    const QStringList pagos = {QStringLiteral("Juros"), QStringLiteral("Desconto"), QStringLiteral("Valor Pago")};
    // The "all" list adds settled titles to the value but not to the balance: ANA shows 200.00 +
    // 100.00 = 300,00 with 200,00 still open. In the "none" case the same box is clicked a second
    // time, which unticks it. The "paid" case sums the payments instead: BETO's 150.00 + 140.00 =
    // 290,00, with 2,50 of interest and 10,00 of discount.
    const Caso casos[] = {
        {"open", nullptr, "( em Aberto )", titulos, {{"21", "ANA PAGADORA", "200,00", "0,00", "200,00"}},
         {"200,00", "0,00", "200,00"}, "BETO"},
        {"all", "cblistar_todos_titulos", "( Todos )", titulos,
         {{"21", "ANA PAGADORA", "300,00", "0,00", "200,00"}, {"22", "BETO QUITADO", "300,00", "0,00", "0,00"}},
         {"600,00", "0,00", "200,00"}, "Desconto"},
        // All three unticked: every title, as "Todos".
        {"none", "cblistar_todos_titulos", "( Todos )", titulos,
         {{"21", "ANA PAGADORA", "300,00", "0,00", "200,00"}, {"22", "BETO QUITADO", "300,00", "0,00", "0,00"}},
         {"600,00", "0,00", "200,00"}, "Desconto"},
        {"paid", "cblistar_titulos_pagos", "( Pagos )", pagos,
         {{"21", "ANA PAGADORA", "3,00", "0,00", "100,00"}, {"22", "BETO QUITADO", "2,50", "10,00", "290,00"}},
         {"5,50", "10,00", "390,00"}, "Saldo Atual"},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.caixa) {
            d.clica(QString::fromLatin1(c.caixa));
        }
        const QString texto = emite(d);
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Contas a Receber ") + QString::fromLatin1(c.titulo) +
                                   QStringLiteral(" por Cliente Resumido")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha(QStringList{QStringLiteral("Cliente"), QStringLiteral("Nome do Cliente")} +
                                         c.cabecalho)))
            << texto.toStdString();
        for (const QStringList& l : c.linhas) {
            EXPECT_TRUE(texto.contains(linha(l))) << l.join(u' ').toStdString() << "\n" << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(totalGeral(c.total[0], c.total[1], c.total[2]))) << texto.toStdString();
        // Checks what the list must leave out: BETO, who owes nothing, in the open list, and the
        // column that belongs to the other layout in the rest.
        EXPECT_FALSE(texto.contains(QString::fromLatin1(c.ausente)));
        EXPECT_TRUE(texto.contains(QStringLiteral("COMERCIAL MODELO LTDA")));
    }
}

// "Recebimento" filters the payment date, which only the payment list reads: it ticks "Títulos
// Pagos", which stays ticked, and locks the two title lists until another date is chosen.
TEST_F(RelReceberClienteTest, TheReceiptDateKeepsThePaymentList) {
    abertosEPagos();
    auto j = abre();
    Driver d(j.get());
    // Ticking the date filter shows the date kind, proposes the due date and moves the focus
    // there. These three effects are checked before the kind is changed.
    d.clica(QStringLiteral("cbfiltrar_data"));
    auto* tipo = d.controle<QComboBox>(QStringLiteral("cbfiltro"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Vencimento"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));
    // Choosing this kind changes the list boxes by itself: the test has not touched "Títulos
    // Pagos" when it finds it ticked.
    tipo->setCurrentText(QStringLiteral("Recebimento"));
    auto* pagos = d.controle<QCheckBox>(QStringLiteral("cblistar_titulos_pagos"));
    EXPECT_TRUE(pagos->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_todos_titulos")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_titulos_abertos")));
    // A click would normally untick the box. While the receipt date is the filter, the box must
    // come back ticked, since no other list could answer for that date.
    d.clica(QStringLiteral("cblistar_titulos_pagos"));
    EXPECT_TRUE(pagos->isChecked());
    // The period is chosen to split BETO's payments: the one of 10/06 falls before it and the one
    // of 15/06 inside.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("12/06/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("20/06/2024"));
    const QString texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("( Pagos )")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data Recebimento ==>\\s+12/06/2024 à 20/06/2024"))))
        << texto.toStdString();
    // Just the second payment, 140.00 with its interest and discount. A sum of 290,00 here would
    // mean that the period chose whole titles and not single payments.
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("22"), QStringLiteral("BETO QUITADO"), QStringLiteral("2,50"),
                                      QStringLiteral("10,00"), QStringLiteral("140,00")})))
        << texto.toStdString();
    // ANA's one payment is from 20/05, before the period.
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA")));

    // Another date kind, or the date filter left, frees the lists again.
    tipo->setCurrentText(QStringLiteral("Emissão"));
    // The two title lists are free again, but "Títulos Pagos" keeps its tick, so the next report
    // is still the payment list.
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_todos_titulos")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_titulos_abertos")));
    // Paid titles issued in the period (BETO's on 01/05/2024), whatever the payment day.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("25/04/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("05/05/2024"));
    const QString emitidos = emite(d);
    EXPECT_TRUE(emitidos.contains(QRegularExpression(QStringLiteral("Emissão ==>\\s+25/04/2024 à 05/05/2024"))));
    // Now the date selects the title and all its payments follow, so the amount is 150.00 + 140.00
    // = 290,00 although both were received in June, after the period.
    EXPECT_TRUE(emitidos.contains(linha({QStringLiteral("22"), QStringLiteral("BETO QUITADO"), QStringLiteral("2,50"),
                                         QStringLiteral("10,00"), QStringLiteral("290,00")})))
        << emitidos.toStdString();
    EXPECT_FALSE(emitidos.contains(QStringLiteral("ANA")));
    // With the issue date chosen, the same click that had no effect under the receipt date does
    // untick the box.
    d.clica(QStringLiteral("cblistar_titulos_pagos"));
    EXPECT_FALSE(pagos->isChecked());
    // Brings the lock back so that the next click, which takes the date filter away, can be seen
    // to release it.
    tipo->setCurrentText(QStringLiteral("Recebimento"));
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_todos_titulos")));
    // Ticking the open list has to untick the payment list that the receipt date had ticked, as
    // the lists exclude one another.
    d.clica(QStringLiteral("cblistar_titulos_abertos"));
    EXPECT_FALSE(pagos->isChecked());
    // Ticked again, the date proposes "Vencimento" and the list chosen stays.
    d.clica(QStringLiteral("cbfiltrar_data"));
    // The kind was left on "Recebimento" when the filter was removed. Had it stayed so, ticking
    // the filter would have forced the payment list over the open list just chosen.
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Vencimento"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_titulos_abertos"))->isChecked());
    EXPECT_FALSE(pagos->isChecked());
    // "Limpar" restores the open list.
    tipo->setCurrentText(QStringLiteral("Recebimento"));
    // Confirms that the lock is in force, so that the checks after "Limpar" prove that it was
    // lifted.
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_titulos_abertos")));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_titulos_abertos")));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_titulos_abertos"))->isChecked());
    EXPECT_FALSE(pagos->isChecked());
}

// Agreement titles are left out of every list unless asked for; the maintenance-contract box
// shows only where the company keeps contracts, and then lists only their customers.
TEST_F(RelReceberClienteTest, AgreementTitlesAndMaintenanceContracts) {
    abertosEPagos();
    cliente(23, "CAIO CONVENIO");
    const TituloTeste convenio = tituloDe(23, 10, 400, 400, 0);
    titulo(convenio);
    pagamento(convenio, 1, QDate(2024, 6, 12), 50);
    // Runs after the title and its payment exist, since it changes the row. With 400.00 still open
    // and a payment of 50.00 recorded, this one title qualifies for the open list and for the
    // payment list, so both passes of the loop below can use it.
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 400, CONVENIO = 1 WHERE CLIENTE = 23");
    {
        // This window lives in its own block and is destroyed before the company setting changes.
        // The second half opens a new one to see the contract box appear.
        auto j = abre();
        Driver d(j.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_titulo_contrato_manutencao")));
        // The open list ("Limpar" ticks it), then the payment list.
        for (const char* lista : {"", "cblistar_titulos_pagos"}) {
            SCOPED_TRACE(lista);
            // Also unticks the agreement box that the previous pass ticked, so the first report of
            // the pass is again one without agreements.
            d.clica(QStringLiteral("btnlimpar"));
            if (*lista) {
                d.clica(QString::fromLatin1(lista));
            }
            EXPECT_FALSE(emite(d).contains(QStringLiteral("CAIO CONVENIO")));
            d.clica(QStringLiteral("cblistar_titulo_convenio"));
            const QString texto = emite(d);
            EXPECT_TRUE(texto.contains(QStringLiteral("CAIO CONVENIO"))) << texto.toStdString();
            // ANA has an open title and a payment, so she belongs to both lists. Her row shows
            // that the agreement box adds titles and does not replace the others.
            EXPECT_TRUE(texto.contains(QStringLiteral("ANA PAGADORA")));
        }
    }
    // BETO becomes the one customer with a contract among those with titles in this test; the
    // others were registered with "1".
    executa("UPDATE CAD_PESSOA SET CLI_CONTRATO_MANUTENCAO = '2' WHERE CADASTRO = 22");
    empresa("UTILIZA_CONTRATO_MANUTENCAO = '2'");
    auto j = abre();
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_titulo_contrato_manutencao")));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_titulo_contrato_manutencao"))->isChecked());
    // BETO's title is settled, so the default open list would not show him. All titles must be
    // listed before the contract filter can be seen to keep him.
    d.clica(QStringLiteral("cblistar_todos_titulos"));
    d.clica(QStringLiteral("cblistar_titulo_contrato_manutencao"));
    const QString texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("BETO QUITADO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA PAGADORA")));
}

// "Numérica" orders by code, "Alfabética" (the default) by name; a customer filter keeps its
// customer and prints its heading line.
TEST_F(RelReceberClienteTest, OrderAndCustomerFilter) {
    // Code and name run in opposite directions, 30 being ZECA and 31 ABEL, so the two orders
    // cannot give the same report.
    cliente(30, "ZECA ULTIMO");
    cliente(31, "ABEL PRIMEIRO");
    titulo(tituloDe(30, 1, 10, 10, 0));
    titulo(tituloDe(31, 2, 20, 20, 0));
    auto j = abre();
    Driver d(j.get());
    QString texto = emite(d);
    EXPECT_LT(texto.indexOf(QStringLiteral("ABEL")), texto.indexOf(QStringLiteral("ZECA"))) << texto.toStdString();
    d.clica(QStringLiteral("cbordem_numerica"));
    // The two order boxes exclude each other: ticking one unticks the other.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    texto = emite(d);
    EXPECT_LT(texto.indexOf(QStringLiteral("ZECA")), texto.indexOf(QStringLiteral("ABEL"))) << texto.toStdString();
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // Typed with a leading zero on purpose; the heading below must print the code as 31.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("031"));
    d.tecla(Qt::Key_Tab);
    texto = emite(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cliente ==>\\s+31\\s+- ABEL PRIMEIRO"))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("ZECA")));
    // The total follows the filter: 20.00 is ABEL's title alone, without ZECA's 10.00.
    EXPECT_TRUE(texto.contains(totalGeral("20,00", "0,00", "20,00")));
}

// What "Limpar" (run on show) sets, and the checks that stop "Filtrar" before anything is read.
TEST_F(RelReceberClienteTest, DefaultsAndChecks) {
    // One title with data to print. It gives the last report its 100,00, and it makes the "no
    // data" answer of the reversed period come from the dates and not from an empty table.
    titulo(tituloDe(kCliente, 1, 100, 100, 0));
    auto j = abre();
    Driver d(j.get());
    const auto marcado = [&](const char* nome) { return d.controle<QCheckBox>(QString::fromLatin1(nome))->isChecked(); };
    // The state of a fresh window, kept as a function because it is checked twice: on opening, and
    // at the end after the test has changed the boxes and the rate and pressed "Limpar". A new
    // default of the window belongs in this list.
    const auto confereInicio = [&] {
        EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
        EXPECT_FALSE(marcado("cbfiltrar_data"));
        EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltro")));
        EXPECT_FALSE(marcado("cblistar_todos_titulos"));
        EXPECT_TRUE(marcado("cblistar_titulos_abertos"));
        EXPECT_FALSE(marcado("cblistar_titulos_pagos"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_todos_titulos")));
        EXPECT_TRUE(marcado("cbcalcular_juros_por_dia_atraso"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("edttaxa_juros_mensal")));
        EXPECT_EQ(d.texto(QStringLiteral("edttaxa_juros_mensal")), QStringLiteral("2,00"));
        EXPECT_FALSE(marcado("cblistar_titulo_convenio"));
        EXPECT_TRUE(marcado("cbordem_alfabetica"));
        EXPECT_FALSE(marcado("cbordem_numerica"));
    };
    confereInicio();

    // prepara spoils one thing on a window that has just been cleared. focado is the field the
    // check must leave the focus on, or null where the answer is not about a field.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
        const char* focado;
    };
    // The rate must be a number and not below zero. In the date case the last date is filled in,
    // so the message can be about the first one alone.
    const Caso casos[] = {
        {"rate with letters", [&] { d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("3x")); },
         "Atenção: Percentual da Taxa de Juros Inválido. Verifique...", "edttaxa_juros_mensal"},
        {"negative rate", [&] { d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("-3")); },
         "Atenção: Percentual da Taxa de Juros Inválido. Verifique...", "edttaxa_juros_mensal"},
        {"no first date",
         [&] {
             d.clica(QStringLiteral("cbfiltrar_data"));
             d.digita(QStringLiteral("edtdata_final"), QStringLiteral("20/06/2024"));
         },
         "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        // No check compares the dates: nothing lies in such a period.
        {"first date after the last",
         [&] {
             d.clica(QStringLiteral("cbfiltrar_data"));
             d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("30/06/2024"));
             d.digita(QStringLiteral("edtdata_final"), QStringLiteral("01/06/2024"));
         },
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        c.prepara();
        // Reading the messages also empties the list. This call throws away what the preparation
        // may have raised, so the next reading holds just the answer to "Filtrar".
        mensagens();
        // No handler is passed and no window may open: the destination dialog comes after the
        // checks and after the search for data.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        if (c.focado) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.focado));
        }
    }
    // A rate is not read while "Calcular" is unticked.
    d.clica(QStringLiteral("btnlimpar"));
    // Typed before the calculation is unticked, because the field is disabled from then on. The
    // invalid text stays in it and must not stop the report.
    d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("abc"));
    d.clica(QStringLiteral("cbcalcular_juros_por_dia_atraso"));
    EXPECT_TRUE(emite(d).contains(totalGeral("100,00", "0,00", "100,00")));
    QApplication::setActiveWindow(j.get());  // back from the preview
    d.clica(QStringLiteral("btnlimpar"));
    confereInicio();
}

// "Impressora" with "Configurar Impressora": the printer set-up, then the print.
TEST_F(RelReceberClienteTest, PrinterSetUpThenPrint) {
    titulo(tituloDe(kCliente, 1, 100, 100, 0));
    const QString pdf = dir.filePath(QStringLiteral("configurada.pdf"));
    int configuracoes = 0;
    // Takes the place of the printer set-up and answers with options that print to a file. It
    // counts its calls and writes through references to local variables of this test.
    forms::configura_impressora_relatorios = [&](QWidget*) -> std::optional<report::PrintOptions> {
        ++configuracoes;
        report::PrintOptions o;
        o.outputFile = pdf;
        return o;
    };
    auto j = abre();
    Driver d(j.get());
    // One handler is enough here: printing goes from the destination dialog to the chosen output
    // without a preview.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& destino) {
                   destino.clica(QStringLiteral("rbImpressora"));
                   destino.clica(QStringLiteral("cbConfigurar"));
                   destino.clica(QStringLiteral("btnok"));
               }});
    // The set-up must be asked for once in a print, neither skipped nor repeated.
    EXPECT_EQ(configuracoes, 1);
    // The text comes from the path given by the hook, so finding the row proves that the options
    // returned by the set-up were the ones used.
    const QString texto = report::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains(linha({QString::number(kCliente), QStringLiteral("MARIA DAS DORES"),
                                      QStringLiteral("100,00"), QStringLiteral("0,00"), QStringLiteral("100,00")})))
        << texto.toStdString();
}

}  // namespace
}  // namespace zx::test
