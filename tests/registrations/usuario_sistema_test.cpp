// System users: the password kept only as a salted hash the login accepts, never shown back,
// never in the audit text; a change without a new password keeps the stored one. The department
// and e-mail account are code fields of their catalogues.

#include "app/usenha_prevencao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/cadastro_itens.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <string>
#include <utility>

namespace zx {
namespace {

using test::Driver;

// Types a system user into the window, saves it, and reads the user, its customers and the audit
// history back by SQL. The helper preenche fills in the fields under the fixed login MARIA, and
// senhaDe finds the stored password by login. Lookup screens are replaced by test::TelaSubstituta,
// which answers with a chosen code and counts its openings. Reading test::mensagens() empties it,
// so an empty result means nothing was said since the previous read.
class UsuarioSistemaTest : public test::CadastroTest {
protected:
    // The confirmation is separate so that a test can make it differ. Pass departamento as false
    // when the department was already typed, or it would be overwritten with 1.
    void preenche(Driver& d, const QString& senha, const QString& confirmacao, bool departamento = true) {
        d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA DA SILVA"));
        d.digita(QStringLiteral("edtlogin"), QStringLiteral("MARIA"));
        if (departamento) {
            d.digita(QStringLiteral("edtdepartamento_empresa"), QStringLiteral("1"));
        }
        auto* aparencia = d.controle<QComboBox>(QStringLiteral("cbaparencia_visual_sistema"));
        aparencia->setCurrentIndex(aparencia->findText(QStringLiteral("Nenhum")));
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so it is emitted by hand for the window to react.
        emit aparencia->activated(aparencia->currentIndex());
        d.digita(QStringLiteral("edtsenha"), senha);
        d.digita(QStringLiteral("edtconfirma_senha"), confirmacao);
    }
    // Gives an empty string when no user has that login, which the tests use to tell that nothing
    // was stored.
    QString senhaDe(const QString& login) {
        return linhas(QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE LOGIN = '%1'").arg(login)).value(0);
    }
};

// The customers a user stands for: listed while "Usuário é Cliente" is ticked, only persons with
// the customer role and each once, stored under the code the new user takes.
TEST_F(UsuarioSistemaTest, AUserWhoIsACustomerListsCustomersStoredUnderItsCode) {
    // TIPO_CLIENTE '2' marks a customer; person 6 has '1' and must be refused.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (5, 'CLIENTE A', '2')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (6, 'FORNECEDOR B', '1')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (7, 'CLIENTE C', '2')");
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    Driver d(j.get());
    // The cast is unchecked and holds only because this window is a JanelaCadastroItens; it gives
    // access to the item dataset and its grid.
    auto* janela = static_cast<forms::JanelaCadastroItens*>(j.get());
    auto& itens = janela->itens();
    preenche(d, QStringLiteral("segredo1"), QStringLiteral("SEGREDO1"));
    // The customer grid stays hidden until the box is ticked.
    EXPECT_FALSE(d.achaControle(QStringLiteral("dbclientes"))->isVisible());
    d.clica(QStringLiteral("cbusuario_cliente"));
    EXPECT_TRUE(d.achaControle(QStringLiteral("dbclientes"))->isVisible());
    d.foca(QStringLiteral("dbclientes"));
    // Enters one customer code and posts the row. A new row is opened only if none is being
    // inserted, so one still open is typed over. A failed ASSERT leaves just this lambda, not the
    // whole test.
    const auto linha = [&](const char* cliente) {
        if (itens.state() != db::ClientDataSet::State::Insert) {
            janela->grade().novaLinha();
        }
        ASSERT_EQ(itens.state(), db::ClientDataSet::State::Insert);
        auto& m = janela->grade().modelo();
        // Column 0 is the customer code, set with EditRole as a cell editor would do.
        ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), 0), QString::fromLatin1(cliente), Qt::EditRole));
        itens.post();
    };
    // The order matters: the second 5 is a duplicate only because the first was listed, and its
    // message quotes that person's name.
    const struct {
        const char* cliente;
        const char* mensagem;  // empty: listed
    } casos[] = {
        {"5", ""},
        {"6", "Atenção: O Cliente informado não foi encontrado! Verifique..."},
        {"5", "Atenção: O cliente CLIENTE A já foi informado."},
        {"7", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        linha(c.cliente);
        // An empty text starts with the terminating zero, so *c.mensagem is false and no message
        // is expected.
        EXPECT_EQ(test::mensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // Of the four codes, only 5 and the final 7 were listed.
    EXPECT_EQ(itens.recordCount(), 2);
    // F4 in the customer column: the person lookup among customers; its answer is checked as typed.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (8, 'CLIENTE D', '2')");
    janela->grade().novaLinha();
    // F4 acts on the current cell, so the customer column of the new row is made current first.
    janela->tabela()->setCurrentIndex(janela->grade().modelo().index(janela->grade().modelo().linhaAtual(), 0));
    // The lookup first answers 6, not a customer, and the name stays empty; then 8 on the same row
    // brings CLIENTE D.
    for (const auto& [resposta, nome] : {std::pair{6, ""}, std::pair{8, "CLIENTE D"}}) {
        SCOPED_TRACE(resposta);
        test::TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), resposta);
        // Cleared on each pass, so a true value afterwards comes from this F4 and not from the
        // previous one.
        consulta_clientes = false;
        d.foca(QStringLiteral("dbclientes"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_TRUE(consulta_clientes);
        EXPECT_EQ(itens.fieldByName("NOME_CLIENTE").asString(), QString::fromLatin1(nome));
    }
    itens.post();
    EXPECT_EQ(itens.recordCount(), 3);
    // Enter on an empty last row drops it and goes on to "Gravar".
    janela->grade().novaLinha();
    janela->tabela()->setCurrentIndex(janela->grade().modelo().index(janela->grade().modelo().linhaAtual(), 0));
    d.foca(QStringLiteral("dbclientes"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // Still 5, 7 and 8: the empty row was dropped and not counted.
    EXPECT_EQ(itens.recordCount(), 3);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The first column compares the item's code with the user's, so "true" shows the rows took the
    // code the user was stored under. SEQ runs 1, 2, 3 with no gaps from the refused or dropped
    // rows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT C.CADASTRO = U.CADASTRO, C.SEQ, C.CLIENTE FROM CAD_IT_USUARIO_SISTEMA_CLIENTE C "
                                    "JOIN CAD_USUARIO_SISTEMA U ON U.EMPRESA = C.EMPRESA AND U.LOGIN = 'MARIA' "
                                    "ORDER BY C.SEQ")),
              (QStringList{QStringLiteral("true|1|5"), QStringLiteral("true|2|7"), QStringLiteral("true|3|8")}));
}

// Uses one window for a mismatched confirmation, a missing password, a good save and a later
// change without a password; each refusal must leave the typed data usable for the next step.
TEST_F(UsuarioSistemaTest, ANewUsersPasswordIsStoredAsAHashTheLoginAccepts) {
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    Driver d(j.get());
    // The confirmation must match (both are upper case, so case does not count).
    preenche(d, QStringLiteral("segredo1"), QStringLiteral("SEGREDO2"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Senha de Confirmação não é a mesma informada na Senha de Acesso. "
                                     "Verifique...")});
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), QString());
    // A new user without a password is refused.
    d.controle<QLineEdit>(QStringLiteral("edtsenha"))->clear();
    // Both edits are emptied, so they agree and the refusal can only be about the missing
    // password.
    d.controle<QLineEdit>(QStringLiteral("edtconfirma_senha"))->clear();
    d.clica(QStringLiteral("btngravar"));
    // Kept in a variable because reading empties the list and the text is examined after the
    // count.
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Senha de Acesso do Usuário"))) << m[0].toStdString();
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), QString());

    d.digita(QStringLiteral("edtsenha"), QStringLiteral("segredo1"));
    d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("SEGREDO1"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QString hash = senhaDe(QStringLiteral("MARIA"));
    // The salt makes the stored text unpredictable, so the test checks its prefix and verifies
    // passwords against it instead of comparing it with a fixed value.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$"))) << hash.toStdString();
    // Typed as "segredo1" but verified in upper case, the form in which it was hashed.
    EXPECT_TRUE(confere_senha_usuario(QStringLiteral("SEGREDO1"), hash));
    EXPECT_FALSE(confere_senha_usuario(QStringLiteral("SEGREDO2"), hash));
    // Neither the password nor its stored form reaches the audit text.
    const QStringList textos = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"));
    // Without audit lines the loop below would pass having checked nothing.
    ASSERT_FALSE(textos.isEmpty());
    for (const QString& t : textos) {
        // Even the column name SENHA must be absent, not just its value.
        EXPECT_FALSE(t.contains(QStringLiteral("SENHA")) || t.contains(QStringLiteral("SEGREDO")) ||
                     t.contains(QStringLiteral("pbkdf2")))
            << t.toStdString();
    }
    // Shows that the texts do describe this user, so the absence of the password means something.
    EXPECT_TRUE(textos.join(QString()).contains(QStringLiteral("[LOGIN] = [MARIA]")));

    // Loaded again: the edits stay empty; a change that leaves them so keeps the hash.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'"))[0];
    // Typing a code and leaving the field loads that user.
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsenha")), QString());
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA SOUZA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'")),
              QStringList{QStringLiteral("MARIA SOUZA")});
    // The very same text: hashing again, even the same password, would use a new salt and differ.
    EXPECT_EQ(senhaDe(QStringLiteral("MARIA")), hash);
}

// The department and the e-mail account: a typed code brings its name or, unknown (or an inactive
// account), clears both; F4 and the button look it up from the name shown, only while the row is
// being changed; F3 opens the registration and the window's own caption and rights come back.
TEST_F(UsuarioSistemaTest, TheDepartmentAndEmailAccountAreLookedUpAndCheckedAsTyped) {
    // In these catalogues INATIVO '1' is an active row and '2' an inactive one, so account 9
    // exists but must be refused.
    executa("INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'VENDAS', '1')");
    executa("INSERT INTO CAD_DEPARTAMENTO_EMPRESA (CADASTRO, DESCRICAO, INATIVO) VALUES (8, 'COMPRAS', '1')");
    executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, INATIVO) VALUES (5, 'COMERCIAL', '1')");
    executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, INATIVO) VALUES (6, 'FISCAL', '1')");
    executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, INATIVO) VALUES (9, 'ANTIGA', '2')");
    struct Caso {
        const char* campo;
        const char* nome;
        const char* botao;
        const char* consulta;
        const char* cadastro;
        const char* codigo;      // typed: its name comes
        const char* esperado;
        int escolhido;           // chosen through the lookup
        const char* escolhido_nome;
        int recusado;            // chosen but refused (0: none)
    };
    // The department has no refused code, so its recusado is 0. That zero also tells the later
    // steps which of the two fields is under test.
    const Caso casos[] = {
        {"edtdepartamento_empresa", "edtdescricao_departamento_empresa", "sbdepartamento_empresa",
         "frmcons_departamento_empresa", "frmcad_departamento_empresa", "7", "VENDAS", 8, "COMPRAS", 0},
        {"edtconta_email", "edtnome_conta_email", "sbconta_email", "frmcons_email",
         "frmcad_email_configuracao_conta", "5", "COMERCIAL", 6, "FISCAL", 9},
    };
    const QString tela = QStringLiteral("frmcad_usuario_sistema");
    direitos(tela, true, true, false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const QString campo = QString::fromLatin1(c.campo), nome = QString::fromLatin1(c.nome);
        auto j = abre(tela);
        Driver d(j.get());
        // The check runs when the field loses focus, so typing is followed by a move to edtemail.
        const auto digitaESai = [&](const char* codigo) {
            d.digita(campo, QString::fromLatin1(codigo));
            d.foca(QStringLiteral("edtemail"));
        };
        digitaESai(c.codigo);
        EXPECT_EQ(d.texto(campo), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(nome), QString::fromLatin1(c.esperado));
        // A code the field does not take is said, and the focus stays on it.
        const auto dito = [&] {
            const QStringList m = test::mensagens();
            EXPECT_EQ(m.size(), 1);
            EXPECT_TRUE(m.value(0).endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique..."))) << m.join('\n').toStdString();
            EXPECT_EQ(d.focado(), campo);
        };
        // No row has code 99, so both the code and the name shown before it must be cleared.
        digitaESai("99");
        EXPECT_EQ(d.texto(campo), QString());
        EXPECT_EQ(d.texto(nome), QString());
        dito();
        if (c.recusado) {
            // A good code goes in first so that there is a name for the inactive account to clear.
            digitaESai(c.codigo);
            // The temporary byte array lives until the call ends, so the pointer taken from it
            // stays valid throughout.
            digitaESai(QByteArray::number(c.recusado).constData());
            EXPECT_EQ(d.texto(campo), QString());
            EXPECT_EQ(d.texto(nome), QString());
            dito();
        }
        digitaESai(c.codigo);
        {
            test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.escolhido);
            d.foca(campo);
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
            // The lookup receives the name on show, such as VENDAS, not the code.
            EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(c.esperado));
            EXPECT_EQ(d.texto(campo), QString::number(c.escolhido));
            EXPECT_EQ(d.texto(nome), QString::fromLatin1(c.escolhido_nome));
            EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        }
        if (c.recusado) {
            // The button takes the same path as F4: an inactive account chosen there clears both
            // fields, exactly as when typed.
            test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.recusado);
            d.clica(QString::fromLatin1(c.botao));
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(d.texto(campo), QString());
            EXPECT_EQ(d.texto(nome), QString());
            digitaESai(c.codigo);
        }
        d.foca(campo);
        confereTelaAposFilho(*j, tela, Qt::Key_F3, QString::fromLatin1(c.cadastro));

        // Saved, the code stays; read again, the name comes with the row, and a row merely shown
        // opens no lookup.
        d.digita(campo, QString::fromLatin1(c.codigo));
        // The department is filled in only when it is not the field under test; otherwise 1 would
        // replace the 7 just typed. Using std::string makes this compare the text, not the
        // pointers.
        preenche(d, QStringLiteral("S1"), QStringLiteral("S1"), c.campo != std::string("edtdepartamento_empresa"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        const QStringList gravado = linhas(QStringLiteral("SELECT CADASTRO, DEPARTAMENTO_EMPRESA, CONTA_EMAIL FROM "
                                                          "CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'"));
        ASSERT_EQ(gravado.size(), 1);
        // The row reads code|department|account, counted from 0: section 1 for the department,
        // section 2 for the account.
        EXPECT_EQ(gravado[0].section(QLatin1Char('|'), c.recusado ? 2 : 1, c.recusado ? 2 : 1),
                  QString::fromLatin1(c.codigo));
        d.digita(QStringLiteral("edtcadastro"), gravado[0].section(QLatin1Char('|'), 0, 0));
        d.foca(QStringLiteral("edtnome"));
        EXPECT_EQ(d.texto(nome), QString::fromLatin1(c.esperado));
        {
            // "Alterar" was not clicked after the reload, so neither F4 nor the button may open
            // the lookup or change the name.
            test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.escolhido);
            d.foca(campo);
            d.tecla(Qt::Key_F4);
            d.clica(QString::fromLatin1(c.botao));
            EXPECT_EQ(consulta.aberturas, 0);
            EXPECT_EQ(d.texto(nome), QString::fromLatin1(c.esperado));
        }
        // Closes the window and removes MARIA, so the next pass can store the same login as a new
        // user.
        j->reject();
        executa("DELETE FROM CAD_USUARIO_SISTEMA WHERE LOGIN = 'MARIA'");
    }
}

// Ticks two boxes in turn: the later one stays and clears the earlier, while the third, never
// clicked, stays clear. Nothing is saved.
TEST_F(UsuarioSistemaTest, TheWaysOfSendingEmailExcludeEachOther) {
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbutiliza_zentorix_envio_email"));
    d.clica(QStringLiteral("cbutiliza_outlook_envio_email"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_outlook_envio_email"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_zentorix_envio_email"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_wlm_envio_email"))->isChecked());
}

}  // namespace
}  // namespace zx
