// The sales invoices' NSU index: the update makes it on a database without it, and the next NSU
// an invoice's save takes is the same with the index as without it, over the texts the column
// holds.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"
#include "common/rotinas_sistema.h"
#include "common/uglobal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zx {
namespace teste_indice_nsu_nota_venda {

constexpr test::Marco kPasso{2019, 9, 2};
const QString kNotas = QStringLiteral("MOV_NOTA_FISCAL_VENDA");
const QString kIndice = QStringLiteral("IDX_NF_VENDA_NSU_D");

struct Caso {
    std::vector<std::optional<const char*>> nsus;  // nullopt: NULL
    int proximo;
};

const Caso kCasos[] = {
    {{}, 1},
    {{"9", "10"}, 11},                       // "10" after "9"
    {{"9", "A-77"}, 10},                     // a text that is no number is passed over
    {{" 12 ", "3"}, 13},                     // blanks around it
    {{"007", std::nullopt, ""}, 8},          // leading zeros; NULL and empty
    {{"1234567890123456789", "5"}, 6},       // nineteen digits are no NSU the count takes
    {{"99", "100", "-5", "1e3", "4 4"}, 101},
};

class IndiceNsuNotaVendaTest : public test::CadeiaAtualizacaoTest {
protected:
    IndiceNsuNotaVendaTest() : CadeiaAtualizacaoTest(kPasso) {}

    // The next NSU of each case, its invoices alone in the table.
    std::vector<int> proximos() {
        std::vector<int> r;
        for (const Caso& c : kCasos) {
            executa(QStringLiteral("DELETE FROM %1").arg(kNotas));
            int numero = 0;
            for (const auto& nsu : c.nsus) {
                insere(kNotas, {QStringLiteral("EMPRESA"), QStringLiteral("SERIE"), QStringLiteral("NUMERO"),
                                QStringLiteral("NSU_NOTA_FISCAL")},
                       {QStringLiteral("1"), QStringLiteral("1"), QString::number(++numero),
                        nsu ? QStringLiteral("'%1'").arg(QLatin1String(*nsu)) : QStringLiteral("NULL")});
            }
            r.push_back(obtem_proximo_nsu_nota_fiscal(db()));
        }
        return r;
    }
};

TEST_F(IndiceNsuNotaVendaTest, TheUpdateIndexesTheNsuAndTheNextOneIsTheSameWithTheIndexAsWithout) {
    empresa_atual = 1;
    std::vector<int> esperados;
    for (const Caso& c : kCasos) {
        esperados.push_back(c.proximo);
    }
    ASSERT_FALSE(verifica_indice_existe(db(), kNotas, kIndice));
    EXPECT_EQ(proximos(), esperados);

    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    ASSERT_TRUE(verifica_indice_existe(db(), kNotas, kIndice));
    EXPECT_EQ(valor(QStringLiteral("SELECT RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(kIndice)),
              QStringLiteral("1"));
    EXPECT_EQ(proximos(), esperados);
    // Any text is still stored: the index holds NULL for what is no number.
    EXPECT_TRUE(aceita(QStringLiteral("UPDATE %1 SET NSU_NOTA_FISCAL = 'X9'").arg(kNotas)));
}

}  // namespace teste_indice_nsu_nota_venda
}  // namespace zx
