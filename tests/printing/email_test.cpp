// Composing and sending a queued e-mail: the recipient addresses and the blank fields refused
// before anything is written, what reaches the SMTP sink, the recipient it refuses, and the
// unseen sending of batch mode (which still asks for the screen's rights).

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/telas_impressao.h"
#include "printing/umov_email.h"
#include "app/registro_telas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCryptographicHash>
#include <QDialog>
#include <array>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace zx::printing {
namespace {

using net::teste::ServidorSmtp;
using test::Driver;

// Drives the message window and the management window with scripted clicks, keys and answers, then
// compares the messages shown, the stored rows and the mail caught by a local SMTP server. The
// fixture puts the sending globals into a known state and leaves the user without an account, so
// the tests that compose or send call conta() first. test::mensagens() hands over what was
// gathered since its last call, which is why it also serves to discard earlier messages. Answers
// and file names have to be queued before the action that asks for them.
class EmailTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        envio_email_lote = envio_email_silencioso = false;
        // Both numbers are globals that an earlier test may have left set; zero makes the window
        // open on a new message.
        conta_email_envio = 0;
        numero_documento = 0;
        arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
        sonda_conexao_internet = [] { return true; };
        executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
                "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = NULL");
    }
    void TearDown() override {
        envio_email_lote = envio_email_silencioso = false;
        sonda_conexao_internet = nullptr;
        abre_janela_email = nullptr;
        mostra_janela_progresso_email = fecha_janela_progresso_email = nullptr;
        test::JanelaTest::TearDown();
    }
    // Creates account 3 and makes it the user's own. Tests that send pass the port of their
    // running server, which must therefore exist first; tests that send nothing pass 25, with no
    // server needed behind it. The fixed number 3 turns up again in the expected MOV_EMAIL row.
    void conta(int porta) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA,
            SENHA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (3, 'Loja Modelo', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        st.param("SENHA") = db::Value::bytes(cifra_senha_email(QStringLiteral("S3nh@-Correta")).toStdString());
        st.param("PORTA") = porta;
        st.execute();
        executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 3");
    }
    // Adds a row through the window's own detail dataset, so the window's checks run as they would
    // for typed input. Detail 0 holds the recipients and detail 1 the attachments. A refused
    // address raises its message here and leaves the row count as it was.
    static void linha(Tfrmmov_email& j, std::size_t grade, const char* campo, const QString& valor) {
        auto& l = j.registro().detalhe(grade);
        l.append();
        l.fieldByName(campo).setValue(valor);
        l.post();
    }
};

TEST_F(EmailTest, RefusesBadAddressesAndABlankSubjectOrBodyBeforeWritingAnything) {
    conta(25);
    auto tela = criaTela(QStringLiteral("frmmov_email"));
    auto& j = static_cast<Tfrmmov_email&>(*tela);
    Driver d(&j);
    const struct {
        const char* endereco;
        bool aceito;
    } casos[] = {{"abc@def.com", false}, {"abcdefghijkl", false}, {"abcd@def.com", true}, {"  abcd@def.com  ", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.endereco);
        // Accepted rows stay in the dataset, so the check is relative: the count goes 0, 0, 1, 2
        // over the four cases.
        const int antes = j.registro().detalhe(0).recordCount();
        linha(j, 0, "EMAIL_DESTINO", QString::fromLatin1(c.endereco));
        EXPECT_EQ(j.registro().detalhe(0).recordCount(), antes + (c.aceito ? 1 : 0));
        EXPECT_EQ(test::mensagens(),
                  c.aceito ? QStringList() : QStringList{"Atenção: Endereço de Email Inválido. Verifique..."});
    }
    const auto falta = [](const char* rotulo) {
        return QStringLiteral("Atenção Exclusão: %1 não informado. Preencha o campo para poder salvar o registro...")
            .arg(QString::fromUtf8(rotulo));
    };
    // Only the subject is missing at first, so the message has to name it. Once it is filled in, a
    // body of three spaces must still count as blank.
    d.digita(QStringLiteral("metexto"), QStringLiteral("corpo"));
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(test::mensagens(), QStringList{falta("Assunto do Email")});
    d.digita(QStringLiteral("edtassunto"), QStringLiteral("Orçamento"));
    d.digita(QStringLiteral("metexto"), QStringLiteral("   "));
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(test::mensagens(), QStringList{falta("Texto do Email")});
    // Two accepted recipients are waiting in the window at this point, so zero rows in both tables
    // proves that the refusal comes before any write.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_EMAIL"), QStringList{"0"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_IT_EMAIL_DESTINATARIO"), QStringList{"0"});
    j.reject();
}

// Del on a recipient asks and "Não" keeps it; "Sim" takes it away. "Enviar" without any
// recipient stores the message, warns and sends nothing.
TEST_F(EmailTest, DelAsksForARecipientAndWithoutOneTheMessageIsStoredUnsent) {
    conta(25);
    auto tela = criaTela(QStringLiteral("frmmov_email"));
    auto& j = static_cast<Tfrmmov_email&>(*tela);
    j.show();
    // Qt gives keyboard focus only inside the active window, and the Del key below depends on the
    // grid having it.
    QApplication::setActiveWindow(&j);
    Driver d(&j);
    d.digita(QStringLiteral("edtassunto"), QStringLiteral("Orçamento"));
    d.digita(QStringLiteral("metexto"), QStringLiteral("corpo"));
    linha(j, 0, "EMAIL_DESTINO", QStringLiteral("cliente@teste.local"));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbdestinatario"));
    auto& destinatarios = j.registro().detalhe(0);
    // Puts the cursor on the stored recipient in row 0. The dataset can be in Insert both before
    // the grid is focused and again once the focus events have run, so a pending insert is
    // cancelled twice; otherwise Del could meet a blank new row instead of the recipient.
    const auto naLinha = [&] {
        if (destinatarios.state() == db::ClientDataSet::State::Insert) {
            destinatarios.cancel();
        }
        grade->setFocus();
        QCoreApplication::processEvents();
        if (destinatarios.state() == db::ClientDataSet::State::Insert) {
            destinatarios.cancel();
        }
        grade->setCurrentIndex(grade->model()->index(0, 1));
    };
    naLinha();
    // Discards whatever came up while the window was being filled, so the next check sees only the
    // question raised by Del.
    test::mensagens();
    test::messages().answers = {false};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Desejas Realmente Excluir o Destinatário ?"});
    naLinha();
    EXPECT_EQ(destinatarios.recordCount(), 1);
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens().size(), 1);
    // A blank row opened after the deletion would spoil the count, so it is dropped before zero is
    // expected.
    if (destinatarios.state() == db::ClientDataSet::State::Insert) {
        destinatarios.cancel();
    }
    EXPECT_EQ(destinatarios.recordCount(), 0);
    d.foca(QStringLiteral("btnenviar"));
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(test::mensagens(), QStringList{"Atenção: Não existem destinatários válidos. Verifique..."});
    EXPECT_EQ(linhas("SELECT ASSUNTO FROM MOV_EMAIL"), QStringList{"Orçamento"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_IT_EMAIL_DESTINATARIO"), QStringList{"0"});
    j.reject();
}

TEST_F(EmailTest, TheBodyToolBarsFormatLoadAndEditTheTextWhileOnlyThePlainTextIsStored) {
    conta(25);
    auto tela = criaTela(QStringLiteral("frmmov_email"));
    auto& j = static_cast<Tfrmmov_email&>(*tela);
    j.show();
    QCoreApplication::processEvents();
    Driver d(&j);
    auto* editor = d.controle<QTextEdit>(QStringLiteral("metexto"));
    auto* tamanho = d.controle<QSpinBox>(QStringLiteral("setamanho"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfonte"))->currentText(), QStringLiteral("MS Sans Serif"));
    // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas would otherwise split the arrays into extra macro arguments. The values are the
    // minimum, the maximum and the starting size.
    EXPECT_EQ((std::array{tamanho->minimum(), tamanho->maximum(), tamanho->value()}), (std::array{6, 32, 8}));
    // Reads the field of the header record, not the editor, so each check shows what would be
    // stored.
    const auto corpo = [&j] { return j.cabecalho().fieldByName("CORPO").asString(); };

    // Formatting reaches the editor, never the stored body.
    d.digita(QStringLiteral("metexto"), QStringLiteral("Bom dia"));
    // The format buttons act on the selection; with none, the existing text would keep its old
    // look.
    editor->selectAll();
    d.clica(QStringLiteral("btnnegrito"));
    d.clica(QStringLiteral("btnalinhamento_centro"));
    tamanho->setValue(20);
    QTextCursor c(editor->document());
    // charFormat() describes the character before the cursor, so the cursor first steps past the
    // opening "B".
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 20);
    // The mask leaves only the horizontal flags, so a vertical flag in the block's alignment
    // cannot upset the comparison.
    EXPECT_EQ(editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(corpo(), QStringLiteral("Bom dia"));

    // Cut, paste and undo act on the editor and the stored body follows.
    editor->selectAll();
    d.clica(QStringLiteral("btnrecortar"));
    EXPECT_EQ(corpo(), QString());
    // Pasting twice makes undo measurable: the text goes from "Bom diaBom dia" back to "Bom dia",
    // which shows that one undo takes back one paste and not both.
    d.clica(QStringLiteral("btncolar"));
    d.clica(QStringLiteral("btncolar"));
    EXPECT_EQ(corpo(), QStringLiteral("Bom diaBom dia"));
    d.clica(QStringLiteral("btndesfazer"));
    EXPECT_EQ(corpo(), QStringLiteral("Bom dia"));

    // "Abrir": the chosen file's text replaces the body (RTF read as such, Latin-1 text too).
    QTemporaryDir dir;
    // Each file needs a different reading. In the RTF, \'e7 stands for "ç" and the closing \par
    // must not add a line. In aviso.txt the lone byte E7 before "o" is not valid UTF-8, so it has
    // to be taken as Latin-1. In utf8.txt "ç" is the two bytes C3 A7, which read as Latin-1 would
    // come out as "Ã§".
    const struct {
        const char* arquivo;
        QByteArray conteudo;
        QString esperado;
    } arquivos[] = {
        {"aviso.rtf", QByteArray("{\\rtf1\\ansi {\\b Pre\\'e7o} novo\\par}"), QStringLiteral("Preço novo")},
        {"aviso.txt", QByteArray("Pre\xe7o antigo"), QStringLiteral("Preço antigo")},
        {"utf8.txt", QByteArray("Preço de março"), QStringLiteral("Preço de março")},
    };
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.arquivo);
        QFile f(dir.filePath(QLatin1String(a.arquivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.conteudo);
        // Closing flushes the buffer; the window opens the same path next and must find the whole
        // content.
        f.close();
        test::messages().files = {f.fileName()};
        d.clica(QStringLiteral("btnabrir"));
        EXPECT_EQ(editor->toPlainText(), a.esperado);
        EXPECT_EQ(corpo(), a.esperado);
    }
    test::mensagens();
    // A file that cannot be read says so and keeps the body; a cancelled dialog changes nothing.
    test::messages().files = {dir.filePath(QStringLiteral("nao_existe.txt"))};
    // The first click uses up the one queued name, a file that does not exist; the second finds no
    // name left and so counts as a cancelled dialog. Together they leave three entries, with the
    // read error at index 1.
    d.clica(QStringLiteral("btnabrir"));
    d.clica(QStringLiteral("btnabrir"));
    const QStringList ditas = test::mensagens();
    ASSERT_EQ(ditas.size(), 3) << ditas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ditas.at(1).contains(QStringLiteral("Não foi possível abrir o arquivo"))) << ditas.at(1).toStdString();
    EXPECT_EQ(corpo(), QStringLiteral("Preço de março"));
    j.reject();
}

TEST_F(EmailTest, SendsToEachRecipientWithTheAttachmentAndARefusedOneStaysUnsent) {
    ServidorSmtp::Opcoes o;
    // The refused address is the second of three, so the test also shows that a refusal does not
    // stop the recipients after it.
    o.recusa = {"recusado@cliente.local"};
    ServidorSmtp srv(o);
    conta(srv.Porta());
    const QString anexo = QString::fromStdString(test::tempDir()) + QStringLiteral("/orcamento.pdf");
    {
        // The inner scope closes the file, and so writes it out, before the window attaches it.
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the content holds a zero byte, at which a plain C string
        // would end. It counts 9 bytes up to the line break, 2 for 00 and FF, and 11 for "
        // orçamento", whose "ç" takes two.
        f.write(QByteArray("%PDF-1.4\n\x00\xff orçamento", 22));
    }
    auto tela = criaTela(QStringLiteral("frmmov_email"));
    auto& j = static_cast<Tfrmmov_email&>(*tela);
    Driver d(&j);
    d.digita(QStringLiteral("edtassunto"), QStringLiteral("Orçamento nº 12"));
    d.digita(QStringLiteral("metexto"), QStringLiteral("Segue o orçamento pedido."));
    linha(j, 0, "EMAIL_DESTINO", QStringLiteral("ana@cliente.local"));
    linha(j, 0, "EMAIL_DESTINO", QStringLiteral("recusado@cliente.local"));
    linha(j, 0, "EMAIL_DESTINO", QStringLiteral("caio@cliente.local"));
    linha(j, 1, "CAMINHO_ARQUIVO", anexo);
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = test::mensagens();
    // Two deliveries succeed without a word; the single message is about the refused address.
    ASSERT_EQ(m.size(), 1) << m.join('\n').toStdString();
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Erro ao Enviar o Email: "))) << m[0].toStdString();
    EXPECT_EQ(linhas("SELECT NUMERO, ASSUNTO, CORPO, CONTA, REGISTRO_EXCLUIDO FROM MOV_EMAIL"),
              QStringList{QStringLiteral("1|Orçamento nº 12|Segue o orçamento pedido.|3|1")});
    EXPECT_EQ(linhas("SELECT SEQ, EMAIL_DESTINO, EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO ORDER BY SEQ"),
              (QStringList{"1|ana@cliente.local|Sim", "2|recusado@cliente.local|Não", "3|caio@cliente.local|Sim"}));
    QStringList status;
    auto& p = progresso_email();
    // Walks the progress dataset from its first row, so the expected list also fixes the order:
    // the same as that of the recipients.
    for (p.first(); !p.eof(); p.next()) {
        status << p.fieldByName("DESTINO").asString() + QLatin1Char('|') + p.fieldByName("STATUS").asString();
    }
    EXPECT_EQ(status, (QStringList{"ana@cliente.local|Enviado", "recusado@cliente.local|Erro", "caio@cliente.local|Enviado"}));

    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The hash comes from the file on disk and is compared with that of the received part, so a
    // zero or FF byte altered on the way would show.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    const auto msgs = srv.Eventos("mensagem");
    // Each accepted recipient gets a message of its own, so two arrive, and the loop holds both to
    // the same subject, body and attachment.
    ASSERT_EQ(msgs.size(), 2u);
    for (const auto& e : msgs) {
        EXPECT_EQ(e["de"].toString(), QStringLiteral("loja@teste.local"));
        const QJsonObject msg = ServidorSmtp::LeMensagem(e["arquivo"].toString());
        EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Orçamento nº 12"));
        const QJsonArray partes = msg["partes"].toArray();
        ASSERT_EQ(partes.size(), 2);
        EXPECT_EQ(partes[0].toObject()["charset"].toString(), QStringLiteral("iso-8859-1"));
        // Trimmed because line breaks around the text may come from the mail format and not from
        // the body.
        EXPECT_EQ(partes[0].toObject()["texto"].toString().trimmed(), QStringLiteral("Segue o orçamento pedido."));
        EXPECT_EQ(partes[1].toObject()["md5"].toString(), md5);
    }
    j.reject();
}

TEST_F(EmailTest, BatchModeSendsUnseenAndWithoutTheRightToConsultTheMessageStaysQueued) {
    ServidorSmtp srv;
    conta(srv.Porta());
    envio_email_lote = true;
    // comJanelas returns the windows seen while the call runs; an empty list is what proves that
    // batch mode stayed out of sight.
    QStringList vistas = test::comJanelas([&] {
        envia_email(banco(), QStringLiteral("NF-e 15"), QStringLiteral("<p>Nota</p>"), QStringLiteral("Normal"),
                    QStringLiteral("Padrão"), {QStringLiteral("ana@cliente.local")}, {});
    });
    EXPECT_EQ(vistas, QStringList());
    EXPECT_EQ(srv.Eventos("mensagem").size(), 1u);
    // The call passes "Normal" as its fourth argument, yet the message with the "<p>" body is
    // stored with type "HTML".
    EXPECT_EQ(linhas("SELECT E.TIPO_ENVIO_EMAIL, D.EMAIL_ENVIADO FROM MOV_EMAIL E JOIN MOV_IT_EMAIL_DESTINATARIO D "
                     "ON D.EMPRESA = E.EMPRESA AND D.NUMERO = E.NUMERO WHERE E.NUMERO = 1"),
              QStringList{"HTML|Sim"});

    // The first flag takes away the right to consult the message window; the other two stay
    // granted.
    direitos(QStringLiteral("frmmov_email"), false, true, true);
    test::mensagens();
    vistas = test::comJanelas([&] {
        envia_email(banco(), QStringLiteral("NF-e 16"), QStringLiteral("<p>Nota</p>"), QStringLiteral("Normal"),
                    QStringLiteral("Padrão"), {QStringLiteral("caio@cliente.local")}, {});
    });
    EXPECT_EQ(vistas, QStringList());
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Permissão"))) << m[0].toStdString();
    // The second message was still stored, as number 2, with its recipient unsent. The server's
    // count below stays at the 1 of the first half, so nothing went out.
    EXPECT_EQ(linhas("SELECT D.EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO D WHERE D.NUMERO = 2"), QStringList{"Não"});
    EXPECT_EQ(srv.Eventos("mensagem").size(), 1u);
}

TEST_F(EmailTest, ManagementListsUnsentAndSentRecipientsResendsAndRemoves) {
    ServidorSmtp srv;
    conta(srv.Porta());
    // Writes straight to the tables, so a test can set up states the window would not produce in
    // one go. In excluido "1" is a live message and "2" a removed one; an empty list of addresses
    // gives a header without recipients.
    const auto mensagem = [this](int numero, const QString& assunto, const char* excluido,
                                 std::vector<std::pair<QString, QString>> destinos) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, ASSUNTO, CORPO,
            REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) VALUES (1, :NUMERO, 3, CURRENT_DATE, :ASSUNTO, 'Texto', :EXCLUIDO, 'Normal'))sql");
        st.param("NUMERO") = numero;
        st.param("ASSUNTO") = assunto;
        st.param("EXCLUIDO") = QString::fromLatin1(excluido);
        st.execute();
        int seq = 0;
        for (const auto& [endereco, enviado] : destinos) {
            db::Statement d(banco(), R"sql(INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, EMAIL_DESTINO,
                EMAIL_ENVIADO) VALUES (1, :NUMERO, :SEQ, :DESTINO, :ENVIADO))sql");
            d.param("NUMERO") = numero;
            d.param("SEQ") = ++seq;
            d.param("DESTINO") = endereco;
            d.param("ENVIADO") = enviado;
            d.execute();
        }
    };
    const QString sim = QStringLiteral("Sim"), nao = QStringLiteral("Não");
    // One message for each state the list must tell apart: 1 is half sent, 2 has no recipient, 3
    // is removed and 4 is unsent. Only 1 and 4 may appear among the unsent, as "1|2" and "4|1".
    mensagem(1, QStringLiteral("Pedido 1"), "1", {{"ana@cliente.local", sim}, {"caio@cliente.local", nao}});
    mensagem(2, QStringLiteral("Sem destino"), "1", {});
    mensagem(3, QStringLiteral("Removido"), "2", {{"dora@cliente.local", sim}, {"eva@cliente.local", nao}});
    mensagem(4, QStringLiteral("Pedido 4"), "1", {{"beto@cliente.local", nao}});
    auto j = criaTela(QStringLiteral("frmmov_email_gerenciamento"));
    Driver d(j.get());
    // Columns 0 and 4 hold the message number and the recipient's SEQ, so "1|2" means the second
    // recipient of message 1.
    const auto lista = [&d] {
        auto* g = d.controle<QTableView>(QStringLiteral("dbemail"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            l << g->model()->index(r, 0).data().toString() + QLatin1Char('|') + g->model()->index(r, 4).data().toString();
        }
        return l;
    };
    EXPECT_EQ(lista(), (QStringList{"1|2", "4|1"}));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnremover")));
    // F8 switches to the sent recipients, where removal is disabled, and F7 goes back to the
    // unsent ones. Message 3 also has a sent recipient but stays hidden because it is removed.
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(lista(), QStringList{"1|1"});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnremover")));
    d.tecla(Qt::Key_F7);

    // The newest row is current: message 4's recipient; then message 1's unsent one.
    auto* g = d.controle<QTableView>(QStringLiteral("dbemail"));
    EXPECT_EQ(g->currentIndex().row(), 1);
    g->setCurrentIndex(g->model()->index(0, 0));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnreenviar"));
    EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Deseja Reenviar o Email Selecionado ?"});
    ASSERT_EQ(srv.Eventos("mensagem").size(), 1u);
    // Message 1 also has a recipient already marked sent; only the one on the selected row may get
    // the mail again.
    EXPECT_EQ(srv.Eventos("mensagem")[0]["para"].toArray().at(0).toString(), QStringLiteral("caio@cliente.local"));
    EXPECT_EQ(linhas("SELECT EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO WHERE NUMERO = 1 AND SEQ = 2"), QStringList{"Sim"});
    EXPECT_EQ(lista(), (QStringList{"1|2", "4|1"})) << "the list is rebuilt only when the filter changes";

    test::messages().answers = {true};
    // The resend left row 0 current, so this removes message 1. Removal only changes
    // REGISTRO_EXCLUIDO to "2": all four headers remain in the table, and the message leaves both
    // lists, its sent recipients included.
    d.clica(QStringLiteral("btnremover"));
    EXPECT_EQ(test::mensagens(), QStringList{"Exclusão: Desejas Realmente Excluir o Email: |\"Pedido 1\" ?"});
    EXPECT_EQ(linhas("SELECT NUMERO, REGISTRO_EXCLUIDO FROM MOV_EMAIL ORDER BY NUMERO"),
              (QStringList{"1|2", "2|1", "3|2", "4|1"}));
    EXPECT_EQ(lista(), QStringList{"4|1"});
    d.clica(QStringLiteral("rbenviados"));
    EXPECT_EQ(lista(), QStringList());

    // The sent list comes 30 rows at a time, newest last; Up on its first row reads on.
    for (int n = 10; n < 45; ++n) {
        // Numbers 10 to 44 give 35 sent rows, five more than one load brings.
        mensagem(n, QStringLiteral("Nota %1").arg(n), "1", {{QStringLiteral("n%1@cliente.local").arg(n), sim}});
    }
    // Ends the transaction that holds the inserts, so that a read in another transaction can find
    // them.
    if (banco().defaultTransaction().active()) {
        banco().defaultTransaction().commit();
    }
    // The sent filter is already on, and the list is rebuilt only when the filter changes, so it
    // is switched away and back to bring in the new rows.
    d.clica(QStringLiteral("rbnao_enviados"));
    d.clica(QStringLiteral("rbenviados"));
    EXPECT_EQ(lista().size(), 30);
    // The 30 newest of 10 to 44 are 15 to 44, so the list opens with 15 and the cursor stands on
    // its last row, 29.
    EXPECT_EQ(lista().first(), QStringLiteral("15|1"));
    EXPECT_EQ(g->currentIndex().row(), 29);
    g->setCurrentIndex(g->model()->index(0, 0));
    // Row 0 has nothing above it, so Up loads the remaining five, 10 to 14, in front of the
    // others: 35 rows, beginning with 10.
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(lista().size(), 35);
    EXPECT_EQ(lista().first(), QStringLiteral("10|1"));
    j->reject();
}

// The management window checks the user's rights once, when first shown.
TEST_F(EmailTest, ManagementChecksTheRightsOnFirstShowOnly) {
    const QString tela = QStringLiteral("frmmov_email_gerenciamento");
    // The helper is given a way to create the window and not a finished one, so it can decide for
    // itself when the window comes into being.
    confereDireitosAoMostrar(tela, [&] { return criaTela(tela); });
}

}  // namespace
}  // namespace zx::printing
