/*
 * Spot checks of the NF-e conversions, chosen for their edges: case, unknown input, version limits
 * and codes without a text. A conversion from text reports success through its bool and still
 * returns a usable value when it fails, so both are checked together.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/conversao_nfe.h"

namespace zx::fiscal {
namespace {

TEST(ConversoesNFe, LayoutsSchemasModelsAndVersions) {
    bool ok = false;
    EXPECT_EQ(ServicoDoLayoutNFe(lyEventoAutorizador), "RecepcaoEvento");
    // The service name matches in any case. Three layouts share this name, and the lookup answers
    // with lyEventoAN.
    EXPECT_EQ(LayoutNFeDoServico(ok, "recepcaoevento"), lyEventoAN);
    EXPECT_TRUE(ok);
    // The start of a longer name, such as NfeConsultaProtocolo, does not match. The fallback is
    // lyRecepcao with ok false.
    EXPECT_EQ(LayoutNFeDoServico(ok, "NfeConsulta"), lyRecepcao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SchemaDoLayoutNFe(lyAutorizacao), schNfe);
    EXPECT_EQ(SchemaDoLayoutNFe(lyRetAutorizacao), schretEnviNFe);
    EXPECT_EQ(NomeDoSchemaNFe(schretEnviNFe), "retEnviNFe");
    EXPECT_EQ(NomeDoSchemaNFe(schNfe), "Nfe");
    EXPECT_EQ(NomeDoModeloDF(moNFCe), "NFCe");
    EXPECT_EQ(ModeloDFDoTexto(ok, "59"), moNFe);
    EXPECT_FALSE(ok);
    // A number takes the highest version not above it: 3.09 stays at 3.00 and 3.99 at 3.10. Below
    // the range it gives 2.00, and above it 4.00.
    const std::pair<double, TdfeVersaoDF> versoes[] = {{0, ve200},    {2.99, ve200}, {3.0, ve300},
                                                       {3.09, ve300}, {3.1, ve310},  {3.99, ve310},
                                                       {4.0, ve400},  {10, ve400}};
    for (auto [numero, versao] : versoes)
        EXPECT_EQ(VersaoDFDoNumero(ok, numero), versao) << numero;
    EXPECT_DOUBLE_EQ(NumeroDaVersaoDF(ve310), 3.1);
    EXPECT_EQ(TextoDaVersaoDF(ve310), "3.10");
}

TEST(ConversoesNFe, CodesAndPrintedTexts) {
    bool ok = true;
    // Empty text is a valid code, whereas "X" below is unknown and falls back to epRelevante.
    EXPECT_EQ(EscalaProducaoDoTexto(ok, ""), epNaoInformado);
    EXPECT_TRUE(ok);
    EXPECT_EQ(EscalaProducaoDoTexto(ok, "X"), epRelevante);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoDaModalidadeFrete(mdSemFrete), "9");
    EXPECT_EQ(DescricaoModalidadeFrete(mdEmitente, ve310), "0 - EMITENTE");
    EXPECT_EQ(DescricaoModalidadeFrete(mdEmitente, ve400), "0 - REMETENTE");
    EXPECT_EQ(DescricaoTipoVeiculo(26), "26-MOTOR-CASA");
    // 26 is a known type, but 27 is not and keeps its number in front of the words.
    EXPECT_EQ(DescricaoTipoVeiculo(27), "27NÃO DEFINIDO");
    EXPECT_EQ(DescricaoCorVeiculo("05"), "05-CINZA");
    EXPECT_EQ(DescricaoCorVeiculo("AZ"), "AZNÃO DEFINIDA");
    // Unlike service names, this code is case sensitive: only the capital "R" is known.
    EXPECT_EQ(DescricaoCondicaoVIN("r"), "NÃO DEFINIDA");
    EXPECT_EQ(DescricaoRestricaoVeiculo(7), "7NÃO DEFINIDO");
    EXPECT_EQ(SchemaDoEventoNFe(schEnvEventoCancNFe), "");
    EXPECT_EQ(SchemaDoEventoNFe(schEnvCCe), "e110110");
}

TEST(ConversoesNFe, EventCodesAreRegisteredForTheNFe) {
    bool ok = false;
    EXPECT_EQ(TipoEventoNFeDoCodigo(ok, "110112"), tevCancelamentoPorSubstituicao);
    EXPECT_EQ(TipoEventoNFeDoCodigo(ok, "110113"), tevNaoMapeado);
    EXPECT_FALSE(ok);
    // The general lookup takes the document's name as well, here in lower case.
    EXPECT_EQ(TextoParaTipoEvento(ok, "110111", "nfe"), tevCancelamento);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace zx::fiscal
