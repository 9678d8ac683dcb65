// The NF-e folders by model code and the voidings' folder, as the component places its files.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "fiscal/nfe/componente_teste.h"

namespace zx::fiscal {
namespace {

std::string MesCorrenteDaPasta() {
    std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char texto[8];
    std::strftime(texto, sizeof texto, "%Y%m", &local);
    return texto;
}

}  // namespace

TEST(PastasNFePorModelo, TheModelCodeNamesTheLevelAndAnUnknownCodeNone) {
    ComponenteTeste t;
    auto& a = t.nfe.Configuracoes().Arquivos();
    const TDateTime maio = CodificaDataHora(2019, 5, 14, 10, 0, 0);
    struct Caso {
        int modelo;
        const char* fim;
    };
    // Code 0 takes the component's own model, an NF-e here.
    for (const Caso c : {Caso{55, "NFe/201905/NFe"}, Caso{65, "NFe/201905/NFCe"},
                         Caso{0, "NFe/201905/NFe"}, Caso{99, "NFe/201905"}}) {
        SCOPED_TRACE(c.modelo);
        std::string pasta = a.ObtemPathNFe(maio, "11.222.333/0001-81", c.modelo);
        while (!pasta.empty() && pasta.back() == '/')
            pasta.pop_back();
        EXPECT_EQ(pasta, t.pasta + c.fim);
    }

    // Voidings have no date of their own: the current month, then the literal.
    a.PathInu = t.pasta + "Inutilizadas";
    std::string inu = a.ObtemPathInu("");
    while (!inu.empty() && inu.back() == '/')
        inu.pop_back();
    EXPECT_EQ(inu, t.pasta + "Inutilizadas/" + MesCorrenteDaPasta() + "/Inu");
}

}  // namespace zx::fiscal
