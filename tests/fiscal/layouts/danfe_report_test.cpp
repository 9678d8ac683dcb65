/*
 * Checks the DANFE component's rules without drawing a page: what it refuses to print, how its
 * layout settings limit one another, and which strings it builds for items and additional data.
 * The tests fill a TNFe by hand, set switches on a TZxNFeDANFeRL and compare the returned text or
 * number, blanks and separators included. Settings stay on the component through a test, so the
 * order of the steps matters. The wrapping and denied-status rules are tried through functions
 * that need no component.
 */
#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/layouts/danfe_rl.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/report/report_fixtures.h"

namespace zx::fiscal {
namespace {

TEST(ComponenteDANFE, OperationsTheComponentDoesNotImplementNameThemselvesAndTheClass) {
    TZxNFeDANFeRL danfe;
    TNFe nfe;
    try {
        danfe.ImprimirDANFEResumido(&nfe);
        FAIL();
    } catch (const EZxDFeException& e) {
        EXPECT_STREQ(e.what(), "ImprimirDANFEResumido não implementado em: TZxNFeDANFeRL");
    }
    TZxDFeDANFeReport base;
    EXPECT_THROW(base.ImprimirDANFEPDF(&nfe), EZxDFeException);
}

TEST(ComponenteDANFE, LayoutSettingsKeepTheirRules) {
    TZxNFeDANFeRL danfe;
    danfe.DefineTipoDANFE(tiPaisagem);
    danfe.DefineExibeEAN(true);
    EXPECT_TRUE(danfe.ExibeEAN());
    // Portrait does not show the EAN: the switch to it clears the setting, and the later attempt
    // to set it again is ignored.
    danfe.DefineTipoDANFE(tiRetrato);
    EXPECT_FALSE(danfe.ExibeEAN());
    danfe.DefineExibeEAN(true);
    EXPECT_FALSE(danfe.ExibeEAN());

    // The custom percentage is taken only in ptPersonalizado mode. Set before that, 5 is dropped
    // and 0 remains, so the mode has to be chosen first; leaving the mode puts the value back to
    // 0.
    danfe.DefineTributosPercentualPersonalizado(5);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 0);
    danfe.DefineTributosPercentual(ptPersonalizado);
    danfe.DefineTributosPercentualPersonalizado(5);
    EXPECT_EQ(danfe.PercentualTributos(100, 50, 10), 5);
    danfe.DefineTributosPercentual(ptValorNF);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 0);
    // 10 over 100 is 10 percent, while over 50 it would be 20.
    EXPECT_EQ(danfe.PercentualTributos(100, 50, 10), 10);
}

TEST(ComponenteDANFE, EveryLayoutReadsTheSameDeniedStatuses) {
    for (int cStat : {110, 205, 301, 302}) {
        EXPECT_TRUE(StatusDenegado(cStat)) << cStat;
    }
    for (int cStat : {100, 101, 135, 150}) {
        EXPECT_FALSE(StatusDenegado(cStat)) << cStat;
    }
}

TEST(ComponenteDANFE, ItemCodesDescriptionsAndDiscounts) {
    TZxNFeDANFeRL danfe;
    danfe.ImprimeCodigoEan = true;
    // The text SEM GTIN counts as having no EAN, so the product's own code is printed; a real one
    // is trimmed first.
    EXPECT_EQ(danfe.CodigoImpresso("SEM GTIN", "P1"), QStringLiteral("P1"));
    EXPECT_EQ(danfe.CodigoImpresso(" 789 ", "P1"), QStringLiteral("789"));
    danfe.ImprimeCodigoEan = false;
    EXPECT_EQ(danfe.CodigoImpresso("789", "P1"), QStringLiteral("P1"));

    TNFe nfe;
    auto& d = nfe.det.NovoItem();
    d.prod.xProd = "CADEIRA";
    d.infAdProd = "COR AZUL;ASSENTO ESTOFADO";
    danfe.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(danfe.DescricaoProduto(nfe, 0),
              QStringLiteral("CADEIRA - COR AZUL - ASSENTO ESTOFADO"));
    danfe.ExibeInforAdicProduto = infSeparadamente;
    EXPECT_EQ(danfe.DescricaoProduto(nfe, 0), QStringLiteral("CADEIRA"));
    // The note holds one item, so index 3 is out of range and gives an empty text instead of an
    // error.
    EXPECT_EQ(danfe.DescricaoProduto(nfe, 3), QString());

    d.prod.veicProd.xCor = "PRATA";
    EXPECT_EQ(danfe.TextoVeiculo(nfe, 0), QString());  // no chassis, no vehicle details
    d.prod.veicProd.chassi = "9BWZZZ377VT004251";
    // The 38 characters are the label (11), the chassis (17) and the start of the next label (10),
    // which leaves the later vehicle details out of the comparison.
    EXPECT_EQ(danfe.TextoVeiculo(nfe, 0).left(38),
              QStringLiteral(" - CHASSI: 9BWZZZ377VT004251 - NOME DA"));

    danfe.ImprimeDescPorPercentual = true;
    EXPECT_DOUBLE_EQ(danfe.ValorDescontoItem(2, 50, 10), 10);
    // 10 over 2 × 50 is 10 percent; with a zero quantity the product is zero, and the result is 0
    // rather than a division by zero.
    EXPECT_DOUBLE_EQ(danfe.ValorDescontoItem(0, 50, 10), 0);
}

TEST(ComponenteDANFE, AdditionalDataTextsAndReferencedDocuments) {
    TZxNFeDANFeRL danfe;
    TNFe nfe;
    auto& r1 = nfe.ide.NFref.NovoItem();
    r1.refNFe = "41240376543210000155550010000012341102042749";
    auto& r2 = nfe.ide.NFref.NovoItem();
    r2.refNFe = "41240376543210000155550010000012351102042754";
    auto& r3 = nfe.ide.NFref.NovoItem();
    r3.refCTe = "41240376543210000155570010000000011000000012";
    danfe.QuebraLinhaEmDetalhamentos = false;
    // Neighbouring references of one kind share a single label, so the second NFe has none, and
    // the CTe starts its own. The 44 digits of a key print in eleven groups of four.
    EXPECT_EQ(
        danfe.TextoDocumentosReferenciados(nfe),
        QStringLiteral("NFe Ref.:(4124 0376 5432 1000 0155 5500 1000 0012 3411 0204 2749), "
                       "(4124 0376 5432 1000 0155 5500 1000 0012 3511 0204 2754), "
                       "CTe Ref.:(4124 0376 5432 1000 0155 5700 1000 0000 0110 0000 0012) - "));

    auto& o1 = nfe.infAdic.obsCont.NovoItem();
    o1.xCampo = "VENDEDOR";
    o1.xTexto = "JOAO";
    auto& o2 = nfe.infAdic.obsCont.NovoItem();
    o2.xCampo = "PEDIDO";
    o2.xTexto = "77";
    EXPECT_EQ(danfe.TextoObsCont(nfe), QStringLiteral("VENDEDOR: JOAO;PEDIDO: 77; "));
    nfe.infAdic.infAdFisco = "FISCO";
    nfe.infAdic.infCpl = "CPL";
    EXPECT_EQ(danfe.TextoInfAdFisco(nfe), QStringLiteral("FISCO; "));

    nfe.ide.tpEmis = teDPEC;
    nfe.ide.xJust = "SEM INTERNET";
    // The start of the contingency is not filled in, so its date and time come out empty and just
    // the blanks around them remain.
    EXPECT_EQ(danfe.TextoContingencia(nfe),
              QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA "
                             "RECEITA FEDERAL DO BRASIL;DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA: "
                             "SEM INTERNET;"));
}

TEST(ComponenteDANFE, LongTextsWrapAtWordsAndAtSemicolons) {
    struct Caso {
        const char* texto;
        int largura;
        QStringList linhas;
    };
    // At width 8, "UM DOIS " fits exactly, its blank counted and kept at the line's end. A
    // semicolon ends its line even when the rest would fit in 20, and stays on it. A word longer
    // than the width is cut, so ten letters at 4 give 4, 4 and 2. An empty text gives no line at
    // all, not one empty line.
    const Caso casos[] = {
        {"UM DOIS TRES QUATRO", 8, {"UM DOIS ", "TRES ", "QUATRO"}},
        {"AB;CD EF", 20, {"AB;", "CD EF"}},
        {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
        {"", 10, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList linhas;
        TfrlDANFeRL::QuebraTexto(QString::fromLatin1(c.texto), c.largura, linhas);
        EXPECT_EQ(linhas, c.linhas);
    }
}

TEST(ComponenteDANFE, APrintOfAllWithNothingLoadedSaysSo) {
    TZxNFeDANFeRL danfe;
    EXPECT_THROW(danfe.ImprimirDANFEPDF(), EZxDFeException);
    EXPECT_THROW(danfe.ImprimirINUTILIZACAOPDF(), EZxDFeException);
}

}  // namespace
}  // namespace zx::fiscal
