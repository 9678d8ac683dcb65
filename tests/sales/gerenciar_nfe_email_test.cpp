// The management window's notices by e-mail beyond the plain NF-e one (the HTML layout naming
// the sales order and the portal's links, the NFS-e issue and cancellation notices), and the
// printing of an NFS-e and an NFC-e.

#include "gerenciar_nfe_teste.h"

#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zx::test {
namespace {

// Seeds company, invoice and title rows, presses the management window's e-mail or print button,
// and checks what the press leaves behind. For e-mail that is the queue, read back from the
// database as message, recipients and attachments; for printing it is the link given to the
// desktop opener or the globals that carry the document to the text-mode printing. The dialogs
// take their replies from messages().answers, so these are set before the click, and mensagens()
// afterwards yields what was shown since it was last read. Settings such as diretorio_temp and
// abridor_arquivo_desktop are shared beyond one window, so the tests that replace them put them
// back at the end.
class EmailNFeTest : public GerenciarNFeTest {
protected:
    // The one queued message: subject | kind | body; its recipients and attachments.
    QStringList mensagemFila() { return linhas(QStringLiteral("SELECT ASSUNTO, TIPO_ENVIO_EMAIL, CORPO FROM MOV_EMAIL")); }
    // Ordered by SEQ because the boleto test reads by position: the DANFE at 0, the XML at 1,
    // boletos from 2 on. COALESCE turns a missing path into an empty entry, so that row still
    // counts.
    QStringList anexos() {
        return linhas(QStringLiteral("SELECT COALESCE(CAMINHO_ARQUIVO, '') FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"));
    }
};

// The mail is checked in pieces: subject and kind, opening, portal link, access key and signature.
// The text between the pieces is not compared.
TEST_F(EmailNFeTest, TheHtmlLayoutNamesTheOrderAndLinksThePortalsSummaryQuery) {
    // The access key is kept because the body must quote this very key.
    const QString chave = nota(70, QStringLiteral("NFE Autorizada"));
    // The first item names no sales order and the second names 812, so the order has to be found
    // beyond the first line; the body shows it padded to six digits, 000812.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE) VALUES (1, 1, 70, 1, 1)");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE, NUMERO_PEDIDO_IMPORTADO) "
            "VALUES (1, 1, 70, 2, 1, 812)");
    // Layout '2' is what makes the queued kind HTML here; the NFS-e cases below use '1' and expect
    // Normal. FAX is NULL so that the signature must end after the phone number.
    empresa("NOME = 'LOJA EXEMPLO', ENDERECO = 'RUA A', NUMERO = '5', BAIRRO = 'CENTRO', FONE_01 = '(11) 5555-0000', "
            "FAX = NULL, USA_LAYOUT_ESPECIFICO_EMAIL_NF = '2', USA_ASS_EMAIL_PERSONALIZADA = '2'");
    // Without an account the notice is not queued, and the size check below would stop the test.
    contaEmailSemServidor();
    pedeEmail();
    const QStringList email = mensagemFila();
    ASSERT_EQ(email.size(), 1) << mensagens().join(QStringLiteral(" || ")).toStdString();
    // Taking everything from the third field on, with no end given, keeps a body that itself
    // contains the separator in one piece.
    const QString corpo = email[0].section(QLatin1Char('|'), 2);
    EXPECT_TRUE(email[0].startsWith(QStringLiteral("Comunicado da Emissão da NFe Nº 000070|HTML|")));
    EXPECT_TRUE(corpo.startsWith(QStringLiteral(
        "Prezado Cliente.: CLIENTE SP\r\n\n          Este é um e-mail automático, favor não responder.<br /><br />\r\n\n"
        "          Você está Recebendo a Nota Fiscal Nº 000070 Série 1 da LOJA EXEMPLO, no Valor de R$ 100,00 Reais, "
        "referente ao Pedido Nº 000812.<br /><br />\r\n\n          Anexo a este e-mail")))
        << corpo.toStdString();
    // The ampersand must be written as an entity inside the href. The match stops at
    // tipoConteudo=, leaving that parameter's value unchecked; the next check resumes at the
    // closing quote.
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        "no site <a href=\"https://www.nfe.fazenda.gov.br/portal\">www.nfe.fazenda.gov.br</a> > "
        "<a href=\"https://www.nfe.fazenda.gov.br/portal/consulta.aspx?tipoConsulta=resumo&amp;tipoConteudo=")))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("\">Consulta Resumo da NFe</a>, utilizando a chave de acesso ") + chave +
                               QStringLiteral(" contida no DANFE.<br /><br />\r\n\n\nInformações importantes:<br />\r\n\n")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Obrigado, <br />\r\n\nLOJA EXEMPLO<br />\r\nRUA A, 5<br />\r\nCENTRO<br />\r\n"
                                              "Fone..: (11) 5555-0000  <br /><br />\r\n\n")))
        << corpo.toStdString();
    EXPECT_EQ(anexos().size(), 2);
}

// An invoice that still owes, with an account that issues boletos: asked, its boletos are made
// by the receivables print options as PDFs and go with the DANFE and the XML; refused, or with
// nothing owed, the mail carries the two files alone.
TEST_F(EmailNFeTest, TheIssueNoticeCarriesTheBoletosOfTheInvoicesOpenInstalments) {
    registra_telas_receber();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A subfolder, not the QTemporaryDir itself, so the loop can delete it before each case while
    // its parent stays. It is not created here, so each case starts without it.
    diretorio_temp = temp.filePath(QStringLiteral("Temp"));
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
    // The bank takes a boleto only for a payer with an address.
    executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', "
            "CEP = '87013-000', CIDADE = 9101 WHERE CADASTRO = 1");
    // The account belongs to company 1, the one that issued the invoice, and GERA_BOLETO_BANCARIO
    // '2' marks it as issuing boletos. Its number, 2, is what the last check expects to find
    // stamped on the titles.
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO, BANCO, GERA_BOLETO_BANCARIO, "
            "NOME_CEDENTE_BOLETO, CNPJ_CPF_BOLETO, TIPO_PESSOA_BOLETO, AGENCIA, DIGITO_AGENCIA, NUMERO_CONTA, "
            "DIGITO_NUMERO_CONTA, NUMERO_CONVENIO_BOLETO, NUMERO_CARTEIRA_BOLETO, ENDERECO_BOLETO, CIDADE_BOLETO, "
            "TIPO_DOCUMENTO_BOLETO, NUMERO_INICIAL_BOLETO) VALUES (1, 2, 'BANCO COBRANCA', 'Banco', 0, 237, '2', "
            "'LOJA MODELO', '11.222.333/0001-81', 'Jurídica', '1234', 3, '99887', 0, 1234567, 9, 'AV BRASIL 100', 9101, "
            "'DUPLICATA MERCANTIL', 12)");
    nota(75, QStringLiteral("NFE Autorizada"));
    // The instalment number also completes the due date: 1 gives 2024-04-11 and 2 gives
    // 2024-04-12. This works for one-digit instalments only.
    for (int parcela : {1, 2}) {
        executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, "
                "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ENTRADA, A_VISTA) VALUES (1, 'NF', 'NF', 1, 75, "
                "75, '1', " + std::to_string(parcela) + ", DATE '2024-03-15', DATE '2024-04-1" + std::to_string(parcela) +
                "', 50, 50, 50, '1', '1')");
    }
    contaEmailSemServidor();
    const QString pergunta = QStringLiteral("Confirmação: Desejas Gerar e Enviar os Boletos da Nota Fiscal?");
    struct Caso {
        const char* nome;
        bool gera;        // the answer to the boleto question
        const char* saldo;  // the titles' balance
        QStringList boletos;
        bool perguntado;
    };
    // In the last case the second answer is still yes, so if the question were wrongly asked it
    // would be accepted and both the question and attachment checks would fail.
    const std::vector<Caso> casos = {
        {"asked and accepted", true, "50", {QStringLiteral("Boleto_01.pdf"), QStringLiteral("Boleto_02.pdf")}, true},
        {"asked and refused", false, "50", {}, true},
        {"nothing owed", true, "0", {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Attachments and recipients go before the message they belong to. With the queue emptied,
        // the attachment count covers this case alone.
        for (const char* t : {"MOV_IT_EMAIL_ANEXO", "MOV_IT_EMAIL_DESTINATARIO", "MOV_EMAIL"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        // PDFs left by an earlier case must not satisfy the file checks of this one.
        QDir(diretorio_temp).removeRecursively();
        // Both balances change together, so "0" leaves neither the gross nor the net figure owing.
        executa(std::string("UPDATE MOV_CONTAS_RECEBER SET SALDO = ") + c.saldo + ", SALDO_LIQUIDO = " + c.saldo);
        auto j = janela(QStringLiteral("NFe"));
        Driver d(j.get());
        // F9 brings up the authorised invoices, where number 75 is listed.
        d.tecla(Qt::Key_F9);
        // The first answer confirms sending the e-mail, the second replies to the boleto question.
        // Assigning the whole list anew drops an answer the previous case did not use.
        messages().answers = {true, c.gera};
        d.clica(QStringLiteral("btnemail"));
        const QStringList vistas = mensagens();
        EXPECT_EQ(vistas.contains(pergunta), c.perguntado) << vistas.join(QStringLiteral(" || ")).toStdString();
        const QStringList a = anexos();
        // Stops here on a wrong count, since the lines below index the list: the accepted case
        // needs 2 + 2 = 4 entries, the other two need 2.
        ASSERT_EQ(a.size(), 2 + c.boletos.size()) << a.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(a[0].endsWith(QStringLiteral(".pdf")));
        EXPECT_TRUE(a[1].endsWith(QStringLiteral("-nfe.xml")));
        for (int i = 0; i < c.boletos.size(); ++i) {
            EXPECT_EQ(QFileInfo(a[2 + i]).fileName(), c.boletos[i]);
            // QFileInfo reports size 0 for a file that does not exist, so this also proves the
            // file is there.
            EXPECT_GT(QFileInfo(a[2 + i]).size(), 1000) << "the boleto's PDF is there to be sent";
        }
    }
    // Each boleto mailed was stamped on its title, as a printed one is.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, CONTA_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER "
                                    "WHERE NUMERO_BOLETO_BANCARIO IS NOT NULL ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|2")}));
    // The folder is deleted when temp goes out of scope, so the global must stop naming it.
    diretorio_temp.clear();
}

// One invoice, number 80, serves all the cases: each rewrites its status, its mark and the
// company's signature setting, then opens the list that shows that status.
TEST_F(EmailNFeTest, TheNfseNoticesCarryTheMunicipalLinkByTheSignatureSetting) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* personalizada;
        Qt::Key lista;
        const char* pergunta;
        const char* assunto;
        const char* corpo;  // the start of the body
        const char* fim;    // how it ends
        int anexos;
        const char* marcada;
    };
    // With the personalised signature the breaks become br tags, the link becomes an anchor and
    // the company's block is left out, yet the kind stays Normal. The plain issue text ends its
    // block at the phone although a fax is set; the cancellation prints the fax too. An issue
    // notice marks the row '2', a cancellation leaves it at '1'.
    const std::vector<Caso> casos = {
        {"issue, text", "NFSE Autorizada", "1", Qt::Key_F9, "Confirmação: Deseja realmente enviar um e-mail ao cliente?",
         "Comunicado de emissão da NFSe nº 000321|Normal",
         "Prezado Cliente.: CLIENTE SP\r\n\n          Você está recebendo acesso à Nota Fiscal de Serviço nº 000321 da LOJA "
         "EXEMPLO, no valor de R$ 100,00 reais.\r\n\n          A nota pode ser acessada através do link "
         "https://nfse.exemplo.gov.br/nota?id=9&x=1.\r\n\nSAUDAÇÕES\r\n\nLOJA EXEMPLO\r\nRUA A, 5\r\nFone..: (11) 5555-0000  \r\n",
         "\r\n\n", 2, "2"},
        {"issue, personalised signature", "NFSE Autorizada", "2", Qt::Key_F9,
         "Confirmação: Deseja realmente enviar um e-mail ao cliente?", "Comunicado de emissão da NFSe nº 000321|Normal",
         "Prezado Cliente.: CLIENTE SP\r\n\n          Você está recebendo acesso à Nota Fiscal de Serviço nº 000321 da LOJA "
         "EXEMPLO, no valor de R$ 100,00 reais.<br /><br />          A nota pode ser acessada através do link <a "
         "href=\"https://nfse.exemplo.gov.br/nota?id=9&x=1\">https://nfse.exemplo.gov.br/nota?id=9&x=1</a><br /><br />",
         "</a><br /><br />", 2, "2"},
        {"cancellation", "NFSE Cancelada", "1", Qt::Key_F11,
         "Confirmação: Deseja enviar o comunicado de cancelamento da NFS-e ao cliente?",
         "Comunicado de Cancelamento da NFS-e|Normal",
         "Prezado Cliente.: CLIENTE SP\r\n\n          Comunicamos que a Nota Fiscal de Serviço Nº 000321 da LOJA EXEMPLO, no "
         "Valor de R$ 100,00 Reais foi Cancelada.\r\n\n          Para se Certificar que esta NF-e está Cancelada, queira por "
         "favor consultar sua autenticidade através do link https://nfse.exemplo.gov.br/nota?id=9&x=1\r\n\n\nSAUDAÇÕES\r\n\n"
         "LOJA EXEMPLO\r\nRUA A, 5\r\nFone..: (11) 5555-0000  Fax..: (11) 5555-0001\r\n\r\n",
         "\r\n", 1, "1"},
    };
    contaEmailSemServidor();
    nota(80, QStringLiteral("NFSE Autorizada"));
    // The NFS-e number differs from the invoice's own, 80, so the expected 000321 shows which of
    // them the text uses.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET NUMERO_NFSE = 321, URL_NFSE = 'https://nfse.exemplo.gov.br/nota?id=9&x=1' "
            "WHERE NUMERO = 80");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOV_IT_EMAIL_ANEXO", "MOV_IT_EMAIL_DESTINATARIO", "MOV_EMAIL"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        // BAIRRO is NULL, so the signature goes from the street line straight to the phone with no
        // empty line between.
        empresa(std::string("NOME = 'LOJA EXEMPLO', ENDERECO = 'RUA A', NUMERO = '5', BAIRRO = NULL, FONE_01 = '(11) 5555-0000', "
                            "FAX = '(11) 5555-0001', USA_LAYOUT_ESPECIFICO_EMAIL_NF = '1', USA_ASS_EMAIL_PERSONALIZADA = '") +
                c.personalizada + "'");
        // The mark is put back to '1' first, so a '2' found afterwards can only come from this
        // press.
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET COMUNICADO_ENVIO_NFE_POR_EMAIL = '1', STATUS = '") + c.status +
                "' WHERE NUMERO = 80");
        pedeEmail(QStringLiteral("NFSe"), c.lista);
        EXPECT_EQ(mensagens().value(0), QString::fromUtf8(c.pergunta));
        const QStringList email = mensagemFila();
        ASSERT_EQ(email.size(), 1);
        const QString assunto = QString::fromUtf8(c.assunto);
        // The expected subject already includes the kind, so one prefix comparison covers subject,
        // kind and the start of the body.
        EXPECT_TRUE(email[0].startsWith(assunto + QLatin1Char('|') + QString::fromUtf8(c.corpo))) << email[0].toStdString();
        EXPECT_TRUE(email[0].endsWith(QString::fromUtf8(c.fim))) << email[0].toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_DESTINO FROM MOV_IT_EMAIL_DESTINATARIO")),
                  QStringList{QStringLiteral("cliente@exemplo.com.br")});
        // Nothing is attached to an NFS-e notice.
        EXPECT_EQ(anexos(), QStringList{});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COMUNICADO_ENVIO_NFE_POR_EMAIL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 80")),
                  QStringList{QString::fromLatin1(c.marcada)});
    }
}

// An NFS-e with an http or https link is opened without any question; otherwise a warning and an
// offer to consult the day's notes follow. The same row then becomes an NFC-e for the second half.
TEST_F(EmailNFeTest, AnNfseIsPrintedFromItsWebLinkOnlyAndAnNfceGoesToTheTextModePrinting) {
    nota(90, QStringLiteral("NFSE Autorizada"));
    QStringList abertos;
    // Records the link in place of opening it and reports success. It holds a reference to a local
    // list, so it must be removed before the test returns.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        abertos << arquivo;
        return true;
    };
    struct Caso {
        const char* url;
        bool abre;
    };
    // The scheme is accepted in capitals, and the link must reach the opener exactly as stored. An
    // empty link, a file URL and a bare path all count as no link.
    const std::vector<Caso> casos = {
        {"https://nfse.exemplo.gov.br/nota?id=9", true},
        {"HTTP://nfse.exemplo.gov.br/nota?id=10", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url);
        abertos.clear();
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET URL_NFSE = '") + c.url + "' WHERE NUMERO = 90");
        auto j = janela(QStringLiteral("NFSe"));
        Driver d(j.get());
        d.tecla(Qt::Key_F9);
        // Refuses the offer to consult the notes, which ends the press there. The cases with a
        // link ask nothing and leave this answer unused.
        messages().answers = {false};
        d.clica(QStringLiteral("btnimprimir"));
        EXPECT_EQ(abertos, c.abre ? QStringList{QString::fromLatin1(c.url)} : QStringList{});
        EXPECT_EQ(mensagens(), c.abre ? QStringList{}
                                      : (QStringList{QStringLiteral("Atenção: Link de acesso a impressão da NFS-e não encontrado!!! O "
                                                                    "sistema irá abrir a tela de consulta das notas emitidas na data "
                                                                    "de hoje."),
                                                     QStringLiteral("Confirmação: Desejas Realmente Consultar a Nota Fiscal de "
                                                                    "Serviço ?")}));
    }
    abridor_arquivo_desktop = nullptr;

    // An authorised NFC-e is handed to the text-mode printing.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFCE Autorizada', CLIENTE = 2 WHERE NUMERO = 90");
    auto j = janela(QStringLiteral("NFCe"));
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    // Emptied first, so the "NFC" checked below has to be set by this press.
    tipo_documento.clear();
    messages().answers = {true};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal ?")});
    // These globals are the hand-over to the text-mode printing: the kind of document, its number
    // and the client, which was changed to 2 just above.
    EXPECT_EQ(tipo_documento, QStringLiteral("NFC"));
    EXPECT_EQ(numero_documento, 90);
    EXPECT_EQ(cliente_selecionado, 2);
}

}  // namespace
}  // namespace zx::test
