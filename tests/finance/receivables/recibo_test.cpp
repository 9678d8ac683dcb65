// Receipts through their window: the number taken inside the save and printed as stored, the
// printed page read back by pdftotext (who paid, who signs, the amount in words, the copies, the
// titles paid that day), the checks of "Gravar" and a refused save that prints nothing.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_recibo.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace {

// Saves and prints receipts through the receipt window and reads the resulting PDF as text. A test
// opens the window with abre, fills it with digita and calls grava, which presses the save key and
// passes scripts that answer the option and destination windows in the order they open. The
// scripts choose the output, impresso returns the printed text with its blanks collapsed, and
// linhas reads the stored rows. The number handed over, the printer settings and the current
// document are global variables, and the fixture resets the first two around a test.
const QString kRecebi = QStringLiteral("Recebi(emos) do(s) Sr.(s) ");
// The routine cuts its first line at 44 characters, inside the last word here.
const QString kExtenso = QStringLiteral("A importância de cento e cinquenta reais, e cinquenta centavo s. * * *");

// pdftotext's columns and line breaks read as single blanks.
QString simples(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

// Gives the tests a customer (12), a supplier (20) and a company whose names and addresses are
// known, so that the printed text can be compared word for word.
class ReciboTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or skip in the base SetUp does not stop this one by itself, and the
        // statements below need its database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // With 0 here the window opens on a new receipt; a stored number would make it open on
        // that receipt instead.
        numero_recibo = 0;
        impresso_ = dir_.filePath(QStringLiteral("recibo.pdf"));
        forms::impressora_relatorios = {};
        // Printer output lands in this file, which is how the tests see what was printed and
        // whether anything was.
        forms::impressora_relatorios.outputFile = impresso_;
        papel_relatorio_tipo = 4;
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'PAGO EM DINHEIRO')");
        // Person 12 comes from the base fixture; the city must exist before it is referred to
        // here.
        executa("UPDATE CAD_PESSOA SET CIDADE = 10, ENDERECO = 'RUA DAS FLORES 10', CNPJ_CPF = '111.444.777-35' "
                "WHERE CADASTRO = 12");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, ENDERECO, CIDADE, CNPJ_CPF) VALUES "
                "(20, 'DISTRIBUIDORA NORTE', '2', 'AV DO PORTO 5', 10, '11.444.777/0001-61')");
        // The company's name is expected as signer on a customer's receipt and as payer on a
        // supplier's, and its city opens the printed date line.
        empresa("NOME = 'COMERCIAL MODELO LTDA', ENDERECO = 'RUA DIREITA', NUMERO = '120', BAIRRO = 'CENTRO', "
                "NOME_CIDADE = 'MARINGA', CNPJ_CPF = '12.345.678/0001-95'");
    }
    void TearDown() override {
        numero_recibo = 0;
        // The settings still name a file inside dir_, which is deleted with the fixture, so the
        // next test must not inherit them.
        forms::impressora_relatorios = {};
        ContasReceberTest::TearDown();
    }

    // Hands the window over under its concrete type. Ownership passes from t to the returned
    // pointer, and t is released so that the window is deleted once. A screen of another type
    // fails the expectation and gives an empty pointer.
    std::unique_ptr<receber::Tfrmmov_recibo> abre() {
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_recibo"));
        auto* j = dynamic_cast<receber::Tfrmmov_recibo*>(t.get());
        EXPECT_TRUE(j);
        t.release();
        return std::unique_ptr<receber::Tfrmmov_recibo>(j);
    }

    // Fills in everything but the receipt number, so a number typed before the call is kept. The
    // date is always 20 June 2024; a test that wants another one must type it afterwards.
    static void digita(Driver& d, int pessoa, const QString& valor, const QString& tipo) {
        d.digita(QStringLiteral("edtpessoa"), QString::number(pessoa));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20062024"));
        d.digita(QStringLiteral("edtvalor"), valor);
        d.digita(QStringLiteral("edtreferencia"), QStringLiteral("pagamento do pedido 10"));
        d.digita(QStringLiteral("edtobservacao"), QStringLiteral("sem troco"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.foca(QStringLiteral("rgtipo"));
        // The kind picked from the list, as a click on an item does.
        auto* tipos = d.controle<QComboBox>(QStringLiteral("rgtipo"));
        // findText looks for the exact item text and gives -1 when there is none, which would
        // leave the list without a selection.
        tipos->setCurrentIndex(tipos->findText(tipo));
        // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is
        // raised by hand for handlers that listen to it.
        emit tipos->activated(tipos->currentIndex());
        // Moving the focus on makes the window leave the list, and the events are then processed
        // before the test continues.
        d.foca(QStringLiteral("edtreferencia"));
        QCoreApplication::processEvents();
    }

    // "Gravar" with the focus; the print option and the destination answered by the scripts.
    QStringList grava(Driver& d, std::vector<std::function<void(Driver&)>> roteiros) {
        // Without this the PDF of an earlier save would pass for the output of this one, and the
        // checks that nothing was printed would fail.
        QFile::remove(impresso_);
        // Runs the save and gives each window that opens the next script; the result is the names
        // of the windows opened, in order. An empty list therefore means that the save opened
        // none.
        return comJanelas(
            [&] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            std::move(roteiros));
    }
    // Builds the script for the option window. The lambda keeps the pointer and not the text, so
    // botao must outlive it, as a string literal does.
    static std::function<void(Driver&)> opcao(const char* botao) {
        return [botao](Driver& o) {
            o.clica(QString::fromLatin1(botao));
            o.clica(QStringLiteral("btnselecionar"));
        };
    }
    // The script for the destination window; with outputFile set, the printer choice ends in the
    // PDF at impresso_.
    static void naImpressora(Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("btnok"));
    }
    // A file that does not exist reads as an empty text, so a check on the contents fails plainly
    // instead of trying to read a missing PDF.
    QString impresso() { return QFile::exists(impresso_) ? simples(report::testing::pdfText(impresso_)) : QString(); }
    int paginas() { return report::testing::pdfInfo(impresso_, QStringLiteral("Pages")).toInt(); }
    // Counts the rows of the whole table, so a test must allow for those it inserted itself.
    int recibos() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_RECIBO")).value(0).toInt(); }

    QTemporaryDir dir_;
    QString impresso_;
};

// One row of the printing table: what is typed and chosen, then what the PDF must show. Copies and
// pages are separate because two copies may share a page.
struct CasoImpressao {
    const char* nome;
    const char* tipo;
    int pessoa;
    const char* vias;  // the company's OPCAO_IMPRESSAO_RECIBO
    const char* opcao;
    int blocos;        // receipts printed
    int paginas;
    const char* pagador;  // after "Recebi(emos) do(s) Sr.(s)"
    const char* emitente;
};
// With "02 Vias" the plain customer receipt puts two copies on one page, the one with titles takes
// two pages, and the supplier's stays at one copy. The payer and signer swap sides between
// "Receita" and "Despesa".
const CasoImpressao kCasosImpressao[] = {
    {"customer, one copy", "Receita", 12, "01 Via", "rbrecibo", 1, 1, "MARIA DAS DORES", "COMERCIAL MODELO LTDA"},
    {"supplier names the company as payer", "Despesa", 20, "01 Via", "rbrecibo", 1, 1, "COMERCIAL MODELO LTDA",
     "DISTRIBUIDORA NORTE"},
    {"customer, two copies on one page", "Receita", 12, "02 Vias", "rbrecibo", 2, 1, "MARIA DAS DORES",
     "COMERCIAL MODELO LTDA"},
    {"customer with titles, two copies", "Receita", 12, "02 Vias", "rbrecibo_titulos", 2, 2, "MARIA DAS DORES",
     "COMERCIAL MODELO LTDA"},
    {"supplier always once", "Despesa", 20, "02 Vias", "rbrecibo", 1, 1, "COMERCIAL MODELO LTDA",
     "DISTRIBUIDORA NORTE"},
};

// Saved with "Gravar" focused, the receipt prints at once under the number stored: another
// workstation took the number shown meanwhile.
TEST_F(ReciboTest, ASavedReceiptPrintsUnderTheNumberStoredNamingPayerAndSignerWithTheAmountInWords) {
    TituloTeste t;
    titulo(t);
    // The case with titles needs a payment on the receipt's date; without one the window shows a
    // message and prints nothing.
    pagamento(t, 1, kHoje, 40);
    for (const CasoImpressao& c : kCasosImpressao) {
        SCOPED_TRACE(c.nome);
        // The company's setting is changed before the window opens, so the round runs with its own
        // number of copies.
        empresa(std::string("OPCAO_IMPRESSAO_RECIBO = '") + c.vias + "'");
        auto j = abre();
        Driver d(j.get());
        // This number is only a proposal, read before the save; it is kept to work out which one
        // the save must store.
        const int mostrado = d.texto(QStringLiteral("edtnumero")).toInt();
        digita(d, c.pessoa, QStringLiteral("150.50"), QString::fromUtf8(c.tipo));
        // Takes the proposed number from the generator, as a second workstation would. If the
        // window shows 1, this call uses up 1 and the save has to store 2.
        gera_proximo_codigo(banco(), QStringLiteral("MOV_RECIBO"));
        EXPECT_EQ(grava(d, {opcao(c.opcao), naImpressora}),
                  (QStringList{QStringLiteral("frmmov_recibo_opcao_impressao"), QStringLiteral("frmDestino")}));
        EXPECT_EQ(mensagens(), QStringList());
        const int guardado = mostrado + 1;
        // The row is looked up by the new number, which proves that the save did not use the one
        // on screen. The reference was typed in small letters and is stored in capitals.
        EXPECT_EQ(linhas(QStringLiteral("SELECT PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA FROM "
                                        "MOV_RECIBO WHERE NUMERO = %1")
                             .arg(guardado)),
                  QStringList{QStringLiteral("%1|2024-06-20|150.5|PAGAMENTO DO PEDIDO 10|%2|1")
                                  .arg(c.pessoa)
                                  .arg(QString::fromUtf8(c.tipo))});
        const QString texto = impresso();
        // A copy carries the heading, number, payer, signer and amount in words once, so counting
        // them gives the number of copies: 2 for a customer with "02 Vias", 1 for a supplier.
        EXPECT_EQ(texto.count(QStringLiteral("RECIBO")), c.blocos) << texto.toStdString();
        // The blank after the number keeps receipt 2 from matching a printed 20.
        EXPECT_EQ(texto.count(QStringLiteral("Nº %1 ").arg(guardado)), c.blocos) << texto.toStdString();
        EXPECT_EQ(texto.count(kRecebi + QString::fromUtf8(c.pagador)), c.blocos) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("Emitente..: ") + QString::fromUtf8(c.emitente)), c.blocos);
        EXPECT_EQ(texto.count(kExtenso), c.blocos) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("R$ 150,50")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Instrução Cobrança...: PAGO EM DINHEIRO")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Referente...: PAGAMENTO DO PEDIDO 10")));
        EXPECT_TRUE(texto.contains(QStringLiteral("MARINGA, 20 de Junho de 2024")));
        // The text alone does not tell two copies on one page from one copy on each of two pages,
        // so the pages are counted too.
        EXPECT_EQ(paginas(), c.paginas);
        j->reject();
    }
}

// A receipt with titles lists every payment of the person on its date, whatever its value;
// none that day: the message and nothing printed.
TEST_F(ReciboTest, AReceiptWithTitlesListsEveryPaymentOfItsDateAndNoneThatDayPrintsNothing) {
    empresa("OPCAO_IMPRESSAO_RECIBO = '01 Via'");
    const struct {
        int numero;
        const char* referencia;
        QDate dia;
    } kPagamentos[] = {{101, "PRIMEIRA", kHoje}, {102, "SEGUNDA", kHoje}, {103, "TERCEIRA", kHoje},
                       {104, "DE ONTEM", kHoje.addDays(-1)}};
    // Four titles of the same customer with a payment of 30 each, three today and one yesterday;
    // the references tell them apart in the printed text.
    for (const auto& p : kPagamentos) {
        TituloTeste t;
        t.numero = p.numero;
        t.referencia = QString::fromUtf8(p.referencia);
        titulo(t);
        pagamento(t, 1, p.dia, 30);
    }
    auto j = abre();
    Driver d(j.get());
    // The receipt is for 30 while the day's payments add up to 90, so a list cut off at the
    // receipt's value would miss rows.
    digita(d, 12, QStringLiteral("30"), QStringLiteral("Receita"));
    grava(d, {opcao("rbrecibo_titulos"), naImpressora});
    EXPECT_EQ(mensagens(), QStringList());
    const QString texto = impresso();
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista dos Títulos Pagos")));
    for (const auto& p : kPagamentos) {
        // The expectation works both ways: today's three references must appear, and "DE ONTEM"
        // must not.
        EXPECT_EQ(texto.contains(QString::fromUtf8(p.referencia)), p.dia == kHoje) << p.referencia;
    }
    EXPECT_EQ(texto.count(QStringLiteral(" 30,00 ")), 3 + 1) << texto.toStdString();  // the rows and the header

    // Another date: no payment.
    d.digita(QStringLiteral("edtpessoa"), QStringLiteral("12"));
    digita(d, 12, QStringLiteral("30"), QStringLiteral("Receita"));
    // Typed after digita, which would otherwise put 20 June back; the focus change that follows
    // makes the window leave the date field.
    d.digita(QStringLiteral("edtemissao"), QStringLiteral("01062024"));
    d.foca(QStringLiteral("edtreferencia"));
    grava(d, {opcao("rbrecibo_titulos"), naImpressora});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Não existem Pagamentos Efetuados do Cliente no dia 01/06/2024")});
    // The first PDF was removed by grava, so a file here could only come from this second save.
    EXPECT_FALSE(QFile::exists(impresso_));
    // The second receipt is stored even though its printing was given up, because the payments are
    // looked for after the save.
    EXPECT_EQ(recibos(), 2);
    j->reject();
}

// A supplier's receipt with titles lists the supplier's payable payments of its date, once.
TEST_F(ReciboTest, ASupplierReceiptWithTitlesListsThePayablePaymentsOfItsDate) {
    empresa("OPCAO_IMPRESSAO_RECIBO = '02 Vias'");
    // Two paid purchases of supplier 20 that differ in number, reference and payment date: 301 is
    // paid on the receipt's date and 302 the day before.
    for (int n : {301, 302}) {
        executa("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
                "VENCIMENTO, VALOR, SALDO, REFERENCIA) VALUES (1, 'NF', 20, " +
                std::to_string(n) + ", '1', 1, DATE '2024-06-01', DATE '2024-06-20', 80, 0, 'COMPRA " +
                std::to_string(n) + "')");
        // The payment is a row of its own under the title's key, and its DATA_PAGAMENTO decides
        // whether the title is listed.
        executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                "DATA_PAGAMENTO, VALOR_PAGO, CONTA, FORMA_PAGAMENTO) VALUES (1, 'NF', 20, " +
                std::to_string(n) + ", '1', 1, 1, DATE '" + (n == 301 ? "2024-06-20" : "2024-06-19") +
                "', 80, 1, 1)");
    }
    auto j = abre();
    Driver d(j.get());
    digita(d, 20, QStringLiteral("80"), QStringLiteral("Despesa"));
    grava(d, {opcao("rbrecibo_titulos"), naImpressora});
    EXPECT_EQ(mensagens(), QStringList());
    const QString texto = impresso();
    // The company asks for "02 Vias", yet a supplier's receipt comes out once, on a single page.
    EXPECT_EQ(paginas(), 1);
    EXPECT_EQ(texto.count(kRecebi + QStringLiteral("COMERCIAL MODELO LTDA")), 1);
    // The columns can be compared as one line because impresso turns each run of blanks and line
    // breaks into a single blank.
    EXPECT_TRUE(texto.contains(QStringLiteral("NF 1 301 1 01/06/2024 20/06/2024 80,00 COMPRA 301 80,00 0,00")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("COMPRA 302")));
    j->reject();
}

// "Gravar" refuses a value of 0; a free number typed in a gap is kept; a save the database
// refuses shows its error and opens no print window on a number without a receipt.
TEST_F(ReciboTest, ZeroIsRefusedATypedFreeNumberIsKeptAndARefusedSavePrintsNothing) {
    // Five numbers are taken without storing a receipt, so the window proposes 6 and the numbers 1
    // to 5 are left as gaps.
    for (int n = 0; n < 5; ++n) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_RECIBO"));
    }
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    digita(d, 12, QStringLiteral("0"), QStringLiteral("Receita"));
    // No scripts are given, since the refusal comes before the option window would open.
    EXPECT_EQ(grava(d, {}), QStringList());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Valor do Recibo não informado. Preencha o campo para poder salvar o registro...")});
    // The focus goes back to the field at fault, and the window stays open for the next attempt.
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
    EXPECT_EQ(recibos(), 0);

    // Number 3 is free, below the next: it stays the receipt's, and the generator stays.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    // digita leaves the number field alone, so the 3 typed just before reaches the save.
    digita(d, 12, QStringLiteral("10"), QStringLiteral("Receita"));
    grava(d, {opcao("rbrecibo"), naImpressora});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, VALOR FROM MOV_RECIBO")), QStringList{QStringLiteral("3|10")});
    EXPECT_TRUE(impresso().contains(QStringLiteral("Nº 3 ")));
    // Still 6: neither showing the number nor saving under a typed lower one uses up the
    // generator.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_RECIBO")), 6);

    // Number 4 typed, then stored by another workstation before the save: refused, nothing printed.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    digita(d, 12, QStringLiteral("20"), QStringLiteral("Receita"));
    // Inserted after the number was typed, so the clash is met when the receipt is saved. Its
    // value of 99 differs from the 20 typed, to show whose row survives.
    executa("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
            "VALUES (1, 4, 12, DATE '2024-06-20', 99, 'OUTRA ESTACAO', 'Receita', 1)");
    // The scripts are offered but must stay unused: after a refused save not even the option
    // window opens.
    EXPECT_EQ(grava(d, {opcao("rbrecibo"), naImpressora}), QStringList());
    // Only the count is checked, as the wording of the error belongs to the database.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_FALSE(QFile::exists(impresso_));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, VALOR FROM MOV_RECIBO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("3|10"), QStringLiteral("4|99")}));
    j->reject();
}

// Text mode hands the receipt, its person and its date to the text-printing form and presses
// the button of its kind: each prints its own template. Without that form the user is told so.
// The option window insists on a choice, and closed without one prints nothing.
TEST_F(ReciboTest, TextModeHandsTheReceiptToTheTextPrintingFormAndNoOptionPrintsNothing) {
    executa("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
            "VALUES (1, 1, 12, DATE '2024-06-20', 42, 'CLIENTE', 'Receita', 1)");
    executa("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
            "VALUES (1, 2, 20, DATE '2024-06-20', 42, 'FORNECEDOR', 'Despesa', 1)");
    empresa("OPCAO_IMPRESSAO_RECIBO = '01 Via', QTDE_LINHAS_DOS_MEIA_FOLHA = 0, QTDE_LINHAS_DOS_FOLHA_INTEIRA = 0");
    // Each template prints its own name (underscores would be fields).
    const auto nomeModelo = [](const char* modelo) {
        // For example, "recibo_fornecedor_com_titulo.txt" becomes "RECIBO FORNECEDOR COM
        // TITULO.TXT".
        return QString::fromLatin1(modelo).toUpper().replace(QLatin1Char('_'), QLatin1Char(' '));
    };
    // Makes the text-printing form available to the cases below; it is taken away again further
    // down to test its absence.
    printing::registra_telas_impressao();
    // The destination script for text mode, used where the other tests pass naImpressora.
    const auto modoTexto = [](Driver& d) {
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("btnok"));
    };
    const struct {
        int numero;
        int pessoa;
        const char* opcao;
        const char* modelo;
    } kCasos[] = {{1, 12, "rbrecibo", "recibo_cliente_sem_titulo_a5.txt"},
                  {1, 12, "rbrecibo_titulos", "recibo_cliente_com_titulo.txt"},
                  {2, 20, "rbrecibo", "recibo_fornecedor_sem_titulo.txt"},
                  {2, 20, "rbrecibo_titulos", "recibo_fornecedor_com_titulo.txt"}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.modelo);
        PastaModelosDos pasta;
        // All four templates are present in every round, so choosing the wrong one shows up as
        // another name in the output.
        for (const auto& m : kCasos) {
            pasta.modelo(QString::fromLatin1(m.modelo), {nomeModelo(m.modelo)});
        }
        // Printing is called directly with a stored number, without the receipt window, so the
        // only windows are the options and the destination.
        comJanelas([&] { receber::imprime_recibo(nullptr, c.numero); }, {opcao(c.opcao), modoTexto});
        EXPECT_EQ(pasta.bytesSaida(), nomeModelo(c.modelo).toLatin1() + "\r\n");
        // The form is given its receipt through these global variables, and they must hold the
        // number, person and date of the receipt just printed.
        EXPECT_EQ(numero_documento, c.numero);
        EXPECT_EQ(codigo_retorno, c.pessoa);
        EXPECT_EQ(data_documento, QStringLiteral("20/06/2024"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(QFile::exists(impresso_));
    }
    // Must come after the loop, whose cases need the form registered.
    unregisterScreen(QStringLiteral("frmimprimir_dos"));
    EXPECT_EQ(comJanelas([&] { receber::imprime_recibo(nullptr, 1); }, {opcao("rbrecibo"), modoTexto}),
              (QStringList{QStringLiteral("frmmov_recibo_opcao_impressao"), QStringLiteral("frmDestino")}));
    // Reading the messages also clears them, so they are kept for the two checks that follow.
    const QStringList aviso = mensagens();
    ASSERT_EQ(aviso.size(), 1);
    EXPECT_TRUE(aviso[0].contains(QStringLiteral("Impressão em Modo Texto"))) << aviso[0].toStdString();

    // "Selecionar" with nothing chosen stays; Esc then: no destination, nothing printed.
    QFile::remove(impresso_);
    const QStringList abertas = comJanelas([&] { receber::imprime_recibo(nullptr, 1); },
                                           {[](Driver& o) {
                                               o.clica(QStringLiteral("btnselecionar"));
                                               // Checked inside the script, while the window is
                                               // still running, because afterwards it is closed in
                                               // either case.
                                               EXPECT_TRUE(o.janela()->isVisible());
                                               o.tecla(Qt::Key_Escape);
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_recibo_opcao_impressao")});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum opção de impressão foi selecionada. Verifique...")});
    EXPECT_FALSE(QFile::exists(impresso_));

    // A receipt that is not there.
    EXPECT_EQ(comJanelas([&] { receber::imprime_recibo(nullptr, 9); }), QStringList());
    // Number 9 was never inserted: the user gets the message and not even the option window opens.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nº do Recibo não Informado ou Inexistente. Verifique...")});
}

// The print options hand a receipt over in numero_recibo: the window opens on it, stored and
// locked until "Alterar".
TEST_F(ReciboTest, TheWindowOpensOnTheReceiptHandedOver) {
    executa("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
            "VALUES (1, 7, 12, DATE '2024-06-20', 42, 'PAGTO DOS TITULOS', 'Receita', 1)");
    numero_documento = 3;  // left by another window
    // Number 3 has no receipt here, so showing 7 proves that the window goes by numero_recibo and
    // not by numero_documento.
    numero_recibo = 7;
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    // The row holds just the codes 12 and 1; the name and the description must be looked up when
    // the receipt is loaded.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_pessoa")), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_instrucao_cobranca")), QStringLiteral("PAGO EM DINHEIRO"));
    // A stored receipt opens for reading: saving is off until "Alterar" is pressed.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtpessoa"));
    j->reject();
}

}  // namespace
}  // namespace zx::test
