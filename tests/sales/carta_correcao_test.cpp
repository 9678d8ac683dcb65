// The correction letter window against the authority simulator: numbering per invoice, the
// composed texts, acceptance writing the carrier and volumes into the invoice, and saves that
// fail before or after the authority's answer.

#include "digestos_teste.h"
#include "gerenciar_nfe_teste.h"

#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report_fixtures.h"
#include "sales/gerenciar_nfe.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QPlainTextEdit>

#include <chrono>
#include <thread>
#include "support/processos_teste.h"

namespace zx::test {
namespace {

// Drives the correction letter window by clicks, keys and focus changes, and judges it by the
// database rows, the messages shown and the files written. The fixture seeds a city and two
// carriers; a test then adds its invoice, opens the window through the selection globals and
// queues the answers its questions will take. Leaving a field is what triggers lookups and
// composed text, so focus moves are part of the input. Reading the messages also empties their
// list, so an expected list holds what was said since the previous reading.
class CartaCorrecaoTest : public GerenciarNFeTest {
protected:
    // The base set-up has to run first because the inserts need its database. In these rows '2'
    // switches a flag on and '1' off: both people are carriers and neither is a customer.
    void SetUp() override {
        GerenciarNFeTest::SetUp();
        // Carrier 3 points at this city, and its name and state end up in the composed sentence as
        // "CAMPINAS - SP".
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'CAMPINAS', 'SP', 1058)");
        // The active carrier, with document, state registration and full address, since the
        // composed sentence quotes every one of them.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, TRA_INATIVO, CNPJ_CPF, IE_RG, "
                "ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE, CEP) VALUES (3, '1', '1', '1', 'LOGISTICA VELOZ', '1', '2', "
                "'1', '11.444.777/0001-61', '244.000.111.222', 'RUA DAS FLORES', '10', 'CENTRO', 1, '13000-000')");
        // The inactive carrier: TRA_INATIVO is '2' here and '1' for carrier 3. It needs no address
        // because it is refused before any text is composed.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES (4, '1', '1', "
                "'1', 'PARADA LTDA', '1', '2', '2')");
    }
    void TearDown() override {
        // These globals outlive the window, so they are zeroed to keep the next test from starting
        // on this test's invoice or letter.
        serie_nota_carta_correcao = numero_nota_carta_correcao = numero_carta_correcao_selecionada = 0;
        GerenciarNFeTest::TearDown();
    }
    // An authorised invoice the authority knows, with volume 3 and lines of quantities 1 and 3.
    void notaAutorizada(int numero) {
        autorizaFora(numero);
        nota(numero, QStringLiteral("NFE Autorizada"));
        // Volume 3 is the "from" figure of the volume sentence. The redispatch carrier 2, ANTIGA,
        // is a marker: a letter that leaves the redispatch field empty must not overwrite it.
        executa(QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET VOLUME = 3, TRANSP_REDESPACHO = 2, "
                               "NOME_TRANSP_REDESPACHO = 'ANTIGA' WHERE NUMERO = %1")
                    .arg(numero)
                    .toStdString());
        // Quantities 1 and 3 add up to 4, so a new volume splits unevenly and a wrong share shows:
        // 5 volumes give 5 × 1/4 = 1.25 and 5 × 3/4 = 3.75.
        for (int seq = 1; seq <= 2; ++seq) {
            executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, QUANTIDADE) "
                                   "VALUES (1, 1, %1, %2, %3)")
                        .arg(numero)
                        .arg(seq)
                        .arg(seq == 1 ? 1 : 3)
                        .toStdString());
        }
    }
    // Opens the window on an invoice of series 1. The globals must be set before the window is
    // shown, as they are how it learns its invoice; number 0 opens it with none. The caller owns
    // the window and must keep it alive as long as the Driver built on its raw pointer.
    std::unique_ptr<QDialog> carta(int numero) {
        serie_nota_carta_correcao = 1;
        numero_nota_carta_correcao = numero;
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao"));
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets events queued by showing the window run before a test starts typing into it.
        QCoreApplication::processEvents();
        return j;
    }
    // The memo's text with its line breaks as the CR the letter stores.
    static QString correcao(Driver& d) {
        return d.controle<QPlainTextEdit>(QStringLiteral("mecorrecao"))->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    // Replaces the whole memo at once, composed sentences included, without moving the focus or
    // sending keys.
    static void escreve(Driver& d, const QString& texto) {
        d.controle<QPlainTextEdit>(QStringLiteral("mecorrecao"))->setPlainText(texto);
    }
};

// Follows one letter from its number to its mail. The steps build on each other: the proof file
// found after the save is the attachment expected later, and removing it sets up the last refusal.
TEST_F(CartaCorrecaoTest, TheLetterIsNumberedComposedAcceptedAndWritesCarrierAndVolumesIntoTheInvoice) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    notaAutorizada(40);
    auto j = carta(40);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    // The box is ticked before the code is typed, since the letter speaks of a carrier only when
    // the change is declared.
    d.clica(QStringLiteral("cbreferente_mudanca_transportadora"));
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("3"));
    // Leaving the carrier field makes the window look up code 3 and write the sentence; typing
    // alone is not relied on.
    d.foca(QStringLiteral("edtredespacho"));
    const QString frase = QStringLiteral("A MERCADORIA SERÁ TRANSPORTADA PELA EMPRESA LOGISTICA VELOZ, CNPJ 11.444.777/0001-61, "
                                         "IE 244.000.111.222, RUA DAS FLORES, 10 - CAMPINAS - SP, CEP 13000-000.\r");
    // The sentence closes with a CR, so the volume sentence that follows starts on its own line.
    EXPECT_EQ(correcao(d), frase);
    // Declaring the volume change adds a second sentence after the first instead of replacing it.
    // The old figure 3 comes from the invoice, the new 5 from the field, both written with five
    // decimals and a comma.
    d.clica(QStringLiteral("cbalterar_volume_nfe"));
    d.digita(QStringLiteral("edtvolume"), QStringLiteral("5"));
    d.foca(QStringLiteral("mecorrecao"));
    EXPECT_EQ(correcao(d), frase + QStringLiteral("ALTERADO A QUANTIDADE DE VOLUME(S) DE 3,00000 PARA 5,00000 VOLUME(S)."));

    // The save ends with the printout of the accepted letter; "Não" prints nothing.
    messages().answers = {true, false};
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }), QStringList());
    // Three messages but two queued answers: the success notice in the middle is no question and
    // uses none up.
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica?"),
                                        QStringLiteral("Atenção: Carta de Correção Eletrônica gerada com sucesso."),
                                        QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e?")}));
    // The row must hold the authority's answer as well as the status: a 15-character protocol and
    // a stored XML that contains the return element, not merely the event that was sent.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, LOTE_CCE, CHAR_LENGTH(PROTOCOLO_ENVIO_CCE), "
                                    "POSITION('<retEnvEvento' IN ARQUIVO_XML_CCE) > 0 FROM MOV_IT_NOTA_CARTA_CORRECAO")),
              QStringList{QStringLiteral("1|CCE Autorizada|1|15|true")});
    // Carrier and volume come from the letter, while "2|ANTIGA" shows that the redispatch field,
    // visited but left empty, changed nothing.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRANSPORTADORA, NOME_TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA, "
                                    "NOME_CIDADE_TRANSPORTADORA, TRANSP_REDESPACHO, NOME_TRANSP_REDESPACHO, VOLUME "
                                    "FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 40")),
              QStringList{QStringLiteral("3|LOGISTICA VELOZ|11.444.777/0001-61|CAMPINAS|2|ANTIGA|5")});
    // The new volume 5 is shared out by quantity over a total of 4: 5 × 1/4 = 1.25 for the first
    // line and 5 × 3/4 = 3.75 for the second.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VOLUME FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE NUMERO = 40 ORDER BY SEQ")),
              (QStringList{QStringLiteral("1.25"), QStringLiteral("3.75")}));
    // The authority's proof lies in the company's event folder and is valid.
    QStringList provas;
    // Searches the whole server folder by parts of the file name, ignoring case in the second
    // part, so a proof written twice or in another subfolder would be noticed too.
    for (QDirIterator it(diretorio_servidor, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        if (f.contains(QStringLiteral("110110")) && f.contains(QStringLiteral("rocEvento"), Qt::CaseInsensitive)) {
            provas << f;
        }
    }
    // Stops the test unless there is exactly one proof, because provas[0] is opened, compared and
    // removed further down.
    ASSERT_EQ(provas.size(), 1) << provas.join(QStringLiteral(", ")).toStdString();
    QFile f(provas[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An empty result means the schema check found no error.
    EXPECT_EQ(invalidoPeloSchema(QString::fromUtf8(f.readAll()), "procCCeNFe_v1.00.xsd"), "");

    // The next letter of the invoice is number 2; too short a text is refused; declining the
    // send keeps it pending.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    // This text has 14 characters, one below the minimum of 15. The full stop added in the next
    // attempt brings it to exactly 15, which must pass.
    escreve(d, QStringLiteral("PESO CORRIGIDO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Para autorizar a Carta de Correção Eletrônica é necessário que "
                                                      "o campo \"Correção\" tenha 15 ou mais caracteres.\rVerifique.")});
    escreve(d, QStringLiteral("PESO CORRIGIDO."));
    // Declining the send does not undo the save: letter 2 stays in the table as pending, and
    // letter 1 keeps its status and its two composed sentences.
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, CORRECAO FROM MOV_IT_NOTA_CARTA_CORRECAO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|CCE Autorizada|") + frase +
                               QStringLiteral("ALTERADO A QUANTIDADE DE VOLUME(S) DE 3,00000 PARA 5,00000 VOLUME(S)."),
                           QStringLiteral("2|CCE Pendente|PESO CORRIGIDO.")}));
    // F7 on letter 2 shows letter 1.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    // Leaving the number field loads letter 2. The focus then goes back because F7 is handled from
    // the number field.
    d.foca(QStringLiteral("edtemissao"));
    d.foca(QStringLiteral("edtnumero"));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Autorizada"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));

    // The authorised letter mailed: its printout as PDF and the event file, to the customer.
    contaEmailSemServidor();
    // The printout is written to "temp" under the current directory, so the test gives it a
    // private one with that folder in place. The directory is removed when the object goes out of
    // scope.
    QTemporaryDir trabalho;
    // The current directory belongs to the whole process, so it is kept here and restored straight
    // after the click, before anything else resolves a relative path.
    const QString anterior = QDir::currentPath();
    QDir(trabalho.path()).mkpath(QStringLiteral("temp"));
    QDir::setCurrent(trabalho.path());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar_email"));
    QDir::setCurrent(anterior);
    // The mail is checked as the row stored for it, not by delivery. The single row is asserted
    // because email[0] is read below.
    const QStringList email = linhas(QStringLiteral("SELECT ASSUNTO, CORPO FROM MOV_EMAIL"));
    ASSERT_EQ(email.size(), 1) << mensagens().join(QStringLiteral(" || ")).toStdString();
    // The first 44 characters of the stored file identification are the invoice's access key,
    // which must turn up in the attachment name, the printed text and the bar code.
    const QString chave = linhas(QStringLiteral("SELECT SUBSTRING(IDENTIFICACAO_ARQUIVO_XML_NFE FROM 1 FOR 44) FROM "
                                                "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 40"))
                              .value(0);
    // Subject and body arrive joined by "|". The letter number is written " 1" in the subject and
    // "01" in the body. Comparing just the start leaves out the company details that follow.
    EXPECT_TRUE(email[0].startsWith(QStringLiteral("Comunicado da Emissão da CC-e  1|Prezado Cliente.......: CLIENTE SP\r\n\n"
                                                   "          Você está Recebendo a CC-e de Nº 01 referente a NF-e 40 Série 1 da ")))
        << email[0].toStdString();
    // SEQ fixes the order: the printout comes first and the event file second.
    const QStringList anexos = linhas(QStringLiteral("SELECT CAMINHO_ARQUIVO FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"));
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0], trabalho.path() + QStringLiteral("/temp/CCE_40.pdf"));
    // The name is made of 110110, the 44-digit key and the letter number in two digits, here 01.
    EXPECT_TRUE(anexos[1].endsWith(QStringLiteral("Evento/CCe/110110") + chave + QStringLiteral("01-procEventoNFe.xml")))
        << anexos[1].toStdString();
    // The attachment must be the very proof the save wrote, not a copy made elsewhere.
    EXPECT_EQ(anexos[1], provas[0]);
    QString agrupada;
    // The printout shows the key in blocks of four: 44 digits make 11 blocks. The test on i keeps
    // a space from leading the first one.
    for (int i = 0; i < 44; i += 4) {
        agrupada += (i ? QStringLiteral(" ") : QString()) + chave.mid(i, 4);
    }
    const QString texto_pdf = report::testing::pdfText(anexos[0]);
    EXPECT_TRUE(texto_pdf.contains(agrupada)) << texto_pdf.toStdString();
    EXPECT_TRUE(texto_pdf.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")));
    const QString png = trabalho.path() + QStringLiteral("/pagina");
    // Rasterises the page at 300 dpi so the bars are sharp enough to decode. With -singlefile the
    // output is named pagina.png without a page number, the name the next command expects.
    report::testing::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                                                           QStringLiteral("-png"), anexos[0], png});
    QProcess zbar;
    // The reader prints the symbology before the data, so the match proves both that the code is
    // CODE-128 and that it carries the bare key, without the spaces of the printed text.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png + QStringLiteral(".png")});
    zx::test::aguardaFim(zbar);
    EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput()).contains(QStringLiteral("CODE-128:") + chave));

    // Without the event file nothing goes out, and the user is told which file is missing.
    ASSERT_TRUE(QFile::remove(provas[0]));
    // Drops what the first mail had to say, so the list below holds just the second attempt.
    mensagens();
    QDir::setCurrent(trabalho.path());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar_email"));
    QDir::setCurrent(anterior);
    // The question still comes first; the missing file is found after the user confirms, and the
    // notice gives its full path.
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar um E-mail da CC-e?"),
                                        QStringLiteral("Atenção: O Arquivo a ser Anexado ao E-mail não foi Localizado. O E-mail "
                                                       "não foi Enviado. Verifique...\r\rArquivo..:  ") +
                                            provas[0]}));
    // The count stays at the one mail sent before, so the refused attempt left no row behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("1")});
}

// The invoice rows an accepted letter changes keep digests that hold: they do not read as
// tampered rows afterwards.
TEST_F(CartaCorrecaoTest, TheInvoiceRowsAnAcceptedLetterChangesKeepTheirDigests) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    notaAutorizada(42);
    // Names a row by table and key columns: company, series and number for the invoice, plus SEQ
    // for an item. Without the SEQ the two items could not be told apart.
    const auto chave = [](const char* tabela, std::vector<std::pair<QString, QString>> extra) {
        std::vector<std::pair<QString, QString>> c{{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                   {QStringLiteral("SERIE"), QStringLiteral("1")},
                                                   {QStringLiteral("NUMERO"), QStringLiteral("42")}};
        c.insert(c.end(), extra.begin(), extra.end());
        return registro_hash(QString::fromLatin1(tabela), c);
    };
    // A volume change touches the header and both items, so all three are listed.
    const std::vector<RegistroHash> linhas_hash{
        chave("MOV_NOTA_FISCAL_VENDA", {}), chave("MOV_IT_NOTA_VENDA_PRODUTO", {{QStringLiteral("SEQ"), QStringLiteral("1")}}),
        chave("MOV_IT_NOTA_VENDA_PRODUTO", {{QStringLiteral("SEQ"), QStringLiteral("2")}})};
    // Their digests as the invoice window's save left them.
    grava_digestos(banco(), linhas_hash);
    auto j = carta(42);
    Driver d(j.get());
    d.clica(QStringLiteral("cbalterar_volume_nfe"));
    d.digita(QStringLiteral("edtvolume"), QStringLiteral("5"));
    d.foca(QStringLiteral("mecorrecao"));
    messages().answers = {true, false};
    d.clica(QStringLiteral("btngravar"));
    // Proves that the letter really changed the row. Had nothing been written, the digests stored
    // beforehand would still hold and the check below would say nothing.
    ASSERT_EQ(linhas(QStringLiteral("SELECT VOLUME FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 42")), QStringList{QStringLiteral("5")});
    // One mark for each listed row; "S" for all three means each digest was renewed along with its
    // data.
    EXPECT_EQ(marcas_digestos(banco(), linhas_hash),
              (QStringList{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}));
}

// The carrier checks act on leaving the field whatever the invoice's status, while the status
// itself is checked on saving. That lets one invoice that is merely "NFE Gerada" serve all the
// refusals.
TEST_F(CartaCorrecaoTest, OnlyAnAuthorisedInvoiceTakesALetterAndAnInactiveCarrierIsRefused) {
    nota(41, QStringLiteral("NFE Gerada"));
    auto j = carta(41);
    Driver d(j.get());
    d.clica(QStringLiteral("cbreferente_mudanca_transportadora"));
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtredespacho"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A transportadora PARADA LTDA encontra-se inativa. Verifique...")});
    // The refused code is emptied, so it cannot be saved with the letter later.
    EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QString());
    // A customer's code is no carrier: emptied without a word.
    d.digita(QStringLiteral("edtredespacho"), QStringLiteral("1"));
    d.foca(QStringLiteral("edttransportadora"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtredespacho")), QString());
    // These 25 characters clear the minimum of 15, so the refusal below can only be about the
    // invoice's status.
    escreve(d, QStringLiteral("TEXTO DA CORRECAO DA NOTA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A NF-e está com status \"NFE Gerada\".\rSomente é possível "
                                                      "emitir CC-e para notas com status \"NFE Autorizada\".")});
    // The status is checked before the insert, so not even a pending letter is left.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_CARTA_CORRECAO")), QStringList{QStringLiteral("0")});
}

// "Excluir": an authorised letter stays with the refusal naming its status; a pending one goes
// after the question, with its audit row.
TEST_F(CartaCorrecaoTest, OnlyAPendingLetterIsDeletedAndItsDeletionIsAudited) {
    nota(43, QStringLiteral("NFE Autorizada"));
    // Two letters that differ in number, text and status. The number fills both places marked %1,
    // the status the one marked %2.
    for (const auto& [n, status] : {std::pair{1, "CCE Autorizada"}, std::pair{2, "CCE Pendente"}}) {
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_CARTA_CORRECAO (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO, EMISSAO, "
                               "CORRECAO, STATUS, MUDANCA_TRANSPORTADORA, MUDANCA_VOLUME) VALUES (1, 1, 43, %1, "
                               "'2024-03-16 10:00:00', 'TEXTO DA CARTA NUMERO %1', '%2', '1', '1')")
                    .arg(n)
                    .arg(QLatin1String(status))
                    .toStdString());
    }
    auto j = carta(43);
    Driver d(j.get());
    // Typing the number is not enough: leaving the field loads the letter that the delete button
    // then acts on.
    const auto abre = [&](int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtemissao"));
    };
    abre(1);
    // Discards anything said while opening, so the next reading holds the refusal alone.
    mensagens();
    // No answer is queued because an authorised letter is refused before any question is asked.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Carta de Correção Eletrônica com Status \"CCE Autorizada\". "
                                                      "Somente é Possível Excluir Carta de Correção Eletrônica com o Status "
                                                      "\"CCE Pendente\"")});
    abre(2);
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("Desejas Realmente Excluir a Carta de Correção Eletrônica"))) << m[0].toStdString();
    // Only letter 2 is gone; the refused attempt left letter 1 as it was.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_IT_NOTA_CARTA_CORRECAO ORDER BY NUMERO")),
              QStringList{QStringLiteral("1|CCE Autorizada")});
    // Filed under the table the letter lives in.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_IT_NOTA_CARTA_CORRECAO|Exclusão")});
}

// The letter's keys and exits, through the window: the invoice number read on leaving it, F7
// and F8 between the invoice's letters (never past the last), F10 saving through the checks,
// and F2 giving the window's own screen back.
TEST_F(CartaCorrecaoTest, TheInvoiceIsReadOnLeavingItsNumberAndTheKeysMoveAndSave) {
    const QString tela = QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao");
    nota(42, QStringLiteral("NFE Autorizada"));
    // Letters 1 and 2 give the keys two ends to stop at and make 3 the next free number.
    for (int n = 1; n <= 2; ++n) {
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_CARTA_CORRECAO (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO, EMISSAO, "
                               "CORRECAO, STATUS, MUDANCA_TRANSPORTADORA, MUDANCA_VOLUME) VALUES (1, 1, 42, %1, "
                               "'2024-03-16 10:00:00', 'TEXTO DA CARTA NUMERO %1', 'CCE Autorizada', '1', '1')")
                    .arg(n)
                    .toStdString());
    }
    direitos(tela, true, true, false);
    auto j = carta(0);
    Driver d(j.get());
    // An unknown invoice clears the window; a known one takes its next letter number.
    d.digita(QStringLiteral("edtnumero_nf"), QStringLiteral("99"));
    // Leaving the invoice number triggers the read. Invoice 99 does not exist, so the window
    // empties both the invoice and the letter number.
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
    // The series is typed again so that the lookup does not depend on what the clearing left in
    // the field.
    d.digita(QStringLiteral("edtserie_nf"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtnumero_nf"), QStringLiteral("42"));
    d.foca(QStringLiteral("edtemissao"));
    // The highest stored letter is 2, so the window offers 2 + 1 = 3.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE SP"));
    // The customer's address, though a part of it is blank (one blank part emptied it all).
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET ENDERECO_CLIENTE = 'RUA DAS FLORES', BAIRRO_CLIENTE = NULL "
            "WHERE NUMERO = 42");
    // The row was changed behind the window's back, so the number is entered again to make it read
    // the invoice afresh.
    d.digita(QStringLiteral("edtnumero_nf"), QStringLiteral("42"));
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_TRUE(d.texto(QStringLiteral("edtendereco_cliente")).startsWith(QStringLiteral("RUA DAS FLORES")))
        << d.texto(QStringLiteral("edtendereco_cliente")).toStdString();
    // F10 saves through the checks: too short a text is refused and nothing is written.
    escreve(d, QStringLiteral("CURTA"));
    d.foca(QStringLiteral("edtemissao"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Para autorizar a Carta de Correção Eletrônica é necessário que "
                                                      "o campo \"Correção\" tenha 15 ou mais caracteres.\rVerifique.")});
    // The count is still the two letters inserted above, so the refused F10 stored nothing.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_CARTA_CORRECAO")), QStringList{QStringLiteral("2")});
    // F7 and F8 in the number walk the invoice's letters.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtemissao"));
    // Starting from letter 1: F8 goes to 2 and stays there on a second press, F7 goes back to 1
    // and stays there, and a last F8 shows that movement still works after hitting an end.
    const struct {
        int tecla;
        const char* numero;
    } passos[] = {{Qt::Key_F8, "2"}, {Qt::Key_F8, "2"}, {Qt::Key_F7, "1"}, {Qt::Key_F7, "1"}, {Qt::Key_F8, "2"}};
    for (const auto& p : passos) {
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QLatin1String(p.numero));
        // The text is checked as well as the number, so a step that changed the number without
        // loading its letter would fail.
        EXPECT_EQ(correcao(d), QStringLiteral("TEXTO DA CARTA NUMERO ") + QLatin1String(p.numero));
    }
    confereTelaAposFilho(*j, tela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    // Covers everything since the F10 refusal: stopping at either end and returning from the
    // product window must both be silent.
    EXPECT_EQ(mensagens(), QStringList());
}

// The letter checks the user's rights once, when first shown; the carrier's registration (F3)
// leaves the letter's own title and rights in force.
TEST_F(CartaCorrecaoTest, RightsCheckedOnFirstShowOnlyAndBackAfterTheCarrierRegistration) {
    const QString tela = QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao");
    nota(41, QStringLiteral("NFE Gerada"));
    // The helper gets a way to build the window rather than a finished one, because the first
    // showing is what it observes. The globals are set inside so that a newly built window finds
    // its invoice.
    confereDireitosAoMostrar(tela, [&] {
        serie_nota_carta_correcao = 1;
        numero_nota_carta_correcao = 41;
        return criaTela(tela);
    });
    direitos(tela, true, true, false);
    auto j = carta(41);
    Driver d(j.get());
    // The carrier field is reached through its box; F3 pressed there opens the person
    // registration.
    d.clica(QStringLiteral("cbreferente_mudanca_transportadora"));
    d.foca(QStringLiteral("edttransportadora"));
    confereTelaAposFilho(*j, tela, Qt::Key_F3, QStringLiteral("frmcad_pessoa"));
    EXPECT_EQ(mensagens(), QStringList());
}

// Another workstation (its own attachment) is storing letter 1 of the invoice while this one
// saves: the save waits for it and stores letter 2, with nothing told but the usual questions.
TEST_F(CartaCorrecaoTest, AnotherAttachmentStoringTheSameLetterNumberMakesTheSaveTakeTheNext) {
    nota(43, QStringLiteral("NFE Autorizada"));
    auto j = carta(43);
    Driver d(j.get());
    // The window has taken number 1 before the other station stores it, so the number on screen is
    // out of date by the time of the save.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    escreve(d, QStringLiteral("CORRECAO DESTA ESTACAO"));
    // A second connection to the same database. Its transaction is separate from the window's, so
    // its uncommitted row can block the save just as another machine's would.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    outra.defaultTransaction().start();
    {
        db::Statement st(outra,
                         "INSERT INTO MOV_IT_NOTA_CARTA_CORRECAO (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO, EMISSAO, CORRECAO, "
                         "STATUS, MUDANCA_TRANSPORTADORA, MUDANCA_VOLUME) VALUES (1, 1, 43, 1, CURRENT_TIMESTAMP, "
                         "'CORRECAO DA OUTRA ESTACAO', 'CCE Pendente', '1', '1')",
                         &outra.defaultTransaction());
        // The row stays uncommitted when the statement goes out of scope, so number 1 is claimed
        // but not yet visible to the window.
        st.execute();
    }
    // The commit needs its own thread because the click below holds this one while the save waits.
    // The 300 ms give the save time to run into the open row first.
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra.defaultTransaction().commit();
    });
    // The letter is kept pending (no send) and, pending, is not printed.
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    // Joined before the results are read and before the connection the thread uses by reference
    // goes out of scope.
    confirma.join();
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica?"),
                                        QStringLiteral("Atenção: Para imprimir a CC-e é necessário que a mesma esteja "
                                                       "Autorizada. Verifique...")}));
    // Both texts survive: the other station keeps number 1, and this one moved to 2 without
    // overwriting it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CORRECAO FROM MOV_IT_NOTA_CARTA_CORRECAO WHERE NUMERO_NF = 43 ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|CORRECAO DA OUTRA ESTACAO"), QStringLiteral("2|CORRECAO DESTA ESTACAO")}));
}

// Triggers make the database refuse at two points: on the insert, before anything is sent, and on
// the update that records the acceptance, after the authority has registered the letter.
TEST_F(CartaCorrecaoTest, AFailedSaveSendsNothingAndAFailedSaveAfterAcceptanceIsNoSuccess) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    notaAutorizada(42);
    executa("CREATE EXCEPTION E_CARTA_TESTE 'carta recusada pelo banco'");
    // Refuses one particular text, so the second letter of the test can still be inserted.
    executa("CREATE TRIGGER T_CARTA_TESTE FOR MOV_IT_NOTA_CARTA_CORRECAO BEFORE INSERT AS "
            "BEGIN IF (NEW.CORRECAO = 'RECUSADA PELO BANCO') THEN EXCEPTION E_CARTA_TESTE; END");
    // Refuses the change to "CCE Autorizada" alone. The pending row goes in, and the failure
    // strikes when the answer is written back.
    executa("CREATE TRIGGER T_CARTA_TESTE_2 FOR MOV_IT_NOTA_CARTA_CORRECAO BEFORE UPDATE AS "
            "BEGIN IF (NEW.STATUS = 'CCE Autorizada') THEN EXCEPTION E_CARTA_TESTE; END");
    auto j = carta(42);
    Driver d(j.get());
    escreve(d, QStringLiteral("RECUSADA PELO BANCO"));
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    QStringList m = mensagens();
    // The database error is the only message: the question about generating the XML never came, so
    // the insert runs first and nothing was sent.
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("carta recusada pelo banco"))) << m[0].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_CARTA_CORRECAO")), QStringList{QStringLiteral("0")});

    // Starts a new letter in the same window. The failed one used up no number, as the row checked
    // at the end is again number 1.
    d.clica(QStringLiteral("btnlimpar"));
    escreve(d, QStringLiteral("ACEITA PELA SEFAZ, RECUSADA DEPOIS"));
    // One answer is enough: it agrees to the send, and the printout is refused without asking.
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    m = mensagens();
    // The printout that follows the save finds the letter still pending.
    ASSERT_EQ(m.size(), 4) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(m[3], QStringLiteral("Atenção: Para imprimir a CC-e é necessário que a mesma esteja Autorizada. Verifique..."));
    // The user must learn that the authority holds the letter although the row could not be
    // updated, so the notice carries the protocol.
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("Atenção: A Carta de Correção Eletrônica foi registrada na SEFAZ (Protocolo ")))
        << m[2].toStdString();
    // The success notice depends on the acceptance being stored, not just on the authority's
    // answer.
    EXPECT_FALSE(m.join(QLatin1Char('|')).contains(QStringLiteral("gerada com sucesso")));
    // The failed update leaves the row as inserted, still pending and not removed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_IT_NOTA_CARTA_CORRECAO")),
              QStringList{QStringLiteral("1|CCE Pendente")});
}

}  // namespace
}  // namespace zx::test
