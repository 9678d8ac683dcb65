// Every code of the identification and reference vocabularies, both ways, as the authority's
// layouts write them; and the 27 states by their IBGE codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/xml/conversao.h"

namespace zx::fiscal {
namespace {

// The value is kept as an int so that codes of different enumerations fit in one list type.
struct CodigoEsperado {
    int valor;
    const char* codigo;
};

// Hides the enumeration behind two functions on int, which lets a single loop test vocabularies
// whose conversions have different types.
struct Vocabulario {
    const char* nome;
    std::function<std::string(int)> paraTexto;
    std::function<int(bool&, std::string_view)> paraValor;
    std::vector<CodigoEsperado> codigos;
    int primeiro;  // what an unknown text reads as
};

// E is deduced from both function pointers, so a writer and a reader of different enumerations do
// not compile together. The lambdas keep the pointers by value and cast between int and E. The
// writer's view is copied into a string. The last member is 0 because an unknown text is expected
// to read as the value numbered 0.
template <class E>
Vocabulario V(const char* nome, std::string_view (*pt)(E), E (*tp)(bool&, std::string_view),
              std::vector<CodigoEsperado> codigos) {
    return {nome, [pt](int v) { return std::string(pt(static_cast<E>(v))); },
            [tp](bool& ok, std::string_view t) { return static_cast<int>(tp(ok, t)); },
            std::move(codigos), 0};
}

TEST(ConversoesIdentificacao, EveryCodeIsWrittenAndReadBackToItsValue) {
    // Each vocabulary has to list all its values, numbered from 0 without gaps, because the loop
    // below takes the size of the list as the first number past the end. For tpAmb that is 2,
    // which must give an empty text. A value left out here would make that check hit a real code.
    // An empty code is a proper entry too, as in cpNenhum and mecNenhum, and must read back with
    // ok true.
    const Vocabulario vocabularios[] = {
        V("indPag", IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento,
          {{cpVista, "0"}, {cpPrazo, "1"}, {cpOutros, "2"}, {cpNenhum, ""}}),
        V("tpImp", TipoImpressaoParaTexto, TextoParaTipoImpressao,
          {{tiSemGeracao, "0"},
           {tiRetrato, "1"},
           {tiPaisagem, "2"},
           {tiSimplificado, "3"},
           {tiNFCe, "4"},
           {tiMsgEletronica, "5"}}),
        V("tpEmis", TipoEmissaoParaTexto, TextoParaTipoEmissao,
          {{teNormal, "1"},
           {teContingencia, "2"},
           {teSCAN, "3"},
           {teDPEC, "4"},
           {teFSDA, "5"},
           {teSVCAN, "6"},
           {teSVCRS, "7"},
           {teSVCSP, "8"},
           {teOffLine, "9"}}),
        V("tpAmb", TipoAmbienteParaTexto, TextoParaTipoAmbiente,
          {{taProducao, "1"}, {taHomologacao, "2"}}),
        V("procEmi", ProcessoEmissaoParaTexto, TextoParaProcessoEmissao,
          {{meAplicativoContribuinte, "0"},
           {meAvulsaFisco, "1"},
           {meAvulsaContribuinte, "2"},
           {meAplicativoFisco, "3"}}),
        V("idDest", LocalDestinoParaTexto, TextoParaLocalDestino,
          {{ldInterna, "1"}, {ldInterestadual, "2"}, {ldExterior, "3"}}),
        V("indFinal", OperacaoConsumidorParaTexto, TextoParaOperacaoConsumidor,
          {{icfNormal, "0"}, {icfConsumidorFinal, "1"}}),
        V("indPres", IndicadorPresencaParaTexto, TextoParaIndicadorPresenca,
          {{ipNaoSeAplica, "0"},
           {ipPresencial, "1"},
           {ipInternet, "2"},
           {ipTeleatendimento, "3"},
           {ipEntregaDomicilio, "4"},
           {ipPresencialForaEstabelecimento, "5"},
           {ipOutros, "9"}}),
        V("indIEDest", IndicadorIEDestinatarioParaTexto, TextoParaIndicadorIEDestinatario,
          {{ieContribuinte, "1"}, {ieIsento, "2"}, {ieNaoContribuinte, "9"}}),
        V("tpNF", TipoOperacaoNFParaTexto, TextoParaTipoOperacaoNF,
          {{toEntrada, "0"}, {toSaida, "1"}}),
        V("sim/não", IndicadorUmZeroParaTexto, TextoParaIndicadorUmZero,
          {{iuzSim, "1"}, {iuzNao, "0"}}),
        V("indOp", IndicadorOperacaoParaTexto, TextoParaIndicadorOperacao,
          {{ocsConsultar, "1"}, {ocsSolicitarNovo, "2"}, {ocsRevogar, "3"}}),
        V("refECF mod", ModeloECFReferenciadoParaTexto, TextoParaModeloECFReferenciado,
          {{mecNenhum, ""}, {mec2B, "2B"}, {mec2C, "2C"}, {mec2D, "2D"}}),
        V("infNF mod", ModeloNFReferenciadaParaTexto, TextoParaModeloNFReferenciada,
          {{mnf01, "01"}, {mnf04, "04"}}),
    };
    for (const Vocabulario& v : vocabularios) {
        SCOPED_TRACE(v.nome);
        for (const CodigoEsperado& c : v.codigos) {
            // Both traces show up in a failure, so the message names the vocabulary and the code
            // although the checks are shared.
            SCOPED_TRACE(c.codigo);
            EXPECT_EQ(v.paraTexto(c.valor), c.codigo);
            bool ok = false;
            EXPECT_EQ(v.paraValor(ok, c.codigo), c.valor);
            EXPECT_TRUE(ok);
        }
        // One past the last value holds no code; a code of no list reads as the first value.
        EXPECT_EQ(v.paraTexto(static_cast<int>(v.codigos.size())), "");
        // The text 7X is in none of the lists above. The flag starts true, so the reader has to
        // clear it.
        bool ok = true;
        EXPECT_EQ(v.paraValor(ok, "7X"), v.primeiro);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversoesIdentificacao, TheStatesGoByTheirIbgeCodes) {
    // Written out separately from the conversion, so that a wrong entry there shows as a
    // difference here.
    const std::pair<int, const char*> estados[] = {
        {12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
        {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
        {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
        {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"}};
    int conhecidos = 0;
    // The range runs past both ends of the two-digit codes, so -1, 0 and 100 are tried as well. A
    // number outside the table leaves the expected text empty: 35 must give SP and 36 nothing.
    for (int codigo = -1; codigo <= 100; ++codigo) {
        std::string esperado;
        for (const auto& [c, s] : estados)
            if (c == codigo)
                esperado = s;
        // Adds 1 for each number that found a state.
        conhecidos += !esperado.empty();
        EXPECT_EQ(CodigoUFParaSigla(codigo), esperado) << codigo;
    }
    // Guards the table itself. If two entries shared a code, one state would hide the other and
    // the count would stop at 26.
    EXPECT_EQ(conhecidos, 27);
}

}  // namespace
}  // namespace zx::fiscal
