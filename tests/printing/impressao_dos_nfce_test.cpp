// "NF Consumidor": the text-mode printing form opened by name with the document kind "NFC"
// prints the consumer receipt of the invoice handed over, from its rows and its authorised XML,
// in the report preview, and goes without ever showing itself.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "platform/report/preview_window.h"
#include "printing/telas_impressao.h"
#include "sales/gerenciar_nfe.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zx::printing {
namespace {

using test::Driver;

// The same key names the XML file, sits in the invoice row's XML file name and is looked for on
// the receipt, where it is printed in groups of four digits: 41240376543210000155... becomes "4124
// 0376 5432 1000 0155".
const QString kChave = QStringLiteral("41240376543210000155650010000005011102035410");

// Each test gets a temporary folder standing in as the server folder, one invoice with its
// customer and three items, and the globals that tell the form which document to print. The XML is
// left out on purpose: a test that needs it calls xmlAutorizado() first.
class ReciboNfceDosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        diretorio_anterior_ = diretorio_servidor;
        // The form looks for the authorised XML below this global folder, so it must point at the
        // temporary one before any screen is opened.
        diretorio_servidor = servidor_.path();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (7, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE) "
                "VALUES (30, 'CARLA CONSUMIDORA', '123.456.789-09', 'RUA SERGIPE', '77', 'VILA NOVA', 7)");
        // The figures agree with one another: the total of 165 is the sum of the item rows, and
        // the four taxes add up to 10 + 2.5 + 4 + 0 = 16.50, which is the 10,00% of 165 expected
        // on the receipt.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, EMISSAO, TOTAL_NOTA, "
                "TOTAL_PRODUTO, STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE, PROTOCOLO_ENVIO_NFE, "
                "VALOR_IMPOSTO_NACIONAL, VALOR_IMPOSTO_IMPORTACAO, VALOR_IMPOSTO_ESTADUAL, "
                "VALOR_IMPOSTO_MUNICIPAL) VALUES (1, 1, 501, 30, '2024-03-20', 165, 165, 'NFCE Autorizada', '" +
                kChave.toStdString() + "-nfe.xml', '141240000099887', 10, 2.5, 4, 0)");
        // Sequence, description, quantity and unit price: 2 x 13.75 = 27.50, 3 x 17.5 = 52.50 and
        // 4 x 21.25 = 85.00, together 165. A change here must be carried to the invoice totals and
        // the expected texts.
        const char* itens[][4] = {{"1", "REFRIGERANTE LATA 350ML", "2", "13.75"},
                                  {"2", "BISCOITO RECHEADO", "3", "17.5"},
                                  {"3", "CAFE TORRADO 500G", "4", "21.25"}};
        for (const auto& i : itens) {
            // The sequence also forms the product code, so row 2 gets product 902, and the
            // database works out the row total from an expression such as "3 * 17.5".
            executa(std::string("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                                "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 501, ") +
                    i[0] + ", 90" + i[0] + ", '" + i[1] + "', 'UN', " + i[2] + ", " + i[3] + ", " + i[2] + " * " +
                    i[3] + ")");
        }
        // Changed in the database only: the form reloads the company row when it is made.
        executa("UPDATE CAD_EMPRESA SET NOME = 'MERCADO BOA COMPRA LTDA', ENDERECO = 'AV BRASIL', "
                "NUMERO = '1500', BAIRRO = 'CENTRO', INSCRICAO_ESTADUAL = '9012345678', "
                "AMBIENTE_NFE = 'Homologação' WHERE CADASTRO = 1");
        pdf_ = servidor_.filePath(QStringLiteral("recibo.pdf"));
        // The form takes no arguments: company, series, number and kind reach it through these
        // globals, which a test may overwrite before opening it.
        empresa_atual = 1;
        serie_documento = QStringLiteral("1");
        numero_documento = 501;
        tipo_documento = QStringLiteral("NFC");
        test::mensagens();
    }
    void TearDown() override {
        // Globals outlive the fixture, so the folder is put back before the temporary one is
        // deleted, and a kind or model left set would reach the next test in the same process.
        diretorio_servidor = diretorio_anterior_;
        tipo_documento.clear();
        modelo_documento_fiscal.clear();
        test::JanelaTest::TearDown();
    }
    // The authorised XML where the management window keeps it.
    void xmlAutorizado() const {
        const QString pasta = servidor_.path() + QStringLiteral("/NF-e/Empresa_001/Autorizada");
        // QFile::copy neither creates folders nor overwrites a file, so the path is made first. A
        // failed ASSERT here leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                    QStringLiteral("/tests/fixtures/danfe/nfce_consumidor.xml"),
                                pasta + QLatin1Char('/') + kChave + QStringLiteral("-nfe.xml")));
    }
    // Runs the action; the preview that opens prints to the PDF file.
    QStringList imprimeNaPrevia(const std::function<void()>& acao) const {
        // Returns the names of the windows that opened while the action ran, so callers can check
        // both how many there were and which.
        return test::comJanelas(acao, {[this](Driver& d) {
                                    auto* previa = dynamic_cast<report::PreviewWindow*>(d.janela());
                                    ASSERT_NE(previa, nullptr) << d.janela()->objectName().toStdString();
                                    report::PrintOptions impressora;
                                    impressora.outputFile = pdf_;
                                    previa->print(impressora);
                                    previa->close();
                                }});
    }

    QTemporaryDir servidor_;
    QString diretorio_anterior_;
    QString pdf_;
};

TEST_F(ReciboNfceDosTest, OpenedByNameOrByItsButtonItPrintsTheReceiptFromTheInvoiceAndItsXml) {
    xmlAutorizado();
    struct Caso {
        const char* como;
        std::function<void()> acao;
    } const casos[] = {
        {"opened by name", [] { EXPECT_TRUE(abreTela(QStringLiteral("frmimprimir_dos"), nullptr)); }},
        {"its button clicked", [] { EXPECT_TRUE(aciona_impressao_dos("btnnota_fiscal_consumidor", nullptr)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // Both cases write to the same path; without this, the second could pass on the PDF left
        // by the first.
        QFile::remove(pdf_);
        const QStringList abertas = imprimeNaPrevia(c.acao);
        // Only the preview: the form itself never shows.
        ASSERT_EQ(abertas.size(), 1) << abertas.join(u' ').toStdString();
        EXPECT_NE(abertas[0], QStringLiteral("frmimprimir_dos"));
        // Runs of spaces and line breaks become single spaces, so a text broken up by the layout
        // still matches.
        const QString texto = report::testing::pdfText(pdf_).simplified();
        // The item quantity expected is 3,00 because it counts the rows, not the 2 + 3 + 4 = 9
        // units.
        for (const char* t :
             {"MERCADO BOA COMPRA LTDA", "AV BRASIL, 1500 - CENTRO", "IE: 9012345678",
              "DANFE NFC-e - Documento Auxiliar", "REFRIGERANTE LATA 350ML", "BISCOITO RECHEADO",
              "CAFE TORRADO 500G", "Qtd. Total de Itens 3,00", "Valor Total R$ R$ 165,00",
              "R$ 16,50 (10,00%)", "141240000099887", "CHAVE DE ACESSO", "4124 0376 5432 1000 0155",
              "CPF: 123.456.789-09"}) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        EXPECT_TRUE(test::mensagens().isEmpty());
    }
}

// The road users take: the NFC-e management window's "Imprimir" on an authorised invoice.
TEST_F(ReciboNfceDosTest, TheNfceManagementWindowsPrintOpensTheReceipt) {
    xmlAutorizado();
    // SetUp registers only the printing screens, and the management window is created by name too.
    registra_telas_vendas();
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET TIPO_NOTA = 'NFC', NOME_CLIENTE = 'CARLA CONSUMIDORA'");
    // Undoes the choice made in SetUp: with no kind and number 0, the receipt can come out only if
    // the management window hands over the invoice itself.
    tipo_documento.clear();
    numero_documento = 0;
    modelo_documento_fiscal = QStringLiteral("NFCe");
    auto gerenciar = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
    ASSERT_NE(gerenciar, nullptr);
    gerenciar->show();
    QCoreApplication::processEvents();
    Driver d(gerenciar.get());
    d.tecla(Qt::Key_F9);
    // The confirmation is asked during the click, so its answer has to be waiting beforehand.
    test::messages().answers = {true};
    const QStringList abertas = imprimeNaPrevia([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_EQ(abertas.size(), 1) << abertas.join(u' ').toStdString();
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal ?")});
    const QString texto = report::testing::pdfText(pdf_).simplified();
    for (const char* t : {"MERCADO BOA COMPRA LTDA", "CAFE TORRADO 500G", "141240000099887"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
}

TEST_F(ReciboNfceDosTest, WithoutTheAuthorisedXmlItSaysSoAndShowsNothing) {
    // No window handler is passed, since no window is expected to open.
    const QStringList abertas = test::comJanelas([] { abreTela(QStringLiteral("frmimprimir_dos"), nullptr); });
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u' ').toStdString();
    // The message must carry the full path searched, with company 1 written as "Empresa_001" and a
    // carriage return before the file name label.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O arquivo XML autorizado da Nota Fiscal não foi encontrado. "
                                         "Verifique...\rArquivo.: ") +
                          servidor_.path() + QStringLiteral("/NF-e/Empresa_001/Autorizada/") + kChave +
                          QStringLiteral("-nfe.xml")});
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(ReciboNfceDosTest, OpenedForAnotherKindOrAnUnknownInvoiceNothingIsPrinted) {
    // With the XML in place, its absence cannot be the reason that nothing is printed.
    xmlAutorizado();
    struct Caso {
        const char* tipo;
        int numero;
        const char* mensagem;
    } const casos[] = {
        {"NF", 501, nullptr},
        {"", 501, nullptr},
        {"NFC", 502, "Atenção: Nota Fiscal 502 da Série 1 não Encontrada. Verifique..."},
    };
    // Another kind, or an empty one, ends silently even for the existing invoice 501; only "NFC"
    // with the unknown number 502 gives a message. A null message in the table stands for an empty
    // list.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        tipo_documento = QString::fromLatin1(c.tipo);
        numero_documento = c.numero;
        const QStringList abertas = test::comJanelas([] { abreTela(QStringLiteral("frmimprimir_dos"), nullptr); });
        EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u' ').toStdString();
        EXPECT_EQ(test::mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_FALSE(QFile::exists(pdf_));
    }
}

// Shown by mistake instead of opened as a screen, the form goes again without reaching the
// screen.
TEST_F(ReciboNfceDosTest, ShownByMistakeTheFormClosesWithoutReachingTheScreen) {
    // A kind this form does not print, so neither a preview nor a message gets in the way of the
    // check.
    tipo_documento = QStringLiteral("NF");
    auto tela = criaTela(QStringLiteral("frmimprimir_dos"));
    ASSERT_NE(tela, nullptr);
    // Checked before show(), because Qt must find the attribute set by then to keep the window off
    // the screen.
    EXPECT_TRUE(tela->testAttribute(Qt::WA_DontShowOnScreen));
    tela->show();
    // Lets a close that is still queued take effect before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_TRUE(test::mensagens().isEmpty());
}

}  // namespace
}  // namespace zx::printing
