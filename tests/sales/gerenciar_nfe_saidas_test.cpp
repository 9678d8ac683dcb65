// The management window's outputs read against what they hand on: the refusals of an empty list
// or a status an action cannot take, the invoices a print loads (which rows, how many copies),
// the printer dialog's keys, and the notices' recipients and bodies with a carrier.

#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/report/printer_output.h"
#include "sales/gerenciar_nfe.h"
#include "support/scripted_messages.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

namespace zx::test {
namespace {

// Drives the print, preview and mail buttons of the management window and checks what each hands
// on: messages, invoices loaded in the DANFE component, queued mail and marks on the invoice rows.
// A test inserts its rows, opens the window, picks a list by function key, queues the answers to
// the questions and clicks; dialogs are worked by the callbacks given to `comJanelas`. The DANFE
// component, the filter variables and the temporary folder are shared by the process, so tests
// that set them clear them again. This constant is the message that ends a print job on a computer
// without a printer.
const QString kSemImpressora = QStringLiteral(
    "Atenção: Nenhuma impressora instalada neste computador. Use \"Visualizar\" para ver o DANFE "
    "na tela e salvá-lo em PDF.");

// Helpers that read results from outside the window: the shared DANFE component, the grid and the
// mail queue tables.
class SaidasNFeTest : public GerenciarNFeTest {
protected:
    // The keys of the invoices the DANFE component holds, in its order.
    static QStringList carregadas() {
        fiscal::TZxNFe& nfe = fiscal::componentes_fiscais().ZxNFe1;
        QStringList l;
        // An invoice loaded for several copies appears here once per copy, so the list shows both
        // the order and the number of copies.
        for (size_t i = 0; i < nfe.NotasFiscais.Count(); ++i) {
            l << QString::fromStdString(nfe.NotasFiscais.ObtemItem(i).ObtemNumID());
        }
        return l;
    }
    // Finds the row by the invoice number in column 1 and makes it current. A number that is not
    // listed records a failure but does not stop the test, which goes on with whatever row was
    // current.
    static void escolhe(Driver& d, int numero) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            if (g->model()->index(r, 1).data().toInt() == numero) {
                g->setCurrentIndex(g->model()->index(r, 0));
                return;
            }
        }
        ADD_FAILURE() << "invoice " << numero << " not listed";
    }
    QStringList enderecos() {
        return linhas(
            QStringLiteral("SELECT EMAIL_DESTINO FROM MOV_IT_EMAIL_DESTINATARIO ORDER BY SEQ"));
    }
    // Attachments and recipients are deleted before the messages they belong to. The checks count
    // these tables without a WHERE, so a case must start with all three empty.
    void esvaziaFila() {
        for (const char* t : {"MOV_IT_EMAIL_ANEXO", "MOV_IT_EMAIL_DESTINATARIO", "MOV_EMAIL"}) {
            executa(std::string("DELETE FROM ") + t);
        }
    }
};

// Each output refuses, with its message and the focus back on the list, an empty list or a row
// whose status it cannot take; nothing is queued or loaded.
TEST_F(SaidasNFeTest, EachOutputRefusesAnEmptyListOrAStatusItCannotTake) {
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* status;  // the one invoice's, or none
        Qt::Key lista;
        const char* botao;
        const char* mensagem;
    };
    // The key picks the list the window shows and the button is the action tried on it. With a
    // null status no invoice is inserted, so the list is empty; otherwise invoice 40 is the only
    // row and its status is what must be refused.
    const std::vector<Caso> casos = {
        {"preview, empty list", "NFe", nullptr, Qt::Key_F7, "btnvisualizar",
         "Atenção: Não Existem Notas Fiscais a serem Visualizadas. Verifique..."},
        {"print, empty list", "NFe", nullptr, Qt::Key_F9, "btnimprimir",
         "Atenção: Não Existem Notas Fiscais a serem Impressas. Verifique..."},
        {"mail, empty list", "NFe", nullptr, Qt::Key_F9, "btnemail",
         "Atenção: Não Existem Notas Fiscais a serem Enviadas. Verifique..."},
        {"mail of an NFC-e", "NFCe", "NFCE Autorizada", Qt::Key_F9, "btnemail",
         "Atenção: Nota Fiscal com Status \"NFCE Autorizada\". Somente é Possível Enviar E-mail de "
         "Notas Fiscais com Status "
         "\"NFE Autorizada\"."},
        {"mail of a denied NF-e", "NFe", "NFE Denegada", Qt::Key_F10, "btnemail",
         "Atenção: Nota Fiscal com Status \"NFE Denegada\". Somente é Possível Enviar E-mail de "
         "Notas Fiscais com Status "
         "\"NFE Autorizada\"."},
    };
    contaEmailSemServidor();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the previous case's invoice 40, so that an empty-list case is really empty and
        // the number can be inserted again.
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        if (c.status) {
            nota(40, QString::fromLatin1(c.status));
        }
        // The component outlives the window. Without this, invoices left by an earlier test would
        // make the last check fail though the refused action loaded nothing.
        fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.Clear();
        auto j = janela(QString::fromLatin1(c.modelo));
        Driver d(j.get());
        d.tecla(c.lista);
        // The refusal has to come from the click itself; a disabled button would give no message
        // at all.
        ASSERT_TRUE(d.habilitado(QString::fromLatin1(c.botao)));
        mensagens();
        // Two yeses are queued although no question is expected. If an action wrongly went on to
        // ask, it would be told to proceed, and the extra message or queued mail would show in the
        // checks.
        messages().answers = {true, true};
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QStringLiteral("dbnota_fiscal_venda"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(carregadas(), QStringList{});
    }
}

// "Imprimir" loads each invoice to print once per copy, in one job: the selected one, the
// authorised invoices of its batch without the returns, or — with the filter dialog in force —
// every listed row without asking about the batch. On a computer without a printer the job
// stops at the printer and nothing is marked printed.
TEST_F(SaidasNFeTest, PrintingLoadsTheChosenInvoicesOncePerCopy) {
    // The cases expect the job to stop for want of a printer, and with one installed it would
    // really print.
    if (!report::printerNames().isEmpty()) {
        GTEST_SKIP() << "this computer has a printer";
    }
    // Batch 9 holds 60, 61 and the return 62; batch 8 holds only 63. The key of 62 is not kept
    // because no case may load it.
    const QString a = nota(60, QStringLiteral("NFE Autorizada"), 9);
    const QString b = nota(61, QStringLiteral("NFE Autorizada"), 9);
    nota(62, QStringLiteral("NFE Autorizada"), 9);
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET FINALIDADE_EMISSAO_NFE = 'Devolução' WHERE NUMERO = 62");
    const QString c8 = nota(63, QStringLiteral("NFE Autorizada"), 8);
    // With '2' here only the destination dialog opens. The printer dialog's test sets '1' and gets
    // a second window.
    empresa("USA_IMPRESSORA_PADRAO_NFE = '2', USA_EMISSAO_ETIQUETAS_GER_NFE = '1'");
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal?");
    const QString lote = QStringLiteral(
        "Confirmação: Para imprimir somente a NFe selecionada clique em SIM.\rPara imprimir todas "
        "as NFe do lote 9 clique em NÃO.");
    struct Caso {
        const char* nome;
        bool filtro;
        std::deque<bool> respostas;
        const char* copias;
        QStringList esperadas;
        QStringList mensagens;
    };
    // Invoice 61 is selected in all three cases. Answering no to the batch question takes the
    // whole batch: with two copies that is 61, 61, 60, 60, highest number first and without 62.
    // Under the filter the selection does not count: 63 is loaded twice, and there is one answer
    // because the batch question is not asked.
    const std::vector<Caso> casos = {
        {"the selected invoice", false, {true, true}, "1", {b}, {pergunta, lote, kSemImpressora}},
        {"the whole batch, two copies",
         false,
         {true, false},
         "2",
         {b, b, a, a},
         {pergunta, lote, kSemImpressora}},
        {"what the filter lists", true, {true}, "2", {c8, c8}, {pergunta, kSemImpressora}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = janela();
        Driver d(j.get());
        d.tecla(Qt::Key_F9);
        escolhe(d, 61);
        if (c.filtro) {
            // What the filter dialog leaves once it listed batch 8.
            filtro_relatorio = QStringLiteral("WHERE NUMERO_LOTE_NFE = :F_LOTE");
            // The parameter name has to match the `:F_LOTE` placeholder in the filter text above.
            parametros_filtro_nfe = {{"F_LOTE", db::Value(8)}};
        }
        mensagens();
        messages().answers = c.respostas;
        // The callback works the destination dialog while the click on the print button is still
        // running, so the number of copies is set before any invoice is loaded.
        const QStringList abertas = comJanelas(
            [&] { d.clica(QStringLiteral("btnimprimir")); }, {[&](Driver& f) {
                f.digita(QStringLiteral("edtquantidade_copias"), QString::fromLatin1(c.copias));
                f.clica(QStringLiteral("btnok"));
            }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
        // The invoices are loaded before the job reaches the printer, so they can still be read
        // from the component after it has stopped.
        EXPECT_EQ(carregadas(), c.esperadas);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(
            linhas(QStringLiteral(
                "SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE NOTA_FISCAL_IMPRESSA = '2'")),
            QStringList{QStringLiteral("0")});
        // Both filter variables are global and would apply to the next case or test. The checks
        // above do not end the test when they fail, so this reset is still reached.
        filtro_relatorio.clear();
        parametros_filtro_nfe.clear();
    }
}

// The printer dialog: Enter leaves the printer for the copies with their text selected; "S" or
// "s" answers "&Sim" (here, with no printer installed, the message saying so), "N", "n" and Esc
// answer "&Não" (nothing said); either way nothing is printed or marked.
TEST_F(SaidasNFeTest, ThePrinterDialogAnswersToItsLettersAndEscape) {
    // The "Sim" cases count on the message about the missing printer as proof that the answer was
    // taken.
    if (!report::printerNames().isEmpty()) {
        GTEST_SKIP() << "this computer has a printer: \"Sim\" would print";
    }
    nota(60, QStringLiteral("NFE Autorizada"), 9);
    empresa("USA_IMPRESSORA_PADRAO_NFE = '1'");
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        bool sim;
    };
    // Upper and lower case share one Qt key and differ only in the Shift modifier, so both forms
    // are sent.
    const std::vector<Caso> casos = {
        {"s", Qt::Key_S, Qt::NoModifier, true},         {"S", Qt::Key_S, Qt::ShiftModifier, true},
        {"n", Qt::Key_N, Qt::NoModifier, false},        {"N", Qt::Key_N, Qt::ShiftModifier, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
    };
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens();
        messages().answers = {true, true};
        QString focado, selecionado;
        const QStringList abertas = comJanelas(
            [&] { d.clica(QStringLiteral("btnimprimir")); },
            {[](Driver& f) { f.clica(QStringLiteral("btnok")); },
             [&](Driver& f) {
                 // Starts on the printer list so that Enter has somewhere to move from. Focus and
                 // selection are read before the answering key, because that key closes the
                 // dialog. The letter is then typed with the focus in the copies field, where it
                 // must still count as an answer.
                 f.foca(QStringLiteral("cbimpressora"));
                 f.tecla(Qt::Key_Return);
                 focado = f.focado();
                 selecionado = f.controle<QLineEdit>(QStringLiteral("edtcopias"))->selectedText();
                 f.tecla(c.tecla, c.mods);
             }});
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"),
                                        QStringLiteral("frmselecao_impressora")}));
        EXPECT_EQ(focado, QStringLiteral("edtcopias"));
        EXPECT_EQ(selecionado, QStringLiteral("1"));
        const QStringList m = mensagens();
        // Two questions come first, answered by the two yeses queued above. "Sim" must add exactly
        // a third message, the one about the printer, while "Não" must not; comparing with `c.sim`
        // checks both directions.
        EXPECT_EQ(m.size() == 3 && m.value(2) == kSemImpressora, c.sim)
            << m.join(QStringLiteral(" || ")).toStdString();
        // Even "Sim" leaves no printer chosen, since there is none to choose.
        EXPECT_EQ(impressora_selecionada, QString());
        EXPECT_EQ(linhas(QStringLiteral("SELECT NOTA_FISCAL_IMPRESSA FROM MOV_NOTA_FISCAL_VENDA")),
                  QStringList{QStringLiteral("1")});
    }
}

// The NF-e notices with the carrier told: the issue notice greets the carrier and goes to the
// customer, the carrier and the accountant (to the accountant alone when nobody else has an
// address); the cancellation notice goes to the customer and the carrier, carries nothing and
// leaves the row unmarked.
TEST_F(SaidasNFeTest, TheNFeNoticesGreetAndAddressTheCarrierAndTheAccountant) {
    const QString chave = nota(50, QStringLiteral("NFE Autorizada"));
    // The total appears in the notices in Brazilian format: 1234.5 becomes "R$ 1.234,50".
    executa(
        "UPDATE MOV_NOTA_FISCAL_VENDA SET NOME_TRANSPORTADORA = 'TRANSPORTES RAPIDOS', TOTAL_NOTA "
        "= 1234.5 WHERE NUMERO = 50");
    // These company fields make up the signature expected below, so the two must be changed
    // together. The accountant's option and address are set for all cases, which lets the
    // cancellation case show that its notice still leaves the accountant out.
    empresa(
        "NOME = 'LOJA EXEMPLO', ENDERECO = 'RUA A', NUMERO = '5', BAIRRO = 'CENTRO', CEP = "
        "'01001-000', "
        "NOME_CIDADE = 'SAO PAULO', ESTADO = 'SP', FONE_01 = '(11) 5555-0000', FAX = NULL, "
        "USA_LAYOUT_ESPECIFICO_EMAIL_NF = '1', USA_ASS_EMAIL_PERSONALIZADA = '1', "
        "ENVIA_XML_NFE_CONTABILIDADE = '2', "
        "EMAIL_CONTABILIDADE = 'contador@exemplo.com.br'");
    contaEmailSemServidor();
    const QString assinatura = QStringLiteral(
        "SAUDAÇÕES\r\n\nLOJA EXEMPLO\r\nRUA A, 5\r\nCENTRO\r\n01001-000 - SAO PAULO - "
        "SP\r\nFone..: (11) 5555-0000  ");
    const QString transportador =
        QStringLiteral("Prezado Transportador.: TRANSPORTES RAPIDOS\r\n\n\n");
    struct Caso {
        const char* nome;
        const char* status;
        Qt::Key lista;
        bool transportadora;
        const char* email_cliente;
        const char* pergunta;
        QString inicio;  // subject | kind | body up to the signature
        QStringList para;
        int anexos;
        const char* marcada;
    };
    // The invoice number is padded to six digits, 50 giving 000050. In the second case the
    // customer has no address and the carrier is not to be told, so the carrier's greeting is
    // missing too and only the accountant remains. The cancellation case spells out the body
    // through the signature and the user's lines, and ends with no attachments and the mark still
    // '1'.
    const std::vector<Caso> casos = {
        {"issue, carrier told",
         "NFE Autorizada",
         Qt::Key_F9,
         true,
         "cliente@exemplo.com.br",
         "Confirmação: Deseja realmente enviar um e-mail ao cliente?",
         QStringLiteral(
             "Comunicado da Emissão da NFe Nº 000050|Normal|Prezado Cliente.: CLIENTE SP\r\n\n") +
             transportador +
             QStringLiteral("          Você está Recebendo a Nota Fiscal Nº 000050 Série 1 da LOJA "
                            "EXEMPLO, no Valor de R$ 1.234,50 "
                            "Reais.\r\n\n          Anexo a este e-mail"),
         {QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("frete@exemplo.com.br"),
          QStringLiteral("contador@exemplo.com.br")},
         2,
         "2"},
        {"issue, only the accountant has an address",
         "NFE Autorizada",
         Qt::Key_F9,
         false,
         nullptr,
         "Confirmação: Deseja realmente enviar um e-mail ao cliente?",
         QStringLiteral("Comunicado da Emissão da NFe Nº 000050|Normal|Prezado Cliente.: CLIENTE "
                        "SP\r\n\n          Você está "
                        "Recebendo a Nota Fiscal Nº 000050"),
         {QStringLiteral("contador@exemplo.com.br")},
         2,
         "2"},
        {"cancellation, carrier told",
         "NFE Cancelada",
         Qt::Key_F11,
         true,
         "cliente@exemplo.com.br",
         "Confirmação: Deseja enviar o comunicado de cancelamento da NFe ao cliente?",
         QStringLiteral(
             "Comunicado de Cancelamento da NF-e|Normal|Prezado Cliente.: CLIENTE SP\r\n\n") +
             transportador +
             QStringLiteral("          Comunicamos que a Nota Fiscal Nº 000050 Série 1 da LOJA "
                            "EXEMPLO, no Valor de R$ 1.234,50 Reais "
                            "foi Cancelada.\r\n\n          Para se Certificar que esta NF-e está "
                            "Cancelada, queira por favor "
                            "consultar sua autenticidade no site "
                            "https://www.nfe.fazenda.gov.br/portal, utilizando a chave de "
                            "acesso ") +
             chave + QStringLiteral("\r\n\n\n") + assinatura +
             QStringLiteral("\r\n\r\nADMINISTRADOR DO SISTEMA\r\nADMINISTRAÇÃO\r\n"),
         {QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("frete@exemplo.com.br")},
         0,
         "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        esvaziaFila();
        // A missing address is written as an unquoted NULL, not as an empty text.
        executa(std::string("UPDATE CAD_PESSOA SET EMAIL = ") +
                (c.email_cliente ? "'" + std::string(c.email_cliente) + "'" : std::string("NULL")) +
                " WHERE CADASTRO = 1");
        // The carrier keeps an address in every case and only the flag changes, '2' to be told and
        // '1' not. The second case thus proves that the flag, not a missing address, leaves the
        // carrier out.
        executa(std::string("UPDATE CAD_PESSOA SET EMAIL = 'frete@exemplo.com.br', "
                            "TRA_ENVIAR_COMUNICADO_NFE = '") +
                (c.transportadora ? "2" : "1") + "' WHERE CADASTRO = 2");
        // Sets the mark back to '1', since an issue notice leaves '2', and gives the invoice the
        // status that belongs to the list the case opens.
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET COMUNICADO_ENVIO_NFE_POR_EMAIL = "
                            "'1', STATUS = '") +
                c.status + "' WHERE NUMERO = 50");
        pedeEmail(QStringLiteral("NFe"), c.lista);
        // (the sends that follow fail: no mail server listens)
        EXPECT_EQ(mensagens().value(0), QString::fromUtf8(c.pergunta));
        const QStringList email =
            linhas(QStringLiteral("SELECT ASSUNTO, TIPO_ENVIO_EMAIL, CORPO FROM MOV_EMAIL"));
        ASSERT_EQ(email.size(), 1);
        // The columns come joined by "|", so one comparison covers subject, kind and body. Only
        // the beginning is compared; what follows in the body is left unchecked.
        EXPECT_TRUE(email[0].startsWith(c.inicio)) << email[0].toStdString();
        // Recipients are read by SEQ, so their order counts as well: customer, carrier,
        // accountant.
        EXPECT_EQ(enderecos(), c.para);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_EMAIL_ANEXO")),
                  QStringList{QString::number(c.anexos)});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COMUNICADO_ENVIO_NFE_POR_EMAIL FROM "
                                        "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 50")),
                  QStringList{QString::fromLatin1(c.marcada)});
    }
}

// An invoice of twelve open instalments mails the DANFE, the XML and the first ten boletos.
TEST_F(SaidasNFeTest, TwelveInstalmentsMailTheFirstTenBoletos) {
    registra_telas_receber();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The program's temporary folder is pointed inside `temp`, which is deleted when the test
    // ends; the path is cleared on the last line so that it does not outlive the folder.
    diretorio_temp = temp.filePath(QStringLiteral("Temp"));
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    // The city goes in first because the customer's address and the collection account below both
    // refer to it by 9101.
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
    executa(
        "UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '10', BAIRRO = "
        "'CENTRO', "
        "CEP = '87013-000', CIDADE = 9101 WHERE CADASTRO = 1");
    executa(
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO, BANCO, "
        "GERA_BOLETO_BANCARIO, "
        "NOME_CEDENTE_BOLETO, CNPJ_CPF_BOLETO, TIPO_PESSOA_BOLETO, AGENCIA, DIGITO_AGENCIA, "
        "NUMERO_CONTA, "
        "DIGITO_NUMERO_CONTA, NUMERO_CONVENIO_BOLETO, NUMERO_CARTEIRA_BOLETO, ENDERECO_BOLETO, "
        "CIDADE_BOLETO, "
        "TIPO_DOCUMENTO_BOLETO, NUMERO_INICIAL_BOLETO) VALUES (1, 2, 'BANCO COBRANCA', 'Banco', 0, "
        "237, '2', "
        "'LOJA MODELO', '11.222.333/0001-81', 'Jurídica', '1234', 3, '99887', 0, 1234567, 9, 'AV "
        "BRASIL 100', 9101, "
        "'DUPLICATA MERCANTIL', 12)");
    // The number ties the invoice to its instalments, which carry 76 in NUMERO and
    // NUMERO_DOCUMENTO.
    nota(76, QStringLiteral("NFE Autorizada"));
    // `arg` replaces both `%1` markers with the same number, so instalment n falls due n months
    // after 15/03/2024: the first on 15/04/2024, the twelfth on 15/03/2025. Each has its full
    // balance of 10 open, so it is the limit of ten that leaves the last two out, not a payment.
    for (int parcela = 1; parcela <= 12; ++parcela) {
        executa(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                               "CLIENTE, NUMERO, NUMERO_DOCUMENTO, "
                               "SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, "
                               "ENTRADA, A_VISTA) VALUES (1, "
                               "'NF', 'NF', 1, 76, 76, '1', %1, DATE '2024-03-15', DATEADD(%1 "
                               "MONTH TO DATE '2024-03-15'), "
                               "10, 10, 10, '1', '1')")
                    .arg(parcela)
                    .toStdString());
    }
    contaEmailSemServidor();
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    // Both answers are yes, so the question about the boletos, looked for below, is accepted.
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnemail"));
    const QStringList vistas = mensagens();
    EXPECT_TRUE(vistas.contains(
        QStringLiteral("Confirmação: Desejas Gerar e Enviar os Boletos da Nota Fiscal?")))
        << vistas.join(QStringLiteral(" || ")).toStdString();
    const QStringList anexos =
        linhas(QStringLiteral("SELECT CAMINHO_ARQUIVO FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"));
    // One PDF, one XML and ten boletos make 12; all the instalments would make 14. Stopping here
    // on another size also keeps the indexes below, up to 11, inside the list.
    ASSERT_EQ(anexos.size(), 12) << anexos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(anexos[0].endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(anexos[1].endsWith(QStringLiteral("-nfe.xml")));
    // Boletos follow the two invoice files, so boleto i sits at index 1 + i: Boleto_01.pdf at 2
    // and Boleto_10.pdf at 11. The number is padded to two digits.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(QFileInfo(anexos[1 + i]).fileName(),
                  QStringLiteral("Boleto_%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
    }
    diretorio_temp.clear();
}

}  // namespace
}  // namespace zx::test
