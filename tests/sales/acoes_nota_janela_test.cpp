// The invoice window's actions through the window: a saved pending NF-e gets its due dates and
// its XML, "Visualizar" writes its DANFE as PDF, a billed paper invoice prints through the
// report library, and "Cancelar" takes its cheques with it.
#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "platform/db/error.h"
#include "platform/report/preview_window.h"
#include "sales/acoes_nota_teste.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zx::test {
namespace acoes_janela {

// These tests work the real window through a Driver, on top of the base fixture's company and
// folders. What the window reads when it opens has to be in place first: the fiscal environment,
// the company row naming the certificate, and the INI that leads the report library to the test's
// database. A test therefore calls abre() after its own changes to the company or the invoice.
class JanelaAcoesTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // A fatal assertion or a skip leaves the base's SetUp alone and returns here, so without
        // this check the rest would run on a half-built fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The window configures the NF-e component from the company, as the program does: its
        // certificate from the store, its schemas and services beside the program, which also
        // holds the report library.
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
        // The report library is linked from the test program's own folder into the environment's
        // program folder. QFile::link answers false when it can't create the link, and the
        // assertion then ends the set-up before a window opens.
        ASSERT_TRUE(QFile::link(
            QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                QLatin1String(kArquivoBibliotecaRelatorios),
            ambiente->programa + QLatin1Char('/') + QLatin1String(kArquivoBibliotecaRelatorios)));
        empresa("CERTIFICADO_DIGITAL_NFE = '" + ambiente->serie_empresa +
                "', INSTRUCAO_COBRANCA_NFE = NULL, VENDEDOR_PADRAO_NFE = 2");
        executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_DUPLICATA = '2' WHERE CADASTRO = '5102'");
        // The customer lives in the company's state, as the invoices' in-state nature asks.
        executa("UPDATE CAD_PESSOA SET CIDADE = 3550308 WHERE CADASTRO = 1");
        preparaBiblioteca();
    }
    void TearDown() override {
        // Set up last, so taken down first, while the base's database and globals still stand.
        ambiente.reset();
        AcoesNotaTest::TearDown();
    }
    // The invoice to show travels in globals, so number and series are set before the window is
    // built. The pending events are run before the window is handed over, and the caller owns it.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(int numero) {
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
};

TEST_F(JanelaAcoesTest, ASavedPendingNFeGetsItsDueDatesAndXmlAndItsDANFEPreviewIsAPdf) {
    TelaSubstituta condicao(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
    // The {{}} is one item line with no column of its own, where the paper invoice's test below
    // names product, quantity and value.
    grava_nota_teste(10,
                     {{"TIPO_NOTA", "NF"},
                      {"NOTA_FISCAL_ENTRADA", "1"},
                      {"VENDEDOR", 2},
                      {"NOME_VENDEDOR", "CONSUMIDOR BA"},
                      {"INSTRUCAO_COBRANCA", 1},
                      {"CENTRO_CUSTO", 1},
                      {"PLANO_CONTAS", "1"}},
                     {{}}, {});
    auto j = abre(10);
    Driver d(j.get());
    // Reading the messages also empties the list, so what the opening said doesn't mix with what
    // the save says.
    mensagens();
    d.clica(QStringLiteral("btnalterar"));
    messages().answers = {true};
    d.foca(QStringLiteral("btngravar"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = mensagens();
    EXPECT_TRUE(
        m.contains(QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?")))
        << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Atenção: Arquivo XML gerado com sucesso!")))
        << m.join(QStringLiteral(" || ")).toStdString();
    // One opening of the payment-condition window stands for the due dates being asked once in the
    // save.
    EXPECT_EQ(condicao.aberturas, 1);
    EXPECT_EQ(historico_titulo, QStringLiteral("NOTA FISCAL Nº 10"));
    // Two columns asked together come back as one row joined by a bar: status "NFE Gerada" and lot
    // 1.
    EXPECT_EQ(coluna(10, "STATUS, NUMERO_LOTE_NFE"), QStringLiteral("NFE Gerada|1"));
    const QString ident = coluna(10, "IDENTIFICACAO_ARQUIVO_XML_NFE");
    EXPECT_TRUE(QFile::exists(caminho_xml_nota(diretorio_servidor, 1, ident, true)))
        << ident.toStdString();
    // The window was cleared for a new invoice.
    EXPECT_NE(d.texto(QStringLiteral("edtnumero")), QStringLiteral("10"));

    // The stored invoice's DANFE, written as PDF and opened.
    j->reject();
    // The new window is built before the assignment destroys the old one, which is why the old one
    // is rejected first. A Driver stays tied to the window it was given, so each reopening gets
    // its own.
    j = abre(10);
    Driver v(j.get());
    QString aberto;
    // The path is caught here instead of going to the desktop's PDF viewer. The function refers to
    // a local of this test; the base's TearDown sets it back to null.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        aberto = arquivo;
        return true;
    };
    mensagens();
    messages().answers = {true};
    v.clica(QStringLiteral("btnvisualizar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Realmente Visualizar a Nota Fiscal ?")});
    ASSERT_TRUE(QFileInfo(aberto).isFile()) << aberto.toStdString();
    // The first 44 characters of the stored file name are the access key. Blanks are taken out of
    // the PDF's text, so the key is found even when it is printed in groups.
    EXPECT_TRUE(report::testing::pdfText(aberto).remove(QLatin1Char(' ')).contains(ident.left(44)));

    // Authorised, it prints its DANFE: copies from the destination, then the printer; "Não"
    // there prints and marks nothing.
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada', NOTA_FISCAL_IMPRESSA = '1' "
        "WHERE NUMERO = 10");
    empresa("USA_IMPRESSORA_PADRAO_NFE = '1'");
    TelaSubstituta opcao(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    j->reject();
    j = abre(10);
    Driver p(j.get());
    mensagens();
    messages().answers = {true};
    // Each script serves one window, in the order they open: the destination is confirmed, then
    // the printer choice is refused. The names of the opened windows come back, and the first two
    // are compared.
    const QStringList abertas = comJanelas([&] { p.clica(QStringLiteral("btnimprimir")); },
                                           {[](Driver& f) { f.clica(QStringLiteral("btnok")); },
                                            [](Driver& f) { f.clica(QStringLiteral("btnnao")); }});
    EXPECT_EQ(abertas.mid(0, 2),
              (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmselecao_impressora")}));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal ?")});
    EXPECT_EQ(fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.Count(), 1u);
    // The update above put '1' here, so an unchanged '1' shows that refusing the printer marked
    // nothing. The receivable's print options are still offered once.
    EXPECT_EQ(coluna(10, "NOTA_FISCAL_IMPRESSA"), QStringLiteral("1"));
    EXPECT_EQ(opcao.aberturas, 1);
}

TEST_F(JanelaAcoesTest, ABilledPaperInvoicePrintsThroughTheReportLibraryAndCancelsWithItsCheques) {
    // Turns off the NF-e use that the base's SetUp turned on, before the window opens, so the
    // invoice is treated as a paper one.
    empresaNfe(false);
    TelaSubstituta opcao(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    grava_nota_teste(20,
                     {{"TIPO_NOTA", "NF"}, {"STATUS", "Faturada"}, {"NOTA_FISCAL_ENTRADA", "1"}},
                     {{{"DESCRICAO_PRODUTO", "CALCA JEANS"},
                       {"QUANTIDADE", 3.0},
                       {"VALOR", 40.0},
                       {"TOTAL", 120.0}}},
                     {});
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, 201, "
        "1, 'Pendente', 1)");
    // This row ties cheque 201 to invoice 20, series '1', through CHEQUE_RECEBIDO; without it the
    // cheque would have no link to the invoice being cancelled.
    executa(
        "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, SEQ, "
        "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, 20, '1', 1, 201, 201, 1)");
    auto j = abre(20);
    Driver d(j.get());
    mensagens();
    const QString pdf = pasta.filePath(QStringLiteral("nota.pdf"));
    messages().answers = {true};
    // The cast relies on the first window opened being the report preview, whose name is compared
    // just after. The PDF is saved while the preview is still open.
    const QStringList abertas = comJanelas(
        [&] { d.clica(QStringLiteral("btnimprimir")); },
        {[&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    EXPECT_EQ(abertas.value(0), QStringLiteral("frmvisualizacao_relatorio"));
    const QString texto = report::testing::pdfText(pdf);
    // The item reaches the page in Brazilian format: 3 pieces at 40 give 120, printed as "3,000",
    // "40,00" and "120,00".
    for (const char* e : {"NOTA FISCAL", "Nº 20", "Série 1", "CLIENTE SP", "CALCA JEANS", "3,000",
                          "40,00", "120,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    }
    EXPECT_EQ(opcao.aberturas, 1);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal ?")});

    TelaConfirmacao cheques(QStringLiteral("frmcons_situacao_cheque_contas_receber"), true);
    messages().answers = {true};
    d.clica(QStringLiteral("btncancelar"));
    EXPECT_EQ(cheques.aberturas, 1);
    EXPECT_EQ(coluna(20, "STATUS"), QStringLiteral("Cancelada"));
    // The cheque's row is gone altogether, not just given another status.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
}

TEST_F(JanelaAcoesTest, AnInvoiceHeldByAnotherWorkstationIsNeitherBilledNorGenerated) {
    grava_nota_teste(
        30, {{"TIPO_NOTA", "NF"}, {"STATUS", "Pendente"}, {"NOTA_FISCAL_ENTRADA", "1"}}, {{}}, {});
    grava_nota_teste(31, {{"TIPO_NOTA", "NF"}, {"NOTA_FISCAL_ENTRADA", "1"}}, {{}}, {});
    // Opened after both invoices are stored, so that its update finds them. It keeps rows 30 and
    // 31 locked until the end of the test, through both cases.
    OutraEstacao outra(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET OBSERVACAO_EXTRA = 'OUTRA' WHERE NUMERO IN (30, 31)");
    struct Caso {
        int numero;
        bool utiliza_nfe;
        const char* pergunta;
        const char* status;
    };
    for (const Caso& c :
         {Caso{30, false, "Confirmação: Desejas Faturar a Nota Fiscal de CLIENTE SP ?", "Pendente"},
          Caso{31, true, "Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?",
               "NFE Pendente"}}) {
        SCOPED_TRACE(c.numero);
        empresaNfe(c.utiliza_nfe);
        auto j = abre(c.numero);
        mensagens();
        // The due dates' warning takes the first answer.
        messages().answers = {true, true};
        // Calls directly the step that follows a save. The question is still asked and answered,
        // but the write on the locked row fails with the database error, and the status read
        // afterwards is the one the invoice started with.
        EXPECT_THROW(j->gravacao_concluida(), db::Error);
        const QStringList m = mensagens();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.pergunta)));
        EXPECT_EQ(coluna(c.numero, "STATUS"), QString::fromUtf8(c.status));
        j->reject();
    }
}

}  // namespace acoes_janela
}  // namespace zx::test
