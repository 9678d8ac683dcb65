#include "common/geradores.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace zx {
namespace {

class GeradoresTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
        db().execute("CREATE TABLE TST_BANCO (CADASTRO INTEGER NOT NULL PRIMARY KEY)");
        db().execute(
            "CREATE TABLE TST_NOTA_FISCAL_VENDA (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL)");
        db().execute(
            "CREATE TABLE TST_IT_NOTA_VENDA_REFERENCIADA (EMPRESA INTEGER NOT NULL, SEQ INTEGER)");
    }
};

TEST_F(GeradoresTest, NamesGeneratorsPerTableAndCompany) {
    struct Case {
        const char* tabela;
        int empresa;
        const char* nome;
    } const cases[] = {
        {"TST_BANCO", 1, "TST_BANCO"},
        {"TST_NOTA_FISCAL_VENDA", 1, "TST_NOTA_FISCAL_VENDA_001"},
        {"TST_NOTA_FISCAL_VENDA", 12, "TST_NOTA_FISCAL_VENDA_012"},
        {"TST_NOTA_FISCAL_VENDA", 1234, "TST_NOTA_FISCAL_VENDA_1234"},
        // 30 characters with EMPRESA: the first 27, "_" and three digits.
        {"TST_IT_NOTA_VENDA_REFERENCIADA", 1, "TST_IT_NOTA_VENDA_REFERENCI_001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabela);
        empresa_atual = c.empresa;
        EXPECT_EQ(nome_gerador_tabela(db(), QString::fromLatin1(c.tabela)), QString::fromLatin1(c.nome));
    }
}

TEST_F(GeradoresTest, CreatesAMissingGeneratorAndAPeekTakesNothing) {
    EXPECT_FALSE(verifica_gerador_existe(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA_001")));
    EXPECT_EQ(consulta_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 1);
    EXPECT_TRUE(verifica_gerador_existe(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA_001")));
    EXPECT_EQ(consulta_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 1);
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 1);
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 2);
    EXPECT_EQ(consulta_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 3);
    // Another company has its own sequence.
    empresa_atual = 2;
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_NOTA_FISCAL_VENDA")), 1);
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_BANCO")), 1);
}

TEST_F(GeradoresTest, CreatingAnExistingGeneratorNeverResetsIt) {
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_BANCO")), 1);
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_BANCO")), 2);
    EXPECT_FALSE(cria_gerador(db(), QStringLiteral("TST_BANCO")));
    EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("TST_BANCO")), 3);
    EXPECT_THROW(cria_gerador(db(), QStringLiteral("X; DROP TABLE TST_BANCO")), db::Error);
}

TEST_F(GeradoresTest, CashRegisterGeneratorsAnswerZeroWhenCreated) {
    EXPECT_EQ(gera_proximo_codigo_frente_caixa(db(), QStringLiteral("MOV_CUPOM_FISCAL"), 3), 0);
    EXPECT_EQ(gera_proximo_codigo_frente_caixa(db(), QStringLiteral("MOV_CUPOM_FISCAL"), 3), 1);
    EXPECT_EQ(consulta_gerador_cupom_fiscal(db(), 3), 1);
    EXPECT_EQ(consulta_gerador_cupom_fiscal(db(), 4), 0);
    EXPECT_EQ(consulta_gerador_cupom_fiscal(db(), 4), 0);
}

TEST_F(GeradoresTest, AuditNumbersComeFromTheCompanysGenerator) {
    empresa_atual = 7;
    db().execute("CREATE GENERATOR HISTORICO_SISTEMA_007");
    EXPECT_EQ(gera_numero_historico_sistema(db()), 1);
    EXPECT_EQ(gera_numero_historico_sistema(db()), 2);
    // A company registered later gets its own generator at its first audit row, starting at 1
    // and leaving company 7's numbers alone.
    empresa_atual = 8;
    EXPECT_EQ(gera_numero_historico_sistema(db()), 1);
    EXPECT_EQ(gera_numero_historico_sistema(db()), 2);
    empresa_atual = 7;
    EXPECT_EQ(gera_numero_historico_sistema(db()), 3);
}

TEST_F(GeradoresTest, AuditNumbersAreDrawnInsideTheAuditRowsTransaction) {
    // The audit rows' transaction is open when a row is numbered; the number is kept prepared
    // on the attachment between rows, and a company without its generator yet still gets one.
    db().defaultTransaction().start();
    empresa_atual = 9;
    EXPECT_EQ(gera_numero_historico_sistema(db()), 1);
    EXPECT_EQ(gera_numero_historico_sistema(db()), 2);
    db().defaultTransaction().rollback();
    db().defaultTransaction().start();
    EXPECT_EQ(gera_numero_historico_sistema(db()), 3);
    db().defaultTransaction().commit();
    EXPECT_EQ(gera_numero_historico_sistema(db()), 4);
}

TEST_F(GeradoresTest, ConcurrentAttachmentsNeverShareAKey) {
    constexpr int kAttachments = 8;
    constexpr int kKeys = 1000;
    std::vector<std::vector<std::int64_t>> keys(kAttachments);
    std::vector<std::string> failures(kAttachments);
    std::vector<std::thread> threads;
    // The generator does not exist yet: the attachments race to create it too.
    for (int t = 0; t < kAttachments; ++t) {
        threads.emplace_back([&, t] {
            try {
                auto c = database().connect();
                for (int i = 0; i < kKeys; ++i) {
                    keys[t].push_back(gera_proximo_codigo(*c, QStringLiteral("TST_NOTA_FISCAL_VENDA")));
                }
            } catch (const std::exception& e) {
                failures[t] = e.what();
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    std::set<std::int64_t> all;
    for (int t = 0; t < kAttachments; ++t) {
        EXPECT_EQ(failures[t], "");
        EXPECT_TRUE(std::is_sorted(keys[t].begin(), keys[t].end()));
        all.insert(keys[t].begin(), keys[t].end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kAttachments * kKeys));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), kAttachments * kKeys);
}

}  // namespace
}  // namespace zx
