// The origin of a referenced process as the DANFE prints it: every code the reader takes in names
// its origin, the authority's later CONFAZ code as well.

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/xml/conversao.h"

namespace zx::fiscal {
namespace {

TEST(OrigemProcessoDANFE, EveryCodeReadPrintsItsOrigin) {
    const std::pair<const char*, const char*> casos[] = {
        {"0", "SEFAZ"},       {"1", "JUSTIÇA FEDERAL"}, {"2", "JUSTIÇA ESTADUAL"},
        {"3", "SECEX / RFB"}, {"4", "CONFAZ"},          {"9", "OUTROS"}};
    for (const auto& [codigo, origem] : casos) {
        SCOPED_TRACE(codigo);
        bool ok = false;
        const TdfeOrigemProcesso valor = TextoParaIndicadorProcesso(ok, codigo);
        ASSERT_TRUE(ok);
        EXPECT_EQ(IndicadorProcessoParaTexto(valor), codigo);
        TZxNFeDANFeRL danfe;
        TNFe nfe;
        auto& p = nfe.infAdic.procRef.NovoItem();
        p.nProc = "77";
        p.indProc = valor;
        EXPECT_EQ(danfe.TextoProcRef(nfe),
                  QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 77 - ORIGEM: ") +
                      QString::fromUtf8(origem) + QStringLiteral("; "));
    }
}

}  // namespace
}  // namespace zx::fiscal
