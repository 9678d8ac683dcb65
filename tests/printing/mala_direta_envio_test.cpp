// The mass-mail sender against the loopback SMTP sink: what reaches it, the marks it leaves,
// the main window's progress bar, and that it works on an attachment of its own.

#include "app/envio_mala_direta.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "app/sessao.h"
#include "common/configuracao_inicial.h"
#include "common/envio_email.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/uthread_mov_mala_direta.h"
#include "registrations/sistema/parametro_sistema.h"
#include "support/janela_teste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QDir>
#include <QTimer>

namespace zx::printing {
namespace {

using net::teste::ServidorSmtp;

// Fixture shared by the tests below. A test writes the company's mail settings with
// servidorEmpresa, stores a mass mail with malaDireta, starts it through the menu window and calls
// terminaEnvio. After that, the database marks, the bar text and the sink's event list can be read
// without racing the sender.
class MalaDiretaEnvioTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_envio_mala_direta();
        // Points the mail code at the sink's own CA file, which has to be in place before a run
        // opens a TLS session with the sink.
        arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
        // This address, not the company's SMTP login, is the envelope sender that the first test
        // expects.
        executa("UPDATE CAD_USUARIO_SISTEMA SET EMAIL = 'vendas@loja.local' WHERE EMPRESA = 1 AND CADASTRO = 1");
        // Two people with addresses, one whose address has no "@", one with none.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, EMAIL) VALUES (501, 'ANA', 'ana@cliente.local')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, EMAIL) VALUES (502, 'BRUNO', 'bruno.cliente.local')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, EMAIL) VALUES (503, 'CARLA', 'carla@cliente.local')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (504, 'DIEGO')");
        menu_ = std::make_unique<Tfrmmenu>();
        // The global borrows the window and menu_ keeps ownership, so the pointer is good only
        // until TearDown resets menu_.
        frmmenu = menu_.get();
        // The folder sits directly under the temp directory, so a file written beside it is
        // outside the folder yet reachable through "/../". The attachment refusal test relies on
        // this layout.
        pasta_anexos_mala_direta = QString::fromStdString(test::tempDir()) + QStringLiteral("/anexos_mala_direta");
        QDir().mkpath(pasta_anexos_mala_direta);
    }
    void TearDown() override {
        pasta_anexos_mala_direta.clear();
        // The window goes before the base TearDown, while what the base fixture set up still
        // exists.
        menu_.reset();
        fabrica_envio_mala_direta = nullptr;
        test::JanelaTest::TearDown();
    }
    // Writes the settings of company 1 for the loopback host and the given port, with login asked
    // for ('2'). Tests that need another password or login setting update the row afterwards and
    // load the session again.
    void servidorEmpresa(int porta) {
        executa("UPDATE CAD_EMPRESA SET NOME = 'LOJA MODELO', EMAIL_SERVIDOR_SAIDA = '127.0.0.1', EMAIL_PORTA_SAIDA = " +
                std::to_string(porta) +
                ", EMAIL_NOME_USUARIO = 'loja@teste.local', EMAIL_SENHA = 'S3nh@-Correta', "
                "EMAIL_REQUER_AUTENTICACAO = '2' WHERE CADASTRO = 1");
        // Has to follow the UPDATE: loaded earlier, the session would be read from a row still
        // holding the previous port and password.
        carrega_dados_sessao();
    }
    // A mass mail with lines for people 501 to 504 (or the given ones).
    void malaDireta(int numero, const QString& anexo, std::vector<int> pessoas = {501, 502, 503, 504}) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_MALA_DIRETA (EMPRESA, NUMERO, DESCRICAO, STATUS,
            ASSUNTO, ARQUIVO_ANEXO, TEXTO_CORPO_EMAIL) VALUES (1, :NUMERO, :DESCRICAO, 'Pendente',
            :ASSUNTO, :ANEXO, :CORPO))sql");
        st.param("DESCRICAO") = QStringLiteral("PROMOÇÃO");
        st.param("ASSUNTO") = QStringLiteral("Ofertas de março");
        st.param("NUMERO") = numero;
        st.param("ANEXO") = anexo;
        st.param("CORPO") = QStringLiteral("Preços válidos até sábado.");
        st.execute();
        int seq = 0;
        for (int p : pessoas) {
            db::Statement it(banco(), R"sql(INSERT INTO MOV_IT_MALA_DIRETA (EMPRESA, NUMERO, SEQ, CLIENTE,
                EMAIL_ENVIADO) VALUES (1, :NUMERO, :SEQ, :CLIENTE, :ENVIADO))sql");
            it.param("NUMERO") = numero;
            it.param("SEQ") = ++seq;
            it.param("CLIENTE") = p;
            // Lines start as "Não". A test that expects "Não" after a run is therefore checking
            // that the sender left the line untouched.
            it.param("ENVIADO") = QStringLiteral("Não");
            it.execute();
        }
    }
    // Finds the label by its Qt object name. findChild gives null when no child has that name and
    // the result is used directly, so the window must keep this name.
    QString barra() const {
        return menu_->sbmala_direta()->findChild<QLabel*>(QStringLiteral("sbmala_direta_painel"))->text();
    }
    // Waits for the sender thread to end, then runs the timer handler by hand instead of waiting
    // for a tick. That handler releases the finished thread and leaves the final text on the bar,
    // so barra() is read after this call.
    void terminaEnvio() {
        ASSERT_NE(menu_->thread_mala_direta(), nullptr);
        menu_->thread_mala_direta()->aguarda();
        menu_->timerthreadTimer();
        EXPECT_EQ(menu_->thread_mala_direta(), nullptr) << "the finished sender is released";
    }
    QString arquivoAnexo() {
        const QString caminho = pasta_anexos_mala_direta + QStringLiteral("/tabela_precos.pdf");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is explicit because the text contains a zero byte, where a plain C string
        // would end. The count is in bytes: 15 up to "tabela", 2 for the escapes, 7 for " de pre",
        // 2 for the UTF-8 "ç" and 2 for "os", 28 in all. Changing the text means counting again.
        f.write(QByteArray("%PDF-1.4 tabela\x00\xff de preços", 28));
        return caminho;
    }
    std::unique_ptr<Tfrmmenu> menu_;
};

TEST_F(MalaDiretaEnvioTest, SendsEachLineWithAnAddressOnceOverTlsAndMarksThem) {
    ServidorSmtp srv;
    servidorEmpresa(srv.Porta());
    const QString anexo = arquivoAnexo();
    malaDireta(7, anexo);
    // The second argument is the number of lines in the mass mail, including those whose address
    // can't be used: 4 here, though two messages go out.
    ASSERT_TRUE(menu_->inicia_envio_mala_direta(7, 4));
    EXPECT_FALSE(menu_->sbmala_direta()->isHidden());
    EXPECT_TRUE(menu_->timerthread()->isActive());
    terminaEnvio();
    EXPECT_EQ(barra(), QStringLiteral("Mala Direta enviada com Sucesso!"));

    EXPECT_EQ(linhas("SELECT SEQ, EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA WHERE NUMERO = 7 ORDER BY SEQ"),
              (QStringList{"1|Sim", "2|Não", "3|Sim", "4|Não"}));
    EXPECT_EQ(linhas("SELECT STATUS FROM MOV_MALA_DIRETA WHERE NUMERO = 7"), QStringList{"Enviado"});

    const auto msgs = srv.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 2u);
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Hashing the file as it is on disk lets the received part be compared byte for byte, so a
    // transfer that damaged the zero or 0xFF byte would show.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    QStringList para;
    for (const auto& e : msgs) {
        // The password went only after STARTTLS.
        EXPECT_FALSE(e["tls"].toString().isEmpty());
        EXPECT_TRUE(e["autenticado"].toBool());
        EXPECT_EQ(e["de"].toString(), QStringLiteral("vendas@loja.local"));
        para << e["para"].toArray().at(0).toString();
        const QJsonObject m = ServidorSmtp::LeMensagem(e["arquivo"].toString());
        EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Ofertas de março"));
        EXPECT_TRUE(m["de"].toString().startsWith(QStringLiteral("LOJA MODELO"))) << m["de"].toString().toStdString();
        const QJsonArray partes = m["partes"].toArray();
        // Fatal on purpose, since both parts are indexed below: the body first, then the
        // attachment.
        ASSERT_EQ(partes.size(), 2);
        EXPECT_EQ(partes[0].toObject()["texto"].toString().trimmed(), QStringLiteral("Preços válidos até sábado."));
        EXPECT_EQ(partes[0].toObject()["charset"].toString(), QStringLiteral("iso-8859-1"));
        // The recipient sees the bare file name, without the sender's folder path.
        EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QStringLiteral("tabela_precos.pdf"));
        EXPECT_EQ(partes[1].toObject()["md5"].toString(), md5);
    }
    // List equality also fixes the order: messages arrive in SEQ order.
    EXPECT_EQ(para, (QStringList{"ana@cliente.local", "carla@cliente.local"}));
    // One connection for the whole run.
    EXPECT_EQ(srv.Eventos("conexao").size(), 1u);
}

// A stored attachment outside the company's folder for mass-mail attachments goes to nobody,
// however the path reaches it: the run is refused once, naming the file and why, every line
// stays "Não" and the mass mail "Pendente".
TEST_F(MalaDiretaEnvioTest, SendsNoFileFromOutsideTheCompanysAttachmentFolder) {
    ServidorSmtp srv;
    servidorEmpresa(srv.Porta());
    const QString fora = QString::fromStdString(test::tempDir()) + QStringLiteral("/segredo_de_outro.pdf");
    {
        // The inner scope closes the file, which flushes its content before any run can look at
        // it.
        QFile f(fora);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a folha de pagamento");
    }
    const QString elo = pasta_anexos_mala_direta + QStringLiteral("/tabela.pdf");
    // QFile::link fails when the link name already exists, so one left behind by an interrupted
    // run is removed first.
    QFile::remove(elo);
    ASSERT_TRUE(QFile::link(fora, elo));
    const struct {
        const char* caso;
        QString anexo;
    } casos[] = {
        {"a file elsewhere", fora},
        {"a link in the folder to a file elsewhere", elo},
        {"a path climbing out of the folder", pasta_anexos_mala_direta + QStringLiteral("/../segredo_de_outro.pdf")},
    };
    // Incremented before use, giving 31, 32 and 33. A number of its own for each case keeps the
    // queries by NUMERO from seeing another case's lines.
    int numero = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        malaDireta(++numero, c.anexo, {501, 503});
        // Drops messages already collected, so the comparison below covers this run alone.
        test::mensagens();
        // Starting succeeds even for a refused attachment. The refusal comes out of the run itself
        // and can be seen once terminaEnvio returns.
        ASSERT_TRUE(menu_->inicia_envio_mala_direta(numero, 2));
        terminaEnvio();
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA WHERE NUMERO = %1 ORDER BY SEQ")
                             .arg(numero)),
                  (QStringList{"Não", "Não"}));
        // The path is reported as stored, so the link case names the link and not the file it
        // leads to. The last arg call fills %2 and %3 in one pass, so a "%" sequence inside one
        // path can't be taken for a marker.
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: A Mala Direta Nº %1 não foi enviada: nenhum e-mail saiu.\r\r"
                                             "O Arquivo a ser vinculado à Mala Direta deve estar na Pasta de Anexos da "
                                             "Mala Direta da Empresa.\r\rArquivo..:  %2\rPasta....:  %3\r\rVerifique...")
                                  .arg(numero)
                                  .arg(c.anexo, pasta_anexos_mala_direta)});
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_MALA_DIRETA WHERE NUMERO = %1").arg(numero)),
                  QStringList{QStringLiteral("Pendente")});
    }
    // Checked after the loop because one server serves all three cases: a message from any of them
    // would be counted.
    EXPECT_EQ(srv.Eventos("mensagem").size(), 0u);
    QFile::remove(elo);
}

// The company's password as the settings keep it (sealed) and as an older version left it (in
// clear): either way the sender logs in with the password itself.
TEST_F(MalaDiretaEnvioTest, LogsInWithTheCompanysPasswordSealedOrLeftInClear) {
    ServidorSmtp srv;
    const QString senha = QStringLiteral("S3nh@-Correta");
    const struct {
        const char* caso;
        QString guardada;
    } casos[] = {
        {"sealed by the settings", sistema::guarda_senha_selada(senha)},
        {"left in clear by an older version", senha},
    };
    int numero = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++numero;
        // This stores the password in clear, so the case's own value is written over it next and
        // the session is loaded a second time.
        servidorEmpresa(srv.Porta());
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET EMAIL_SENHA = :SENHA WHERE CADASTRO = 1");
        st.param("SENHA") = c.guardada;
        st.execute();
        carrega_dados_sessao();
        malaDireta(numero, QString(), {501});
        ASSERT_TRUE(menu_->inicia_envio_mala_direta(numero, 1));
        terminaEnvio();
        EXPECT_EQ(barra(), QStringLiteral("Mala Direta enviada com Sucesso!"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA WHERE NUMERO = %1").arg(numero)),
                  QStringList{QStringLiteral("Sim")});
    }
    // Guards the test itself: if sealing returned its input, both cases would be the same one.
    EXPECT_NE(casos[0].guardada, senha);
    const auto msgs = srv.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 2u);
    for (const auto& e : msgs) {
        EXPECT_TRUE(e["autenticado"].toBool());
    }
}

// Uses a server that holds each message until released, which freezes the run at a known line.
// Progress, a save in the interface and a second start are checked during that pause.
TEST_F(MalaDiretaEnvioTest, WorksOnItsOwnAttachmentWhileTheInterfaceGoesOnAndRefusesASecondStart) {
    ServidorSmtp::Opcoes o;
    o.segura = true;
    ServidorSmtp srv(o);
    servidorEmpresa(srv.Porta());
    malaDireta(8, QString(), {501, 503, 501});
    // Counts the user attachments in Firebird's monitoring tables. Their content is fixed at the
    // first read within a transaction, so the two calls need separate transactions for the
    // difference to show.
    const auto anexos = [this] {
        return linhas("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0").value(0).toInt();
    };
    const int antes = anexos();
    ASSERT_TRUE(menu_->inicia_envio_mala_direta(8, 3));
    // qWaitFor keeps processing events while it polls, so the interface stays alive. The event
    // means that the first message has reached the server and is being held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !srv.Eventos("segurando").empty(); }, 60000));
    // Called directly so that the bar reflects this moment, whatever the timer's interval.
    menu_->timerthreadTimer();
    EXPECT_EQ(barra(), QStringLiteral("Informações da Mala Direta:    Enviando Email 1 de 3"));
    EXPECT_EQ(anexos(), antes + 1) << "the sender has an attachment of its own";

    // Another window's save commits on the interface thread's connection, on its own.
    banco().defaultTransaction().start();
    executa("UPDATE CAD_PESSOA SET NOME = 'ANA MARIA' WHERE CADASTRO = 501");
    banco().defaultTransaction().commit();
    {
        // A separate connection sees only committed data, so finding the new name proves that the
        // commit took effect while the sender was still busy. The statement is declared after the
        // connection and is therefore destroyed before it.
        auto outra = std::make_unique<db::Connection>(banco().params());
        outra->connect();
        db::Statement st(*outra, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = 501");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.fieldByName("NOME").asString(), QStringLiteral("ANA MARIA"));
    }

    test::mensagens();
    // The first run is still held at this point, which makes the refusal certain and not a matter
    // of timing.
    EXPECT_FALSE(menu_->inicia_envio_mala_direta(8, 3));
    EXPECT_EQ(test::mensagens(),
              QStringList{"Atenção: Já existe uma Mala Direta sendo enviada. Aguarde o término do envio..."});

    srv.Libera(1);
    // Events accumulate, so the second held message shows as a count of 2 and not as a new list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return srv.Eventos("segurando").size() >= 2; }, 60000));
    menu_->timerthreadTimer();
    EXPECT_EQ(barra(), QStringLiteral("Informações da Mala Direta:    Enviando Email 2 de 3"));
    // Must come before terminaEnvio, which blocks until the sender ends. With messages still held,
    // the wait would have nothing to end it.
    srv.Libera(3);
    terminaEnvio();
    EXPECT_EQ(barra(), QStringLiteral("Mala Direta enviada com Sucesso!"));
    EXPECT_EQ(srv.Eventos("mensagem").size(), 3u);
}

// Covers a failure before any connection is needed and one at the connection itself. Both leave
// the same bar text and marks; they differ in whether a message is shown to the user.
TEST_F(MalaDiretaEnvioTest, AFailedRunEndsAndTheBarTellsHowManyWent) {
    const struct {
        const char* caso;
        bool porta_morta;
        bool anexo_ilegivel;
        const char* status;
    } casos[] = {
        {"a missing attachment: refused once, nothing sent, the mass mail stays pending", false, true, "Pendente"},
        {"dead port: nothing sent, the mass mail stays pending", true, false, "Pendente"},
    };
    ServidorSmtp srv;
    int numero = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++numero;
        // In the dead port case the sink stays idle, so the final check that it received nothing
        // holds for both cases.
        servidorEmpresa(c.porta_morta ? net::teste::PortaFechada() : srv.Porta());
        // The default list of people gives four lines, which is the 4 in "0 de 4" below.
        malaDireta(numero, c.anexo_ilegivel ? QStringLiteral("/nao/existe/anexo.pdf") : QString());
        test::mensagens();
        ASSERT_TRUE(menu_->inicia_envio_mala_direta(numero, 4));
        terminaEnvio();
        EXPECT_EQ(barra(), QStringLiteral("Informações da Mala Direta:    Envio encerrado: 0 de 4 Emails enviados"));
        // The attachment refused is named with its reason, once; a dead server keeps the bar's word.
        EXPECT_EQ(test::mensagens(),
                  c.anexo_ilegivel
                      ? QStringList{QStringLiteral("Atenção: A Mala Direta Nº %1 não foi enviada: nenhum e-mail saiu.\r\r"
                                                   "O Arquivo a ser vinculado à Mala Direta não foi Localizado.\r\r"
                                                   "Arquivo..:  /nao/existe/anexo.pdf\rPasta....:  %2\r\rVerifique...")
                                        .arg(numero)
                                        .arg(pasta_anexos_mala_direta)}
                      : QStringList{});
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA WHERE NUMERO = %1 ORDER BY SEQ")
                             .arg(numero)),
                  (QStringList{"Não", "Não", "Não", "Não"}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_MALA_DIRETA WHERE NUMERO = %1").arg(numero)),
                  QStringList{c.status});
    }
    EXPECT_TRUE(srv.Eventos("mensagem").empty());
}

// The company's settings have no choice of encryption: the login goes only after STARTTLS. A
// server without it, or that refuses it, gets neither the password nor the mail, the lines stay
// "Não" and the bar says none went; settings without a login may still mail a server that needs
// none, and settings with one send nothing to a server that offers no login.
TEST_F(MalaDiretaEnvioTest, NeverSendsTheCompanysPasswordWithoutTls) {
    // One server behaviour paired with one company setting. In autenticacao "2" asks for login and
    // "1" does not; enviado is the expected outcome, from which the marks, status, bar text and
    // message count are derived.
    struct Caso {
        const char* nome;
        ServidorSmtp::Opcoes opcoes;
        const char* autenticacao;
        bool enviado;
    };
    const std::vector<Caso> casos = {
        {"STARTTLS ausente", net::teste::SemStarttls(), "2", false},
        {"STARTTLS ausente, login opcional", net::teste::SemStarttls(true), "2", false},
        {"STARTTLS respondido 454", net::teste::Starttls454(), "2", false},
        {"servidor sem AUTH, empresa pede login", net::teste::SemAuth(), "2", false},
        {"servidor sem AUTH nem STARTTLS, empresa sem login", net::teste::SemAuth(true), "1", true},
    };
    int numero = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new server for each case, so its events and its record of clear-text logins belong to
        // that case alone.
        ServidorSmtp srv(c.opcoes);
        ++numero;
        servidorEmpresa(srv.Porta());
        // Replaces the '2' that servidorEmpresa has just written, hence the second session load
        // that follows.
        executa(std::string("UPDATE CAD_EMPRESA SET EMAIL_REQUER_AUTENTICACAO = '") + c.autenticacao +
                "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        malaDireta(numero, QString(), {501, 503});
        ASSERT_TRUE(menu_->inicia_envio_mala_direta(numero, 2));
        terminaEnvio();
        const QString marca = c.enviado ? QStringLiteral("Sim") : QStringLiteral("Não");
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA WHERE NUMERO = %1 ORDER BY SEQ")
                             .arg(numero)),
                  (QStringList{marca, marca}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_MALA_DIRETA WHERE NUMERO = %1").arg(numero)),
                  QStringList{c.enviado ? QStringLiteral("Enviado") : QStringLiteral("Pendente")});
        EXPECT_EQ(barra(), c.enviado ? QStringLiteral("Mala Direta enviada com Sucesso!")
                                     : QStringLiteral("Informações da Mala Direta:    Envio encerrado: 0 de 2 Emails enviados"));
        EXPECT_EQ(srv.Eventos("mensagem").size(), c.enviado ? 2u : 0u);
        if (!c.enviado) {
            // Stricter than counting messages: the server must not have recorded a "mail" event
            // either, so the run stopped before that stage.
            EXPECT_TRUE(srv.Eventos("mail").empty());
        }
        // Checked in the sent case too, where the mail goes without TLS but also without a login.
        // What the server saw in clear is printed on failure.
        EXPECT_FALSE(srv.LoginEmClaro()) << srv.EmClaro();
    }
}

}  // namespace
}  // namespace zx::printing
