// The person registration: its place in the registration family, the checks before a save and
// the values set on post.

#include "app/udm.h"
#include "common/envio_email.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

class PessoaTest : public CadastroTest {
protected:
    // The two cities are the two sides the save checks tell apart: city 1 lies in Brazil, country
    // 1058, and city 2 abroad, country 32. Tests pick one by typing 1 or 2 in the city box.
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (2, 'BUENOS AIRES', 'EX', 32)");
    }
    // Takes the assignments of an UPDATE as text, such as GERA_SPED_FISCAL = '1', and sets them on
    // every company, as there is no WHERE. The refresh reloads dm's company query, so that it does
    // not keep the values read before the update.
    void empresa(const std::string& colunas) {
        executa("UPDATE CAD_EMPRESA SET " + colunas);
        dm->qryempresa.refresh();
    }
    static QString naoInformado(const QString& rotulo) {
        return QStringLiteral("Atenção Exclusão: ") + rotulo +
               QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    }
    QString contaPessoas() { return linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0); }
};

// A plain TEST without the fixture, since normaliza_fone is called directly and needs no window or
// table. The eight-digit form and a full nine-digit number are both 14 characters long, so length
// alone cannot tell them apart: after the closing bracket the first has a blank, the second a
// digit.
TEST(PessoaFone, APhoneIsStoredInTheEightOrNineDigitForm) {
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"(  )     -", "(  )     -"},          // empty mask: left alone
        {"(43) 3333-4444", "(43) 3333-4444"},  // already the eight-digit form
        {"(43)3333 -4444", "(43) 3333-4444"},  // eight digits in the nine-digit mask, blank at 9
        {"(43)3333-4444", "(43) 3333-4444"},   // the older eight-digit mask
        {"(43)33334-444", "(43) 3333-4444"},   // fewer than 14 characters
        {"(43)99999-8888", "(43)99999-8888"},  // a full nine-digit number
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(pessoa::normaliza_fone(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.gravado));
    }
}

// The family's row for the person: opens with no message on a fresh installation, a new
// person shows the generator's next code and its roles unticked.
TEST_F(PessoaTest, TheWindowOpensAsAFamilyMemberWithTheNextCodeAndNoRole) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro das Pessoas"));
    // Save enabled and change disabled is the state of a new row; a row read from the table has to
    // be unlocked with "Alterar" first.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // The role boxes hold "1" when unticked and "2" when ticked, so "1" here means no role.
    EXPECT_EQ(d.texto(QStringLiteral("cbtipo_cliente")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbtipo_convenio")), QStringLiteral("1"));
}

TEST_F(PessoaTest, ASavedPersonGetsOneRowOneAuditRowTheReviewFlagAndItsPhonesNormalised) {
    // With the switch at '1' the CNPJ or CPF may stay empty, which lets the test save a person
    // without one.
    empresa("CNPJ_CPF_OBRIGATORIO_PESSOA = '1'");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // A supplier is used because a customer would also need an address and an employee a company.
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("ATACADO SUL"));
    d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
    // The city is looked up when its box is left, so the focus has to move before the name can be
    // checked.
    d.foca(QStringLiteral("edtfone_01"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("LONDRINA"));
    d.digita(QStringLiteral("edtfone_01"), QStringLiteral("(43)3333-4444"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The city's country is stored with the person: the invoice takes its recipient's from there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_CLIENTE, CIDADE, ACERTO_CADASTRO, "
                                    "FONE_01, USUARIO_SISTEMA_INCLUSAO, PAIS FROM CAD_PESSOA")),
              QStringList{QStringLiteral("1|ATACADO SUL|2|1|1|2|(43) 3333-4444|1|1058")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_PESSOA")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
}

// Every company draws person codes from one generator, which starts where a company's own
// generator of an older installation stood: no company hands out a code another's person holds.
TEST_F(PessoaTest, EveryCompanyTakesTheNextCodeOfTheOneSharedGenerator) {
    empresa("CNPJ_CPF_OBRIGATORIO_PESSOA = '1'");
    // The old company generator has to exist before the window is opened, because the first new
    // code is shown at opening: the generator stands at 40, so that code is 41.
    executa("CREATE SEQUENCE CAD_PESSOA_001");
    executa("ALTER SEQUENCE CAD_PESSOA_001 RESTART WITH 40");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_FORNECEDOR) VALUES (40, 'ANTIGO', 1, '2')");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    const auto grava = [&](const QString& nome) {
        d.clica(QStringLiteral("cbtipo_fornecedor"));
        d.digita(QStringLiteral("edtnome"), nome);
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    };
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("41"));
    grava(QStringLiteral("DA PRIMEIRA"));
    // Only the company in use changes; the window stays the same. "Limpar" starts a new person
    // under company 2, and the code goes on from 41 to 42 instead of starting a count of its own.
    empresa_atual = 2;
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("42"));
    grava(QStringLiteral("DA SEGUNDA"));
    empresa_atual = 1;
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NOME FROM CAD_PESSOA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("40|ANTIGO"), QStringLiteral("41|DA PRIMEIRA"), QStringLiteral("42|DA SEGUNDA")}));
}

// Each failing check: its message, its field focused, nothing written.
TEST_F(PessoaTest, TheSaveChecksRefuseWithTheirMessageAndField) {
    struct Caso {
        const char* nome;
        std::string empresa;  // company switches
        std::function<void(Driver&)> preenche;
        QString mensagem;
        const char* foco;
    };
    // Makes the filling step of a case from a role box and a city code; an empty role ticks
    // nothing and an empty city leaves the box blank. The captured pointers are string literals,
    // so they are still valid when the step runs later.
    const auto base = [](const char* papel, const char* cidade) {
        return [papel, cidade](Driver& d) {
            if (*papel) {
                d.clica(QString::fromLatin1(papel));
            }
            d.digita(QStringLiteral("edtnome"), QStringLiteral("FULANO"));
            d.digita(QStringLiteral("edtcidade"), QString::fromLatin1(cidade));
            d.foca(QStringLiteral("edtfone_01"));
        };
    };
    const std::string semSped = "GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1'";
    // The switches are '1' for off and '2' for on. With both off a customer is still asked for an
    // address while a supplier is not. City 2 lies abroad, so with both on the supplier there is
    // asked for the address and not for the CNPJ.
    const std::vector<Caso> casos{
        {"no role", semSped, base("", "1"), naoInformado(QStringLiteral("Tipo da Pessoa")), "cbtipo_cliente"},
        {"customer without address", semSped, base("cbtipo_cliente", "1"),
         naoInformado(QStringLiteral("Endereço da Pessoa")), "edtendereco"},
        {"supplier without city", semSped, base("cbtipo_fornecedor", ""), naoInformado(QStringLiteral("Cidade da Pessoa")),
         "edtcidade"},
        {"Brazil with the CNPJ switch", "GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '2'",
         base("cbtipo_fornecedor", "1"), naoInformado(QStringLiteral("CNPJ / CPF da Pessoa")), "edtcnpj_cpf"},
        {"SPED asks the CNPJ in Brazil without the switch", "GERA_SPED_FISCAL = '2', CNPJ_CPF_OBRIGATORIO_PESSOA = '1'",
         base("cbtipo_fornecedor", "1"), naoInformado(QStringLiteral("CNPJ / CPF da Pessoa")), "edtcnpj_cpf"},
        {"SPED asks the address of every role abroad", "GERA_SPED_FISCAL = '2', CNPJ_CPF_OBRIGATORIO_PESSOA = '2'",
         base("cbtipo_fornecedor", "2"), naoInformado(QStringLiteral("Endereço da Pessoa")), "edtendereco"},
        {"employee without company", semSped, base("cbtipo_funcionario", "1"),
         naoInformado(QStringLiteral("Empresa do Funcionário")), "edtfun_empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(c.empresa);
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        c.preenche(d);
        // Drops whatever was told while the boxes were filled, so the list after the click holds
        // only what the save says.
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_EQ(contaPessoas(), QStringLiteral("0"));
        // The refused row is still unsaved, so the window is closed with reject and any message
        // from the closing is thrown away before the next case.
        j->reject();
        test::mensagens();
    }
}

TEST_F(PessoaTest, AStateRegistrationIsCheckedOnlyForACompany) {
    // The state registration is made mandatory, and the SPED and CNPJ switches are turned off so
    // that their checks do not stop the save first.
    empresa("GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', IE_RG_OBRIGATORIO_PESSOA = '2'");
    // Both numbers begin with 12345678; 50 are the right check digits for it in PR and 90 are not.
    // The second case sends the bad number again with a CPF, and it passes.
    const struct {
        const char* cnpj_cpf;
        const char* ie;
        bool recusa;
    } casos[] = {
        {"11.222.333/0001-81", "1234567890", true},  // a company with an invalid PR number
        {"111.444.777-35", "1234567890", false},     // a natural person: not sent to the check
        {"11.222.333/0001-81", "1234567850", false},  // a company with a valid PR number
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cnpj_cpf);
        // The table is emptied for each case, so the count afterwards is 0 for a refusal and 1 for
        // a save.
        executa("DELETE FROM CAD_PESSOA");
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        d.clica(QStringLiteral("cbtipo_fornecedor"));
        d.digita(QStringLiteral("edtnome"), QStringLiteral("EMPRESA"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcnpj_cpf"), QString::fromLatin1(c.cnpj_cpf));
        test::escolhe(d, QStringLiteral("cbtipo_ie"), 0);
        d.digita(QStringLiteral("edtie_rg"), QString::fromLatin1(c.ie));
        d.foca(QStringLiteral("edtfone_01"));
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        const QStringList m = test::mensagens();
        if (c.recusa) {
            // Fatal because m[0] is read next. The expected text can name the number and the CNPJ
            // outright, as only the first case is refused.
            ASSERT_EQ(m.size(), 1);
            // Whose registration, which number and which state it fails for.
            EXPECT_EQ(m[0], QStringLiteral("Atenção: A Inscrição Estadual 1234567890 de EMPRESA (CNPJ 11.222.333/0001-81) "
                                           "não é Válida para o Estado %1. Verifique...")
                                .arg(d.texto(QStringLiteral("edtestado")).trimmed()));
            EXPECT_EQ(d.focado(), QStringLiteral("edtie_rg"));
            EXPECT_EQ(contaPessoas(), QStringLiteral("0"));
        } else {
            EXPECT_EQ(m, QStringList());
            EXPECT_EQ(contaPessoas(), QStringLiteral("1"));
        }
        j->reject();
        test::mensagens();
    }
}

// What the registration kind and the number do to each other as they are typed.
TEST_F(PessoaTest, TheRegistrationKindAndNumberFollowEachOther) {
    // A case first types the CNPJ or CPF, then chooses a kind, then types the number; each step is
    // skipped when the table gives it nothing. The order matters: with ISENTO already chosen, the
    // later 998877 is dropped and ISENTO stays.
    const struct {
        const char* caso;
        const char* cnpj_cpf;
        int tipo;           // item of the kind list chosen first (-1: none)
        const char* ie;     // then typed (nullptr: nothing)
        const char* tipo_ie;
        const char* ie_rg;
    } casos[] = {
        {"ISENTO chosen fills the number", "", 1, nullptr, "ISENTO", "ISENTO"},
        {"another kind clears ISENTO", "", 1, nullptr, "ISENTO", "ISENTO"},
        {"ISENTA typed", "", -1, "ISENTA", "ISENTO", "ISENTO"},
        {"a number of a company", "11.222.333/0001-81", -1, "1234567850", "CONTRIBUINTE", "1234567850"},
        {"a number of a natural person", "111.444.777-35", -1, "123456", "NÃO CONTRIBUINTE", "123456"},
        {"ISENTO typed falls under the last rule", "", -1, "ISENTO", "NÃO CONTRIBUINTE", "ISENTO"},
        {"a number after ISENTO chosen stays ISENTO", "", 1, "998877", "ISENTO", "ISENTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        if (*c.cnpj_cpf) {
            d.digita(QStringLiteral("edtcnpj_cpf"), QString::fromUtf8(c.cnpj_cpf));
        }
        if (c.tipo >= 0) {
            test::escolhe(d, QStringLiteral("cbtipo_ie"), c.tipo);
        }
        // This case needs a second choice that the table has no column for, so it is picked out by
        // its label. Changing that text in the table means changing it here and in the check
        // below.
        if (std::string(c.caso) == "another kind clears ISENTO") {
            test::escolhe(d, QStringLiteral("cbtipo_ie"), 0);
        }
        if (c.ie) {
            d.digita(QStringLiteral("edtie_rg"), QString::fromUtf8(c.ie));
            d.foca(QStringLiteral("edtendereco"));
        }
        // The fields are read from the data set and not from the boxes, so NULL can be told from
        // an empty text. The cast relies on this window being a JanelaCadastro, and the const is
        // taken off only to read.
        const auto& ds = static_cast<forms::JanelaCadastro*>(j.get())->dataSet();
        auto& cds = const_cast<db::ClientDataSet&>(ds);
        if (std::string(c.caso) == "another kind clears ISENTO") {
            EXPECT_EQ(cds.fieldByName("TIPO_IE").asString(), QStringLiteral("CONTRIBUINTE"));
            EXPECT_TRUE(cds.fieldByName("IE_RG").isNull());
        } else {
            EXPECT_EQ(cds.fieldByName("TIPO_IE").asString(), QString::fromUtf8(c.tipo_ie));
            EXPECT_EQ(cds.fieldByName("IE_RG").asString(), QString::fromUtf8(c.ie_rg));
        }
        j->reject();
        test::mensagens();
    }
}

// A blank or zero code would give a new person the code 0.
TEST_F(PessoaTest, ACodeBelowOneIsRefused) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // Five codes are drawn first, so the generator is well away from 0 when 0 is typed over the
    // proposed code.
    for (int i = 0; i < 5; ++i) {
        gera_proximo_codigo(banco(), QStringLiteral("CAD_PESSOA"));
    }
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("0"));
    d.foca(QStringLiteral("edtnome"));
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("ZERO"));
    d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtfone_01"));
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{naoInformado(QStringLiteral("Cadastro da Pessoa"))});
    EXPECT_EQ(contaPessoas(), QStringLiteral("0"));
}

// The representation database's password: kept only in its stored form, out of the audit
// text, shown again when the person is read, editable only while the row is.
TEST_F(PessoaTest, TheRepresentationPasswordIsStoredTransformedAndNeverAudited) {
    empresa("CNPJ_CPF_OBRIGATORIO_PESSOA = '1'");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("REPRESENTADA"));
    d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtfone_01"));
    auto* senha = d.controle<QLineEdit>(QStringLiteral("edtsenha_base_representacao"));
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    senha->setText(QStringLiteral("Segr3do!"));
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Read as raw bytes through a statement and not as text through linhas, since the stored form
    // need not be readable text.
    db::Statement st(banco(), "SELECT SENHA_BASE_REPRESENTACAO FROM CAD_PESSOA WHERE CADASTRO = 1");
    st.execute();
    ASSERT_TRUE(st.next());
    const std::string gravada = st.field(0).asBytes();
    st.close();
    EXPECT_NE(gravada, std::string("Segr3do!"));
    // Being different from the typed text is not enough: the stored bytes must also turn back into
    // it.
    EXPECT_EQ(decifra_senha_email(QByteArray::fromStdString(gravada)), QStringLiteral("Segr3do!"));
    const QString auditoria = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA")).join(QString());
    // The name proves that the save was audited at all; without it the missing SENHA below would
    // prove nothing.
    EXPECT_TRUE(auditoria.contains(QStringLiteral("REPRESENTADA")));
    EXPECT_FALSE(auditoria.contains(QStringLiteral("SENHA")));
    // Read again: shown, and locked until "Alterar".
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(senha->text(), QStringLiteral("Segr3do!"));
    EXPECT_TRUE(senha->isReadOnly());
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(senha->isReadOnly());
    // A password typed is a change like any other: "Limpar" asks before dropping it.
    test::mensagens();
    d.digita(QStringLiteral("edtsenha_base_representacao"), QStringLiteral("Outra1"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Confirmação: O Sistema detectou que os dados da Pessoa foram alterados.\n\n"
                                     "Deseja realmente sair da tela e desfazer as alterações?")});
    // The question is not answered with a yes here, so the typed password stays.
    EXPECT_EQ(senha->text(), QStringLiteral("Outra1"));
    // An emptied box is stored as NULL, not as the transformed form of an empty text.
    senha->clear();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE SENHA_BASE_REPRESENTACAO IS NULL")),
              QStringList{QStringLiteral("1")});
}

// The foot of the window names the user who registered the person; a new one, the user in use.
TEST_F(PessoaTest, TheFootNamesTheUserWhoRegisteredThePerson) {
    // The user's row renamed since the login: the foot reads the row, a new person the login's name.
    executa("UPDATE CAD_USUARIO_SISTEMA SET NOME = 'MARIA CADASTRO' WHERE EMPRESA = 1 AND CADASTRO = " +
            std::to_string(usuario_logado));
    // Person 9 is registered by the user in use, whose row now carries another name than the one
    // kept from the login.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, USUARIO_SISTEMA_INCLUSAO, TIPO_CLIENTE, TIPO_FORNECEDOR, "
            "TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (9, 'ANTIGA', 1, " +
            std::to_string(usuario_logado) + ", '1', '2', '1', '1', '1', '1')");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    auto* nome = d.controle<QLabel>(QStringLiteral("lblnome_usuario_sistema"));
    // The test tells two sources apart by their names, so it stops here if the login's name is
    // empty or the same as the one in the row.
    ASSERT_FALSE(nome_usuario_logado.isEmpty());
    ASSERT_NE(nome_usuario_logado, QStringLiteral("MARIA CADASTRO"));
    EXPECT_EQ(nome->text(), nome_usuario_logado);
    EXPECT_TRUE(nome->font().bold());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(nome->text(), QStringLiteral("MARIA CADASTRO"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(nome->text(), nome_usuario_logado);
}

}  // namespace
}  // namespace zx
