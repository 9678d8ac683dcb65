// E-mail from the queue over SMTP (aiosmtpd on loopback with STARTTLS and AUTH, microsocks as
// the account's proxy), the message file and the desktop hand-off, on the database as the
// program's update leaves it.
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "banco_atual_teste.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/ui/abort.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>

namespace zx {
namespace {

using net::teste::ServidorSmtp;

// Lower-case hex digest, the form in which the parsed message reports each attachment.
QString md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// The texts pile up over a whole test and are not cleared by reading them, so tests that loop over
// cases clear the list before each one.
QStringList mostradas() {
    QStringList r;
    for (const auto& m : test::messages().shown) {
        r << m.text;
    }
    return r;
}

// Gives each test a database, two attachments and settings under which the real sending code talks
// to a server on loopback. A test usually stores an account with conta(), makes it the user's with
// usa_conta(), calls envia() and then compares three sides: the queue tables, what the server
// recorded and what the user was shown.
class EnvioEmailTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        envio_email_lote = envio_email_silencioso = false;
        // The test server's certificate is signed by this authority. Without it every TLS send
        // would fail as the untrusted certificate case does.
        arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
        // Keeps a server that never answers from hanging the test.
        tempo_conexao_smtp_ms = 5000;
        tempo_leitura_smtp_ms = 5000;
        sonda_conexao_internet = [] { return true; };
        // Only the queue is switched on ('2') and the user has no account yet. Tests of the other
        // methods change these columns themselves.
        executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
                "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = NULL");
        anexo1_ = arquivo("nota.xml", "<NFe>ação</NFe>");
        // The length is given because the data holds a zero byte, at which a plain string would
        // end: 9 characters up to the line feed plus 2 bytes make 11.
        anexo2_ = arquivo("danfe.pdf", QByteArray("%PDF-1.4\n\x00\xff", 11));
    }
    void TearDown() override {
        sonda_conexao_internet = nullptr;
        executor_programa = nullptr;
        abridor_arquivo_desktop = nullptr;
        envio_email_lote = envio_email_silencioso = false;
        libera_conexao_smtp();
        BancoAtualTest::TearDown();
    }

    // Writes a file in the test's temporary folder and returns its path. The QFile closes on
    // leaving the function, so the data is on disk before anyone reads it, and the folder goes
    // away with the fixture.
    QString arquivo(const QString& nome, const QByteArray& dados) {
        const QString p = pasta_.filePath(nome);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return p;
    }

    // Account `cadastro` for the server, the user's own unless said otherwise.
    void conta(int cadastro, const QString& host, int porta, const std::string& senha,
               const QString& tipo = QStringLiteral("TLS"), const QString& inativo = "1") {
        // The account starts with authentication on ('2') and proxy off ('1'); tests that need
        // otherwise update the row afterwards.
        db::Statement st(db(), R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA,
            SENHA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA,
            USA_PROXY, INATIVO) VALUES (:C, :NOME, 'loja@teste.local', :SENHA, :HOST, :PORTA, '2',
            :TIPO, '1', :INATIVO))sql");
        st.param("C") = cadastro;
        st.param("NOME") = QStringLiteral("Loja Ação");
        // Stored through the program's own cipher, since the sending code has to get the server's
        // password back from it, and bound as bytes because the result is not text.
        st.param("SENHA") = db::Value::bytes(cifra_senha_email(QString::fromStdString(senha)).toStdString());
        st.param("HOST") = host;
        st.param("PORTA") = porta;
        st.param("TIPO") = tipo;
        st.param("INATIVO") = inativo;
        st.execute();
    }
    // Has no WHERE, so it holds for whichever user the program is running as.
    void usa_conta(int cadastro) {
        executa(QStringLiteral("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = %1").arg(cadastro));
    }
    // Updates a row that conta() must already have stored; without it nothing matches and the mail
    // would go out directly. The user is fixed as 'px', so the proxy in the test must be created
    // with that name.
    void proxy(int cadastro, int porta, const QString& senha) {
        db::Statement st(db(), R"sql(UPDATE CAD_EMAIL_CONFIGURACAO_CONTA SET USA_PROXY = '2',
            PROXY_SERVIDOR = '127.0.0.1', PROXY_PORTA = :P, PROXY_USUARIO = 'px',
            PROXY_SENHA = :S WHERE CADASTRO = :C)sql");
        st.param("P") = porta;
        st.param("S") = db::Value::bytes(cifra_senha_email(senha).toStdString());
        st.param("C") = cadastro;
        st.execute();
    }
    QStringList destinatarios() {
        return linhas("SELECT NUMERO, SEQ, EMAIL_DESTINO, EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO "
                      "ORDER BY NUMERO, SEQ");
    }
    // The defaults carry edge cases: the first element holds two addresses and the second is
    // blank, which leaves three recipients. The blank attachment must likewise vanish, leaving two
    // files.
    void envia(const QStringList& para = {"a@x.test; b@y.test", "   ", "c@z.test"}) {
        envia_email(db(), QStringLiteral("NF-e nº 15"), QStringLiteral("<p>Olá & até</p>"),
                    "HTML", "Nota Fiscal Venda", para, {anexo1_, " ", anexo2_});
    }

    QTemporaryDir pasta_;
    QString anexo1_, anexo2_;
};

TEST_F(EnvioEmailTest, QueuesAndSendsOncePerAddressOverTlsAfterLogin) {
    ServidorSmtp s;
    conta(1, "127.0.0.1", s.Porta(), s.opcoes().senha);
    usa_conta(1);
    envia();

    // The blank element takes no number: the sequence runs 1, 2, 3 without a gap.
    EXPECT_EQ(destinatarios(), QStringList({"1|1|a@x.test|Sim", "1|2|b@y.test|Sim", "1|3|c@z.test|Sim"}));
    EXPECT_EQ(linhas("SELECT NUMERO, CONTA, ASSUNTO, TIPO_ENVIO_EMAIL, REGISTRO_EXCLUIDO, CORPO FROM MOV_EMAIL"),
              QStringList({QStringLiteral("1|1|NF-e nº 15|HTML|1|<p>Olá & até</p>")}));
    EXPECT_EQ(linhas("SELECT SEQ, CAMINHO_ARQUIVO FROM MOV_IT_EMAIL_ANEXO ORDER BY SEQ"),
              QStringList({"1|" + anexo1_, "2|" + anexo2_}));
    auto msgs = s.Eventos("mensagem");
    ASSERT_EQ(msgs.size(), 3u);
    // One connection serves all three messages, so the login is not repeated for each address.
    EXPECT_EQ(s.Eventos("conexao").size(), 1u);
    QStringList para;
    for (const QJsonObject& e : msgs) {
        EXPECT_TRUE(e["tls"].toString() == "TLSv1.2" || e["tls"].toString() == "TLSv1.3");
        EXPECT_TRUE(e["autenticado"].toBool());
        // Each message carries a single address, so no recipient sees the others.
        para << e["para"].toArray().at(0).toString();
    }
    EXPECT_EQ(para, QStringList({"a@x.test", "b@y.test", "c@z.test"}));
    // The middle message is opened, to show that content and attachments are complete beyond the
    // first one sent.
    const QJsonObject m = ServidorSmtp::LeMensagem(msgs[1]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("NF-e nº 15"));
    EXPECT_EQ(m["de"].toString(), QStringLiteral("Loja Ação <loja@teste.local>"));
    const QJsonArray partes = m["partes"].toArray();
    // The body comes first, then the two files in the order given.
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0].toObject()["tipo"].toString(), "text/html");
    EXPECT_EQ(partes[0].toObject()["charset"].toString(), "iso-8859-1");
    EXPECT_EQ(partes[0].toObject()["texto"].toString(), QStringLiteral("<p>Olá & até</p>"));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), "nota.xml");
    // Digests compare the files byte by byte: an accent converted to another charset, or the zero
    // byte of the second file lost, would change them.
    EXPECT_EQ(partes[1].toObject()["md5"].toString(), md5(QByteArray("<NFe>ação</NFe>")));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), "danfe.pdf");
    EXPECT_EQ(partes[2].toObject()["md5"].toString(), md5(QByteArray("%PDF-1.4\n\x00\xff", 11)));

    // The progress rows are shared program state, reached by reference, so they can be read after
    // the send is over.
    db::ClientDataSet& p = progresso_email();
    QStringList progresso;
    for (p.first(); !p.eof(); p.next()) {
        progresso << p.fieldByName("SEQ").asString() + "|" + p.fieldByName("DESTINO").asString() +
                         "|" + p.fieldByName("STATUS").asString();
    }
    EXPECT_EQ(progresso, QStringList({"1|a@x.test|Enviado", "2|b@y.test|Enviado", "3|c@z.test|Enviado"}));
    EXPECT_TRUE(mostradas().contains("O E-mail foi Enviado com Sucesso."));
    // No company account for invoices: the user's, after the warning.
    EXPECT_TRUE(mostradas().contains(
        QStringLiteral("A conta de email padrão para envio de NFEs não está configurada. O envio "
                       "será feito através da conta de email do usuário.")));
}

// The second send shows that the queue does not filter by EMAIL_ENVIADO: a recipient already
// marked "Sim" is mailed again when the message is sent anew.
TEST_F(EnvioEmailTest, GoesThroughTheAccountsProxyAndResendsRecipientsAlreadySent) {
    ServidorSmtp s;
    net::teste::ProxySocks socks("px", "segredo-proxy");
    conta(1, "127.0.0.1", s.Porta(), s.opcoes().senha);
    proxy(1, socks.Porta(), "segredo-proxy");
    usa_conta(1);
    // In a batch the success message is held back, as checked below, while the mail itself is sent
    // as usual.
    envio_email_lote = true;
    envia({"a@x.test"});
    EXPECT_EQ(destinatarios(), QStringList({"1|1|a@x.test|Sim"}));
    EXPECT_EQ(linhas("SELECT TIPO_ENVIO_EMAIL FROM MOV_EMAIL"), QStringList({"HTML"}));
    EXPECT_FALSE(mostradas().contains("O E-mail foi Enviado com Sucesso."));
    // Called on the stored message itself, so nothing new is queued and the server's count goes
    // from 1 to 2.
    envia_email_fila(db(), 1, 1);
    EXPECT_EQ(s.Eventos("mensagem").size(), 2u);
}

// Each failure: the Part's message, every recipient left "Não", no login and no mail in the
// clear, no success message, and the send over within the time-outs.
TEST_F(EnvioEmailTest, FailuresLeaveRecipientsUnsentAndSendNothingInTheClear) {
    // The defaults describe an account that would work, and each case names only what breaks it.
    struct Caso {
        const char* nome;
        ServidorSmtp::Opcoes opcoes{};
        QString host = "127.0.0.1";
        QString tipo = "TLS";
        std::string senha{};  // empty: the right one
        bool porta_morta = false;
        const char* senha_proxy = nullptr;
        const char* mensagem = "Erro ao Conectar: \r";
    };
    // One server with a certificate the program does not trust, one that offers no STARTTLS and
    // one that stops answering.
    ServidorSmtp::Opcoes intruso, sem_tls, trava;
    intruso.intruso = true;
    sem_tls.semStarttls = true;
    trava.trava = true;
    const std::vector<Caso> casos = {
        {.nome = "certificado não confiável", .opcoes = intruso},
        {.nome = "sem STARTTLS", .opcoes = sem_tls},
        {.nome = "gmail com Nenhuma", .opcoes = sem_tls, .host = "gmail.localhost", .tipo = "Nenhuma"},
        {.nome = "senha errada", .senha = "errada"},
        {.nome = "porta morta", .porta_morta = true},
        {.nome = "servidor parado", .opcoes = trava},
        {.nome = "proxy recusa o login", .senha_proxy = "errada"},
    };
    // Shortened for the server that stops answering, which would otherwise cost the full 5
    // seconds. SetUp puts 5000 back for the next test.
    tempo_leitura_smtp_ms = 1000;
    // Serves as account number and also as message number: the queue is not emptied between cases
    // and each one queues exactly one message, so case 3 finds its recipients under number 3. A
    // case that queued nothing would shift the ones after it.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::messages().shown.clear();
        ServidorSmtp s(c.opcoes);
        // Declared outside the if so that the proxy is still running when the mail is sent.
        std::unique_ptr<net::teste::ProxySocks> socks;
        ++numero;
        // For the dead port the account gets a port with no listener, although the server of this
        // case is running.
        conta(numero, c.host, c.porta_morta ? net::teste::PortaFechada() : s.Porta(),
              c.senha.empty() ? s.opcoes().senha : c.senha, c.tipo);
        if (c.senha_proxy) {
            // The proxy expects "certa" while the account stores "errada", so the refusal comes
            // from the proxy before the mail server is reached.
            socks = std::make_unique<net::teste::ProxySocks>("px", "certa");
            proxy(numero, socks->Porta(), QString::fromLatin1(c.senha_proxy));
        }
        usa_conta(numero);
        envia({"a@x.test;b@y.test"});
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO WHERE "
                                        "NUMERO = %1").arg(numero)),
                  QStringList({"Não", "Não"}));
        const QStringList vistas = mostradas();
        const QString todas = vistas.join(QStringLiteral(" / "));
        // Compares only the beginning, because the text that follows depends on the error met.
        auto comeca = [&](const QString& inicio) {
            return std::any_of(vistas.begin(), vistas.end(),
                               [&](const QString& m) { return m.startsWith(inicio); });
        };
        // Two messages are expected, one for the failed connection and one for the failed send.
        EXPECT_TRUE(comeca(QString::fromUtf8(c.mensagem))) << todas.toStdString();
        EXPECT_TRUE(comeca(QStringLiteral("Erro ao Enviar o Email: "))) << todas.toStdString();
        EXPECT_FALSE(mostradas().contains("O E-mail foi Enviado com Sucesso."));
        // The error text is shown to the user, so it must not carry the account's password.
        EXPECT_FALSE(mostradas().join(" ").contains(QString::fromStdString(s.opcoes().senha)));
        EXPECT_TRUE(s.Eventos("mail").empty());
        // A wrong password does reach the login, which is allowed here as long as it travels under
        // TLS; an empty "tls" means the line was in the clear.
        for (const QJsonObject& e : s.Eventos("auth")) {
            EXPECT_FALSE(e["tls"].toString().isEmpty()) << "login em claro";
        }
    }
}

// Against servers whose STARTTLS is missing or refused, and one that offers no login: the wire
// shows no AUTH and no password in the clear, the recipients stay "Não" and the user reads why;
// only an account set to "Nenhuma" logs in in the clear, as it asks.
TEST_F(EnvioEmailTest, NeverSendsTheLoginWithoutTlsUnlessTheAccountHasNoEncryption) {
    // Compared whole further down, so a change of wording in the program has to be made here too.
    const QString sem_tls = QStringLiteral(
        "Erro ao Enviar o Email: O servidor de email não ofereceu conexão criptografada (STARTTLS) "
        "ou a recusou: a senha da conta e o email não foram enviados. Verifique as configurações "
        "da conta de email...");
    const QString sem_login = QStringLiteral(
        "Erro ao Enviar o Email: O servidor de email não ofereceu autenticação para a conta, que "
        "usa autenticação: o email não foi enviado. Verifique as configurações da conta de email...");
    // The trailing members have defaults, so a row that stops after usa_autenticacao is a plain
    // successful send.
    struct Caso {
        const char* nome;
        ServidorSmtp::Opcoes opcoes;
        QString tipo;
        QString usa_autenticacao;
        bool silencioso = false;
        QString mensagem{};  // empty: sent
        bool login_em_claro = false;
    };
    const auto ausente = net::teste::SemStarttls();
    const auto recusado = net::teste::Starttls454();
    const auto login_opcional = net::teste::SemStarttls(true);
    const auto sem_auth = net::teste::SemAuth();
    // "TLS", "SSL" and an empty type all require encryption. The silent row has authentication off
    // and is still refused, so the rule protects the mail itself and not only the password.
    const std::vector<Caso> casos = {
        {"STARTTLS ausente", ausente, "TLS", "2", false, sem_tls},
        {"STARTTLS respondido 454", recusado, "SSL", "2", false, sem_tls},
        {"STARTTLS respondido 454, envio silencioso", recusado, "TLS", "1", true, sem_tls},
        {"conta antiga sem escolha, login em claro oferecido", login_opcional, "", "2", false, sem_tls},
        {"servidor sem AUTH, conta com autenticação", sem_auth, "TLS", "2", false, sem_login},
        {"servidor sem AUTH, conta sem autenticação", sem_auth, "TLS", "1"},
        {"Nenhuma: login em claro, como a conta pede", ausente, "Nenhuma", "2", false, {}, true},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::messages().shown.clear();
        envio_email_silencioso = c.silencioso;
        ServidorSmtp s(c.opcoes);
        ++numero;
        conta(numero, "127.0.0.1", s.Porta(), s.opcoes().senha, c.tipo);
        // conta() stores '2' for every account, so the case's own value is written over it before
        // the send.
        executa(QStringLiteral("UPDATE CAD_EMAIL_CONFIGURACAO_CONTA SET USA_AUTENTICACAO = '%1' "
                               "WHERE CADASTRO = %2")
                    .arg(c.usa_autenticacao)
                    .arg(numero));
        usa_conta(numero);
        envia({"a@x.test"});
        const bool enviado = c.mensagem.isEmpty();
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMAIL_ENVIADO FROM MOV_IT_EMAIL_DESTINATARIO WHERE "
                                        "NUMERO = %1").arg(numero)),
                  QStringList({enviado ? QStringLiteral("Sim") : QStringLiteral("Não")}));
        EXPECT_EQ(s.Eventos("mensagem").size(), enviado ? 1u : 0u);
        if (!enviado) {
            // Expected in the silent case as well: silence covers the success message, not this
            // error.
            EXPECT_TRUE(mostradas().contains(c.mensagem)) << mostradas().join(" / ").toStdString();
            // No MAIL command arrived, so the send stopped before the sender or any content was
            // given.
            EXPECT_TRUE(s.Eventos("mail").empty());
        }
        EXPECT_EQ(mostradas().contains("O E-mail foi Enviado com Sucesso."), enviado && !c.silencioso);
        // Judged from the raw traffic and not from the server's events; the clear part of it is
        // printed when the check fails.
        EXPECT_EQ(s.LoginEmClaro(), c.login_em_claro) << s.EmClaro();
        EXPECT_FALSE(mostradas().join(" ").contains(QString::fromStdString(s.opcoes().senha)));
    }
}

// With the same type and the same kind of server, "gmail.localhost" is refused in the failures
// test above. In upper case the host is not matched by that rule, and the account's "Nenhuma"
// holds.
TEST_F(EnvioEmailTest, UpperCaseGmailWithoutEncryptionSendsPlainAsTheAccountSays) {
    ServidorSmtp::Opcoes o;
    o.semStarttls = true;
    ServidorSmtp s(o);
    conta(1, "GMAIL.localhost", s.Porta(), s.opcoes().senha, "Nenhuma");
    usa_conta(1);
    envia({"a@x.test"});
    EXPECT_EQ(destinatarios(), QStringList({"1|1|a@x.test|Sim"}));
    ASSERT_EQ(s.Eventos("mensagem").size(), 1u);
    // An empty version means the message arrived without TLS.
    EXPECT_EQ(s.Eventos("mensagem")[0]["tls"].toString(), "");
}

TEST_F(EnvioEmailTest, ARefusedRecipientStaysUnsentAndTheOthersGo) {
    ServidorSmtp::Opcoes o;
    // The server rejects only the second of three addresses, so the test sees whether the queue
    // goes on after a refusal.
    o.recusa = {"b@y.test"};
    ServidorSmtp s(o);
    conta(1, "127.0.0.1", s.Porta(), s.opcoes().senha);
    usa_conta(1);
    envia();
    EXPECT_EQ(destinatarios(), QStringList({"1|1|a@x.test|Sim", "1|2|b@y.test|Não", "1|3|c@z.test|Sim"}));
    // One refusal is enough to hold back the success message.
    EXPECT_FALSE(mostradas().contains("O E-mail foi Enviado com Sucesso."));
    EXPECT_EQ(progresso_email().recordCount(), 3);
    // Also moves the dataset to the row of company 1, message 1, recipient 2; the status below is
    // read from there.
    ASSERT_TRUE(progresso_email().locate("EMPRESA;NUMERO;SEQ", {1, 1, 2}));
    EXPECT_EQ(progresso_email().fieldByName("STATUS").asString(), "Erro");
}

TEST_F(EnvioEmailTest, ChoosesTheAccountByKindOfMail) {
    // No server listens for this test: it checks the choice of account, and the one send at the
    // end stops before connecting.
    conta(1, "127.0.0.1", 25, "x");
    conta(2, "127.0.0.1", 25, "x");
    conta(3, "127.0.0.1", 25, "x", "TLS", "2");
    usa_conta(1);
    // A conta_empresa of 0 is stored as NULL and an esperada of 0 means no account was found. The
    // company's account wins for "Nota Fiscal Venda" and "Carta Correção", while "Carta Correção
    // NFE" takes the user's. The warning appears only where the company's account should have been
    // used and there is none.
    struct Caso {
        int conta_empresa;
        int conta_usuario;
        const char* tipo;
        int esperada;
        bool aviso;
    } const casos[] = {
        {2, 1, "Nota Fiscal Venda", 2, false},
        {2, 1, "Carta Correção", 2, false},
        {2, 1, "Carta Correção NFE", 1, false},
        {0, 1, "Carta Correção", 1, true},
        {0, 1, "Pedido Compra", 1, false},
        {0, 3, "Pedido Compra", 0, false},  // inactive
    };
    // The last case must stay last: it leaves the user on inactive account 3 and the company
    // without one, which is the state the send after the loop needs.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        test::messages().shown.clear();
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET CONTA_EMAIL_PADRAO_ENVIO_NFE = %1")
                    .arg(c.conta_empresa ? QString::number(c.conta_empresa) : "NULL"));
        usa_conta(c.conta_usuario);
        EXPECT_EQ(seleciona_conta_email(db(), QString::fromUtf8(c.tipo)), c.esperada > 0);
        // The choice is handed on through globals. A failed choice must reset both, or the account
        // of the previous case would remain.
        EXPECT_EQ(conta_email_envio, c.esperada);
        EXPECT_EQ(nome_conta_email, c.esperada ? QStringLiteral("Loja Ação") : QString());
        EXPECT_EQ(!mostradas().isEmpty(), c.aviso);
    }
    // An inactive account stores nothing.
    envia({"a@x.test"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_EMAIL"), QStringList({"0"}));
    EXPECT_TRUE(mostradas().contains(
        QStringLiteral("Nenhuma conta de email foi configurada para este usuário. Verifique...")));
}

TEST_F(EnvioEmailTest, SplitsRecipientElements) {
    EXPECT_EQ(separa_destinatarios_email({"a@x;  b@y ; c@z", "   ", " d@w "}),
              QStringList({"a@x", "b@y", "c@z", "d@w"}));
    // Empty pieces between or after semicolons are dropped, so ";;" adds nothing.
    EXPECT_EQ(separa_destinatarios_email({"a@x;", ";;", ""}), QStringList({"a@x"}));
}

TEST_F(EnvioEmailTest, AnotherWorkstationsNumberMakesTheQueueTakeTheNext) {
    ServidorSmtp s;
    conta(1, "127.0.0.1", s.Porta(), s.opcoes().senha);
    usa_conta(1);
    // A second connection to the same database plays the other workstation, since one connection
    // would see its own uncommitted row.
    auto outra = std::make_unique<db::Connection>(db().params());
    outra->connect();
    db::Transaction t(*outra);
    t.start();
    outra->executeImmediate(
        "INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) "
        "VALUES (1, 1, 1, CURRENT_TIMESTAMP, '1', 'HTML')", &t);
    // Sent while the other transaction is still open: number 1 is taken by a row this connection
    // cannot read, so the queue learns of it only when its own insert fails.
    envia({"a@x.test"});
    t.rollback();
    // The number stays 2 although the rollback has freed 1.
    EXPECT_EQ(destinatarios(), QStringList({"2|1|a@x.test|Sim"}));
}

TEST_F(EnvioEmailTest, HandsTheDraftToXdgEmailWithArgumentsNotAShell) {
    // SetUp left the queue switched on as well, so this also shows that the desktop program goes
    // before it.
    executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_OUTLOOK_ENVIO_EMAIL = '2'");
    QString programa;
    QStringList args;
    // Records the call and starts nothing. Returning true tells the sender that the program was
    // opened.
    executor_programa = [&](const QString& p, const QStringList& a) {
        programa = p;
        args = a;
        return true;
    };
    envia_email(db(), "Pedido; rm -rf ~", "Corpo", "Normal", "Pedido Compra",
                {"a@x.test; b@y.test"}, {anexo1_});
    EXPECT_EQ(programa, "xdg-email");
    // The subject stays a single argument, semicolon and all, and the addresses come last, one
    // argument each.
    EXPECT_EQ(args, QStringList({"--utf8", "--subject", "Pedido; rm -rf ~", "--body", "Corpo",
                                 "--attach", anexo1_, "a@x.test", "b@y.test"}));
    envia_email(db(), " ", "", "Normal", "Pedido Compra", {"a@x.test"}, {});
    // A blank subject and an empty body leave out their options altogether instead of passing
    // empty values.
    EXPECT_EQ(args, QStringList({"--utf8", "a@x.test"}));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_EMAIL"), QStringList({"0"}));
}

// A recipient can never become an option of the desktop mail program: it is refused with the
// message and nothing is started (so "--attach;/etc/passwd" attaches nothing), and attachments
// go as absolute paths.
TEST_F(EnvioEmailTest, RefusesRecipientsTheDesktopMailProgramWouldReadAsOptions) {
    executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_OUTLOOK_ENVIO_EMAIL = '2'");
    // Elements are split at semicolons before the check, so the message names the piece refused:
    // "--attach;/etc/passwd" is reported as "--attach". The last row shows that a dash inside an
    // address is accepted.
    struct Caso {
        QString destinatarios;
        QString recusado;  // empty: handed over
    } const casos[] = {
        {"-x@y", "-x@y"},
        {"--attach;/etc/passwd", "--attach"},
        {"a@x.test; --attach; /etc/passwd", "--attach"},
        {"mailto:a@x.test?attach=/etc/passwd", "mailto:a@x.test?attach=/etc/passwd"},
        {"a@x.test',attachment='/etc/passwd", "a@x.test',attachment='/etc/passwd"},
        {"/etc/passwd", "/etc/passwd"},
        {"a-b@x.test", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destinatarios.toStdString());
        test::messages().shown.clear();
        bool iniciado = false;
        QStringList args;
        executor_programa = [&](const QString&, const QStringList& a) {
            iniciado = true;
            args = a;
            return true;
        };
        if (c.recusado.isEmpty()) {
            envia_email(db(), "Pedido", "", "Normal", "Pedido Compra", {c.destinatarios}, {});
            // Runs only for the accepted address and compares the whole list, so an extra argument
            // would fail too.
            EXPECT_EQ(args, QStringList({"--utf8", "--subject", "Pedido", c.destinatarios}));
            continue;
        }
        // The refusal ends the call by Abort, after its message was shown.
        EXPECT_THROW(envia_email(db(), "Pedido", "", "Normal", "Pedido Compra", {c.destinatarios},
                                 {anexo1_}),
                     Abort);
        EXPECT_FALSE(iniciado) << args.join(' ').toStdString();
        EXPECT_EQ(mostradas(), QStringList({"O endereço de Email \"" + c.recusado +
                                            "\" não é válido. Verifique..."}));
    }
    // A file named like an option reaches the program as a path.
    QStringList args;
    // Replaces the hook of the loop above, which refers to variables that no longer exist.
    executor_programa = [&](const QString&, const QStringList& a) {
        args = a;
        return true;
    };
    const QString atual = QDir::currentPath();
    // The file is named relative to the working folder, which is the only way its name can begin
    // with a dash. The folder belongs to the whole process, so it is put back before the check.
    QDir::setCurrent(pasta_.path());
    arquivo("-attach", "x");
    envia_email(db(), "", "", "Normal", "Pedido Compra", {"a@x.test"}, {"-attach"});
    QDir::setCurrent(atual);
    EXPECT_EQ(args, QStringList({"--utf8", "--attach", pasta_.filePath("-attach"), "a@x.test"}));
}

TEST_F(EnvioEmailTest, WritesAnUnsentMessageFileWithTheSignatureByContentId) {
    // The queue is switched off here, so that the message file is the only method left on.
    executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '1', "
            "UTILIZA_WLM_ENVIO_EMAIL = '2'");
    conta(1, "127.0.0.1", 25, "x");
    usa_conta(1);
    // The name has a space and the content is only the first 6 bytes of a PNG, enough for a file
    // that is attached and never drawn.
    const QString figura = arquivo("minha assinatura.png", QByteArray("\x89PNG\r\n", 6));
    db::Statement st(db(), "UPDATE CAD_EMPRESA SET USA_CONTA_EMAIL_PADRAO_WLM = '2', "
                           "USA_ASS_EMAIL_PERSONALIZADA = '2', IMAGEM_ASS_EMAIL = :I, TEXTO_ASS_EMAIL = :T");
    st.param("I") = figura;
    // Holds an ampersand and angle brackets, which would break the HTML if they were inserted
    // unescaped.
    st.param("T") = QStringLiteral("Loja & <Ação>");
    st.execute();
    QString aberto;
    // Keeps the path so that the file can be read after the call, in place of the mail program.
    abridor_arquivo_desktop = [&](const QString& a) {
        aberto = a;
        return true;
    };
    envia();
    ASSERT_FALSE(aberto.isEmpty()) << mostradas().join(" / ").toStdString();
    EXPECT_EQ(QFileInfo(aberto).fileName(), "email.eml");
    // The message holds the customer's documents, so neither the group nor other users of the
    // machine may read it.
    EXPECT_EQ(QFile::permissions(aberto) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QJsonObject m = ServidorSmtp::LeMensagem(aberto);
    // This header makes a mail program open the file as a draft and not as received mail.
    EXPECT_EQ(m["x_unsent"].toString(), "1");
    EXPECT_EQ(m["de"].toString(), QStringLiteral("Loja Ação <loja@teste.local>"));
    // One file serves all recipients, unlike the queue, which sends one message to each.
    EXPECT_EQ(m["para"].toString(), "a@x.test, b@y.test, c@z.test");
    const QJsonArray partes = m["partes"].toArray();
    // The HTML, the signature's picture and the two attachments, in that order.
    ASSERT_EQ(partes.size(), 4);
    const QString html = partes[0].toObject()["texto"].toString();
    const QString cid = partes[1].toObject()["cid"].toString();
    ASSERT_TRUE(cid.startsWith('<') && cid.endsWith('>'));
    // The header carries the identifier in angle brackets and the image link does not, so "<abc>"
    // has to match "cid:abc".
    EXPECT_TRUE(html.contains("<img src=\"cid:" + cid.mid(1, cid.size() - 2) + "\""));
    EXPECT_TRUE(html.contains("Loja &amp; &lt;Ação&gt;")) << html.toStdString();
    // The signature closes the HTML, after the body text.
    EXPECT_TRUE(html.endsWith("</font></td></tr></table>"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), "nota.xml");
}

}  // namespace
}  // namespace zx
