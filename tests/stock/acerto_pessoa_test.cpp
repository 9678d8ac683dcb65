// The customer fix for the fiscal files: the customer field taking digits only, a taxpayer
// number of another customer or of a supplier, the number stored formatted with the person's
// kind, the postcode's bare mask, the pending list and searches holding quotes.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "stock/mensagens_acerto.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Drives the customer fix window and its lookup with typed keys, then reads the CAD_PESSOA row
// back to see what was stored. SetUp lays down four people: 10 and 13 are pending customers, 11 is
// a customer already done and 12 is a supplier only. A test brings a person up with escolhe, may
// type a taxpayer number with cnpj, and saves with F10. Reading the shown messages also empties
// their list, so a check covers only what came up since the one before.
class AcertoPessoaTest : public test::CadastroTest {
protected:
    // In the flag columns '2' is yes and '1' is no, so ACERTO_CADASTRO '1' is still pending and
    // '2' is done.
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (999901, 'CIDADE TESTE', 'PR') "
                "MATCHING (CADASTRO)");
        pessoa(10, "JOAO DA SILVA", "'2'", "'1'", "NULL");
        // The one customer with a number on file: 11222333000181 typed for somebody else must lead
        // here.
        pessoa(11, "MARIA LTDA", "'2'", "'2'", "'11.222.333/0001-81'");
        pessoa(12, "FORNECEDOR X", "'1'", "'1'", "'529.982.247-25'");
        executa("UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = '2' WHERE CADASTRO = 12");
        pessoa(13, "CAIXA D'AGUA", "'2'", "'1'", "NULL");
        test::mensagens();
    }
    // cliente, acerto and cnpj go into the SQL as they come, so callers pass the quotes too
    // ("'2'") or a bare NULL. Only nome is plain text: it is quoted here with its apostrophes
    // doubled, D'AGUA becoming D''AGUA.
    void pessoa(int codigo, const char* nome, const char* cliente, const char* acerto, const char* cnpj) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, ACERTO_CADASTRO, CNPJ_CPF, IE_RG, "
                "ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, CIDADE) VALUES (" +
                std::to_string(codigo) + ", '" + QString::fromUtf8(nome).replace(QStringLiteral("'"), QStringLiteral("''")).toStdString() +
                "', " + cliente + ", '1', " + acerto + ", " + cnpj +
                ", 'ISENTO', 'RUA A', '10', 'CENTRO', '80.000-000', 999901)");
    }
    std::unique_ptr<QDialog> abreAcerto() { return abre(QStringLiteral("frmcad_pessoa_acerto")); }
    static void escolhe(Driver& d, const QString& codigo) {
        d.digita(QStringLiteral("edtcliente"), codigo);
        d.tecla(Qt::Key_Return);
    }
    // The number typed and the field left.
    static void cnpj(Driver& d, const QString& numero) {
        d.digita(QStringLiteral("edtcnpj_cpf"), numero);
        d.tecla(Qt::Key_Return);
    }
    // The columns come back joined by "|", a null as "<null>". With no matching row value(0) gives
    // an empty string, so the comparison fails instead of reading past the list.
    QString campos(const char* colunas, int codigo = 10) {
        return linhas(QStringLiteral("SELECT %1 FROM CAD_PESSOA WHERE CADASTRO = %2")
                          .arg(QString::fromLatin1(colunas))
                          .arg(codigo))
            .value(0);
    }
};

TEST_F(AcertoPessoaTest, LettersInTheCustomerFieldAreRefused) {
    auto j = abreAcerto();
    Driver d(j.get());
    // The letters drop out as they are typed and "1a0b" becomes 10, a real customer, so Return
    // loads JOAO.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("1a0b"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("10"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf"));
}

TEST_F(AcertoPessoaTest, AnUnknownPersonOrOneThatIsNoCustomerClearsTheWindow) {
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("99"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("Cliente não Informado ou Inexistente. Verifique...")});
    // Person 12 exists, so the message can name it; its TIPO_CLIENTE of '1' is what refuses it.
    escolhe(d, QStringLiteral("12"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("FORNECEDOR X não está Configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
}

TEST_F(AcertoPessoaTest, TheNumberOfAnotherCustomerSwitchesToItAndOfASupplierOnlyTellsSo) {
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("10"));
    // Typed but never saved: the switch to person 11 drops it, and the row of person 10 must still
    // hold the old name.
    d.digita(QStringLiteral("edtnome"), QStringLiteral("NOME QUE SE PERDE"));
    // Typed as bare digits while the row keeps 11.222.333/0001-81, so the match has to hold across
    // the punctuation.
    cnpj(d, QStringLiteral("11222333000181"));
    EXPECT_EQ(test::textosMostrados(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA LTDA"));
    EXPECT_EQ(campos("NOME"), QStringLiteral("JOAO DA SILVA"));

    escolhe(d, QStringLiteral("10"));
    // The number of person 12. The window empties, and person 10 stays pending without a number.
    cnpj(d, QStringLiteral("52998224725"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("FORNECEDOR X não está Configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
    EXPECT_EQ(campos("CNPJ_CPF, ACERTO_CADASTRO"), QStringLiteral("<null>|1"));

    escolhe(d, QStringLiteral("10"));
    // The valid number with its last check digit changed from 1 to 2. Person 10 stays on screen,
    // with the focus on the number to be corrected.
    cnpj(d, QStringLiteral("11222333000182"));
    EXPECT_EQ(test::textosMostrados(), QStringList{QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("JOAO DA SILVA"));
}

struct CasoNumero {
    const char* digitado;
    const char* guardado;
    const char* tipo;
};

// Fourteen digits make a company and eleven an individual. Both numbers have valid check digits
// and belong to nobody in SetUp, so no switch to another person gets in the way.
const CasoNumero kNumeros[] = {
    {"11444777000161", "11.444.777/0001-61", "Juridica"},
    {"39053344705", "390.533.447-05", "Fisica"},
};

TEST_F(AcertoPessoaTest, TheNumberIsStoredFormattedAndGivesThePersonsKind) {
    for (const CasoNumero& c : kNumeros) {
        SCOPED_TRACE(c.digitado);
        // Both cases use person 10, so number, kind and mark go back to the start and what is read
        // later comes from this save.
        executa("UPDATE CAD_PESSOA SET ACERTO_CADASTRO = '1', CNPJ_CPF = NULL, TIPO_PESSOA = NULL WHERE CADASTRO = 10");
        auto j = abreAcerto();
        Driver d(j.get());
        escolhe(d, QStringLiteral("10"));
        cnpj(d, QString::fromLatin1(c.digitado));
        // Typed in mixed case and expected in lower case in the row.
        d.digita(QStringLiteral("edtemail"), QStringLiteral("Joao@Exemplo.com.br"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::textosMostrados(), QStringList());
        EXPECT_EQ(campos("CNPJ_CPF, TIPO_PESSOA, ACERTO_CADASTRO, EMAIL"),
                  QString::fromLatin1(c.guardado) + QLatin1Char('|') + QString::fromLatin1(c.tipo) +
                      QStringLiteral("|2|joao@exemplo.com.br"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    }
}

// A postcode with no digit: erased by the user (the mask is all the field shows) or stored that way
// by an older registration.
struct CasoCep {
    // An SQL literal with its own quotes, as it is pasted into the UPDATE.
    const char* guardado;
    bool apaga;
};

const CasoCep kCeps[] = {
    {"'80.000-000'", true},
    {"'  .   -   '", false},
    {"NULL", false},
};

TEST_F(AcertoPessoaTest, APostcodeLeftAsTheMaskRefusesTheSave) {
    for (const CasoCep& c : kCeps) {
        SCOPED_TRACE(c.guardado);
        // A valid number is stored along with the postcode, leaving the postcode as the one thing
        // to refuse.
        executa(std::string("UPDATE CAD_PESSOA SET CNPJ_CPF = '11.444.777/0001-61', ACERTO_CADASTRO = '1', CEP = ") +
                c.guardado + " WHERE CADASTRO = 10");
        auto j = abreAcerto();
        Driver d(j.get());
        escolhe(d, QStringLiteral("10"));
        if (c.apaga) {
            d.digita(QStringLiteral("edtcep"), QString());
            d.tecla(Qt::Key_Delete);
            d.tecla(Qt::Key_Return);
        }
        d.tecla(Qt::Key_F10);
        const QStringList t = test::textosMostrados();
        // Stops the test here if the list is empty, since first() needs an element.
        ASSERT_EQ(t.size(), 1);
        EXPECT_TRUE(t.first().contains(QStringLiteral("CEP da Pessoa"))) << t.first().toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtcep"));
        EXPECT_EQ(campos("ACERTO_CADASTRO"), QStringLiteral("1"));
        // Filled in, the same save goes through.
        d.digita(QStringLiteral("edtcep"), QStringLiteral("80010000"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::textosMostrados(), QStringList());
        EXPECT_EQ(campos("CEP, ACERTO_CADASTRO"), QStringLiteral("80.010-000|2"));
    }
}

TEST_F(AcertoPessoaTest, TheLookupListsPendingCustomersOnlyAndTakesQuotesAsText) {
    // The two return globals are shared between windows, so they are cleared before the lookup
    // opens.
    const auto abreConsulta = [&] {
        texto_retorno.clear();
        codigo_retorno = 0;
        return abre(QStringLiteral("frmcons_pessoa_acerto"));
    };
    auto c = abreConsulta();
    Driver dc(c.get());
    // Person 11 is missing because it is done and 12 because it is no customer. The order is by
    // name, not by code.
    EXPECT_EQ(test::linhasGrade(c.get()), (QStringList{QStringLiteral("13|CAIXA D'AGUA"), QStringLiteral("10|JOAO DA SILVA")}));
    // The key pressed on the grid opens the search and counts as its first letter: 'c' and then
    // "AIXA D'" look for CAIXA D'. The search window opens during that key press, so what to type
    // in it is handed over beforehand.
    const auto procura = [&](char tecla, const QString& texto) {
        test::comJanelas([&] { QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), tecla); },
                         {[texto](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto);
                             p.tecla(Qt::Key_Return);
                         }});
        return test::linhasGrade(c.get());
    };
    EXPECT_EQ(procura('c', QStringLiteral("AIXA D'")).value(0), QStringLiteral("13|CAIXA D'AGUA"));
    EXPECT_EQ(procura('z', QStringLiteral("'")).size(), 0);
    EXPECT_EQ(test::textosMostrados(), QStringList());
    c.reset();
    // Person 10 starts without a number; one is stored directly so that the save goes through and
    // takes it off the list.
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '11.444.777/0001-61' WHERE CADASTRO = 10");
    auto j = abreAcerto();
    Driver d(j.get());
    escolhe(d, QStringLiteral("10"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::textosMostrados(), QStringList());
    auto c2 = abreConsulta();
    Driver dc2(c2.get());
    EXPECT_EQ(test::linhasGrade(c2.get()), QStringList{QStringLiteral("13|CAIXA D'AGUA")});
}

TEST_F(AcertoPessoaTest, GravarFollowsTheScreensSaveRight) {
    confereGravarSegueDireito(QStringLiteral("frmcad_pessoa_acerto"), [&] { return abreAcerto(); });
}

}  // namespace
}  // namespace zx
