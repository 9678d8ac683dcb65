/*
 * Seeds the first company in a fresh main database and checks what was stored. The administrator's
 * password comes from the data passed in, from the ZX_ADMIN_PASSWORD variable or from a random
 * generator, and is read back through senhaArmazenada and tested with verificaSenha. Other tests
 * cover the generators, accented text, a repeated run and the audit database's generator.
 */
#include "database/schema/primeira_empresa.h"
#include "database/schema/senha_hash.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

namespace zx::schema {
namespace {

class FirstCompany : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // The environment belongs to the whole process, so a value set outside or by another test
        // would change where the password comes from. It is cleared before and after each test.
        qunsetenv("ZX_ADMIN_PASSWORD");
    }
    void TearDown() override {
        qunsetenv("ZX_ADMIN_PASSWORD");
        test::DatabaseTest::TearDown();
    }

    // Returns the stored password field of user 1 of company 1, and on the way checks that this
    // user is marked as administrator with '2'.
    QString senhaArmazenada() {
        db::Statement st(db(),
                         "SELECT SENHA, LOGIN, ADMINISTRADOR_SISTEMA FROM CAD_USUARIO_SISTEMA "
                         "WHERE EMPRESA = 1 AND CADASTRO = 1");
        st.execute();
        EXPECT_TRUE(st.next());
        EXPECT_EQ(st.fieldByName("ADMINISTRADOR_SISTEMA").asString(), QStringLiteral("2"));
        return st.fieldByName("SENHA").asString();
    }
};

TEST_F(FirstCompany, PasswordFromTheSettingIsStoredOnlyAsAHash) {
    PrimeiraEmpresa dados;
    dados.senhaAdministrador = QStringLiteral("Configurada#1");
    const auto r = criaPrimeiraEmpresa(db(), dados);
    // senhaGerada is filled only when a password had to be invented; one that was supplied is not
    // handed back.
    EXPECT_TRUE(r.senhaGerada.isEmpty());
    const QString armazenada = senhaArmazenada();
    EXPECT_NE(armazenada, dados.senhaAdministrador);
    EXPECT_TRUE(verificaSenha(QStringLiteral("Configurada#1"), armazenada));
}

TEST_F(FirstCompany, PasswordFromTheEnvironmentWhenNoSettingGivesOne) {
    qputenv("ZX_ADMIN_PASSWORD", "DoAmbiente9");
    const auto r = criaPrimeiraEmpresa(db());
    EXPECT_TRUE(r.senhaGerada.isEmpty());
    EXPECT_TRUE(verificaSenha(QStringLiteral("DoAmbiente9"), senhaArmazenada()));
}

TEST_F(FirstCompany, ARandomPasswordIsMadeAndReturnedWhenNothingGivesOne) {
    const auto r = criaPrimeiraEmpresa(db());
    // An assertion, because verifying an empty or short password below would say little.
    ASSERT_GE(r.senhaGerada.size(), 12);
    EXPECT_TRUE(verificaSenha(r.senhaGerada, senhaArmazenada()));
}

TEST_F(FirstCompany, TheNextUserAndDepartmentCodesFollowTheSeededOnes) {
    criaPrimeiraEmpresa(db());
    db::Statement st(
        db(),
        "SELECT GEN_ID(CAD_USUARIO_SISTEMA_001, 1), GEN_ID(CAD_DEPARTAMENTO_EMPRESA, 1) "
        "FROM GENERATORS");
    st.execute();
    ASSERT_TRUE(st.next());
    // The seeded user and department have code 1. GEN_ID adds 1 before returning, so 2 shows that
    // each generator already stood at 1 and the next record will not collide.
    EXPECT_EQ(st.field(0).asInteger(), 2);
    EXPECT_EQ(st.field(1).asInteger(), 2);
}

// Accented text written in code and in the data file's defaults is stored as written: a
// parameter finds it and it reads back unchanged.
TEST_F(FirstCompany, AccentedSeedsAndDefaultsAreStoredAsWritten) {
    criaPrimeiraEmpresa(db());
    struct Caso {
        const char* sql;
        QString esperado;
    } const casos[] = {
        {"SELECT DESCRICAO FROM CAD_DEPARTAMENTO_EMPRESA WHERE CADASTRO = 1 AND DESCRICAO = ?",
         QStringLiteral("ADMINISTRAÇÃO")},
        {"SELECT OPCAO_ASSINATURA_PEDIDO_VENDA FROM CAD_EMPRESA WHERE CADASTRO = 1 AND "
         "OPCAO_ASSINATURA_PEDIDO_VENDA = ?",
         QStringLiteral("Nome do Usuário")},
        {"SELECT TAMANHO_ETIQUETA FROM CAD_EMPRESA WHERE CADASTRO = 1 AND TAMANHO_ETIQUETA = ?",
         QStringLiteral("Gôndula 01 Coluna")},
    };
    // Each query filters on the same column it reads, with the expected text as parameter. A row
    // comes back only if the stored text equals it inside the database; the second check covers
    // the way back to the program.
    for (const auto& c : casos) {
        db::Statement st(db(), c.sql);
        st.param(0) = c.esperado;
        st.execute();
        ASSERT_TRUE(st.next()) << c.sql;
        EXPECT_EQ(st.field(0).asString(), c.esperado);
    }
}

TEST_F(FirstCompany, ASecondRunChangesNothing) {
    const auto r = criaPrimeiraEmpresa(db());
    const QString antes = senhaArmazenada();
    // The repeated call must fail with a database error, not quietly succeed.
    EXPECT_THROW(criaPrimeiraEmpresa(db()), db::Error);
    // Each hash has a fresh salt, so even rewriting the same password would change this text;
    // equality shows that the row was left alone.
    EXPECT_EQ(senhaArmazenada(), antes);
    EXPECT_TRUE(verificaSenha(r.senhaGerada, antes));
}

TEST(FirstCompanyAudit, TheCompanyAuditGeneratorIsCreated) {
    test::TestDatabase historico(Banco::HistoricoSistema);
    auto db = historico.connect();
    criaGeradorHistorico(*db, 1);
    db::Statement st(*db, "SELECT GEN_ID(HISTORICO_SISTEMA_001, 1) FROM GENERATORS");
    st.execute();
    ASSERT_TRUE(st.next());
    // A first value of 1 means the generator starts at zero. Its name carries the company as three
    // digits, 001 for company 1, and company 1000 is refused with invalid_argument.
    EXPECT_EQ(st.field(0).asInteger(), 1);
    EXPECT_THROW(criaGeradorHistorico(*db, 1000), std::invalid_argument);
}

}  // namespace
}  // namespace zx::schema
