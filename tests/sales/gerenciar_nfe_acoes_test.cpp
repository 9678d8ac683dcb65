// The management window's other actions: query, cancellation, voiding and the service status
// against the simulator; the filter dialog; the kinds of document and the pending mark.

#include "digestos_teste.h"
#include "gerenciar_nfe_teste.h"

#include "app/registro_telas.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/historico.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/printer_output.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/janela.h"
#include "registrations/registro_cadastros.h"
#include "sales/gerenciar_nfe.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include "support/processos_teste.h"

namespace zx::test {
namespace {

// Adds to the base fixture the reads these tests share. linha() looks at the stored row and
// listados() at what the grid shows, so a test can tell a change that was saved from one that only
// reached the screen.
class AcoesNFeTest : public GerenciarNFeTest {
protected:
    // One string per row found, its columns joined by "|", and an empty list when the number has
    // no row. With the default columns an authorised invoice reads "NFE Autorizada|15": the
    // status, then the length of its protocol; COALESCE lets an invoice without one give a length
    // instead of a null. The column text goes into the SQL as it stands, so it must hold no
    // "%1"-style marker, which the second arg() would replace.
    QStringList linha(int numero, const char* colunas = "STATUS, CHAR_LENGTH(COALESCE(PROTOCOLO_ENVIO_NFE, ''))") {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %2")
                          .arg(QLatin1String(colunas))
                          .arg(numero));
    }
    // The row counts from 0 in the order shown. Making a cell current is what picks the invoice
    // the window's buttons then act on.
    static void escolhe(Driver& d, int linha_grade) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        g->setCurrentIndex(g->model()->index(linha_grade, 0));
    }
    // Builds the script for the dialog that asks for a reason. The text is captured by value
    // because the script runs later, when the dialog is up and the caller's temporary string may
    // be gone.
    static std::function<void(Driver&)> motivo(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.clica(QStringLiteral("btnok"));
        };
    }
    // Reads the invoice number, column 1 of the grid, from top to bottom. The order is kept, so a
    // comparison with this list checks the sorting as well as the contents.
    QStringList listados(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            l << g->model()->index(r, 1).data().toString();
        }
        return l;
    }
};

// Closing runs where nothing may throw: with the audit database out of reach each manager still
// closes (a throw there ended the program), and what failed goes to the error log.
TEST_F(AcoesNFeTest, EachManagerClosesWithTheAuditDatabaseOutOfReach) {
    for (const QString modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe"), QStringLiteral("NFSe")}) {
        SCOPED_TRACE(modelo.toStdString());
        // Taken away before the window is built, so opening, showing and closing it all happen
        // without the audit database.
        configura_historico_sistema(nullptr);
        auto j = janela(modelo);
        Driver d(j.get());
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(j->isVisible());
        // Destroyed while the audit database is still away, so the destructor goes through the
        // same condition as the close.
        j.reset();
        // The setting is global: it is put back in each round, so that neither the next kind nor a
        // later test starts without the audit database.
        configura_historico_sistema(&dm->Historico_Sistema);
    }
}

// With rows listed, Tab still leaves the list for the buttons, so "Enviar" is reached by
// keyboard, and Shift+Tab goes back to the filters.
TEST_F(AcoesNFeTest, TabLeavesTheListWithRowsForTheButtons) {
    // The window opens on the generated invoices, so this status puts the row in the list without
    // a key being pressed.
    nota(3, QStringLiteral("NFE Gerada"));
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(), 1);
    // The walk returns the controls it passed through. They are used only in the failure text, to
    // show where the focus went instead.
    const QStringList caminho = d.tabulaAte(QStringLiteral("dbnota_fiscal_venda"), QStringLiteral("btnenviar"));
    EXPECT_EQ(d.focado(), QStringLiteral("btnenviar")) << caminho.join(QLatin1Char(' ')).toStdString();
    d.foca(QStringLiteral("dbnota_fiscal_venda"));
    d.tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    // Only the prefix is compared: any of the status radio buttons counts as being back at the
    // filters.
    EXPECT_TRUE(d.focado().startsWith(QStringLiteral("rbnfe_"))) << d.focado().toStdString();
    EXPECT_EQ(mensagens(), QStringList());
}

// One invoice is taken through its whole life in a single window: found authorised, queried again,
// refused a cancellation, cancelled and queried once more. Each step starts from the state the one
// before left, so they can't be reordered.
TEST_F(AcoesNFeTest, AQueryAuthorisesAGeneratedInvoiceAndACancellationNeedsFifteenCharacters) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    // The authority holds number 5 as authorised while the row created next still says "NFE
    // Gerada". The query has to bring the two into line.
    autorizaFora(5);
    nota(5, QStringLiteral("NFE Gerada"));
    auto j = janela();
    Driver d(j.get());
    // Answers are queued before the click, because the question comes up while the click is still
    // being handled. One is enough here: the second message only informs.
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Realmente Consultar a Nota Fiscal ?"),
                                        QStringLiteral("Atenção: A Nota Fiscal Nº 5 foi Autorizada com Sucesso. Verifique...\r\r"
                                                       "Retorno da Resposta..: Autorizado o uso da NF-e")}));
    // The status and a protocol of 15 characters must be written together; "NFE Autorizada|0"
    // would be an authorisation without its protocol.
    EXPECT_EQ(linha(5), QStringList{QStringLiteral("NFE Autorizada|15")});
    const QStringList xml = linha(5, "ARQUIVO_XML_NFE");
    // An ASSERT, because the next line takes element 0, which an empty list does not have.
    ASSERT_EQ(xml.size(), 1);
    // The helper returns the validation error, so empty text means valid. The schema is that of
    // the processed invoice, which joins the invoice and the authority's protocol: storing the
    // bare invoice would fail here.
    EXPECT_EQ(invalidoPeloSchema(xml[0], "procNFe_v4.00.xsd"), "");

    // The row stopped being a generated one, so it has to be listed again under the authorised
    // status before it can be acted on.
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("5")});
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    // mensagens() hands over what came up since its last call, so index 0 is the confirmation and
    // index 1 the result. value() gives an empty string when the message never came, which fails
    // the comparison instead of reading past the end.
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: A Nota Fiscal Nº 5 Encontra-se Autorizada. Verifique...\r\r"
                                                   "Retorno da Resposta..: Autorizado o uso da NF-e"));

    // Fourteen characters and blanks are refused before anything is sent.
    messages().answers = {true};
    // "DESISTENCIA AB" has 14 characters and the four blanks bring it to 18, so a count taken
    // before trimming would let it through.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo(QStringLiteral("DESISTENCIA AB    "))});
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: O Motivo do Cancelamento da Nota Fiscal deve conter no Mínimo 15 "
                                                   "Caracteres. Verifique..."));
    // The refusal must leave the stored row as it was, status and protocol included.
    EXPECT_EQ(linha(5), QStringList{QStringLiteral("NFE Autorizada|15")});

    messages().answers = {true};
    // This reason has 21 characters, over the minimum of 15. It is typed with an accent and small
    // letters to show below how it is stored.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo(QStringLiteral("Desistência da compra"))});
    // Kept in a variable because the call empties the collected messages, and two of them are
    // looked at.
    const QStringList cancelamento = mensagens();
    EXPECT_EQ(cancelamento.value(1), QStringLiteral("Atenção: Nota Fiscal Nº 5 Cancelada com Sucesso. Verifique..."));
    EXPECT_EQ(cancelamento.value(2),
              QStringLiteral("Confirmação: Deseja Enviar o Comunicado de Cancelamento da NFe ao Cliente ?"));
    // The reason is stored in capitals and without accents. The 15 is the length of the
    // cancellation's own protocol, a column apart from the authorisation's, and the fiscal
    // situation becomes 2.
    EXPECT_EQ(linha(5, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_NFE), SITUACAO_DOCUMENTO_FISCAL"),
              QStringList{QStringLiteral("NFE Cancelada|DESISTENCIA DA COMPRA|15|2")});
    // The authority has it cancelled too.
    d.tecla(Qt::Key_F11);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    EXPECT_TRUE(mensagens().value(1).startsWith(QStringLiteral("Atenção: A Nota Fiscal Nº 5 Encontra-se Cancelada.")));
}

// A return the send left unauthorised here (its reply lost) and a query then finds authorised
// takes its value off the returned sale's open titles, as an authorisation by the send does.
TEST_F(AcoesNFeTest, AReturnAuthorisedByTheQueryTakesItsValueOffTheReturnedSale) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    // The sale being returned. It is authorised, so it stays out of the generated list and the
    // return is the only row when the window opens.
    nota(30, QStringLiteral("NFE Autorizada"));
    // One open title of 300 for sale 30, with its balance equal to its value: nothing has been
    // paid or taken off yet.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA, "
            "VENCIMENTO, VALOR, SALDO) VALUES (1, 'NF', 'NF', 1, 30, 30, '1', 1, DATE '2027-01-10', 300, 300)");
    autorizaFora(6);
    nota(6, QStringLiteral("NFE Gerada"));
    // Turns invoice 6 into a return worth 100, so the title's balance should go from 300 to 200.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET FINALIDADE_EMISSAO_NFE = 'Devolução', TOTAL_NOTA = 100 WHERE NUMERO = 6");
    // The link between the two: return 6 names sale 30 by series and number, and it is through
    // this row that the return is tied to the title above.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
            "VALUES (1, 1, 6, 1, 1, 30)");
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    // The text after << is built only when the check fails. On success mensagens() is therefore
    // not called here, and this query's messages stay collected.
    ASSERT_EQ(linha(6), QStringList{QStringLiteral("NFE Autorizada|15")}) << mensagens().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_RECEBER WHERE NUMERO = 30")), QStringList{QStringLiteral("200")});
    // Queried again, the authorised return takes nothing more.
    d.tecla(Qt::Key_F9);
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("30"), QStringLiteral("6")}));
    // The list shows 30 first and 6 second, so index 1 is the return. Without this the query could
    // act on the sale.
    escolhe(d, 1);
    // Drops the messages still held from the first query, so that index 1 below belongs to the
    // second one.
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar_nfe"));
    EXPECT_TRUE(mensagens().value(1).startsWith(QStringLiteral("Atenção: A Nota Fiscal Nº 6 Encontra-se Autorizada.")));
    // Still 200: taking the value off again at each query would leave 100 here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_RECEBER WHERE NUMERO = 30")), QStringList{QStringLiteral("200")});
}

// Three rounds in one window. The order matters: the last one needs an earlier success in the same
// window, whose result could be mistaken for a new answer.
TEST_F(AcoesNFeTest, VoidingTakes102Or563AndAFailureAfterASuccessIsNotTakenForOne) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    // The two invoices differ in status so that each is alone in its list: 6 among the generated
    // ones, 7 among the pending ones. The current row is then the one meant without choosing it.
    nota(6, QStringLiteral("NFE Gerada"));
    nota(7, QStringLiteral("NFE Pendente"));
    auto j = janela();
    Driver d(j.get());
    // One round of voiding on the current row: agrees to the question, types a reason and returns
    // only the messages of that round, with the question at 0 and the result at 1.
    const auto inutiliza = [&] {
        messages().answers = {true};
        comJanelas([&] { d.clica(QStringLiteral("btninutilizar")); }, {motivo(QStringLiteral("Numeração pulada na emissão"))});
        return mensagens();
    };
    EXPECT_EQ(inutiliza().value(1), QStringLiteral("Atenção: Nota Fiscal Nº 6 Inutilizada com Sucesso."));
    const char* colunas = "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_INUTILIZACAO_NFE), SITUACAO_DOCUMENTO_FISCAL";
    // As with a cancellation, the reason is stored in capitals without accents and shares the same
    // column; the protocol has a column of its own and the fiscal situation is 5.
    EXPECT_EQ(linha(6, colunas), QStringList{QStringLiteral("NFE Inutilizada|NUMERACAO PULADA NA EMISSAO|15|5")});

    // The same number again: the authority answers 563, which voids it as well.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Gerada', SITUACAO_DOCUMENTO_FISCAL = NULL WHERE NUMERO = 6");
    // The row was changed by SQL behind the window, so the generated invoices are listed again to
    // bring number 6 back.
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(inutiliza().value(1), QStringLiteral("Atenção: Nota Fiscal Nº 6 Inutilizada com Sucesso."));
    EXPECT_EQ(linha(6, "STATUS, SITUACAO_DOCUMENTO_FISCAL"), QStringList{QStringLiteral("NFE Inutilizada|5")});

    // With the authority gone the earlier 102 does not stand in for an answer.
    sim.reset();
    // Moves to the pending invoices, where 7 is the only row, so the failing round acts on a
    // number never voided before.
    d.tecla(Qt::Key_F6);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("7")});
    const QStringList m = inutiliza();
    // Only the beginning is compared; what follows "Motivo..: " is the failure's own text.
    EXPECT_TRUE(m.value(1).startsWith(QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Inutilizar a Nota Fiscal Nº 7. "
                                                     "Verifique...\r\rMotivo..: ")))
        << m.join(QStringLiteral(" || ")).toStdString();
    // Neither column may change without an answer. A null column is read back as "<null>", which
    // tells it from an empty text.
    EXPECT_EQ(linha(7, "STATUS, SITUACAO_DOCUMENTO_FISCAL"), QStringList{QStringLiteral("NFE Pendente|<null>")});
}

// The DANFE is checked in two ways: its text must contain the access key, and the first page,
// turned into an image, must carry a barcode that reads as the same key.
TEST_F(AcoesNFeTest, ThePreviewOpensTheRowsDANFEAsAPdfWhoseKeyReadsAsTextAndBarcode) {
    const QString chave = nota(30, QStringLiteral("NFE Autorizada"));
    QString aberto;
    // Replaces the opening of the file on the desktop: the path is noted and true says that a
    // program took it. No viewer starts during the test.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        aberto = arquivo;
        return true;
    };
    auto j = janela();
    Driver d(j.get());
    // The invoice is authorised, so it is not in the list the window opens on.
    d.tecla(Qt::Key_F9);
    d.clica(QStringLiteral("btnvisualizar"));
    // The replacement refers to a local variable and must not outlive the test. It is cleared
    // before the first check that can leave the function early.
    abridor_arquivo_desktop = nullptr;
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_TRUE(QFileInfo(aberto).isFile()) << aberto.toStdString();
    // Blanks are removed first, because a key printed in groups of digits would not match the
    // unbroken one.
    EXPECT_TRUE(report::testing::pdfText(aberto).remove(QLatin1Char(' ')).contains(chave));
    // Given without an extension: with -singlefile, pdftoppm adds only ".png" and no page number,
    // which is the name handed to zbarimg below.
    const QString png = QFileInfo(aberto).absolutePath() + QStringLiteral("/pagina");
    report::testing::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                               QStringLiteral("-singlefile"), QStringLiteral("-png"), aberto, png});
    // zbarimg prints the kind of code followed by its content, so the check also proves that the
    // key is in Code 128 and not in another symbology.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png + QStringLiteral(".png")});
    zx::test::aguardaFim(zbar);
    EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput()).contains(QStringLiteral("CODE-128:") + chave));
    // The row is not marked printed by a preview.
    EXPECT_EQ(linha(30, "NOTA_FISCAL_IMPRESSA"), QStringList{QStringLiteral("1")});
}

// On a machine with no program for PDF files the preview says so in Portuguese and tells where
// the DANFE was written, and the file is there.
TEST_F(AcoesNFeTest, ThePreviewWithoutAPdfProgramSaysWhereTheDanfeIs) {
    nota(32, QStringLiteral("NFE Autorizada"));
    QString tentado;
    // Returning false plays the computer where no program opens PDF files. The path is still
    // noted, to be compared with the one in the message.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        tentado = arquivo;
        return false;
    };
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    d.clica(QStringLiteral("btnvisualizar"));
    // Cleared before the checks, since the replacement holds a reference to a local variable.
    abridor_arquivo_desktop = nullptr;
    ASSERT_TRUE(QFileInfo(tentado).isFile()) << tentado.toStdString();
    // The whole text is compared, with the path in the middle: it must be the very file the window
    // tried to open, or the user would look in the wrong place.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Anexos: Nenhum programa deste computador abre arquivos PDF.\r"
                                                      "O arquivo está em: ") +
                                       tentado +
                                       QStringLiteral("\rInstale um programa que abra arquivos PDF ou abra o arquivo "
                                                      "a partir dessa pasta.")});
}

// The company's wait before the PDF opens is waited only when switched on with some seconds.
TEST_F(AcoesNFeTest, ThePreviewWaitsTheSecondsTheCompanyAsksForBeforeOpeningThePdf) {
    nota(31, QStringLiteral("NFE Autorizada"));
    // The two settings are put into the SQL as text. The seconds go without quotes, so "NULL"
    // becomes a real null and not a word.
    struct Caso {
        const char* aguarda;
        const char* segundos;
        QList<int> esperas;
    };
    // Only the first case waits: "2" switches the wait on and 3 seconds are set, giving the
    // sequence 3, -1. Zero seconds, a null and the switch at "1" each give just -1.
    const Caso casos[] = {{"2", "3", {3}}, {"2", "0", {}}, {"1", "3", {}}, {"2", "NULL", {}}};
    QList<int> esperas;
    // Kept to be put back at the end, because the replacement below only notes the seconds and
    // does not wait.
    const auto anterior = espera_pdf_nfe;
    espera_pdf_nfe = [&](int s) { esperas << s; };
    // Waits and openings go into the same list, with -1 for an opening, so that their order can be
    // checked and not only that both happened.
    abridor_arquivo_desktop = [&](const QString&) {
        esperas << -1;  // opened
        return true;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.aguarda) + "/" + c.segundos);
        esperas.clear();
        // Set before the window is built, and each case has a new window, so no value read by an
        // earlier window can carry over.
        empresa(std::string("AGUARDA_X_SEGUNDOS_PDF_NFE = '") + c.aguarda + "', QTDE_SEGUNDOS_PDF_NFE = " + c.segundos);
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F9);
        d.clica(QStringLiteral("btnvisualizar"));
        // The expected list is copied before -1 is added, because the case is constant.
        EXPECT_EQ(esperas, QList<int>(c.esperas) << -1) << "the wait comes before the PDF opens";
    }
    // Both replacements write to the local list and would refer to a dead variable if left in
    // place after the test.
    abridor_arquivo_desktop = nullptr;
    espera_pdf_nfe = anterior;
}

// Follows one notice through the tables it is queued in: the message, its recipients and its
// attachments, and finally the mark on the invoice.
TEST_F(AcoesNFeTest, TheIssueNoticeIsQueuedWithTheDANFEAndTheXMLAndMarksTheRow) {
    const QString chave = nota(50, QStringLiteral("NFE Autorizada"));
    // These fields come back below: the name, address and telephone close the message, and the
    // accountant's address becomes the second recipient because sending the XML to accounting is
    // switched on with '2'.
    empresa("NOME = 'LOJA EXEMPLO', ENDERECO = 'RUA A', NUMERO = '5', BAIRRO = 'CENTRO', FONE_01 = '(11) 5555-0000', "
            "USA_ASS_EMAIL_PERSONALIZADA = '1', ENVIA_XML_NFE_CONTABILIDADE = '2', EMAIL_CONTABILIDADE = 'contador@exemplo.com.br'");
    contaEmailSemServidor();
    pedeEmail();
    const QStringList m = mensagens();
    EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Deseja realmente enviar um e-mail ao cliente?")) << m.join(QStringLiteral(" || ")).toStdString();
    const QStringList email = linhas(QStringLiteral("SELECT ASSUNTO, TIPO_ENVIO_EMAIL, CORPO FROM MOV_EMAIL"));
    ASSERT_EQ(email.size(), 1);
    // The columns are joined by "|", so this one prefix checks the subject, the kind of sending
    // and the start of the body. The number is padded to six digits: 50 appears as 000050.
    EXPECT_TRUE(email[0].startsWith(QStringLiteral(
        "Comunicado da Emissão da NFe Nº 000050|Normal|Prezado Cliente.: CLIENTE SP\r\n\n          Você está Recebendo a "
        "Nota Fiscal Nº 000050 Série 1 da LOJA EXEMPLO, no Valor de R$ 100,00 Reais.\r\n\n          Anexo a este e-mail")))
        << email[0].toStdString();
    EXPECT_TRUE(email[0].contains(QStringLiteral("utilizando a chave de acesso ") + chave + QStringLiteral(" contida no DANFE.\r\n\n\n"
                                                                                                        "SAUDAÇÕES\r\n\nLOJA EXEMPLO\r\nRUA A, 5\r\n"
                                                                                                        "CENTRO\r\nFone..: (11) 5555-0000  \r\n")));
    // Ordered by sequence, so the customer must come before the accountant.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_DESTINO FROM MOV_IT_EMAIL_DESTINATARIO ORDER BY SEQ")),
              (QStringList{QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("contador@exemplo.com.br")}));
    const QStringList anexos = linhas(QStringLiteral("SELECT CAMINHO_ARQUIVO FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"));
    // An ASSERT, because both elements are indexed below.
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_TRUE(anexos[0].endsWith(QStringLiteral(".pdf")) && QFileInfo(anexos[0]).isFile()) << anexos[0].toStdString();
    EXPECT_TRUE(report::testing::pdfText(anexos[0]).remove(QLatin1Char(' ')).contains(chave));
    // The XML is attached under the access key, and the file must exist on disk, since the queue
    // holds only its path.
    EXPECT_TRUE(anexos[1].endsWith(chave + QStringLiteral("-nfe.xml")) && QFileInfo(anexos[1]).isFile()) << anexos[1].toStdString();
    // The mark is made once the notice is in the queue.
    EXPECT_EQ(linha(50, "COMUNICADO_ENVIO_NFE_POR_EMAIL"), QStringList{QStringLiteral("2")});
}

// Two invoices share lot 9, so the window has to ask whether to print one or the whole lot, and a
// wrong mark on either of them would show.
TEST_F(AcoesNFeTest, NoInThePrinterDialogPrintsAndMarksNothing) {
    nota(60, QStringLiteral("NFE Autorizada"), 9);
    nota(61, QStringLiteral("NFE Autorizada"), 9);
    // With '1' the printer is asked for each time; with '2' the selection dialog is passed over.
    empresa("USA_IMPRESSORA_PADRAO_NFE = '1'");
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    // Print, the selected invoice only; the destination's "Ok"; then "&Não" for the printer.
    messages().answers = {true, true};
    QStringList impressoras;
    // The scripts are used in the order the dialogs open, and the names returned show which ones
    // came up. The printer names are gathered inside the second script, while the combo box still
    // exists.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                           {[](Driver& f) { f.clica(QStringLiteral("btnok")); },
                                            [&](Driver& f) {
                                                auto* c = f.controle<QComboBox>(QStringLiteral("cbimpressora"));
                                                for (int i = 0; i < c->count(); ++i) {
                                                    impressoras << c->itemText(i);
                                                }
                                                f.clica(QStringLiteral("btnnao"));
                                            }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmselecao_impressora")}));
    // The combo box must offer just the printers the system reports, in the same order. On a
    // computer without any, both lists are empty and the check still holds.
    EXPECT_EQ(impressoras, report::printerNames());
    const QStringList m = mensagens();
    // Index 1 is the second question; the first one asks whether to print at all.
    EXPECT_EQ(m.value(1), QStringLiteral("Confirmação: Para imprimir somente a NFe selecionada clique em SIM.\rPara imprimir "
                                         "todas as NFe do lote 9 clique em NÃO."));
    // After "Não" no printer may stay chosen, or a later print could use it without asking.
    EXPECT_EQ(impressora_selecionada, QString());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NOTA_FISCAL_IMPRESSA FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("60|1"), QStringLiteral("61|1")}));
    // The list is whole again afterwards.
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("61"), QStringLiteral("60")}));
}

// Without a printer on this computer "Sim" for the printer, or the company's default printer,
// says so and points to the preview; nothing is marked printed.
TEST_F(AcoesNFeTest, PrintingWithoutAPrinterSaysSoAndMarksNothing) {
    // The message under test depends on the computer having no printer, so one that has a printer
    // can't show it.
    if (!report::printerNames().isEmpty()) {
        GTEST_SKIP() << "this computer has a printer";
    }
    nota(60, QStringLiteral("NFE Autorizada"), 9);
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    // The same outcome by both routes: "1" asks for the printer and "2" goes to the default one.
    for (const char* padrao : {"1", "2"}) {
        SCOPED_TRACE(padrao);
        empresa(std::string("USA_IMPRESSORA_PADRAO_NFE = '") + padrao + "'");
        messages().answers = {true, true};
        // The scripts and the expected names grow together: destination only for "2", destination
        // and then printer for "1".
        std::vector<std::function<void(Driver&)>> roteiros{[](Driver& f) { f.clica(QStringLiteral("btnok")); }};
        QStringList esperadas{QStringLiteral("frmDestino")};
        // Compared through std::string because both sides would otherwise be pointers, and ==
        // would compare addresses and not text.
        if (padrao == std::string("1")) {
            roteiros.push_back([](Driver& f) { f.clica(QStringLiteral("btnsim")); });
            esperadas << QStringLiteral("frmselecao_impressora");
        }
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, roteiros);
        EXPECT_EQ(abertas, esperadas);
        const QStringList m = mensagens();
        // Indexes 0 and 1 are the two questions answered with yes, so the notice is the third
        // message.
        EXPECT_EQ(m.value(2), QStringLiteral("Atenção: Nenhuma impressora instalada neste computador. Use \"Visualizar\" "
                                             "para ver o DANFE na tela e salvá-lo em PDF."))
            << m.join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT NOTA_FISCAL_IMPRESSA FROM MOV_NOTA_FISCAL_VENDA")),
                  QStringList{QStringLiteral("1")});
    }
}

// Needs no invoice: the status of the service is asked for with the list empty.
TEST_F(AcoesNFeTest, TheServiceStatusAnswersInOperation) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    auto j = janela();
    Driver d(j.get());
    // The yes is for the confirmation that comes before the request; the authority's reply is then
    // the message at index 1.
    messages().answers = {true};
    d.clica(QStringLiteral("btnstatus_servico"));
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Consulta realizada com sucesso!!!\n\nServiço em Operação"));
}

// The same steps run for both kinds against one set of rows, so each window must also leave out
// the other kind's invoice.
TEST_F(AcoesNFeTest, EachKindListsItsOwnWordsAndOnlyAnNFeRowIsMarkedPending) {
    nota(20, QStringLiteral("NFCE Gerada"));
    nota(21, QStringLiteral("NFE Gerada"));
    nota(22, QStringLiteral("NFE Autorizada"));
    // The status expected after the mark is tried: the NFCe row keeps "NFCE Gerada" and the NFe
    // row becomes "NFE Pendente".
    struct Caso {
        const char* modelo;
        int numero;
        const char* depois;
    } casos[] = {{"NFCe", 20, "NFCE Gerada"}, {"NFe", 21, "NFE Pendente"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        auto j = janela(QLatin1String(c.modelo));
        Driver d(j.get());
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerenciamento das Notas Fiscais Eletrônicas"));
        // Of the three rows only one fits: 22 is authorised and so not in the list first shown,
        // and the remaining one belongs to the other kind.
        ASSERT_EQ(listados(d), QStringList{QString::number(c.numero)});
        messages().answers = {true};
        // The action is triggered directly, without opening a menu. trigger() does nothing on a
        // disabled action, so the unchanged NFCe row holds both when the action is off and when it
        // declines to act.
        j->findChild<QAction*>(QStringLiteral("mnimarcar_pendente"))->trigger();
        EXPECT_EQ(linha(c.numero, "STATUS"), QStringList{QLatin1String(c.depois)});
        // Outside the generated list the mark is off.
        d.tecla(Qt::Key_F9);
        EXPECT_FALSE(j->findChild<QAction*>(QStringLiteral("mnimarcar_pendente"))->isEnabled());
        EXPECT_EQ(d.habilitado(QStringLiteral("btnenviar")), false);
        // For NFCe the authorised list is empty here, as 22 is an NFe, and the button is enabled
        // all the same: it follows the status listed, not the presence of a row.
        EXPECT_EQ(d.habilitado(QStringLiteral("btncancelar")), true);
    }
}

// A status written here leaves the invoice and its product with digests that hold, as the
// invoice window's save does: neither reads as a tampered row afterwards.
TEST_F(AcoesNFeTest, AStatusWrittenHereKeepsTheDigestsOfTheInvoiceAndItsProduct) {
    nota(21, QStringLiteral("NFE Gerada"));
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
            "PRECO_VENDA) VALUES (1, 51, '1', '1', 'PARAFUSO', 9.99)");
    // The item ties product 51 to invoice 21, which is how a change of the invoice's status comes
    // to concern the product's row too.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 21, 1, 51, 1)");
    // Each row is named by its table and its whole key. The order, invoice and then product, is
    // also the order of the marks read at the end.
    const std::vector<RegistroHash> linhas_hash{
        registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                                {QStringLiteral("SERIE"), QStringLiteral("1")},
                                                                {QStringLiteral("NUMERO"), QStringLiteral("21")}}),
        registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                      {QStringLiteral("CADASTRO"), QStringLiteral("51")}})};
    // Their digests as the invoice window's save left them.
    grava_digestos(banco(), linhas_hash);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    // Changes STATUS, after which a digest made before the change no longer fits the row unless it
    // is written again.
    j->findChild<QAction*>(QStringLiteral("mnimarcar_pendente"))->trigger();
    ASSERT_EQ(linha(21, "STATUS"), QStringList{QStringLiteral("NFE Pendente")});
    // One mark for each row, in the order given above; "S" says that the stored digest matches the
    // row.
    EXPECT_EQ(marcas_digestos(banco(), linhas_hash), (QStringList{QStringLiteral("S"), QStringLiteral("S")}));
}

// Each case opens the filter dialog in the same window, so the filter of one case must be fully
// replaced by that of the next and leave nothing behind.
TEST_F(AcoesNFeTest, TheFilterNarrowsEveryListByParametersUntilItRunsAgain) {
    nota(10, QStringLiteral("NFE Gerada"), 3);
    nota(11, QStringLiteral("NFE Gerada"), 3);
    nota(12, QStringLiteral("NFE Gerada"), 4);
    nota(13, QStringLiteral("NFE Autorizada"), 3);
    // Only invoice 12 has this date, which makes it the single answer to the date case. It is also
    // the only one in lot 4, so the lot cases must leave it out.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET EMISSAO = '2024-03-20' WHERE NUMERO = 12");
    auto j = janela();
    Driver d(j.get());
    using Preenche = std::function<void(Driver&)>;
    // Turns a list of control names and texts into a script. The list is copied into it because
    // the script runs after the braces that built it are gone.
    const auto campos = [](std::vector<std::pair<const char*, const char*>> v) -> Preenche {
        return [v](Driver& f) {
            for (const auto& [nome, texto] : v) {
                const QString n = QString::fromLatin1(nome);
                // The prefix decides: boxes and buttons are clicked and their text is ignored,
                // while the other controls are typed into. Naming a box twice therefore ticks and
                // then clears it.
                if (n.startsWith(QLatin1String("cb")) || n.startsWith(QLatin1String("btn"))) {
                    f.clica(QLatin1String(nome));
                } else {
                    f.digita(QLatin1String(nome), QString::fromUtf8(texto));
                }
            }
        };
    };
    // Holds both the condition expected, with parameter names in place of values, and the numbers
    // listed, highest first. A case without a script leaves by the exit button.
    struct Caso {
        const char* nome;
        Preenche preenche;
        const char* filtro;
        QStringList numeros;
    } casos[] = {
        {"lote", campos({{"cblote", ""}, {"edtlote", "3"}}), "WHERE NUMERO_LOTE_NFE = :F_LOTE", {"11", "10"}},
        {"numero e lote", campos({{"cbnumero", ""}, {"edtnumero_inicial", "10"}, {"cblote", ""}, {"edtlote", "3"}}),
         "WHERE NUMERO = :F_NUMERO AND NUMERO_LOTE_NFE = :F_LOTE", {"10"}},
        // The box cleared after typing still filters by the number.
        {"faixa", campos({{"cbnumero", ""}, {"edtnumero_inicial", "11"}, {"edtnumero_final", "12"}, {"cbnumero", ""}}),
         "WHERE NUMERO >= :F_NUMERO_INICIAL AND NUMERO <= :F_NUMERO_FINAL", {"12", "11"}},
        // An invalid date-to makes the period one day.
        {"data", campos({{"cbemissao", ""}, {"edtemissao_inicial", "20/03/2024"}, {"edtemissao_final", "31/02/2024"}}),
         "WHERE EMISSAO = :F_EMISSAO", {"12"}},
        // A quote typed into a number field never reaches the SQL text.
        {"aspas", campos({{"cblote", ""}, {"edtlote", "3' OR '1'='1"}}), "WHERE NUMERO_LOTE_NFE = :F_LOTE", {}},
        {"cliente", campos({{"cbcliente", ""}, {"edtcliente", "1"}}), "WHERE CLIENTE = :F_CLIENTE",
         {"12", "11", "10"}},
        {"sair", {}, "", {"12", "11", "10"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
                   {[&](Driver& f) {
                       // A std::function built from {} is empty and converts to false; calling it
                       // would throw.
                       if (c.preenche) {
                           c.preenche(f);
                           f.clica(QStringLiteral("btnfiltrar"));
                       } else {
                           f.clica(QStringLiteral("btnsair"));
                       }
                   }});
        // The condition is kept in a global, and "sair" expects it empty: leaving without
        // filtering drops the filter of the case before.
        EXPECT_EQ(filtro_relatorio, QLatin1String(c.filtro));
        // Example: the lots are 3, 3 and 4 for 10, 11 and 12, so filtering by lot 3 gives 11 and
        // 10. The text with the quotes lists nothing, where a condition that was always true would
        // list all three.
        EXPECT_EQ(listados(d), c.numeros);
        EXPECT_EQ(mensagens(), QStringList());
    }
    // The filter stays when another status is listed.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {campos({{"cblote", ""}, {"edtlote", "3"}, {"btnfiltrar", ""}})});
    // Of the invoices of lot 3 only 13 is authorised.
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(listados(d), QStringList{QStringLiteral("13")});
    // Each condition's code field: shown with its box, digits only, emptied by "Limpar".
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) {
                   confereCondicaoFiltro(f, QStringLiteral("cblote"), QStringLiteral("edtlote"));
                   confereCondicaoFiltro(f, QStringLiteral("cbnumero"), QStringLiteral("edtnumero_inicial"));
                   confereCondicaoFiltro(f, QStringLiteral("cbcliente"), QStringLiteral("edtcliente"));
                   confereCondicaoFiltro(f, QStringLiteral("cbtransportadora"), QStringLiteral("edttransportadora"));
                   f.clica(QStringLiteral("btnsair"));
               }});
    EXPECT_EQ(mensagens(), QStringList());
    // A customer box without a code keeps the dialog open with its message.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
                                           {[](Driver& f) {
                                               f.clica(QStringLiteral("cbcliente"));
                                               f.clica(QStringLiteral("btnfiltrar"));
                                               // Checked inside the script, while the dialog is
                                               // running: after a refused filter it must still be
                                               // there to be corrected.
                                               EXPECT_TRUE(f.janela()->isVisible());
                                           }});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Cliente não informado ou inexistente. Verifique...")});
    // A single name: the refusal kept the same dialog open and did not open a second one.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe_opcao_filtro")});
}

// The filter's code fields: each read on leaving it (a person of another kind is named and
// refused), F4 their lookup, F3 their registration, and F12 filters.
TEST_F(AcoesNFeTest, TheFilterCodeFieldsCheckOnLeavingAndOpenTheirWindowsByKey) {
    // The code is stored with its dots, while the test types 510200; the field has to show
    // 5.102.00 and find the description.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '5.102.00', 'VENDA')");
    nota(10, QStringLiteral("NFE Gerada"));
    auto j = janela();
    Driver d(j.get());
    // One row is one visit to a field: the box that goes with it, the field, the field showing the
    // name, what is typed, and then the code, name and message expected. A null message means that
    // none may appear.
    struct Saida {
        const char* caixa;
        const char* campo;
        const char* nome;
        const char* digitado;
        const char* codigo;  // nullptr: not looked at
        const char* mostrado;
        const char* mensagem;
    } const saidas[] = {
        {"cbcliente", "edtcliente", "edtnome_cliente", "1", "1", "CLIENTE SP", nullptr},
        {"cbcliente", "edtcliente", "edtnome_cliente", "2", "", "",
         "Atenção: TRANSPORTES RAPIDOS Não está configurado como Cliente. Verifique..."},
        {"cbcliente", "edtcliente", "edtnome_cliente", "99", "", "", nullptr},
        {"cbtransportadora", "edttransportadora", "edtnome_transportadora", "2", "2", "TRANSPORTES RAPIDOS", nullptr},
        {"cbtransportadora", "edttransportadora", "edtnome_transportadora", "1", "", "",
         "Atenção: CLIENTE SP Não está configurado como Transportadora. Verifique..."},
        {"cbnatureza_operacao", "edtnatureza_operacao", "edtdescricao_natureza_operacao", "510200", "5.102.00", "VENDA",
         nullptr},
        {"cbnatureza_operacao", "edtnatureza_operacao", "edtdescricao_natureza_operacao", "699900", nullptr, "", nullptr},
    };
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   // The boxes are ticked once and stay ticked, since the code fields are shown
                   // only with them. It also means that all three conditions count when F12
                   // filters at the end.
                   for (const char* caixa : {"cbcliente", "cbtransportadora", "cbnatureza_operacao"}) {
                       f.clica(QLatin1String(caixa));
                   }
                   for (const Saida& c : saidas) {
                       SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
                       f.digita(QLatin1String(c.campo), QLatin1String(c.digitado));
                       // Moving the focus to the box makes the field lose it, which sets off the
                       // check; focusing does not change the tick.
                       f.foca(QLatin1String(c.caixa));
                       if (c.codigo) {
                           EXPECT_EQ(f.texto(QLatin1String(c.campo)), QLatin1String(c.codigo));
                       }
                       // The rows follow one another in the same field, so an empty name also
                       // proves that the name found by the row before was cleared. Code 99 clears
                       // it without any message.
                       EXPECT_EQ(f.texto(QLatin1String(c.nome)), QString::fromUtf8(c.mostrado));
                       // Read in every round, so a message can't be carried over to the next row.
                       EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
                   }
                   // F4: the lookup of the field's kind, searching by the name shown.
                   f.digita(QStringLiteral("edtcliente"), QStringLiteral("1"));
                   // Leaving the field loads the name, which F4 is then expected to hand to the
                   // lookup as its search text.
                   f.foca(QStringLiteral("cbcliente"));
                   {
                       // A substitute for the person lookup, giving back person 1 when opened. The
                       // braces end its life before the next part.
                       TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 1);
                       bool clientes = false;
                       f.foca(QStringLiteral("edtcliente"));
                       f.tecla(Qt::Key_F4);
                       // Read straight after the lookup, because the carrier's F4 below sets the
                       // same two globals the other way round.
                       clientes = consulta_clientes && !consulta_transportadoras;
                       EXPECT_EQ(pessoas.aberturas, 1);
                       EXPECT_EQ(pessoas.texto_recebido, QStringLiteral("CLIENTE SP"));
                       EXPECT_TRUE(clientes);
                       f.foca(QStringLiteral("edttransportadora"));
                       f.tecla(Qt::Key_F4);
                       // The count goes on from the customer's opening, so 2 means one more.
                       EXPECT_EQ(pessoas.aberturas, 2);
                       EXPECT_TRUE(consulta_transportadoras && !consulta_clientes);
                       // A customer chosen for the carrier is refused as a typed one is.
                       EXPECT_EQ(f.texto(QStringLiteral("edttransportadora")), QString());
                       EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                                  "Atenção: CLIENTE SP Não está configurado como Transportadora. Verifique...")});
                   }
                   {
                       // Here the choice is given as text, because the code of an operation's
                       // nature has dots and is not a number.
                       TelaSubstituta naturezas(QStringLiteral("frmcons_natureza_operacao"), 1, QStringLiteral("5.102.00"));
                       f.foca(QStringLiteral("edtnatureza_operacao"));
                       f.tecla(Qt::Key_F4);
                       // The field still held the unknown 699900 from the table above, so "VENDA"
                       // below can only come from the choice made in the lookup.
                       EXPECT_EQ(naturezas.aberturas, 1);
                       EXPECT_EQ(f.texto(QStringLiteral("edtdescricao_natureza_operacao")), QStringLiteral("VENDA"));
                   }
                   // F3: the registrations, the dialog's caption back afterwards. The person
                   // registration opens on a new person: neither a person another window handed
                   // over nor the menu's flag that opens registrations on their lookup steers it.
                   {
                       // Collects, for each opening, the three globals as the registration finds
                       // them. They have to be read at that moment, in the function that creates
                       // the screen, because they may change afterwards.
                       QStringList pessoa;
                       registerScreen(QStringLiteral("frmcad_pessoa"), [&pessoa](QWidget* pai) -> std::unique_ptr<QDialog> {
                           pessoa << QStringLiteral("%1 %2 %3")
                                         .arg(cliente_selecionado)
                                         .arg(mostra_botao_novo_consulta)
                                         .arg(cadastra_transportadora);
                           auto janela = std::make_unique<QDialog>(pai);
                           // The timer fires as soon as the dialog's event loop runs and closes
                           // it, or the test would hang there. Tied to the dialog, it is dropped
                           // if the dialog is destroyed first.
                           QTimer::singleShot(0, janela.get(), &QDialog::reject);
                           return janela;
                       });
                       TelaSubstituta natureza(QStringLiteral("frmcad_natureza_operacao"));
                       for (const char* campo : {"edtcliente", "edttransportadora", "edtnatureza_operacao"}) {
                           // Set again before each F3, so every opening starts from values left by
                           // someone else and a reset made by the first one can't hide a lack of
                           // it in the second.
                           cliente_selecionado = 7;
                           mostra_botao_novo_consulta = cadastra_transportadora = true;
                           f.foca(QLatin1String(campo));
                           f.tecla(Qt::Key_F3);
                           EXPECT_EQ(titulo_tela_atual, f.janela()->windowTitle());
                       }
                       // The registered function refers to the local list, so it must be gone
                       // before the list is.
                       unregisterScreen(QStringLiteral("frmcad_pessoa"));
                       // These globals outlive the test and are returned to their neutral values.
                       mostra_botao_novo_consulta = cadastra_transportadora = false;
                       cliente_selecionado = 0;
                       // Two entries, one for the customer and one for the carrier, and both all
                       // zeros. The operation's nature has its own registration, counted on the
                       // next line.
                       EXPECT_EQ(pessoa, QStringList({QStringLiteral("0 0 0"), QStringLiteral("0 0 0")}));
                       EXPECT_EQ(natureza.aberturas, 1);
                   }
                   // F12 filters: stopped by the carrier box left without a code, then closing.
                   f.foca(QStringLiteral("edtcliente"));
                   f.tecla(Qt::Key_F12);
                   EXPECT_TRUE(f.janela()->isVisible());
                   EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                              "Atenção: Transportadora não informado ou inexistente. Verifique...")});
                   // The focus goes to the field at fault, although F12 was pressed in another
                   // one.
                   EXPECT_EQ(f.focado(), QStringLiteral("edttransportadora"));
                   // Clears the box, which takes the carrier out of the conditions; its empty code
                   // then no longer stops the filter.
                   f.clica(QStringLiteral("cbtransportadora"));
                   f.foca(QStringLiteral("edtcliente"));
                   f.tecla(Qt::Key_F12);
                   EXPECT_FALSE(f.janela()->isVisible());
               }});
    // Customer and nature remain, joined in this order. The carrier, whose box was cleared, leaves
    // no trace in the text.
    EXPECT_EQ(filtro_relatorio, QStringLiteral("WHERE CLIENTE = :F_CLIENTE AND NATUREZA_OPERACAO = :F_NATUREZA"));
    EXPECT_EQ(mensagens(), QStringList());
    // The filter is global and would narrow the lists of the tests that follow.
    filtro_relatorio.clear();
}

// F6 to F12 each list the invoices of their status and mark their radio button.
TEST_F(AcoesNFeTest, EachStatusKeyListsItsOwnInvoices) {
    struct Caso {
        int tecla;
        const char* radio;
        const char* status;
        int numero;
    } const casos[] = {
        {Qt::Key_F6, "rbnfe_pendente", "NFE Pendente", 21},     {Qt::Key_F7, "rbnfe_gerada", "NFE Gerada", 22},
        {Qt::Key_F8, "rbnfe_enviada", "NFE Enviada", 23},       {Qt::Key_F9, "rbnfe_autorizada", "NFE Autorizada", 24},
        {Qt::Key_F10, "rbnfe_denegada", "NFE Denegada", 25},    {Qt::Key_F11, "rbnfe_cancelada", "NFE Cancelada", 26},
        {Qt::Key_F12, "rbnfe_inutilizada", "NFE Inutilizada", 27},
    };
    // One invoice for each status, so a key that listed a wrong or an extra status would show
    // another number.
    for (const Caso& c : casos) {
        nota(c.numero, QString::fromLatin1(c.status));
    }
    auto j = janela();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // Every key is sent from the list, as the one before may have left the focus elsewhere.
        d.foca(QStringLiteral("dbnota_fiscal_venda"));
        d.tecla(c.tecla);
        EXPECT_EQ(listados(d), QStringList{QString::number(c.numero)});
        // The radio button must follow the key, or the window would show one status as chosen and
        // list another.
        EXPECT_TRUE(d.controle<QRadioButton>(QLatin1String(c.radio))->isChecked());
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// The price check (F2) and the row's audit rows (Ctrl+H) give back the invoice screen, under
// which this window files its audit rows; Ctrl+H hands the row's key to the audit lookup only.
TEST_F(AcoesNFeTest, F2AndCtrlHComeBackUnderTheInvoiceScreen) {
    // The screen's number is looked up by name and not written here. Without such a row toInt()
    // gives 0, and the check below stops the test before it compares against a meaningless number.
    const int telaNota =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_nota_fiscal_venda'")).value(0).toInt();
    ASSERT_GT(telaNota, 0);
    nota(31, QStringLiteral("NFE Gerada"));
    registra_telas_cadastros();  // the audit lookup
    // As in the program: F2 of any window opens the price check.
    ui::Janela::defineTeclaGlobal(Qt::Key_F2, [](ui::Janela& janela) {
        abreTela(QStringLiteral("frmcons_produto_individual"), &janela);
    });
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F7);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("31")});
    {
        // Opened in place of the price check, so only the coming and going is tested. It lives
        // inside the braces and is gone before Ctrl+H is tried.
        TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
        d.foca(QStringLiteral("dbnota_fiscal_venda"));
        d.tecla(Qt::Key_F2);
        EXPECT_EQ(preco.aberturas, 1);
        // Another screen changes the current title and screen number while it is open. Both must
        // be back, or later audit rows would be filed under the wrong screen.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(tela_sistema_atual, telaNota);
    }
    // The global key belongs to the class and not to this window, so an empty function is set to
    // withdraw it from later windows.
    ui::Janela::defineTeclaGlobal(Qt::Key_F2, {});
    // Any filter will do: it is there to show that Ctrl+H borrows this global for its own use and
    // then gives it back.
    filtro_relatorio = QStringLiteral("WHERE NUMERO_LOTE_NFE = :F_LOTE");
    QString filtro_durante;
    // The filter is read by the script, while the audit lookup is open; once it closes, the value
    // handed over has already been replaced.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); },
                         {[&](Driver&) { filtro_durante = filtro_relatorio; }}),
              QStringList{QStringLiteral("frmcons_historico_sistema")});
    // The row's key travels as "[NUMERO] = [31]"; only this part is compared, as the key has other
    // columns too.
    EXPECT_TRUE(filtro_durante.contains(QStringLiteral("[NUMERO] = [31]"))) << filtro_durante.toStdString();
    EXPECT_EQ(filtro_relatorio, QStringLiteral("WHERE NUMERO_LOTE_NFE = :F_LOTE"));
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(tela_sistema_atual, telaNota);
    filtro_relatorio.clear();
}

// Each kind's window checks, once, when first shown, the rights to its own management screen
// (not the form's name), then files its audit rows under the invoice screen.
TEST_F(AcoesNFeTest, EachKindChecksItsOwnScreensRightsOnFirstShow) {
    const int telaNota =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_nota_fiscal_venda'")).value(0).toInt();
    ASSERT_GT(telaNota, 0);
    // All three kinds are opened through the same form name, so checking the rights by the form
    // would give every kind those of NFe. The names here are the screens whose rights must be
    // asked for.
    const std::pair<const char*, const char*> casos[] = {
        {"NFe", "frmmov_nota_fiscal_venda_gerenciar_nfe"},
        {"NFCe", "frmmov_nota_fiscal_venda_gerenciar_nfce"},
        {"NFSe", "frmmov_nota_fiscal_venda_gerenciar_nfse"}};
    for (const auto& [modelo, tela] : casos) {
        SCOPED_TRACE(modelo);
        // The name is copied into a capture of its own because a structured binding can't be
        // captured directly by a lambda in C++17.
        confereDireitosAoMostrar(QString::fromLatin1(tela), [m = modelo] {
            // The kind is passed through this global, and must be set before the screen is
            // created, since creating it takes nothing but the form's name.
            modelo_documento_fiscal = QString::fromLatin1(m);
            return criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
        });
        // After the rights are checked, the current screen is the invoice one for all three kinds,
        // whichever management screen was asked about.
        EXPECT_EQ(tela_sistema_atual, telaNota);
    }
}

}  // namespace
}  // namespace zx::test
