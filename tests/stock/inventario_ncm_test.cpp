// The NCM lists of the inventory's legal filters, kept as data: each list holds as many codes
// as the act publishes, one whole code of its length per entry.
#include "stock/inventario_ncm.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace zx::estoque {
namespace {

struct ContagemLista {
    int digitos;
    std::size_t codigos;
};

TEST(InventarioNcm, EachListHoldsTheActsCountOfCodesOnePerEntry) {
    const std::vector<std::pair<FiltroLegal, std::vector<ContagemLista>>> esperado = {
        {FiltroLegal::Decreto1173, {{4, 38}}},
        {FiltroLegal::Circular005_2019,
         {{4, 74}, {4, 4}, {5, 4}, {5, 3}, {6, 23}, {6, 6}, {7, 6}, {7, 1}, {8, 87}, {8, 198}}},
        {FiltroLegal::Nenhum, {}},
    };
    for (const auto& [filtro, listas] : esperado) {
        const std::vector<ListaNcm>& l = listas_ncm(filtro);
        ASSERT_EQ(l.size(), listas.size());
        for (std::size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].digitos, listas[i].digitos);
            EXPECT_EQ(l[i].codigos.size(), listas[i].codigos);
            for (const char* codigo : l[i].codigos) {
                EXPECT_EQ(std::strlen(codigo), static_cast<std::size_t>(l[i].digitos)) << codigo;
                for (const char* c = codigo; *c; ++c) {
                    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(*c))) << codigo;
                }
            }
        }
    }
    EXPECT_EQ(condicao_ncm(FiltroLegal::Nenhum), "");
}

}  // namespace
}  // namespace zx::estoque
