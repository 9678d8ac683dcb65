/*
 * Saves one insertion and one change through the audited dataset and compares the audit texts with
 * the exact lines expected. The table mixes three columns that hold a password with three whose
 * names also contain SENHA but hold a switch or a user number. Both saves run on the same dataset,
 * so the texts come back in the order of the saves: the insertion first, the change second.
 */
#include "common/auditoria_teste.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Passwords stay out of the audit text; the switches that ask for one and the administrator who
// approved a change are what the audit is for, and stay in.
class HistoricoSenhasTest : public test::AuditoriaTest {
protected:
    void SetUp() override {
        AuditoriaTest::SetUp();
        usuario_logado = 1;
        nome_usuario_logado = QStringLiteral("ADMINISTRADOR");
        // SENHA appears at the start, at the end and in the middle of these names, so looking for
        // the word alone could not separate the passwords from the columns that must be audited.
        db().execute(
            "CREATE TABLE TST_USUARIO (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
            "SENHA VARCHAR(60), EMAIL_SENHA VARCHAR(60), SENHA_FTP VARCHAR(60), "
            "USA_SENHA_PREVENCAO_ALTERACAO VARCHAR(3), UTILIZA_SENHA_PRECO_MINIMO VARCHAR(1), "
            "USUARIO_SENHA_PREVENCAO INTEGER, PRIMARY KEY (EMPRESA, CADASTRO))");
        db().execute(
            "INSERT INTO TST_USUARIO VALUES (1, 5, 'X1', 'X2', 'X3', 'Não', '1', NULL)");
        // Opened after the plain SQL insert, so the dataset already holds record 5. That insert
        // leaves no audit row, which is why two texts are expected at the end.
        abre("TST_USUARIO", "SELECT * FROM TST_USUARIO ORDER BY CADASTRO");
    }

    QStringList textos() {
        db::Statement st(*historico_, "SELECT TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO");
        st.execute();
        QStringList out;
        while (st.next()) {
            out << st.field(0).asString();
        }
        return out;
    }
};

// Audit lines end in a carriage return, the last one too, so expected texts are built by plain
// concatenation.
QString linha_senha(const char* campo, const char* valor) {
    return linha_historico(QString::fromLatin1(campo), QString::fromUtf8(valor)) + QLatin1Char('\r');
}

TEST_F(HistoricoSenhasTest, PasswordsStayOutAndTheSwitchesThatAskForThemStayIn) {
    // An insertion, then a change of every column but the key.
    ds_.append();
    ds_.fieldByName("EMPRESA") = 1;
    ds_.fieldByName("CADASTRO") = 6;
    ds_.fieldByName("SENHA") = QStringLiteral("SEGREDO1");
    ds_.fieldByName("EMAIL_SENHA") = QStringLiteral("SEGREDO2");
    ds_.fieldByName("SENHA_FTP") = QStringLiteral("SEGREDO3");
    ds_.fieldByName("USA_SENHA_PREVENCAO_ALTERACAO") = QStringLiteral("Sim");
    ds_.fieldByName("UTILIZA_SENHA_PRECO_MINIMO") = QStringLiteral("2");
    ds_.fieldByName("USUARIO_SENHA_PREVENCAO") = 7;
    ASSERT_TRUE(salva_alteracoes(db(), ds_));

    // The cursor is still on the appended record 6; the change is meant for record 5.
    ds_.first();
    ASSERT_EQ(ds_.fieldByName("CADASTRO").asInteger(), 5);
    ds_.edit();
    ds_.fieldByName("SENHA") = QStringLiteral("SEGREDO4");
    ds_.fieldByName("EMAIL_SENHA") = QStringLiteral("SEGREDO5");
    ds_.fieldByName("SENHA_FTP") = QStringLiteral("SEGREDO6");
    ds_.fieldByName("USA_SENHA_PREVENCAO_ALTERACAO") = QStringLiteral("Sim");
    ds_.fieldByName("UTILIZA_SENHA_PRECO_MINIMO") = QStringLiteral("2");
    ds_.fieldByName("USUARIO_SENHA_PREVENCAO") = 9;
    ASSERT_TRUE(salva_alteracoes(db(), ds_));

    const QStringList t = textos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], linha_senha("EMPRESA", "1") + linha_senha("CADASTRO", "6") +
                        linha_senha("USA_SENHA_PREVENCAO_ALTERACAO", "Sim") +
                        linha_senha("UTILIZA_SENHA_PRECO_MINIMO", "2") + linha_senha("USUARIO_SENHA_PREVENCAO", "7"));
    // EMPRESA and CADASTRO did not change but are listed all the same, since they identify the
    // record.
    EXPECT_EQ(t[1], linha_senha("EMPRESA", "1") + linha_senha("CADASTRO", "5") +
                        linha_senha("USA_SENHA_PREVENCAO_ALTERACAO", "Sim") +
                        linha_senha("UTILIZA_SENHA_PRECO_MINIMO", "2") + linha_senha("USUARIO_SENHA_PREVENCAO", "9"));
    // The six password values share the prefix SEGREDO, so one search per text covers them all,
    // under whatever column name they might appear.
    for (const QString& texto : t) {
        EXPECT_FALSE(texto.contains(QLatin1String("SEGREDO"))) << texto.toStdString();
    }
}

}  // namespace
}  // namespace zx
