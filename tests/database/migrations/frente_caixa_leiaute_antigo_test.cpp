// A cash-register database of an older layout, with rows, through its 2019-07 step: switches
// added as required columns read their defaults on the rows that stood, and the telephones
// that the step itself adds narrow come out at the widened width.

#include "falhas_log.h"

#include "common/uglobal.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>

namespace zx {
namespace teste_frente_caixa_leiaute_antigo {

// Runs the cash-register step against a second database, caixa_, beside the one of the base
// fixture. A test shapes the old layout through fc_, calls roda once, then reads the result
// through the same connection.
class FrenteCaixaLeiauteAntigoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        caixa_ = std::make_unique<test::TestDatabase>(schema::Banco::FrenteCaixa);
        fc_ = caixa_->connect();
        // Static, because gtest builds a new fixture object for each test: the count goes on, so
        // the folders end in 1, 2 and so on and no two tests of one process share one.
        static std::atomic<int> n{0};
        const QString pasta = QString::fromStdString(test::tempDir()) +
                              QStringLiteral("/frente_caixa_antigo_") + QString::number(++n);
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        empresa_atual = 1;
        registra_passos_frente_caixa(registro_);
    }
    void TearDown() override {
        // The connection goes before the database it is open on, and both before the base fixture
        // is torn down.
        fc_.reset();
        caixa_.reset();
        test::DatabaseTest::TearDown();
    }
    QString roda() {
        QString caminho;
        {
            // The engine lives only in this inner block, so it is destroyed before its log is read
            // below; the path is copied out while it still exists.
            MotorAtualizacao m(db(), registro_);
            m.define_frente_caixa(fc_.get(),
                                  QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
            m.atualiza_banco_frente_caixa(false);
            caminho = m.caminho_log();
        }
        return test::le_log_atualizacao(caminho);
    }
    QStringList linhas(const QString& sql) { return test::linhas_consulta(*fc_, sql); }
    // The first row, or an empty string when the query returns none, since value(0) does not fail
    // on an empty list.
    QString valor(const QString& sql) { return linhas(sql).value(0); }
    void executa(const QString& sql) { fc_->execute(sql.toStdString()); }
    // Asks the system tables first, because dropping a column that is not there raises an error.
    // The names must be in upper case, as Firebird stores unquoted ones.
    void sem_coluna(const char* tabela, const char* coluna) {
        if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                 "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                      .arg(QLatin1String(tabela), QLatin1String(coluna))) == QLatin1String("1")) {
            executa(QStringLiteral("ALTER TABLE %1 DROP %2")
                        .arg(QLatin1String(tabela), QLatin1String(coluna)));
        }
    }
    // The declared width in characters, not bytes, found through the field source that links a
    // column to its type. A column that does not exist gives 0, as the empty string does not
    // convert.
    int comprimento(const char* tabela, const char* coluna) {
        return valor(
                   QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                  "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                       .arg(QLatin1String(tabela), QLatin1String(coluna)))
            .toInt();
    }

    RegistroAtualizacao registro_;
    std::unique_ptr<test::TestDatabase> caixa_;
    // Declared after caixa_, so it is also destroyed first when TearDown did not run.
    std::unique_ptr<db::Connection> fc_;
};

TEST_F(FrenteCaixaLeiauteAntigoTest,
       RequiredSwitchesReadTheirDefaultsOnStandingRowsAndPhonesWiden) {
    struct Coluna {
        const char* coluna;
        const char* esperado;  // on the company that stood and on one added afterwards
    };
    static const Coluna switches[] = {
        {"IMPRIME_COMPROVANTE_NAO_FISCAL", "2"},
        {"UTILIZA_LETRAS_CODIGO_BARRA", "1"},
        {"OPCAO_DUPLICATA", "DOS"},
        {"USA_OBSERVACAO_CLIENTE_CF", "1"},
        {"DIGITA_QUANTIDADE_PARCELAS_TEF", "1"},
    };
    for (const Coluna& c : switches) {
        // Taking the columns out of the current schema is what makes the layout old; the step then
        // has to add them itself.
        sem_coluna("CAD_EMPRESA", c.coluna);
    }
    for (const char* c : {"FONE_02", "FAX"}) {
        sem_coluna("CAD_PESSOA", c);
    }
    // These rows must go in after the columns are dropped and before the run, so that the step
    // adds required columns to tables that already hold data.
    executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)"));
    executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (5, 'ANA')"));

    const QString log = roda();
    const auto falhas = test::falhas(log);
    for (const Coluna& c : switches) {
        SCOPED_TRACE(c.coluna);
        // Other statements of the step may fail here without failing the test; only a failure
        // whose text names one of the switches counts.
        for (const QString& f : falhas) {
            EXPECT_FALSE(f.contains(QLatin1String(c.coluna))) << f.toStdString();
        }
    }
    // The second company names no switch, so its values can come only from the defaults left in
    // the table definition.
    executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)"));
    for (const Coluna& c : switches) {
        SCOPED_TRACE(c.coluna);
        // Company 1 comes first, then company 2, with the same value: OPCAO_DUPLICATA must read
        // DOS, DOS.
        EXPECT_EQ(linhas(QStringLiteral("SELECT %1 FROM CAD_EMPRESA ORDER BY CADASTRO")
                             .arg(QLatin1String(c.coluna))),
                  (QStringList{QString::fromLatin1(c.esperado), QString::fromLatin1(c.esperado)}));
    }
    // Added at 13 by the first statements of the step, widened by a later one of the same run.
    EXPECT_EQ(comprimento("CAD_PESSOA", "FONE_02"), 15);
    EXPECT_EQ(comprimento("CAD_PESSOA", "FAX"), 15);
    // The numbers have 14 and 15 characters, so both would overflow a column still 13 wide and the
    // update would raise an error; the second fills the new width exactly.
    executa(
        QStringLiteral("UPDATE CAD_PESSOA SET FONE_02 = '(048)3333-4444', FAX = "
                       "'(048)99999-0000' WHERE CADASTRO = 5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME || '|' || FONE_02 || '|' || FAX FROM CAD_PESSOA")),
              QStringLiteral("ANA|(048)3333-4444|(048)99999-0000"));
}

}  // namespace teste_frente_caixa_leiaute_antigo
}  // namespace zx
