// The item, payment and transport vocabulary of the fiscal documents, every value of each list
// written and read back, with the printed texts of the modal and the cargo unit.
#include <gtest/gtest.h>

#include <vector>

#include "fiscal/xml/conversao.h"

namespace zx::fiscal {
namespace {

// The values in the order given with their texts, each written and read back; a text not
// listed reads as `primeiro` with ok false.
template <class E>
void ConfereCodigos(E (*paraValor)(bool&, std::string_view), std::string_view (*paraTexto)(E),
                  const std::vector<std::pair<E, const char*>>& lista, E primeiro,
                  const char* estranho) {
    // The lists are given as pairs because their order need not follow the enumerators; `primeiro`
    // is passed apart for the same reason.
    for (const auto& [v, t] : lista) {
        SCOPED_TRACE(t);
        // One side is a string_view, so the characters are compared and not the pointers.
        EXPECT_EQ(paraTexto(v), t);
        // Starts false so that the reader has to set it to true itself; a reader that forgets to
        // write `ok` fails here.
        bool ok = false;
        EXPECT_EQ(paraValor(ok, t), v);
        EXPECT_TRUE(ok);
    }
    // Starts true for the opposite reason: the unknown text has to turn it false.
    bool ok = true;
    EXPECT_EQ(paraValor(ok, estranho), primeiro);
    EXPECT_FALSE(ok);
}

// Each list sits in its own braces because a SCOPED_TRACE lasts until its block ends; without them
// a failure in tBand would also carry the tags of the lists before it.
TEST(ConversoesItemPagamento, ItemImportAndPaymentCodes) {
    {
        SCOPED_TRACE("indTot");
        // The fallback is ctNaoSoma, the second pair here, so "2" reads as a value whose own code
        // is "0".
        ConfereCodigos(TextoParaCompoeTotal, CompoeTotalParaTexto, {{ctSoma, "1"}, {ctNaoSoma, "0"}},
                     ctNaoSoma, "2");
    }
    {
        SCOPED_TRACE("tpViaTransp");
        // Codes are matched as text and not as numbers: "1" is vtMaritima, while "01" is unknown
        // and only falls back to vtMaritima with ok false. The list runs on to two characters at
        // "10".
        ConfereCodigos(TextoParaViaTransporte, ViaTransporteParaTexto,
                     {{vtMaritima, "1"}, {vtFluvial, "2"}, {vtLacustre, "3"}, {vtAerea, "4"},
                      {vtPostal, "5"}, {vtFerroviaria, "6"}, {vtRodoviaria, "7"}, {vtConduto, "8"},
                      {vtMeiosProprios, "9"}, {vtEntradaSaidaFicta, "10"}, {vtCourier, "11"},
                      {vtEmMaos, "12"}},
                     vtMaritima, "01");
    }
    {
        SCOPED_TRACE("tpIntermedio");
        ConfereCodigos(TextoParaFormaImportacao, FormaImportacaoParaTexto,
                     {{fiContaPropria, "1"}, {fiContaOrdem, "2"}, {fiEncomenda, "3"}},
                     fiContaPropria, "4");
    }
    {
        SCOPED_TRACE("tPag");
        // The opposite convention to tpViaTransp: these codes keep their leading zero, so "01" is
        // mpDinheiro and "1" is refused. The codes jump from "05" to "10" and from "15" to "90",
        // so a code cannot be had by counting on from the one before.
        ConfereCodigos(TextoParaFormaPagamento, FormaPagamentoParaTexto,
                     {{mpDinheiro, "01"}, {mpCheque, "02"}, {mpCartaoCredito, "03"},
                      {mpCartaoDebito, "04"}, {mpCreditoLoja, "05"}, {mpValeAlimentacao, "10"},
                      {mpValeRefeicao, "11"}, {mpValePresente, "12"}, {mpValeCombustivel, "13"},
                      {mpDuplicataMercantil, "14"}, {mpBoletoBancario, "15"},
                      {mpSemPagamento, "90"}, {mpOutros, "99"}},
                     mpDinheiro, "1");
    }
    {
        SCOPED_TRACE("tBand");
        // Two digits again, with a jump from "09" to "99" for bandOutros; "1" without its zero is
        // refused.
        ConfereCodigos(TextoParaBandeiraOperadora, BandeiraOperadoraParaTexto,
                     {{bandVisa, "01"}, {bandMastercard, "02"}, {bandAmericanExpress, "03"},
                      {bandSorocred, "04"}, {bandDinersClub, "05"}, {bandElo, "06"},
                      {bandHipercard, "07"}, {bandAura, "08"}, {bandCabal, "09"},
                      {bandOutros, "99"}},
                     bandVisa, "1");
    }
    {
        SCOPED_TRACE("tpIntegra");
        // The unknown "3" comes back as ipgNaoInformado, which is also a listed value, so a caller
        // can tell the two apart by `ok` alone.
        ConfereCodigos(TextoParaIntegracaoPagamento, IntegracaoPagamentoParaTexto,
                     {{ipgNaoInformado, ""}, {ipgIntegrado, "1"}, {ipgNaoIntegrado, "2"}},
                     ipgNaoInformado, "3");
    }
}

TEST(ConversoesTransporte, ModalVehicleUnitAndCargoCodes) {
    {
        SCOPED_TRACE("modal");
        // "07" is the first code past the end of the list, which catches a reader that accepts a
        // range wider than the six modals.
        ConfereCodigos(TextoParaModal, ModalParaTexto,
                     {{mtRodoviario, "01"}, {mtAereo, "02"}, {mtAquaviario, "03"},
                      {mtFerroviario, "04"}, {mtDutoviario, "05"}, {mtMultimodal, "06"}},
                     mtRodoviario, "07");
        // The printed names are a second mapping from the same enum, separate from the two-digit
        // codes. The accented letters are compared byte by byte, so this source and the conversion
        // code must keep the same encoding.
        const std::pair<TdfeModalTransporte, const char*> descricoes[] = {
            {mtRodoviario, "RODOVIÁRIO"}, {mtAereo, "AÉREO"},           {mtAquaviario, "AQUAVIÁRIO"},
            {mtFerroviario, "FERROVIÁRIO"}, {mtDutoviario, "DUTOVIÁRIO"}, {mtMultimodal, "MULTIMODAL"}};
        for (const auto& [v, d] : descricoes) {
            EXPECT_EQ(ModalParaDescricao(v), d);
        }
    }
    {
        SCOPED_TRACE("tpNav");
        ConfereCodigos(TextoParaTipoNavegacao, TipoNavegacaoParaTexto,
                     {{navInterior, "0"}, {navCabotagem, "1"}}, navInterior, "2");
    }
    {
        SCOPED_TRACE("tpRod");
        // "00" is a real code here, so reading it gives rodNaoAplicavel with ok true, while "1"
        // gives the same value with ok false.
        ConfereCodigos(TextoParaTipoRodado, TipoRodadoParaTexto,
                     {{rodNaoAplicavel, "00"}, {rodTruck, "01"}, {rodToco, "02"},
                      {rodCavaloMecanico, "03"}, {rodVan, "04"}, {rodUtilitario, "05"},
                      {rodOutros, "06"}},
                     rodNaoAplicavel, "1");
    }
    {
        SCOPED_TRACE("tpCar");
        // "06" is rodOutros in the tpRod list but unknown here, so the two lists cannot share one
        // reader although their first codes look alike.
        ConfereCodigos(TextoParaTipoCarroceria, TipoCarroceriaParaTexto,
                     {{carNaoAplicavel, "00"}, {carAberta, "01"}, {carBau, "02"},
                      {carGraneleira, "03"}, {carPortaContainer, "04"}, {carSider, "05"}},
                     carNaoAplicavel, "06");
    }
    {
        SCOPED_TRACE("tpProp");
        ConfereCodigos(TextoParaTipoProprietario, TipoProprietarioParaTexto,
                     {{tpvTACAgregado, "0"}, {tpvTACIndependente, "1"}, {tpvOutros, "2"}},
                     tpvTACAgregado, "3");
    }
    {
        SCOPED_TRACE("tpUnidTransp");
        // Single digits, unlike tpRod and tpCar above; "8" is the first one past utrOutros.
        ConfereCodigos(TextoParaTipoUnidadeTransporte, TipoUnidadeTransporteParaTexto,
                     {{utrRodoviarioTracao, "1"}, {utrRodoviarioReboque, "2"}, {utrNavio, "3"},
                      {utrBalsa, "4"}, {utrAeronave, "5"}, {utrVagao, "6"}, {utrOutros, "7"}},
                     utrRodoviarioTracao, "8");
    }
    {
        SCOPED_TRACE("tpUnidCarga");
        ConfereCodigos(TextoParaTipoUnidadeCarga, TipoUnidadeCargaParaTexto,
                     {{ucaContainer, "1"}, {ucaULD, "2"}, {ucaPallet, "3"}, {ucaOutros, "4"}},
                     ucaContainer, "5");
    }
    {
        SCOPED_TRACE("cUnid");
        // Codes start at "00", so the number is one less than the place in the list: umcLitros is
        // fifth and writes "04".
        ConfereCodigos(TextoParaUnidadeMedidaCarga, UnidadeMedidaCargaParaTexto,
                     {{umcM3, "00"}, {umcKG, "01"}, {umcTON, "02"}, {umcUnidade, "03"},
                      {umcLitros, "04"}, {umcMMBTU, "05"}},
                     umcM3, "06");
        // The printed unit is not always the enumerator's name: umcUnidade prints "UND" and
        // umcLitros "LT".
        const std::pair<TdfeUnidadeMedidaCarga, const char*> siglas[] = {
            {umcM3, "M3"}, {umcKG, "KG"}, {umcTON, "TON"}, {umcUnidade, "UND"}, {umcLitros, "LT"},
            {umcMMBTU, "MMBTU"}};
        for (const auto& [v, s] : siglas) {
            EXPECT_EQ(UnidadeMedidaCargaParaDescricao(v), s);
        }
    }
}

}  // namespace
}  // namespace zx::fiscal
