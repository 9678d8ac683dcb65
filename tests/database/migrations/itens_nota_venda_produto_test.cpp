// Sales-invoice product lines of a database installed before they kept their operation
// nature's description: the update gives them the column and keeps every line as it was.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "database/schema/base_schema.h"
#include "database/schema/verifica_esquema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx {
namespace teste_itens_nota_venda_produto {

// Takes one column off the items table, stores two lines without it and runs a single step, since
// kPasso is both ends of the range given to roda. The schema differences and the rows read before
// the step are then compared with those after it. A second run must leave the retrato equal and
// the log silent about the table.
constexpr test::Marco kPasso{2019, 9, 102};
const QString kItens = QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO");

class ItensNotaVendaProdutoTest : public test::CadeiaAtualizacaoTest {
protected:
    ItensNotaVendaProdutoTest() : CadeiaAtualizacaoTest(kPasso) {}

    // The schema check answers for the whole database, so lines about other tables are erased. The
    // dot after the name keeps out a table whose name merely begins with the same text.
    std::vector<std::string> diferencas() {
        std::vector<std::string> d = schema::verificaEsquemaBase(db(), schema::Banco::Dados);
        std::erase_if(
            d, [](const std::string& l) { return !l.starts_with(kItens.toStdString() + "."); });
        return d;
    }
    // The query leaves out DESCRICAO_NATUREZA_OPERACAO, so it can run while the column is dropped
    // and its result compares equal once the column is back.
    QStringList itens() {
        return linhas(
            QStringLiteral("SELECT EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE FROM %1 "
                           "ORDER BY EMPRESA, SERIE, NUMERO, SEQ")
                .arg(kItens));
    }
};

TEST_F(ItensNotaVendaProdutoTest, LinesGetTheNatureDescriptionAndKeepTheirRows) {
    // The columns a 2017-07 step dropped stay dropped.
    const std::vector<std::string> antes_do_passo = diferencas();
    executa(QStringLiteral("ALTER TABLE %1 DROP DESCRICAO_NATUREZA_OPERACAO").arg(kItens));
    // Exactly one more difference shows that the check notices the missing column; otherwise the
    // equality after the run would prove nothing.
    ASSERT_EQ(diferencas().size(), antes_do_passo.size() + 1);
    insere(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
           {QStringLiteral("EMPRESA"), QStringLiteral("SERIE"), QStringLiteral("NUMERO")},
           {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10")});
    // The fractional 3.5 would expose a quantity rounded by the step.
    for (const char* item : {"1, 1, 10, 1, 5, 2", "1, 1, 10, 2, 6, 3.5"}) {
        executa(QStringLiteral(
                    "INSERT INTO %1 (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE) VALUES (%2)")
                    .arg(kItens, QLatin1String(item)));
    }
    const QStringList antes = itens();
    ASSERT_EQ(antes.size(), 2);

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    EXPECT_EQ(diferencas(), antes_do_passo);
    EXPECT_EQ(itens(), antes);
    // Eighty characters must fit, so a column made narrower than that fails here.
    EXPECT_TRUE(
        aceita(QStringLiteral("UPDATE %1 SET DESCRICAO_NATUREZA_OPERACAO = '%2' WHERE SEQ = 1")
                   .arg(kItens, QString(80, QLatin1Char('V')))));

    // Every update runs it again: nothing changes.
    const QStringList retrato_antes = retrato();
    const QString segundo = roda(kPasso, kPasso);
    EXPECT_FALSE(segundo.contains(kItens)) << segundo.toStdString();
    EXPECT_EQ(retrato(), retrato_antes);
}

}  // namespace teste_itens_nota_venda_produto
}  // namespace zx
