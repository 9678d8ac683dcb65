// E-mail accounts: the checks of a save, the passwords kept only in their stored form (under
// the configured key, old rows still readable) and out of the audit text, and the proxy layout.

#include "common/envio_email.h"
#include "common/hash_registro.h"
#include "common/segredos.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace zx {
namespace {

using test::Driver;

// Drives the e-mail account window as a user would, typing and clicking through a Driver, then
// reads the table and the audit history with plain SQL and compares them with what was typed.
// Passwords are followed from edit to stored bytes and back through decifra_senha_email, which
// depends on a key held outside the window and shared by the tests. The helpers supply one valid
// account to type, three proxy accounts to walk and the raw bytes of a password column. A record
// is shown only once the code has been typed and focus has left that field, so tests that load one
// focus "edtnome" first.
class ContaEmailTest : public test::CadastroTest {
protected:
    // The key outlives the window and the fixture, so a test that changes it would alter how the
    // next one reads its rows. Putting it back here also covers a test that ended early on a
    // failed ASSERT.
    void TearDown() override {
        define_chave_senha_email("TRESKOLV");
        test::CadastroTest::TearDown();
    }
    // A complete account typed on a new row.
    void preenche(Driver& d, const QString& conta = QStringLiteral("Vendas@Loja.com.br")) {
        // Name, address and server are typed in mixed case on purpose, so the stored row can show
        // which fields are folded: the name to upper case, the other two to lower case.
        d.digita(QStringLiteral("edtnome"), QStringLiteral("Vendas"));
        d.digita(QStringLiteral("edtconta"), conta);
        // Password and confirmation have to match exactly, or the save stops at the confirmation.
        // The mixed case matters too: this password must come back unchanged, unlike the name.
        d.digita(QStringLiteral("edtsenha"), QStringLiteral("s3Gr3d0"));
        d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("s3Gr3d0"));
        d.digita(QStringLiteral("edtservidor_saida"), QStringLiteral("SMTP.Loja.com.br"));
        d.digita(QStringLiteral("edtporta_saida"), QStringLiteral("587"));
    }
    // Accounts 2, 4 and 6 ("CONTA 2", ...), each through a proxy.
    void contasComProxy() {
        // The gaps between the codes make a step visible: from 4 the next account is 6 and the
        // previous one is 2, so code plus or minus one would not do. No password is set, as these
        // rows serve only for walking and lookup.
        for (int c : {2, 4, 6}) {
            executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
                    "USA_AUTENTICACAO, USA_PROXY, PROXY_SERVIDOR, PROXY_PORTA, INATIVO) VALUES (" +
                    std::to_string(c) + ", 'CONTA " + std::to_string(c) + "', 'c@loja.com.br', 'smtp', 25, '2', '2', "
                    "'proxy', 3128, '1')");
        }
    }
    // Reads the first row without a WHERE, so a caller needs exactly one account in the table. No
    // row and a NULL column both give an empty array. The column name is joined into the SQL, so
    // pass only a literal.
    QByteArray senhaGuardada(const char* coluna = "SENHA") {
        db::Statement st(banco(), std::string("SELECT ") + coluna + " FROM CAD_EMAIL_CONFIGURACAO_CONTA");
        st.execute();
        QByteArray b;
        if (st.next() && !st.field(0).isNull()) {
            const std::string s = st.field(0).asBytes();
            // The length is passed explicitly because a stored password is binary data: a zero
            // byte inside it must not cut the copy short.
            b = QByteArray(s.data(), static_cast<qsizetype>(s.size()));
        }
        st.close();
        return b;
    }
};

TEST_F(ContaEmailTest, ASavedAccountKeepsOnlyTheStoredPasswordsAndTheAuditNeverSeesThem) {
    auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtproxy_servidor")));
    preenche(d);
    // Checked before the save: the address is already lower case in the edit, not just in the row.
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("vendas@loja.com.br"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Traces the typed account into its row: "Vendas" becomes VENDAS, the server loses its
    // capitals, and the proxy box left unticked is stored as 1, where a ticked one gives 2.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, "
                                    "TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO FROM CAD_EMAIL_CONFIGURACAO_CONTA")),
              QStringList{QStringLiteral("VENDAS|vendas@loja.com.br|smtp.loja.com.br|587|1|Nenhuma|1|1")});
    const QByteArray guardada = senhaGuardada();
    // Being different from the typed text is not enough, since an empty or damaged value would
    // pass as well. The decryption that follows proves the password can be recovered.
    EXPECT_NE(guardada, QByteArray("s3Gr3d0"));
    EXPECT_EQ(decifra_senha_email(guardada), QStringLiteral("s3Gr3d0"));
    const QStringList textos = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"));
    // An ASSERT, because the next checks index textos[0].
    ASSERT_EQ(textos.size(), 1);
    // Searches for the column name, which also catches PROXY_SENHA. The [CONTA] check after it
    // shows that the text does list the account's columns, so the absence means something.
    EXPECT_FALSE(textos[0].contains(QStringLiteral("SENHA"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("[CONTA] = [vendas@loja.com.br]")));

    // Read back: the edits show the password; "Alterar" without touching it stores the same form.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_EMAIL_CONFIGURACAO_CONTA")).value(0);
    // The code is read from the table instead of assumed. Moving the focus to "edtnome" is what
    // loads the account.
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QStringLiteral("s3Gr3d0"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconfirma_senha")), QStringLiteral("s3Gr3d0"));
    // A loaded account stays read-only until "Alterar" is clicked.
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtsenha"))->isReadOnly());
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(d.controle<QLineEdit>(QStringLiteral("edtsenha"))->isReadOnly());
    d.digita(QStringLiteral("edtporta_saida"), QStringLiteral("465"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Compares bytes, not decrypted text: changing just the port must leave the stored password
    // exactly as it was. The port check after it proves that this second save really wrote.
    EXPECT_EQ(senhaGuardada(), guardada);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PORTA_SAIDA FROM CAD_EMAIL_CONFIGURACAO_CONTA")),
              QStringList{QStringLiteral("465")});
    for (const QString& t : linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"))) {
        EXPECT_FALSE(t.contains(QStringLiteral("SENHA"))) << t.toStdString();
    }
}

// The transform key is a setting: rows an older version stored under the built-in default or a
// configured key stay readable under it; a new save stores the sealed form whatever that key.
TEST_F(ContaEmailTest, PasswordsFollowTheConfiguredKey) {
    // The account goes in without a password, which is then bound as a bytes parameter, so its
    // transformed form needs no quoting inside the SQL text.
    executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
            "USA_AUTENTICACAO, USA_PROXY, INATIVO) VALUES (5, 'ANTIGA', 'antiga@loja.com.br', 'smtp', 25, '2', '1', '1')");
    {
        db::Statement st(banco(), "UPDATE CAD_EMAIL_CONFIGURACAO_CONTA SET SENHA = :S WHERE CADASTRO = 5");
        st.param("S") = db::Value::bytes(criptografa_texto("TRESKOLV", "antiga1").toStdString());
        st.execute();
    }
    auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QStringLiteral("antiga1"));
    // Closes the first window without saving, so nothing it holds reaches the row before the key
    // changes.
    j->reject();

    define_chave_senha_email("OUTRACHAVE");
    {
        db::Statement st(banco(), "UPDATE CAD_EMAIL_CONFIGURACAO_CONTA SET SENHA = :S WHERE CADASTRO = 5");
        st.param("S") = db::Value::bytes(criptografa_texto("OUTRACHAVE", "antiga2").toStdString());
        st.execute();
    }
    // Calls the decryption directly, without a window, to show that the new key is in force for a
    // row transformed under it.
    EXPECT_EQ(decifra_senha_email(senhaGuardada()), QStringLiteral("antiga2"));

    // senhaGuardada reads the first row it finds, so the old account must go before the new one is
    // saved.
    executa("DELETE FROM CAD_EMAIL_CONFIGURACAO_CONTA");
    auto k = abre(QStringLiteral("frmcad_email_configuracao_conta"));
    Driver dk(k.get());
    preenche(dk);
    dk.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QByteArray guardada = senhaGuardada();
    // Rules out the older transform even under the key now configured; the next check then
    // identifies the sealed form. fromLatin1 maps each byte to one character, so no byte is lost
    // on the way.
    EXPECT_NE(guardada, criptografa_texto("OUTRACHAVE", "s3Gr3d0"));
    EXPECT_TRUE(segredo_selado(QString::fromLatin1(guardada))) << guardada.toStdString();
    EXPECT_EQ(decifra_senha_email(guardada), QStringLiteral("s3Gr3d0"));
}

// Each check stops the save with its message and writes nothing.
TEST_F(ContaEmailTest, ASaveStopsAtTheFirstMissingOrWrongValue) {
    // Each case spoils one thing in an otherwise valid account through altera, then names the
    // message expected and the field that must receive the focus.
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> altera;
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"endereço curto", [](Driver& d) { d.digita(QStringLiteral("edtconta"), QStringLiteral("a@b.com")); },
         "O endereço de Email não é válido. Verifique...", "edtconta"},
        {"endereço sem arroba",
         [](Driver& d) { d.digita(QStringLiteral("edtconta"), QStringLiteral("vendas.loja.com.br")); },
         "O endereço de Email não é válido. Verifique...", "edtconta"},
        {"confirmação diferente",
         [](Driver& d) { d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("outra")); },
         "A Senha de Confirmação não é a mesma informada na Senha de Acesso. Verifique...", "edtconfirma_senha"},
        {"sem senha e sem autenticação",
         [](Driver& d) {
             // Both edits are emptied together. Clearing the password alone would leave the two
             // different, and the confirmation message could come instead of the missing password
             // one.
             d.controle<QLineEdit>(QStringLiteral("edtsenha"))->clear();
             d.controle<QLineEdit>(QStringLiteral("edtconfirma_senha"))->clear();
         },
         "Senha de Acesso do Email não informado", "edtsenha"},
        {"sem porta",
         [](Driver& d) {
             d.foca(QStringLiteral("edtporta_saida"));
             auto* e = d.controle<QLineEdit>(QStringLiteral("edtporta_saida"));
             // With the whole text selected, one Backspace removes all of "587" through the edit's
             // own key handling.
             e->selectAll();
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         "Porta de Saída não informado", "edtporta_saida"},
        {"proxy sem servidor", [](Driver& d) { d.clica(QStringLiteral("cbusa_proxy")); },
         "Servidor Proxy não informado", "edtproxy_servidor"},
    };
    // A fresh window for each case keeps one case's spoiled value out of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
        Driver d(j.get());
        preenche(d);
        c.altera(d);
        d.clica(QStringLiteral("btngravar"));
        const QStringList vistas = test::mensagens();
        // Exactly one message shows that the save stops at the first problem: in the proxy case
        // user, password and port are blank too, yet only the server is reported.
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas[0].contains(QString::fromUtf8(c.mensagem))) << vistas[0].toStdString();
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // No case may save, so the count must still be 0 after every pass.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_EMAIL_CONFIGURACAO_CONTA")),
                  QStringList{QStringLiteral("0")});
    }
}

// With a proxy every proxy field is needed; its password is stored transformed like the other.
TEST_F(ContaEmailTest, AProxyAccountStoresItsPasswordTransformed) {
    auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
    Driver d(j.get());
    preenche(d);
    // The proxy fields are hidden until this box is ticked, so it comes before typing in them.
    d.clica(QStringLiteral("cbusa_proxy"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtproxy_servidor")));
    d.digita(QStringLiteral("edtproxy_servidor"), QStringLiteral("10.0.0.1"));
    d.digita(QStringLiteral("edtproxy_usuario"), QStringLiteral("px"));
    d.digita(QStringLiteral("edtproxy_senha"), QStringLiteral("pw"));
    d.digita(QStringLiteral("edtproxy_porta"), QStringLiteral("3128"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // "pw" comes back as "PW": the proxy password is folded to upper case, while the account
    // password keeps the case typed.
    EXPECT_EQ(decifra_senha_email(senhaGuardada("PROXY_SENHA")), QStringLiteral("PW"));
    EXPECT_NE(senhaGuardada("PROXY_SENHA"), QByteArray("PW"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT USA_PROXY, PROXY_USUARIO, PROXY_PORTA FROM CAD_EMAIL_CONFIGURACAO_CONTA")),
              QStringList{QStringLiteral("2|PX|3128")});
    // Loading it shows the proxy group.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_EMAIL_CONFIGURACAO_CONTA")).value(0);
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtnome"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtproxy_servidor")));
    EXPECT_EQ(d.texto(QStringLiteral("edtproxy_senha")), QStringLiteral("PW"));
}

// F7 and F8 walk the accounts from the proxy server and port too, not from the other fields.
TEST_F(ContaEmailTest, TheProxyFieldsWalkTheAccounts) {
    contasComProxy();
    auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtnome"));
    // F8 pressed in the address must leave account 4 in place. The same key in the proxy port then
    // moves to 6.
    d.foca(QStringLiteral("edtconta"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("4"));
    d.foca(QStringLiteral("edtproxy_porta"));
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("6"));
    d.foca(QStringLiteral("edtproxy_servidor"));
    // Two presses go from 6 through 4 to 2 without refocusing, so the first step must leave the
    // focus in a field that still answers F7.
    d.tecla(Qt::Key_F7);
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CONTA 2"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The code field and the proxy server and port answer F8 and F7 (the next and the previous
// account) and F4 (the lookup, seeded with the name shown), each pressed in that field; leaving
// the code field shows the typed account.
TEST_F(ContaEmailTest, TheCodeAndProxyFieldsWalkAndLookUpTheAccounts) {
    contasComProxy();
    for (const char* campo : {"edtcadastro", "edtproxy_servidor", "edtproxy_porta"}) {
        SCOPED_TRACE(campo);
        const QString nome = QString::fromLatin1(campo);
        // Takes the place of the lookup window, counting its openings and keeping the text it was
        // given. It is made anew for each field, so the count expected is 1 every time.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_email"));
        auto j = abre(QStringLiteral("frmcad_email_configuracao_conta"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
        d.foca(QStringLiteral("edtnome"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CONTA 4"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        d.foca(nome);
        d.tecla(Qt::Key_F8);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("6"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CONTA 6"));
        // Focus is set again before each key, so the result depends on the named field and not on
        // where the previous step left the focus.
        d.foca(nome);
        d.tecla(Qt::Key_F7);
        d.foca(nome);
        d.tecla(Qt::Key_F7);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CONTA 2"));
        d.foca(nome);
        d.tecla(Qt::Key_F4);
        // Lets events still queued by F4 run before the openings are counted.
        QApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("CONTA 2"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx
