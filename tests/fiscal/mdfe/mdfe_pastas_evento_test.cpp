// The MDF-e event folders: with the literal on, an event whose type has a name gets that name as
// one more level; the DF-e inclusion, whose type has none in the shared list, gets no such level;
// the day level comes only with the month.
#include <gtest/gtest.h>

#include <filesystem>

#include "mdfe_componente_fixture.h"

namespace zx::fiscal::mdfe {
namespace {

using componente_teste::ComponenteMDFe;

TEST(MDFePastasEvento, OnlyANamedEventTypeAddsItsLevelAndTheDayComesWithTheMonth) {
    ComponenteMDFe t;
    TArquivosConfMDFe& a = t.mdfe.Configuracoes().Arquivos();
    a.DefineSepararPorMes(false);
    a.SepararPorAno = false;
    a.SepararPorCNPJ = false;
    a.SepararPorModelo = false;
    a.AdicionarLiteral = true;
    a.PathEvento = t.pasta + "E";
    const auto normal = [](std::string p) {
        while (!p.empty() && (p.back() == '/' || p.back() == '\\')) {
            p.pop_back();
        }
        return std::filesystem::path(p).lexically_normal().string();
    };
    EXPECT_EQ(normal(a.ObtemPastaEvento(tevEncerramento, "11222333000181", TDateTime())),
              normal(t.pasta + "E/Evento/Encerramento"));
    const std::string inclusao = a.ObtemPastaEvento(tevInclusaoDFe, "11222333000181", TDateTime());
    EXPECT_EQ(normal(inclusao), normal(t.pasta + "E/Evento"));
    EXPECT_TRUE(std::filesystem::is_directory(inclusao));

    // A day asked for without the month brings the month with it; taking the month off takes the
    // day too.
    a.DefineSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.DefineSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
}

}  // namespace
}  // namespace zx::fiscal::mdfe
