/*
 * Checks the conversions between codes and enumerations in both directions, chiefly where they do
 * not mirror each other. The reading cases are run while their table is built and compared
 * afterwards in one loop. A list of test codes is then read through two lookups, one that takes
 * the list as an argument and one that takes it as a template parameter, and both must agree on
 * value and flag. The event tests add conversions to a registry shared by the whole program, so
 * the order of registration matters there.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/conversao_tabela.h"

namespace zx::fiscal {
namespace {

// Holds the outcome of a conversion already made beside the expected one, as int, so that
// different enumerations share a table.
struct CasoLeitura {
    const char* nome;
    int obtido;
    bool ok;
    int esperado;
    bool okEsperado;
};

// Calls the conversion at once and stores its result. The flag starts false, so a true in the
// table can only come from the conversion.
template <class F>
CasoLeitura Le(const char* nome, F f, const char* texto, int esperado, bool okEsperado) {
    bool ok = false;
    int v = static_cast<int>(f(ok, texto));
    return {nome, v, ok, esperado, okEsperado};
}

TEST(Conversoes, TextToValueFollowsTheListRules) {
    // An empty text is accepted only where the list has an empty code: CSOSN takes it, CST ICMS
    // does not. Case is ignored in letters, but blanks are not trimmed and the whole text must
    // match, so 9XPART fails although it begins and ends like 90PART. A failed reading still
    // returns a usable value, such as mdTaxi for 13, and only the flag tells it from a real match.
    const CasoLeitura casos[] = {
        Le("ambiente 3", TextoParaTipoAmbiente, "3", taProducao, false),
        Le("ambiente 2", TextoParaTipoAmbiente, "2", taHomologacao, true),
        Le("ambiente com branco", TextoParaTipoAmbiente, " 1", taProducao, false),
        Le("emissão 0", TextoParaTipoEmissao, "0", teNormal, false),
        Le("indPag vazio", TextoParaIndicadorPagamento, "", cpNenhum, true),
        Le("ECF minúsculo", TextoParaModeloECFReferenciado, "2b", mec2B, true),
        Le("indIEDest 3", TextoParaIndicadorIEDestinatario, "3", ieContribuinte, false),
        Le("CST 90", TextoParaCSTICMS, "90", cstIcms90, true),
        Le("CST 91", TextoParaCSTICMS, "91", cstIcmsOutraUF, true),
        Le("CST 90PART", TextoParaCSTICMS, "90PART", cstIcmsPart90, true),
        Le("CST 90Part, case apart inside", TextoParaCSTICMS, "90Part", cstIcmsPart90, true),
        Le("CST sn, case apart at both ends", TextoParaCSTICMS, "sn", cstIcmsSN, true),
        Le("CST 60REP", TextoParaCSTICMS, "60REP", cstIcmsRep60, true),
        Le("ISSQN r minúsculo", TextoParaSituacaoISSQN, "r", sissRetida, true),
        Le("ISSQN ends alike, middle apart", TextoParaCSTICMS, "9XPART", cstIcms00, false),
        Le("CST vazio", TextoParaCSTICMS, "", cstIcms00, false),
        Le("CST longer than every code", TextoParaCSTICMS, "90PART90", cstIcms00, false),
        Le("a digit apart by the case bit is no letter", TextoParaTipoAmbiente, "\x11", taProducao,
           false),
        Le("a blank after the code", TextoParaCSTICMS, "90 ", cstIcms00, false),
        Le("CSOSN 0", TextoParaCSOSN, "0", snVazio, false),
        Le("CSOSN vazio", TextoParaCSOSN, "", snVazio, true),
        Le("CRT vazio", TextoParaRegimeTributario, "", rtRegimeNormal, true),
        Le("desoneração 16", TextoParaMotivoDesoneracao, "16", mdOlimpiadas, true),
        Le("desoneração 13", TextoParaMotivoDesoneracao, "13", mdTaxi, false),
        Le("IPI 49", TextoParaCSTIPI, "49", cstIpi49, true),
        Le("regime especial 7", TextoParaRegimeEspecialISSQN, "7", reiNenhum, false),
        Le("indTot 2", TextoParaCompoeTotal, "2", ctNaoSoma, false),
        Le("pagamento 15", TextoParaFormaPagamento, "15", mpBoletoBancario, true),
        Le("pagamento 6", TextoParaFormaPagamento, "6", mpDinheiro, false),
        Le("via 01", TextoParaViaTransporte, "01", vtMaritima, false),
        Le("integração vazia", TextoParaIntegracaoPagamento, "", ipgNaoInformado, true),
        Le("rodado 1", TextoParaTipoRodado, "1", rodNaoAplicavel, false),
        Le("autor 5", TextoParaTipoAutor, "5", aeFisco, true),
        Le("autor 4", TextoParaTipoAutor, "4", aeEmitente, false),
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
        EXPECT_EQ(c.ok, c.okEsperado);
    }
}

// Codes of every length up to seven, a later entry repeating an earlier one but for case, and
// bytes past ASCII whose low bits are a letter's.
constexpr ParCodigo<int> kCodigosDeTeste[] = {
    {"", 0},         {"1", 1},        {"a1", 2},     {"AB", 3},       {"abc", 4},
    {"x9Z", 5},      {"abcd", 6},     {"ABCDE", 7},  {"ab1def", 8},   {"\xC3\xA1", 9},
    {"abcdefg", 10}, {"ab", 11},      {"1", 12},     {"\xE1", 13},   {"Zz{@`", 14},
};

// The lists known while compiling are looked up by number: each text reads as the general
// look-up reads it, the last of equal codes winning, case apart only in letters.
TEST(Conversoes, ListsKnownWhileCompilingReadAsTheGeneralLookUp) {
    // Several texts differ from a listed code only in bit 0x20, which separates upper from lower
    // case in ASCII letters. Clearing that bit without checking for a letter would confuse \x11
    // with 1, [ with { and \xC1 with \xE1. Others change one character at the start, middle or
    // end, or are longer than every code.
    const char* const kTextos[] = {
        "",       "1",       "\x11",    "a1",      "A1",      "ab",      "aB",    "abc",
        "ABC",    "aBc",     "abd",     "X9z",     "x9z",     "y9z",     "ABCD",  "abce",
        "abcde",  "abcdE",   "abcdf",   "AB1DEF",  "ab1deF",  "ab1dee",  "\xC3\xA1", "\xC3\x81",
        "\xE1",   "\xC1",    "a",       "ABCDEFG", "abcdefG", "abcdefh", "abcdefgh", "zZ{@`",
        "Zz[@`",  "zz{@@",   " 1",      "1 ",      "\x00",     "a\x00",
    };
    for (const char* t : kTextos) {
        // A view made from a C string stops at the first NUL, so the text that consists of one NUL
        // byte needs its length given as 1.
        const std::string_view texto = t[0] == '\0' && t != kTextos[0] ? std::string_view(t, 1)
                                                                      : std::string_view(t);
        SCOPED_TRACE(texto);
        bool okGeral = false, ok = false;
        // The general lookup is the reference here: the other one is compared with its answer, not
        // with a value written by hand.
        const int geral = TextoParaEnumerado(okGeral, texto, kCodigosDeTeste);
        EXPECT_EQ(TextoParaEnumerado<kCodigosDeTeste>(ok, texto), geral);
        EXPECT_EQ(ok, okGeral);
    }
    bool ok = false;
    // AB stands in the list as 3 and again, in lower case, as 11. The later entry wins, so
    // reordering a list with equal codes changes what it reads.
    EXPECT_EQ(TextoParaEnumerado<kCodigosDeTeste>(ok, "AB"), 11);
    EXPECT_TRUE(ok);
    // Eight characters exceed the longest code, so the result is the 0 of the first entry with the
    // flag cleared. The empty text also gives 0, but with the flag set.
    EXPECT_EQ(TextoParaEnumerado<kCodigosDeTeste>(ok, "abcdefgh"), 0);
    EXPECT_FALSE(ok);
}

// Writing is not always the reverse of reading. cstIcmsPart90 and cstIcmsOutraUF both write 90,
// which reads back as cstIcms90, and snVazio writes 0, which the reader refuses.
TEST(Conversoes, ValueToText) {
    EXPECT_EQ(TipoAmbienteParaTexto(taHomologacao), "2");
    EXPECT_EQ(TipoEmissaoParaTexto(teOffLine), "9");
    EXPECT_EQ(IndicadorPagamentoParaTexto(cpNenhum), "");
    // The cast makes a value outside the enumeration. It gives an empty text and no error.
    EXPECT_EQ(TipoAmbienteParaTexto(static_cast<TdfeTipoAmbiente>(7)), "");
    EXPECT_EQ(CodigoUFParaSigla(35), "SP");
    EXPECT_EQ(CodigoUFParaSigla(91), "");
    EXPECT_EQ(CSTICMSParaTexto(cstIcmsPart90), "90");
    EXPECT_EQ(CSTICMSParaTexto(cstIcmsOutraUF), "90");
    // The group is not the code: 41 belongs to group 06 and 90 to group 10, while 45 has none and
    // gives an empty text. For CSOSN, sn300 likewise takes the tag suffix 102.
    EXPECT_EQ(CSTICMSParaIDGrupo(cstIcms41), "06");
    EXPECT_EQ(CSTICMSParaIDGrupo(cstIcms90), "10");
    EXPECT_EQ(CSTICMSParaIDGrupo(cstIcms45), "");
    EXPECT_EQ(CSOSNParaSufixoTag(sn300), "102");
    EXPECT_EQ(CSOSNParaIDGrupo(sn300), "10d");
    EXPECT_EQ(CSOSNParaSufixoTag(snVazio), "");
    EXPECT_EQ(CSOSNParaTexto(snVazio), "0");
    EXPECT_EQ(RegimeTributarioParaTexto(rtRegimeNormal), "3");
    EXPECT_EQ(RegimeEspecialISSQNParaTexto(reiNenhum), "0");
    EXPECT_EQ(IndicadorProcessoParaDescricao(oprOutros), "OUTROS");
    EXPECT_EQ(IndicadorProcessoParaTexto(oprOutros), "9");
    EXPECT_EQ(ModalParaTexto(mtMultimodal), "06");
    EXPECT_EQ(ModalParaDescricao(mtMultimodal), "MULTIMODAL");
    EXPECT_EQ(UnidadeMedidaCargaParaDescricao(umcUnidade), "UND");
    // A description has a fallback text for an unknown value, whereas the codes above fall back to
    // an empty one.
    EXPECT_EQ(UnidadeMedidaCargaParaDescricao(static_cast<TdfeUnidadeMedidaCarga>(9)),
              "NÃO DEFINIDO");
}

// This function and the next ignore the text and give different fixed answers, so the result
// reveals which of them was called.
TdfeTipoEvento PrimeiraConversao(bool& ok, std::string_view) {
    ok = true;
    return tevCCe;
}

TdfeTipoEvento SegundaConversao(bool& ok, std::string_view) {
    ok = true;
    return tevCancelamento;
}

TEST(Eventos, CodesNamesAndRegisteredConversions) {
    EXPECT_EQ(ConverteCodigoEvento(tevEncerramento), "110112");
    EXPECT_EQ(ConverteCodigoEvento(tevCancelamentoPorSubstituicao), "110112");
    EXPECT_EQ(ConverteCodigoEvento(tevNaoMapeado), "-99999");
    EXPECT_EQ(ConverteCodigoEvento(tevInclusaoDFe), "110115");
    EXPECT_EQ(TipoEventoParaNome(tevCCe), "CCe");
    EXPECT_EQ(TipoEventoParaNome(tevComprovanteEntrega), "");

    // The two names differ only in case and so count as one kind. The lookup uses a third spelling
    // and must still reach the first function. Nothing here undoes a registration, which is why
    // the kind has a name that no document uses.
    RegistraConversaoTipoDocumento(PrimeiraConversao, "Teste");
    RegistraConversaoTipoDocumento(SegundaConversao, "TESTE");
    bool ok = false;
    EXPECT_EQ(TextoParaTipoEvento(ok, "x", "teste"), tevCCe) << "the first registration stays";
    EXPECT_TRUE(ok);
    // No conversion is registered for this kind, so even a code that other kinds know is not
    // mapped.
    EXPECT_EQ(TextoParaTipoEvento(ok, "110110", "BPe"), tevNaoMapeado);
}

TEST(Eventos, SchemaNamesOfTheDistributionService) {
    EXPECT_EQ(TextoParaSchemaDFe("procEventoNFe_v1.00.xsd"), schprocEventoNFe);
    EXPECT_EQ(TextoParaSchemaDFe("resCTe"), schresCTe);
    EXPECT_EQ(TextoParaSchemaDFe("ResNFe_v1.01.xsd"), schresNFe);
    EXPECT_EQ(TextoParaSchemaDFe("schprocMDFe_v3.00.xsd"), schprocMDFe);
    try {
        // The test for an existing prefix respects case, unlike the comparison of the rest. SCH is
        // therefore not recognised and sch is put in front of it, giving schSCHresNFe, which
        // matches nothing. ResNFe above is found despite its capital R.
        TextoParaSchemaDFe("SCHresNFe_v1.00.xsd");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "\"schSCHresNFe\" não é um valor TSchemaDFe válido.");
    }
    EXPECT_THROW(TextoParaSchemaDFe(""), std::invalid_argument);
}

}  // namespace
}  // namespace zx::fiscal
