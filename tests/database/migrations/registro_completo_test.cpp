#include "database/migrations/registro_completo.h"

#include "database/updater/registro_atualizacao.h"

#include <gtest/gtest.h>

#include <set>

namespace zx {
namespace teste_registro_completo {

// The 2017-07 group runs behind one gate by position: a position missing from the program's
// registry is a batch (or a server object installed mid-way) that an installation never gets.
TEST(RegistroCompleto, TheBaselineGroupHasEveryPositionOnceAndEveryNameOnce) {
    RegistroAtualizacao r;
    registra_atualizacao_completa(r);
    int esperado = 1;
    std::set<QString> nomes;
    for (const auto& p : r.passos()) {
        EXPECT_TRUE(nomes.insert(p.nome).second) << p.nome.toStdString();
        if (p.ano == 2017 && p.mes == 7) {
            EXPECT_EQ(p.ordem, esperado) << p.nome.toStdString();
            esperado = p.ordem + 1;
        }
        EXPECT_TRUE(p.executa) << p.nome.toStdString();
    }
    EXPECT_GE(esperado, 36);
    EXPECT_FALSE(r.instaladores_trigger().empty());
    EXPECT_FALSE(r.instaladores_procedure().empty());
}

}  // namespace teste_registro_completo
}  // namespace zx
