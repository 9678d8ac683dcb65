// Promotion price tables of a database installed before their items kept the bar code, prices
// and percentages: the update gives the items those columns and keeps every item as it was.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "database/schema/base_schema.h"
#include "database/schema/verifica_esquema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx {
namespace teste_itens_tabela_preco_promocao {

constexpr test::Marco kPasso{2019, 9, 91};
const QString kItens = QStringLiteral("MOV_IT_TABELA_PRECO_PROMOCAO");

class ItensTabelaPrecoPromocaoTest : public test::CadeiaAtualizacaoTest {
protected:
    ItensTabelaPrecoPromocaoTest() : CadeiaAtualizacaoTest(kPasso) {}

    // Where the items table differs from what the base schema makes of it.
    std::vector<std::string> diferencas() {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(d, [](const std::string& l) { return !l.starts_with(kItens.toStdString() + "."); });
        return d;
    }
    QStringList itens() {
        return linhas(QStringLiteral("SELECT EMPRESA, NUMERO, SEQ, PRODUTO, PRECO_PROMOCAO FROM %1 "
                                     "ORDER BY EMPRESA, NUMERO, SEQ")
                          .arg(kItens));
    }
};

// In the second case a run stopped after adding the bar code and the cost price.
TEST_F(ItensTabelaPrecoPromocaoTest, ItemsGetTheColumnsTheWindowSavesAndKeepTheirRows) {
    ASSERT_TRUE(diferencas().empty());
    for (const bool parado : {false, true}) {
        SCOPED_TRACE(parado ? "run stopped half-way" : "installed database");
        for (const char* c : {"CODIGO_BARRA", "PRECO_CUSTO", "PRECO_VENDA", "PERCENTUAL_LUCRO", "PERCENTUAL_REAJUSTE"}) {
            executa(QStringLiteral("ALTER TABLE %1 DROP %2").arg(kItens, QLatin1String(c)));
        }
        if (parado) {
            executa(QStringLiteral("ALTER TABLE %1 ADD CODIGO_BARRA VARCHAR(25)").arg(kItens));
            executa(QStringLiteral("ALTER TABLE %1 ADD PRECO_CUSTO DOUBLE PRECISION").arg(kItens));
        }
        ASSERT_EQ(diferencas().size(), parado ? 3u : 5u);
        insere(QStringLiteral("MOV_TABELA_PRECO_PROMOCAO"), {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")},
               {QStringLiteral("1"), QStringLiteral("1")});
        for (const char* item : {"1, 1, 1, 10, 9.5", "1, 1, 2, 11, 3.25"}) {
            executa(QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, SEQ, PRODUTO, PRECO_PROMOCAO) VALUES (%2)")
                        .arg(kItens, QLatin1String(item)));
        }
        const QStringList antes = itens();
        ASSERT_EQ(antes.size(), 2);

        const QString log = roda(kPasso, kPasso);
        EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
        EXPECT_EQ(diferencas(), std::vector<std::string>{});
        EXPECT_EQ(itens(), antes);
        // What the window saves of an item now has its place.
        EXPECT_TRUE(aceita(QStringLiteral("UPDATE %1 SET CODIGO_BARRA = '7891234567895', PRECO_CUSTO = 4, "
                                          "PRECO_VENDA = 10, PERCENTUAL_LUCRO = 150, PERCENTUAL_REAJUSTE = -5 "
                                          "WHERE SEQ = 1")
                                .arg(kItens)));

        // Every update runs it again: nothing changes.
        const QStringList retrato_antes = retrato();
        const QString segundo = roda(kPasso, kPasso);
        EXPECT_FALSE(segundo.contains(kItens)) << segundo.toStdString();
        EXPECT_EQ(retrato(), retrato_antes);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_BARRA, PRECO_CUSTO, PRECO_VENDA, PERCENTUAL_LUCRO, "
                                        "PERCENTUAL_REAJUSTE FROM %1 ORDER BY SEQ")
                             .arg(kItens)),
                  (QStringList{"7891234567895|4|10|150|-5", "<null>|<null>|<null>|<null>|<null>"}));

        // The next case starts from the same database.
        executa(QStringLiteral("DELETE FROM ") + kItens);
        executa(QStringLiteral("DELETE FROM MOV_TABELA_PRECO_PROMOCAO"));
    }
}

}  // namespace teste_itens_tabela_preco_promocao
}  // namespace zx
