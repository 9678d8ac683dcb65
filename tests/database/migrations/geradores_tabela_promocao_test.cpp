// The promotion price tables change key generators in the first 2017-07 batch: the new
// three-digit generators must not hand out the numbers of tables already stored, or the first
// new tables of an upgraded company cannot be saved.

#include "cadeia_atualizacao.h"
#include "common/geradores.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_geradores_tabela_promocao {

constexpr test::Marco kPrimeiroLote{2017, 7, 1};

class GeradoresTabelaPromocaoTest : public test::CadeiaAtualizacaoTest {
protected:
    GeradoresTabelaPromocaoTest() : CadeiaAtualizacaoTest(kPrimeiroLote) {}
    void TearDown() override {
        empresa_atual = 1;
        CadeiaAtualizacaoTest::TearDown();
    }
};

TEST_F(GeradoresTabelaPromocaoTest, NewGeneratorsStartAfterTheTablesAlreadyStored) {
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 2")) == QStringLiteral("0")) {
        insere(QStringLiteral("CAD_EMPRESA"), {"CADASTRO"}, {"2"});
    }
    struct Caso {
        int empresa;
        const char* antigo;  // the two-digit generator numbered the tables before
        int valor_antigo;
        std::vector<int> guardadas;
        int proxima;  // the number the next new table takes
    };
    const Caso casos[] = {
        {1, "MOV_TABELA_PRECO_PROMOCAO_01", 5, {1, 2, 5}, 6},
        // No table stored: the new generator starts at 0, whatever the old one held.
        {2, "MOV_TABELA_PRECO_PROMOCAO_02", 9, {}, 1},
    };
    for (const Caso& c : casos) {
        const QString antigo = QString::fromLatin1(c.antigo);
        if (!verifica_gerador_existe(db(), antigo)) {
            executa(QStringLiteral("CREATE GENERATOR ") + antigo);
        }
        executa(QStringLiteral("SET GENERATOR %1 TO %2").arg(antigo).arg(c.valor_antigo));
        for (int n : c.guardadas) {
            insere(QStringLiteral("MOV_TABELA_PRECO_PROMOCAO"), {"EMPRESA", "NUMERO"},
                   {QString::number(c.empresa), QString::number(n)});
        }
    }

    const QString log = roda(kPrimeiroLote, kPrimeiroLote);

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        EXPECT_FALSE(verifica_gerador_existe(db(), QString::fromLatin1(c.antigo)));
        EXPECT_TRUE(log.contains(QStringLiteral("DROP GENERATOR ") + QString::fromLatin1(c.antigo)));
        empresa_atual = c.empresa;
        EXPECT_EQ(gera_proximo_codigo(db(), QStringLiteral("MOV_TABELA_PRECO_PROMOCAO")), c.proxima);
        // The number taken is free: the new table is stored.
        EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO MOV_TABELA_PRECO_PROMOCAO (EMPRESA, NUMERO) VALUES (%1, %2)")
                               .arg(c.empresa)
                               .arg(c.proxima)));
    }
}

}  // namespace teste_geradores_tabela_promocao
}  // namespace zx
