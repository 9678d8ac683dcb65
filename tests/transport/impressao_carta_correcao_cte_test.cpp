// The printout and mail of a CT-e correction letter: refusals, the preview, the PDF read by
// pdftotext and zbarimg, the mail at the SMTP sink with the PDF and the processed event file,
// the address asked for, and a missing event file.

#include "transport/impressao_carta_correcao_cte.h"
#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "../fiscal/layouts/layouts_fixtures.h"
#include "app/sessao.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/gera_xml_cte.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <deque>
#include <fstream>
#include <memory>

namespace zx::test {
namespace {

// Drives the CT-e correction letter window with simulated keys and clicks, then checks what its
// print button leaves behind: the windows opened, the messages shown, a PDF on disk and a mail at
// a local SMTP server. JanelaCarta holds the window and the driver that works it, and both
// fixtures use it. The first fixture inserts letters straight into the database with a stand-alone
// event file; the second saves them in the window and lets a loopback simulator register them.
// Scripted answers must be queued before the press that asks the questions, and the message list
// is emptied before a step whose messages are compared in full.
constexpr auto kChave = "35261211222333000181570010000012341300012345";

const QString kTelaCarta = QStringLiteral("frmmov_carta_correcao_cte");

// The letter window, worked as the clerk does: a CT-e typed, a letter's sequence, corrections
// typed into the grid, "Gravar", "Imprimir / Email".
struct JanelaCarta {
    std::unique_ptr<QDialog> janela;
    std::unique_ptr<Driver> d;

    // Opens the window on the first call and returns the same driver afterwards, so several steps
    // of a test work on one window. A fresh window needs fecha() first. Pending events are
    // processed after show() so the driver starts on a window that has handled its showing.
    Driver& abre() {
        if (!janela) {
            janela = criaTela(kTelaCarta);
            EXPECT_NE(janela, nullptr);
            janela->show();
            QApplication::setActiveWindow(janela.get());
            QCoreApplication::processEvents();
            d = std::make_unique<Driver>(janela.get());
        }
        return *d;
    }
    // Types no sequence, so the letter keeps the one the window gives it. In the simulator test
    // the first letter saved this way for CT-e 6 is later found as sequence 1.
    void escolhe(int numero) {
        abre();
        d->digita(QStringLiteral("edtnumero_cte"), QString::number(numero));
        d->foca(QStringLiteral("edtnumero"));
    }
    // Relies on escolhe() having left the focus in edtnumero, where the sequence is typed. Moving
    // on to edtemissao leaves that field, as a clerk would, before the test reads the window or
    // prints.
    void mostra(int numero, int seq) {
        escolhe(numero);
        d->digita(QStringLiteral("edtnumero"), QString::number(seq));
        d->foca(QStringLiteral("edtemissao"));
    }
    static void digitaGrade(const QString& texto) {
        // The focused widget is asked for again at each key because the first character can open a
        // cell editor, which then takes the focus. Text must be Latin-1, as toLatin1() yields 0
        // for other characters.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        // Return ends the cell, and processing the events lets the focus settle before the next
        // call types. corrige() depends on this: it sends the field code and then the value
        // without choosing a cell in between.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Adds one correction as two grid entries, code then value: corrige(1, "ABC1D23") types 1,
    // Return, ABC1D23, Return. The window must already be open, since the driver is used here
    // without calling abre().
    void corrige(int campo, const QString& valor) {
        QApplication::setActiveWindow(janela.get());
        auto* g = d->controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
        // An open cell editor is a descendant of the grid, so both checks are needed to tell that
        // typing is already under way there. Focus is given only when it is elsewhere; consecutive
        // corrections then continue from the cell the last Return reached.
        if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget())) {
            g->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        digitaGrade(QString::number(campo));
        digitaGrade(valor);
    }
    // The answers replace whatever was left in the queue and must be in place before F10, because
    // the questions are asked while the key is being handled. Focus goes to the button first,
    // which takes it out of the grid being edited.
    void grava(std::deque<bool> respostas) {
        messages().answers = std::move(respostas);
        d->foca(QStringLiteral("btngravar"));
        d->tecla(Qt::Key_F10);
    }
    // "Imprimir / Email" on the letter shown; the windows it opened.
    QStringList imprime(std::vector<std::function<void(Driver&)>> roteiros = {}) {
        // The scripts are matched to the windows in the order they open: the first one gets the
        // preview, the second the address prompt. Callers that pass none still get the preview's
        // name back.
        return comJanelas([&] { d->clica(QStringLiteral("btnimprimir")); }, std::move(roteiros));
    }
    // The driver was built on the window's raw pointer, so it goes first. After this, abre()
    // builds a new pair.
    void fecha() {
        d.reset();
        janela.reset();
    }
};

class ImpressaoCartaCorrecaoCTeTest : public JanelaTest {
protected:
    // City 77 and the people come before the rows that refer to them, and the correction fields
    // before the letter that uses their codes. Values such as the company name, the protocol and
    // the recipient's address are looked up again in the PDF and the mail, so changing them here
    // means changing those checks.
    void SetUp() override {
        JanelaTest::SetUp();
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
        registra_telas_transporte();
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (77, 'CURITIBA', 'PR', "
            "1058)");
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'TRANSPORTES ZX LTDA', CNPJ_CPF = '11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '9012345678', CIDADE = 77, SERIE_CTE = 1 WHERE CADASTRO = 1");
        pessoa(1, "DESTINO PR LTDA", "'destino@exemplo.com.br'");
        pessoa(2, "SEM EMAIL LTDA", "NULL");
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) "
            "VALUES (1, 'PLACA DO VEICULO', 'rodo', 'placa', 'Texto')");
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) "
            "VALUES (2, 'OBSERVACAO GERAL', 'compl', 'xObs', 'Texto')");
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) "
            "VALUES (3, 'RUA DO DESTINATARIO', 'enderDest', 'xLgr', 'Texto')");
        conhecimento(1234, 1, kChave);
        carta(1234, 1, "CCE Autorizada",
              {{1, "ABC1D23"}, {2, "ENTREGA NO PORTAO 2"}, {3, "RUA DAS PALMEIRAS"}});
        // The company row was changed by SQL above, so the session data is read again before a
        // window uses it. The message list is then emptied, because the tests compare it in full.
        carrega_dados_sessao();
        mensagens();
    }

    // Undoes SetUp() from the window inwards. carta_ is a member and would otherwise outlive the
    // base TearDown(), since gtest destroys the fixture object afterwards. The two values set back
    // by hand belong to no member here and could otherwise carry over into the next test.
    void TearDown() override {
        carta_.fecha();
        sonda_conexao_internet = nullptr;
        arquivo_ca_email.clear();
        smtp.reset();
        ambiente.reset();
        JanelaTest::TearDown();
    }

    void pessoa(int codigo, const char* nome, const char* email) {
        executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                               "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                               "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, EMAIL, CLI_CONTATO) "
                               "VALUES (%1, '1', '1', '1', "
                               "'%2', '2', %3, 'MARIA')")
                    .arg(codigo)
                    .arg(QLatin1String(nome), QLatin1String(email))
                    .toStdString());
    }

    // The recipient's name is copied from CAD_PESSOA by a subquery, so pessoa() must have run for
    // that code; otherwise the name would be NULL. The placeholder %2 occurs twice and one arg()
    // call fills both.
    void conhecimento(int numero, int destinatario, const QString& chave) {
        executa(QStringLiteral(
                    "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, "
                    "STATUS, DESTINATARIO, "
                    "NOME_DESTINATARIO, CNPJ_CPF_DESTINATARIO, ENDERECO_DESTINATARIO, "
                    "CIDADE_DESTINATARIO, "
                    "ESTADO_DESTINATARIO, FONE_DESTINATARIO, IDENTIFICACAO_ARQUIVO_XML_CTE) VALUES "
                    "(1, 1, %1, "
                    "'2026-03-02', 'CTE Autorizada', %2, (SELECT NOME FROM CAD_PESSOA WHERE "
                    "CADASTRO = %2), "
                    "'22.333.444/0001-05', 'RUA VELHA', 77, 'PR', '(41) 3333-4444', '%3-cte.xml')")
                    .arg(numero)
                    .arg(destinatario)
                    .arg(chave)
                    .toStdString());
    }

    // A letter with its corrections (field code, value) and, for an authorised one, the processed
    // event file the engine leaves.
    void carta(int numero, int seq, const char* status,
               const std::vector<std::pair<int, const char*>>& correcoes,
               const QString& chave = QString::fromLatin1(kChave)) {
        // IDENTIFICACAO_XML receives the bare key, while the CT-e row holds the key followed by
        // "-cte.xml". The simulator test finds the same bare key in letters saved by the window.
        executa(QStringLiteral("INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, "
                               "EMISSAO, LOTE_CCE, "
                               "PROTOCOLO_ENVIO_CCE, IDENTIFICACAO_XML, STATUS) VALUES (1, 1, %1, "
                               "%2, '2026-03-05 10:00:00', 1, "
                               "'135260000000042', '%3', '%4')")
                    .arg(numero)
                    .arg(seq)
                    .arg(chave, QLatin1String(status))
                    .toStdString());
        // Items are numbered from 1 in the order of the list, as ++item runs before the value is
        // used. The check on the order of the corrections in the PDF rests on this: PLACA is item
        // 1, OBSERVACAO item 2, RUA item 3.
        int item = 0;
        for (const auto& [campo, valor] : correcoes) {
            executa(QStringLiteral("INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, "
                                   "SEQ, ITEM, CAMPO_CORRECAO, "
                                   "VALOR_CORRECAO) VALUES (1, 1, %1, %2, %3, %4, '%5')")
                        .arg(numero)
                        .arg(seq)
                        .arg(++item)
                        .arg(campo)
                        .arg(QLatin1String(valor))
                        .toStdString());
        }
        // Letters with another status get no event file. The file's content is a bare skeleton,
        // which is enough because these tests compare its name and checksum, not its fields. It is
        // closed when f leaves the block, before the window reads it.
        if (QLatin1String(status) == QLatin1String("CCE Autorizada")) {
            QDir().mkpath(fiscal::pasta_documentos_cte());
            QFile f(transporte::arquivo_evento_carta_correcao_cte(chave, seq));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<procEventoCTe versao=\"3.00\"><eventoCTe/><retEventoCTe/></procEventoCTe>");
        }
    }

    // "Imprimir / Email" on letter `seq` of CT-e `numero`; the windows it opened.
    // "Imprimir / Email" pressed on letter `seq` of CT-e `numero`; the windows it opened.
    QStringList imprime(int numero, int seq,
                        std::vector<std::function<void(Driver&)>> roteiros = {}) {
        // Showing the letter may leave messages of its own; they are dropped here so that the list
        // read afterwards covers the print alone. The caller queues the answers before this call,
        // since the button is pressed within it.
        carta_.mostra(numero, seq);
        mensagens();
        return carta_.imprime(std::move(roteiros));
    }

    // The account is stored first and the session reloaded after it, so that the window works with
    // the account pointing at this server. Tests that read smtp must call this first, as the
    // pointer is empty until then.
    void servidorEmail() {
        smtp = std::make_unique<net::teste::ServidorSmtp>();
        net::teste::contaEmailNoServidor(banco(), *smtp);
        carrega_dados_sessao();
    }

    // Gives lower-case hexadecimal, the form in which the received message's parts are compared.
    // The whole file is read into memory, which suits the small files used here.
    static QString md5(const QString& arquivo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return QString::fromLatin1(
            QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    }

    // The name depends on the CT-e number and not on the letter's sequence: letters 1, 2, 3 and 9
    // of CT-e 1234 would all be written to CCe_1234.pdf. One path therefore serves the whole table
    // of refusals.
    static QString pdf(int numero) { return transporte::arquivo_pdf_carta_correcao_cte(numero); }

    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::unique_ptr<net::teste::ServidorSmtp> smtp;
    JanelaCarta carta_;
};

const QString kPreview = QStringLiteral("frmvisualizacao_relatorio");

// Letter 1 of CT-e 1234: previewed, written as CCe_1234.pdf in the program's Temp folder (its
// text and its barcode read by outside tools), mailed with the PDF and the processed event file.
TEST_F(ImpressaoCartaCorrecaoCTeTest, TheAuthorisedLetterIsPrintedWrittenAndMailed) {
    servidorEmail();
    messages().answers = {true};
    EXPECT_EQ(imprime(1234, 1), QStringList{kPreview});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?"),
                           QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.")}));

    const QString arquivo = pdf(1234);
    EXPECT_EQ(arquivo, ambiente->programa + QStringLiteral("/Temp/CCe_1234.pdf"));
    ASSERT_TRUE(QFile::exists(arquivo));
    const QString texto = report::testing::pdfText(arquivo);
    QStringList grupos;
    // Builds the key as it is printed, in eleven groups of four: i = 0 gives 3526, i = 4 gives
    // 1211, and i = 40 gives the last group, 2345. The groups are joined with single spaces below.
    for (int i = 0; i < 44; i += 4) {
        grupos << QString::fromLatin1(kChave).mid(i, 4);
    }
    for (const QString& esperado :
         {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("CHAVE DE ACESSO DA CT-e"),
          grupos.join(QLatin1Char(' ')), QStringLiteral("CONDIÇÃO DE USO"),
          QStringLiteral(
              "mudança do remetente ou do destinatário; III - a data de emissão ou de saída."),
          QStringLiteral("135260000000042"), QStringLiteral("1 - DESTINO PR LTDA"),
          QStringLiteral("destino@exemplo.com.br"),
          QStringLiteral("Emitido em ") +
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    }
    // The corrections in item order, one line each.
    const qsizetype placa = texto.indexOf(QStringLiteral("PLACA DO VEICULO"));
    const qsizetype obs = texto.indexOf(QStringLiteral("OBSERVACAO GERAL"));
    const qsizetype rua = texto.indexOf(QStringLiteral("RUA DO DESTINATARIO"));
    // indexOf() gives -1 for a missing text. Requiring placa >= 0 and then strictly rising
    // positions proves that the other two are present as well, without testing them separately.
    EXPECT_TRUE(placa >= 0 && placa < obs && obs < rua) << texto.toStdString();
    for (const char* valor : {"ABC1D23", "ENTREGA NO PORTAO 2", "RUA DAS PALMEIRAS"}) {
        EXPECT_TRUE(texto.contains(QLatin1String(valor))) << valor;
    }
    // Comparing with a list of one entry demands exactly one barcode on the first page, read as
    // Interleaved 2 of 5 and carrying the same 44 digits as the key.
    EXPECT_EQ(fiscal::testes::CodigosNaPagina(arquivo, 1, 300),
              QStringList{QStringLiteral("I2/5:") + QLatin1String(kChave)});

    const auto enviadas = smtp->Eventos("mensagem");
    // An ASSERT, because the lines below index the first message. On failure it prints the
    // messages shown to the user, which usually tell why the mail did not go.
    ASSERT_EQ(enviadas.size(), 1u) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(enviadas[0]["para"].toArray().at(0).toString(),
              QStringLiteral("destino@exemplo.com.br"));
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Comunicado da Emissão da CC-e"));
    const QJsonArray partes = m["partes"].toArray();
    // The order is fixed: the text first, then the PDF, then the event file. The checks below
    // address the parts by position, so the count has to hold before they run.
    ASSERT_EQ(partes.size(), 3);
    const QString corpo = partes[0].toObject()["texto"].toString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("Prezado Cliente.......: DESTINO PR LTDA")))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(
        QStringLiteral("Você está Recebendo a CC-e de Nº 01 referente ao CT-e 1234 Série 1 da "
                       "TRANSPORTES ZX LTDA")))
        << corpo.toStdString();
    const QString evento =
        transporte::arquivo_evento_carta_correcao_cte(QString::fromLatin1(kChave), 1);
    // The file name is a fixed prefix, the key, the sequence in two digits and a suffix, so letter
    // 1 ends in 01 before "-procEventoCTe.xml".
    EXPECT_EQ(evento, fiscal::pasta_documentos_cte() + QStringLiteral("/110110") +
                          QLatin1String(kChave) + QStringLiteral("01-procEventoCTe.xml"));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QStringLiteral("CCe_1234.pdf"));
    // Equal checksums show that the attachment holds the same bytes as the file on disk, which a
    // matching name alone would not prove.
    EXPECT_EQ(partes[1].toObject()["md5"].toString(), md5(arquivo));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), QFileInfo(evento).fileName());
    EXPECT_EQ(partes[2].toObject()["md5"].toString(), md5(evento));
}

// Nothing is previewed, written or sent for a letter that is missing, not authorised, or when
// the question is declined.
TEST_F(ImpressaoCartaCorrecaoCTeTest, LettersThatCannotBePrinted) {
    carta(1234, 2, "CCE Pendente", {{1, "XYZ9A88"}});
    carta(1234, 3, "CCE Enviada", {{1, "XYZ9A88"}});
    servidorEmail();
    struct Caso {
        int seq;
        bool resposta;
        QStringList mensagens;
    };
    const QString pergunta = QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?");
    const QString nao_autorizada = QStringLiteral(
        "Atenção: Para imprimir a CC-e é necessário que a mesma esteja Autorizada. Verifique.");
    // The question comes first in all four cases, even for letter 9, which does not exist; status
    // and existence are looked at after a yes. Letter 1 is authorised, so there the answer alone
    // stops the print.
    const Caso casos[] = {
        {1, false, {pergunta}},
        {2, true, {pergunta, nao_autorizada}},
        {3, true, {pergunta, nao_autorizada}},
        {9,
         true,
         {pergunta, QStringLiteral("Atenção: CC-e não Informada ou Inexistente. Verifique...")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.seq);
        messages().answers = {c.resposta};
        EXPECT_EQ(imprime(1234, c.seq), QStringList());
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_FALSE(QFile::exists(pdf(1234)));
    }
    // Checked once after the loop, as the server keeps what it received and an empty list covers
    // the four cases together.
    EXPECT_TRUE(smtp->Eventos("mensagem").empty());
}

// A recipient without address: "Não" or an empty answer end after the preview with nothing
// written or sent; a typed address gets the mail (the prompt types letters in capitals).
TEST_F(ImpressaoCartaCorrecaoCTeTest, ARecipientWithoutAddressIsAskedForOne) {
    const QString chave = QStringLiteral("35261211222333000181570010000055551300055551");
    conhecimento(5555, 2, chave);
    carta(5555, 1, "CCE Autorizada", {{2, "SEM ENDERECO"}}, chave);
    servidorEmail();
    const QString pergunta = QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?");
    const QString sem_email = QStringLiteral(
        "Confirmação: O Cliente SEM EMAIL LTDA Não Possui um E-mail Cadastrado.\rDeseja informar "
        "um E-Mail?");
    // Stands for the preview in the list of scripts, so that the script answering the prompt falls
    // on the second window.
    const std::function<void(Driver&)> nada = [](Driver&) {};
    const auto responde = [](const QString& endereco) -> std::function<void(Driver&)> {
        // The address is captured by copy because the script runs later, inside the print call,
        // when the argument given to responde() may be gone.
        return [endereco](Driver& p) {
            EXPECT_EQ(p.controle<QLabel>(QStringLiteral("lbldescricao_campo"))->text(),
                      QStringLiteral("E-Mail do Destinatário."));
            p.digita(QStringLiteral("edtprocura"), endereco);
            p.clica(QStringLiteral("btnok"));
        };
    };

    // The first answer accepts the print and the second declines to give an address. The preview
    // has opened by then, yet no PDF exists: the file is written only once there is an address to
    // send to.
    messages().answers = {true, false};
    EXPECT_EQ(imprime(5555, 1), QStringList{kPreview});
    EXPECT_EQ(mensagens(), (QStringList{pergunta, sem_email}));
    EXPECT_FALSE(QFile::exists(pdf(5555)));

    messages().answers = {true, true};
    // Three spaces count as no address. The prompt closes without a further message, and the print
    // ends as if the offer had been declined.
    EXPECT_EQ(imprime(5555, 1, {nada, responde(QStringLiteral("   "))}),
              (QStringList{kPreview, QStringLiteral("frmConsulta")}));
    EXPECT_EQ(mensagens(), (QStringList{pergunta, sem_email}));
    EXPECT_FALSE(QFile::exists(pdf(5555)));
    EXPECT_TRUE(smtp->Eventos("mensagem").empty());

    messages().answers = {true, true};
    EXPECT_EQ(imprime(5555, 1, {nada, responde(QStringLiteral("  Outro@Exemplo.com.br "))}),
              (QStringList{kPreview, QStringLiteral("frmConsulta")}));
    EXPECT_TRUE(QFile::exists(pdf(5555)));
    const auto enviadas = smtp->Eventos("mensagem");
    // The count covers the whole test, so exactly one message also confirms that the two earlier
    // attempts sent none.
    ASSERT_EQ(enviadas.size(), 1u) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(enviadas[0]["para"].toArray().at(0).toString(),
              QStringLiteral("outro@exemplo.com.br"));
}

// The processed event file gone from the CT-e folder: the mail would go without its proof, so
// the user is told which file is missing and nothing is written or sent.
TEST_F(ImpressaoCartaCorrecaoCTeTest, AMissingEventFileIsNamedAndNothingIsSent) {
    servidorEmail();
    const QString evento =
        transporte::arquivo_evento_carta_correcao_cte(QString::fromLatin1(kChave), 1);
    // SetUp() wrote this file through carta(). Asserting the removal proves that it existed, so
    // the refusal below comes from its absence and not from a wrong path.
    ASSERT_TRUE(QFile::remove(evento));
    messages().answers = {true};
    EXPECT_EQ(imprime(1234, 1), QStringList{kPreview});
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?"),
                     QStringLiteral(
                         "Atenção: O Arquivo a ser Anexado ao E-mail não foi Localizado. O E-mail "
                         "não foi Enviado. Verifique...\r\rArquivo..:  ") +
                         evento}));
    EXPECT_FALSE(QFile::exists(pdf(1234)));
    EXPECT_TRUE(smtp->Eventos("mensagem").empty());
    // The mail table is empty too, so the failed attempt left no record of a mail behind.
    EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_EMAIL")).isEmpty());
}

// A correction naming a field deleted from the registration prints with an empty field name.
TEST_F(ImpressaoCartaCorrecaoCTeTest, ACorrectionOfADeletedFieldPrintsWithoutItsName) {
    executa("DELETE FROM CAD_CAMPOS_CARTA_CORRECAO_CTE WHERE CADASTRO = 2");
    const QString arquivo = ambiente->programa + QStringLiteral("/carta.pdf");
    // Calls the PDF writer directly for company 1, series 1, CT-e 1234, letter 1, with a path of
    // its own. No window, question or mail takes part.
    ASSERT_TRUE(transporte::grava_pdf_carta_correcao_cte(banco(), 1, 1, 1234, 1, arquivo));
    const QString texto = report::testing::pdfText(arquivo);
    EXPECT_FALSE(texto.contains(QStringLiteral("OBSERVACAO GERAL")));
    // The value is kept in the letter's own item row, so it still prints; the name comes from the
    // registration and is gone with it. The other corrections keep their names.
    EXPECT_TRUE(texto.contains(QStringLiteral("ENTREGA NO PORTAO 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RUA DO DESTINATARIO")));
    // Letter 7 does not exist: the writer returns false and leaves no file at the path it was
    // given.
    EXPECT_FALSE(transporte::grava_pdf_carta_correcao_cte(
        banco(), 1, 1, 1234, 7, ambiente->programa + QStringLiteral("/nada.pdf")));
    EXPECT_FALSE(QFile::exists(ambiente->programa + QStringLiteral("/nada.pdf")));
}

// Signed CT-e of the company, the simulator on loopback answering for them (136 to the letters of
// CT-e 7), and what the engine leaves of a registered letter.
class CartaCorrecaoCTeSimuladorTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        // A failure or skip in the base SetUp() returns from that function alone, so it has to be
        // looked for here. Without the check the lines below would go on with an environment that
        // may not be set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        sim_ = std::make_unique<net::teste::Simulador>(std::vector<std::string>{
            "--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist",
            pastaSchemas("cte-3.00"), "--cce-nao-vinculada", "7"});
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the component is configured from it further down.
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicos_cte_teste(sim_->Url("/ws/"));
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        carrega_dados_sessao();
        fiscal::configura_componente_cte();
        // An empty function takes the place of the component's waiting step, so the tests do not
        // sit through pauses while the simulator answers.
        componente().WebServices().Retorno->Espera = [](unsigned) {};
        componente().Configuracoes().WebServices().DefineTimeOut(60000);
    }

    void TearDown() override {
        sim_.reset();
        GeraCteTest::TearDown();
    }

    static fiscal::cte::TZxCTe& componente() { return fiscal::componentes_fiscais().ZxCTe; }

    // CT-e `numero` generated, signed and authorised at the simulator; its key.
    QString cteAutorizado(int numero) {
        grava_cte(numero, {}, {chave_nfe_recebimento(numero)});
        const QString chave = transporte::GeraXMLCTe(1, 1, numero);
        EXPECT_EQ(chave.size(), 44);
        fiscal::configura_componente_cte();
        // The component is shared, so the list is emptied before loading this CT-e; otherwise CT-e
        // 6 would still be in it when 7 is sent. Batch numbers differ as well: 806 and 807.
        componente().Conhecimentos.Clear();
        componente().Conhecimentos.CarregaArquivo(
            (fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml"))
                .toStdString());
        EXPECT_TRUE(componente().EnviaLoteNumero(800 + numero, false, false));
        // The batch was sent through the component directly, not through a window, so the test
        // itself records the authorised status that the letter window works from.
        executa(QStringLiteral("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Autorizada' "
                               "WHERE NUMERO = %1")
                    .arg(numero)
                    .toStdString());
        return chave;
    }

    std::unique_ptr<net::teste::Simulador> sim_;
};

// Through the window: three corrections saved go to the simulator and come back registered
// (135), and "Imprimir / Email" mails the printout with the processed event file the engine
// wrote; a letter of CT-e 7, registered but left unlinked (136), stays "CCE Enviada" and is
// not printed.
TEST_F(CartaCorrecaoCTeSimuladorTest,
       ALetterSentFromTheWindowIsPrintedAndMailedWithTheEnginesFile) {
    for (const auto& [codigo, descricao, grupo, nome] :
         {std::tuple{1, "PLACA DO VEICULO", "veic", "placa"},
          std::tuple{2, "LOGRADOURO DO DESTINATARIO", "enderDest", "xLgr"},
          std::tuple{3, "OBSERVACAO", "compl", "xObs"}}) {
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, "
            "TIPO_CAMPO) VALUES (" +
            std::to_string(codigo) + ", '" + descricao + "', '" + grupo + "', '" + nome +
            "', 'Varchar')");
    }
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, EMAIL) VALUES (900, '1', '1', '1', "
        "'DESTINO SP LTDA', "
        "'2', 'destino@exemplo.com.br')");
    empresa("SERIE_CTE = 1");
    // Declared before the window, so it is destroyed after it, even when an ASSERT leaves the test
    // early.
    net::teste::ServidorSmtp smtp;
    net::teste::contaEmailNoServidor(banco(), smtp);
    carrega_dados_sessao();
    const QString chave = cteAutorizado(6);
    const QString nao_vinculado = cteAutorizado(7);
    // Has no WHERE on purpose of scope: both CT-e rows get recipient 900, the one whose address
    // the mail check needs. It runs after both were generated and authorised, so their XML is not
    // touched.
    executa(
        "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET DESTINATARIO = 900, NOME_DESTINATARIO = 'DESTINO "
        "SP LTDA'");
    mensagens();

    JanelaCarta carta;
    carta.escolhe(6);
    carta.corrige(1, QStringLiteral("ABC1D23"));
    carta.corrige(2, QStringLiteral("RUA NOVA"));
    carta.corrige(3, QStringLiteral("ENTREGA NO PORTAO 2"));
    carta.grava({true});
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: Carta de Correção Eletrônica gerada com sucesso.")));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, IDENTIFICACAO_XML FROM MOV_CARTA_CORRECAO_CTE WHERE NUMERO = 6")),
              QStringList{QStringLiteral("CCE Autorizada|") + chave});

    // The letter is brought up again by its number, so its status is read back from what was
    // stored. The messages this leaves are dropped before the print.
    carta.mostra(6, 1);
    EXPECT_EQ(carta.d->texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Autorizada"));
    mensagens();
    messages().answers = {true};
    EXPECT_EQ(carta.imprime(), QStringList{kPreview});
    const QString evento = transporte::arquivo_evento_carta_correcao_cte(chave, 1);
    QFile processado(evento);
    ASSERT_TRUE(processado.open(QIODevice::ReadOnly)) << evento.toStdString();
    const QByteArray xml = processado.readAll();
    EXPECT_TRUE(xml.contains("<procEventoCTe") && xml.contains("<cStat>135</cStat>"))
        << xml.toStdString();
    const auto enviadas = smtp.Eventos("mensagem");
    ASSERT_EQ(enviadas.size(), 1u) << mensagens().join(QLatin1Char('\n')).toStdString();
    const QJsonArray partes =
        net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString())["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QStringLiteral("CCe_6.pdf"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(),
              QStringLiteral("110110") + chave + QStringLiteral("01-procEventoCTe.xml"));
    // Compared with the bytes read from disk above, which contain the registration result 135; the
    // mail therefore carries the engine's own file.
    EXPECT_EQ(partes[2].toObject()["md5"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex()));
    const QString texto = report::testing::pdfText(transporte::arquivo_pdf_carta_correcao_cte(6));
    for (const char* esperado :
         {"ABC1D23", "RUA NOVA", "ENTREGA NO PORTAO 2", "LOGRADOURO DO DESTINATARIO"}) {
        EXPECT_TRUE(texto.contains(QLatin1String(esperado))) << esperado;
    }

    carta.escolhe(7);
    carta.corrige(3, QStringLiteral("ENTREGA NO PORTAO 3"));
    carta.grava({true});
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: Carta de Correção Eletrônica gerada com sucesso.")));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, IDENTIFICACAO_XML FROM MOV_CARTA_CORRECAO_CTE WHERE NUMERO = 7")),
              QStringList{QStringLiteral("CCE Enviada|") + nao_vinculado});
    carta.mostra(7, 1);
    mensagens();
    messages().answers = {true};
    EXPECT_EQ(carta.imprime(), QStringList());
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?"),
                     QStringLiteral("Atenção: Para imprimir a CC-e é necessário que a mesma esteja "
                                    "Autorizada. Verifique.")}));
    EXPECT_FALSE(QFile::exists(transporte::arquivo_pdf_carta_correcao_cte(7)));
    // Still the single mail of CT-e 6, so the refused letter of CT-e 7 added none.
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 1u);
    // This fixture's TearDown() does not close the window or set back these two values, so the
    // test does it before the simulator stops.
    carta.fecha();
    sonda_conexao_internet = nullptr;
    arquivo_ca_email.clear();
}

}  // namespace
}  // namespace zx::test
