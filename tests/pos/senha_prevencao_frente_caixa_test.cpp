// The till's own administrator password, worked through its window on a real till database,
// and the point-of-sale dialogs' common keys through a small dialog of the family.
#include "pos/usenha_prevencao_frente_caixa.h"

#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Works the administrator password window, and then a small payment dialog, by scripts that act on
// controls by object name while the call that opened the window is still running. The fixture
// first seeds six users and sets the global flags that decide which window opens; a test then
// opens it through test::comJanelas and compares the call's result, the globals and the messages
// shown. The dialog tests hand a TrocaPagamento to mostra_dialogo_pagamento and inspect the record
// it returns. The flags are shared by the whole process, so what one test sets must be undone
// before the next runs.
const QString kSpfcInvalida =
    QStringLiteral("Atenção: Senha da Prevenção de Alteração Inválido. Tente novamente...");
// Comes after the third kSpfcInvalida and does not replace it, so three wrong passwords give four
// messages.
const QString kSpfcTresTentativas = QStringLiteral(
    "Atenção: Você ultrapassou as três tentativas de acesso ao sistema\r"
    "Contate ao Administrador do Sistema da sua Empresa");
// Expected in two situations: the chosen user's row vanished after the list was filled, or the
// list had nobody to offer.
const QString kSpfcSemAdministrador =
    QStringLiteral("Atenção: Nenhum Usuário do Sistema está como Administrador. Verifique..");

class SenhaPrevencaoFrenteCaixaTest : public test::FrenteCaixaVendaTest {
protected:
    // The base fixture goes first because the inserts below need its open
    // dm_frente_caixa->Firebird connection.
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        usa_impressora_fiscal = QStringLiteral("Sim");
        struct {
            int cadastro;
            const char* login;
            const char* senha;  // nullptr: a plain text left as typed, never hashed
            // "2" marks an administrator; CAIXA, with "1", is the one user here left out of the
            // list for that reason.
            const char* administrador;
            // "1" is an active user; "2" keeps ANTIGO out of the list although he is an
            // administrator.
            const char* inativo;
        } const usuarios[] = {
            {11, "GERENTE", "GERENTE", "2", "1"}, {12, "CAIXA", "CAIXA1", "1", "1"},
            {13, "ANTIGO", "ANTIGO", "2", "2"},   {14, "DONO", "DONO77", "2", "1"},
            {15, "LEGADO", nullptr, "2", "1"},    {16, "ADMIN", "Adm1n#2024", "2", "1"},
        };
        for (const auto& u : usuarios) {
            db::Statement st(dm_frente_caixa->Firebird,
                             "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, "
                             "SENHA, ADMINISTRADOR_SISTEMA, INATIVO) VALUES (1, :CADASTRO, "
                             ":NOME, :LOGIN, :SENHA, :ADM, :INATIVO)");
            st.param("CADASTRO") = u.cadastro;
            st.param("NOME") = QStringLiteral("Usuário ") + QLatin1String(u.login);
            st.param("LOGIN") = db::Value(u.login);
            // LEGADO's row holds the clear text SEGREDO, so that typing exactly that shows the
            // window compares hashes and not the stored text.
            st.param("SENHA") = u.senha ? schema::geraHashSenha(QLatin1String(u.senha), 1000)
                                        : QStringLiteral("SEGREDO");
            st.param("ADM") = db::Value(u.administrador);
            st.param("INATIVO") = db::Value(u.inativo);
            st.execute();
        }
        // Selects the till's own window; with this and falha_conexao_servidor both false the same
        // call opens frmsenha_prevencao instead.
        modo_off_line = true;
        // Read and dropped, so that a message left from the setup does not count in a test's
        // comparison.
        test::mensagens();
    }
    // Puts the globals back before the base fixture is torn down, including
    // falha_conexao_servidor, which a test and not SetUp turns on.
    void TearDown() override {
        modo_off_line = false;
        falha_conexao_servidor = false;
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }

    // Keeps the order of the list, so a comparison with the result checks the sorting as well as
    // the contents.
    static QStringList itensSpfc(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) {
            l << c->itemText(i);
        }
        return l;
    }
    // Chooses the login and presses "Ok" with each typed password in turn.
    static void tentaSpfc(test::Driver& d, const QString& login, const QStringList& senhas) {
        auto* login_ = d.controle<QComboBox>(QStringLiteral("cbusuario"));
        // findText gives -1 for a login that is not offered, and setting that index leaves nothing
        // chosen.
        login_->setCurrentIndex(login_->findText(login));
        for (const QString& s : senhas) {
            // The window closes itself on the right password or the third wrong one; the passwords
            // left over are then skipped and not typed into a closed window.
            if (!d.janela()->isVisible()) {
                return;
            }
            d.digita(QStringLiteral("edtsenha"), s);
            d.clica(QStringLiteral("btnok"));
        }
    }
};

// Of the six seeded users CAIXA is no administrator and ANTIGO is inactive; the other four must
// come in alphabetical order, not in the order they were inserted.
TEST_F(SenhaPrevencaoFrenteCaixaTest, OffersTheTillsActiveAdministratorsByLogin) {
    QStringList empresa, logins;
    QString nome_gerente;
    const QStringList abertas =
        test::comJanelas([] { pede_senha_prevencao_frente_caixa(); }, {[&](test::Driver& d) {
                             empresa = itensSpfc(d.controle<QComboBox>("cbempresa"));
                             logins = itensSpfc(d.controle<QComboBox>("cbusuario"));
                             // Index 2 of the sorted list is GERENTE, after ADMIN and DONO; the
                             // choice must bring that user's name into cbnome_usuario.
                             d.controle<QComboBox>("cbusuario")->setCurrentIndex(2);
                             nome_gerente = d.texto("cbnome_usuario");
                             // Choosing an item by code does not itself move the focus, so this
                             // tells where the window put it on opening.
                             EXPECT_EQ(d.focado(), "cbusuario");
                         }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmsenha_prevencao_frente_caixa")});
    EXPECT_EQ(empresa, QStringList{QStringLiteral("LOJA DO CAIXA")});
    EXPECT_EQ(logins, (QStringList{"ADMIN", "DONO", "GERENTE", "LEGADO"}));
    EXPECT_EQ(nome_gerente, QStringLiteral("Usuário GERENTE"));
    EXPECT_FALSE(senha_prevencao_confirmada);  // closed with Esc
}

// The cases fix the rule on letter case from both sides: dono77 matches the hash of DONO77, but
// ADM1N#2024 does not match the hash of Adm1n#2024. A case opens a new window, so its wrong
// attempts are counted from zero.
TEST_F(SenhaPrevencaoFrenteCaixaTest, ConsentComesOnlyFromTheChosenAdministratorsStoredHash) {
    struct Caso {
        const char* nome;
        const char* login;
        QStringList senhas;
        bool consentido;
        QStringList mensagens;
    } const casos[] = {
        {"right at once", "GERENTE", {"GERENTE"}, true, {}},
        {"registered in upper case, typed in lower case", "DONO", {"dono77"}, true, {}},
        {"a generated password keeps its case", "ADMIN", {"Adm1n#2024"}, true, {}},
        {"a generated password in another case", "ADMIN", {"ADM1N#2024"}, false, {kSpfcInvalida}},
        {"two wrong, the third right",
         "GERENTE",
         {"X", "Y", "GERENTE"},
         true,
         {kSpfcInvalida, kSpfcInvalida}},
        {"three wrong",
         "GERENTE",
         {"X", "Y", "Z"},
         false,
         {kSpfcInvalida, kSpfcInvalida, kSpfcInvalida, kSpfcTresTentativas}},
        {"another administrator's password", "GERENTE", {"DONO77"}, false, {kSpfcInvalida}},
        {"a password stored in clear never matches", "LEGADO", {"SEGREDO"}, false, {kSpfcInvalida}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts as the opposite of what is expected, so a window that left the flag untouched
        // would fail the case.
        senha_prevencao_confirmada = !c.consentido;  // the window clears it itself
        bool aberta_depois = false;
        bool confirmou = false;
        test::comJanelas([&] { confirmou = pede_senha_prevencao_frente_caixa(); },
                         {[&](test::Driver& d) {
                             tentaSpfc(d, QLatin1String(c.login), c.senhas);
                             // Looked at inside the script, because the window is gone once
                             // comJanelas returns.
                             aberta_depois = d.janela()->isVisible();
                         }});
        EXPECT_EQ(confirmou, c.consentido);
        EXPECT_EQ(senha_prevencao_confirmada, c.consentido);
        // One wrong password leaves the window open for another try; the third wrong one closes it
        // just as the right one does.
        EXPECT_EQ(aberta_depois, !c.consentido && c.senhas.size() < 3);
        EXPECT_EQ(test::mensagens(), c.mensagens);
    }
}

TEST_F(SenhaPrevencaoFrenteCaixaTest, AnAdministratorWhoseRowIsGoneIsRefused) {
    QString foco;
    test::comJanelas([] { pede_senha_prevencao_frente_caixa(); }, {[&](test::Driver& d) {
                         // Deletes DONO's row after the list was filled, so his login can still be
                         // chosen but has no row behind it when "Ok" is pressed.
                         executaCaixa("DELETE FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 14");
                         tentaSpfc(d, QStringLiteral("DONO"), {QStringLiteral("DONO77")});
                         foco = d.focado();
                     }});
    EXPECT_FALSE(senha_prevencao_confirmada);
    EXPECT_EQ(test::mensagens(), QStringList{kSpfcSemAdministrador});
    EXPECT_EQ(foco, QStringLiteral("cbusuario"));

    // Leaves users in the table but no administrator among them, so the second window opens with
    // an empty list. GERENTE's correct password must then be refused with the same message.
    executaCaixa("UPDATE CAD_USUARIO_SISTEMA SET ADMINISTRADOR_SISTEMA = '1'");
    test::comJanelas([] { pede_senha_prevencao_frente_caixa(); }, {[&](test::Driver& d) {
                         EXPECT_EQ(d.controle<QComboBox>("cbusuario")->count(), 0);
                         d.digita(QStringLiteral("edtsenha"), QStringLiteral("GERENTE"));
                         d.clica(QStringLiteral("btnok"));
                     }});
    EXPECT_FALSE(senha_prevencao_confirmada);
    EXPECT_EQ(test::mensagens(), QStringList{kSpfcSemAdministrador});
}

// Either flag alone is enough to bring up the till's own window; with both off the other window
// opens. Cancelling must leave no consent in either.
TEST_F(SenhaPrevencaoFrenteCaixaTest, TheTillsWindowAsksOnlyWhileTheServerIsOutOfReach) {
    struct Caso {
        bool off_line;
        bool falha;
        const char* janela;
    } const casos[] = {
        {true, false, "frmsenha_prevencao_frente_caixa"},
        {false, true, "frmsenha_prevencao_frente_caixa"},
        {false, false, "frmsenha_prevencao"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        modo_off_line = c.off_line;
        falha_conexao_servidor = c.falha;
        // Given a known value first, so that the check after the window closes shows the caller's
        // title is still in place.
        titulo_tela_atual = QStringLiteral("Formas de Pagamento");
        const QStringList abertas =
            test::comJanelas([] { pede_senha_prevencao_frente_caixa(); },
                             {[](test::Driver& d) { d.clica(QStringLiteral("btncancelar")); }});
        EXPECT_EQ(abertas, QStringList{QLatin1String(c.janela)});
        EXPECT_FALSE(senha_prevencao_confirmada);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Formas de Pagamento"));
    }
}

// A member of the family: an amount, a plain text and "OK" handing the amount back.
class DialogoValorTeste : public JanelaPagamentoFrenteCaixa {
public:
    // Qt's tab order follows the order of construction, so edtvalor, edttexto and btnok are
    // created in the order that Enter and the arrows are expected to follow.
    DialogoValorTeste(const TrocaPagamento& troca, const QString& nome_form)
        : JanelaPagamentoFrenteCaixa(nome_form, troca) {
        auto* valor = new QLineEdit(this);
        valor->setObjectName(QStringLiteral("edtvalor"));
        // Puts the amount filter on this field alone; edttexto stays without it and must keep a
        // text such as "a.b" as typed.
        campo_valor(valor);
        auto* texto = new QLineEdit(this);
        texto->setObjectName(QStringLiteral("edttexto"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnok"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(valor);
        l->addWidget(texto);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this, valor] {
            executa([this, valor] {
                troca_.valor_total_documento = le_valor(valor->text());
                // The row is added on the way through "OK" alone, so a dialog closed with Esc
                // hands back the rows it received.
                troca_.cds_parcelas_crediario->append();
                troca_.cds_parcelas_crediario->fieldByName("VALOR") =
                    db::Value(troca_.valor_total_documento);
                troca_.cds_parcelas_crediario->post();
                // Comes last, when the record already holds the amount and the new row that the
                // caller will get.
                confirma();
            });
        });
        // Counts the refused keys, so the test can tell a refused character from one that was
        // changed.
        aviso_tecla_recusada = [this] { ++recusas; };
    }
    int recusas = 0;
};

TEST_F(SenhaPrevencaoFrenteCaixaTest, DialogsOfTheTillShareTheirKeysAndHandTheRecordBack) {
    TrocaPagamento troca;
    troca.valor_total_documento = 80;
    // No script touches this field, so finding 80 in it afterwards shows that the rest of the
    // record passes through the dialog unchanged.
    troca.valor_saldo = 80;
    // One row is there beforehand; a confirmed dialog must return two rows, a cancelled one still
    // one.
    troca.cds_parcelas_crediario->append();
    troca.cds_parcelas_crediario->fieldByName("VALOR") = db::Value(1.0);
    troca.cds_parcelas_crediario->post();

    struct Caso {
        const char* nome;
        std::function<void(test::Driver&)> roteiro;
        bool confirmado;
        double valor;
    };
    QStringList focos;
    QString digitado, texto_livre;
    // Starts at a value no count can have, so a script that did not run cannot look like a result.
    int recusas = -1;
    const Caso casos[] = {
        {"Esc closes without an answer",
         [](test::Driver& d) {
             d.digita(QStringLiteral("edtvalor"), QStringLiteral("5"));
             d.tecla(Qt::Key_Escape);
         },
         false, 80},
        {"Enter and the arrows move between controls; the amount filter",
         [&](test::Driver& d) {
             d.foca(QStringLiteral("edtvalor"));
             d.tecla(Qt::Key_Return);
             focos << d.focado();
             d.tecla(Qt::Key_Up);
             focos << d.focado();
             d.tecla(Qt::Key_Down);
             focos << d.focado();
             d.digita(QStringLiteral("edttexto"), QStringLiteral("a.b"));
             texto_livre = d.texto(QStringLiteral("edttexto"));
             // Of "1a2.5-x" the digits stay, the point turns into a comma and three characters are
             // refused: the field shows "12,5" and is read back as 12.5.
             d.digita(QStringLiteral("edtvalor"), QStringLiteral("1a2.5-x"));
             digitado = d.texto(QStringLiteral("edtvalor"));
             // Read before "OK", because the dialog is deleted once it closes.
             recusas = static_cast<DialogoValorTeste*>(d.janela())->recusas;
             d.clica(QStringLiteral("btnok"));
         },
         true, 12.5},
        {"an empty amount reads as 0",
         [](test::Driver& d) {
             d.digita(QStringLiteral("edtvalor"), QString());
             d.clica(QStringLiteral("btnok"));
         },
         true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A QPointer turns null when its object is destroyed, which is how the check below sees
        // that the dialog was freed.
        QPointer<DialogoValorTeste> dialogo;
        TrocaPagamento volta;
        test::comJanelas(
            [&] {
                volta = mostra_dialogo_pagamento<DialogoValorTeste>(
                    troca, QStringLiteral("frmmov_cupom_fiscal_teste"));
            },
            {[&](test::Driver& d) {
                dialogo = static_cast<DialogoValorTeste*>(d.janela());
                c.roteiro(d);
            }});
        EXPECT_TRUE(dialogo.isNull());  // freed on close
        EXPECT_EQ(volta.confirmado, c.confirmado);
        EXPECT_DOUBLE_EQ(volta.valor_total_documento, c.valor);
        EXPECT_DOUBLE_EQ(volta.valor_saldo, 80);
        // The dialog's instalment appended to the rows it was handed, only when confirmed.
        EXPECT_EQ(volta.cds_parcelas_crediario->recordCount(), c.confirmado ? 2 : 1);
    }
    EXPECT_EQ(focos, (QStringList{"edttexto", "edtvalor", "edttexto"}));
    EXPECT_EQ(texto_livre, QStringLiteral("a.b"));
    EXPECT_EQ(digitado, QStringLiteral("12,5"));
    EXPECT_EQ(recusas, 3);  // "a", "-" and "x"
    // The caller's record is its own.
    EXPECT_DOUBLE_EQ(troca.valor_total_documento, 80);
    // The rows are reached through a pointer, so an unchanged count after two confirmed dialogs
    // shows that the rows themselves were copied, not just the pointer.
    EXPECT_EQ(troca.cds_parcelas_crediario->recordCount(), 1);
}

TEST_F(SenhaPrevencaoFrenteCaixaTest, ATillDialogTakesItsBackgroundByItsFormName) {
    const QString programa =
        QString::fromStdString(test::tempDir()) + QStringLiteral("/programa_ecf");
    // QImage::save creates no folders, so the path must exist before the picture is written.
    QDir().mkpath(programa + QStringLiteral("/picture/ecf"));
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    ASSERT_TRUE(figura.save(programa + QStringLiteral("/picture/ecf/fnd_desconto.JPG"), "JPG"));
    diretorio_programa = programa;
    struct Caso {
        const char* form;
        bool figura;
        QStringList mensagens;
    } const casos[] = {
        {"frmmov_cupom_fiscal_desconto", true, {}},
        {"frmmov_cupom_fiscal_teste", false, {}},
        {"frmmov_cupom_fiscal_acrescimo",
         false,
         {QStringLiteral("Atenção: Não foram encontradas as imagens de fundo das telas de ECF. "
                         "Verifique no diretório: ") +
          programa + QStringLiteral("/picture/ecf/")}},
    };
    // The three forms cover a picture that is there, a form that asks for none and so stays
    // silent, and a form whose picture is missing: that one reports the folder and still opens.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.form);
        bool tem_figura = false;
        test::comJanelas(
            [&] {
                mostra_dialogo_pagamento<DialogoValorTeste>(TrocaPagamento{},
                                                            QLatin1String(c.form));
            },
            {[&](test::Driver& d) {
                tem_figura = !d.controle<QLabel>(QStringLiteral("Image1"))->pixmap().isNull();
            }});
        EXPECT_EQ(tem_figura, c.figura);
        EXPECT_EQ(test::mensagens(), c.mensagens);
    }
    // TearDown does not reset this global, so the test clears it itself.
    diretorio_programa.clear();
}

}  // namespace
}  // namespace zx
