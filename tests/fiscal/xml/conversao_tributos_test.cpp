// The tax vocabulary of the fiscal documents, every value of each list: the text written, the
// text read back, the ICMS and Simples Nacional group names and IDs, and the printed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/xml/conversao.h"

namespace zx::fiscal {
namespace {

// One row ties a value to its four texts. The text written and the text read are separate fields
// because several values write the same code: cstIcms10 and cstIcmsPart10 both write "10", and on
// reading "10" means the first and "10part" the second.
struct CasoCST {
    TdfeSituacaoTributariaICMS valor;
    const char* escrito;
    const char* lido;  // the text that reads as this value; nullptr: none
    // Several values can share a group ID: 40, 41 and 50 all give "06", and 80 and 90 both give
    // "10".
    const char* grupo;
    const char* descricao;
};

// Three values write "90": cstIcms90, cstIcmsPart90 and cstIcmsOutraUF. They read back from "90",
// "90part" and "91". A new value that reuses a written code needs a reading text of its own, or it
// would come back as the other value.
const CasoCST kCSTs[] = {
    {cstIcms00, "00", "00", "02", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
    {cstIcms10, "10", "10", "03", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cstIcms20, "20", "20", "04", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
    {cstIcms30, "30", "30", "05", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cstIcms40, "40", "40", "06", "40 - ICMS ISENÇÃO"},
    {cstIcms41, "41", "41", "06", "41 - ICMS NÃO TRIBUTADO"},
    {cstIcms45, "45", "45", "", "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
    {cstIcms50, "50", "50", "06", "50 - ICMS SUSPENSÃO"},
    {cstIcms51, "51", "51", "07", "51 - ICMS DIFERIDO"},
    {cstIcms60, "60", "60", "08", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
    {cstIcms70, "70", "70", "09",
     "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cstIcms80, "80", "80", "10",
     "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
    {cstIcms81, "81", "81", "11", "81 - ICMS DEVIDO À OUTRA UF"},
    {cstIcms90, "90", "90", "10", "90 - ICMS OUTROS"},
    {cstIcmsPart10, "10", "10part", "10a",
     "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA"},
    {cstIcmsPart90, "90", "90part", "10a", "90 - OUTROS - PARTILHA"},
    {cstIcmsRep41, "41", "41rep", "10b", "41 - NÃO TRIBUTADO - REPASSE"},
    {cstIcmsVazio, "", nullptr, "", ""},
    {cstIcmsOutraUF, "90", "91", "",
     "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE"},
    {cstIcmsSN, "SN", "SN", "", "90 - SIMPLES NACIONAL"},
    {cstIcmsRep60, "60", "60rep", "10b",
     "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE"},
};

// Writing, group and description are checked for each row; reading is checked where the row has a
// text for it, and the cases outside the table follow the loop.
TEST(ConversoesTributos, EveryIcmsSituationWritesReadsAndNamesItsGroup) {
    for (const CasoCST& c : kCSTs) {
        // The trace shows the ordinal because the written text would not identify the row: "41"
        // and "60" each stand for two values.
        SCOPED_TRACE(static_cast<int>(c.valor));
        EXPECT_EQ(CSTICMSParaTexto(c.valor), c.escrito);
        EXPECT_EQ(CSTICMSParaIDGrupo(c.valor), c.grupo);
        EXPECT_EQ(CSTICMSParaDescricao(c.valor), c.descricao);
        // cstIcmsVazio has no text that reads as it, so it can be written but never results from
        // reading one of these rows.
        if (c.lido != nullptr) {
            bool ok = false;
            EXPECT_EQ(TextoParaCSTICMS(ok, c.lido), c.valor);
            EXPECT_TRUE(ok);
        }
    }
    // One `ok` serves the three calls below and the expected result alternates false, true, false,
    // so a call that left it untouched would fail its check.
    bool ok = true;
    EXPECT_EQ(TextoParaCSTICMS(ok, ""), cstIcms00);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaCSTICMS(ok, "90PART"), cstIcmsPart90);  // case ignored
    EXPECT_TRUE(ok);
    // An unknown code falls back to cstIcms00, a real taxed situation, so callers must look at
    // `ok` before using the value.
    EXPECT_EQ(TextoParaCSTICMS(ok, "99"), cstIcms00);
    EXPECT_FALSE(ok);
}

// Reading and writing are inverses here except for snVazio, which is why the row keeps both texts.
TEST(ConversoesTributos, EverySimplesNacionalCodeWritesReadsAndNamesItsGroup) {
    struct Caso {
        TdfeSituacaoSimplesNacional valor;
        // The suffix names the tag group and the last field its ID. Codes that share a group take
        // the suffix of its lowest code: 103, 300 and 400 give "102" and "10d", and 203 gives
        // "202" and "10f".
        const char *escrito, *lido, *sufixo, *grupo;
    };
    const Caso casos[] = {
        {snVazio, "0", "", "", ""},         {sn101, "101", "101", "101", "10c"},
        {sn102, "102", "102", "102", "10d"}, {sn103, "103", "103", "102", "10d"},
        {sn201, "201", "201", "201", "10e"}, {sn202, "202", "202", "202", "10f"},
        {sn203, "203", "203", "202", "10f"}, {sn300, "300", "300", "102", "10d"},
        {sn400, "400", "400", "102", "10d"}, {sn500, "500", "500", "500", "10g"},
        {sn900, "900", "900", "900", "10h"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        EXPECT_EQ(CSOSNParaTexto(c.valor), c.escrito);
        EXPECT_EQ(CSOSNParaSufixoTag(c.valor), c.sufixo);
        EXPECT_EQ(CSOSNParaIDGrupo(c.valor), c.grupo);
        bool ok = false;
        EXPECT_EQ(TextoParaCSOSN(ok, c.lido), c.valor);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    // "0" is what snVazio writes, yet it is not accepted on reading: the value happens to be
    // snVazio because that is the fallback, and ok is false.
    EXPECT_EQ(TextoParaCSOSN(ok, "0"), snVazio);
    EXPECT_FALSE(ok);
    // 99 is not one of the listed values; both functions must still return normally for it.
    EXPECT_EQ(CSOSNParaSufixoTag(static_cast<TdfeSituacaoSimplesNacional>(99)), "");
    EXPECT_EQ(CSOSNParaIDGrupo(static_cast<TdfeSituacaoSimplesNacional>(99)), "");
}

// A list: each value's text in ordinal order, read back to the same value; a text not listed
// reads as the first value with ok false.
template <class E>
void ConfereLista(E (*paraValor)(bool&, std::string_view), std::string_view (*paraTexto)(E),
                  const std::vector<const char*>& textos, E primeiro, const char* estranho) {
    // The index stands for the enumerator, so the texts must follow the enum's declaration order
    // without gaps. Inserting an enumerator in the middle shifts all the later ones, and the list
    // passed in must gain its text at the same place.
    for (size_t i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(textos[i]);
        // For example, in motDesICMS index 12 is the text "16" and index 13 is "90", so ordinal
        // and code are unrelated numbers.
        const E v = static_cast<E>(i);
        EXPECT_EQ(paraTexto(v), textos[i]);
        bool ok = false;
        EXPECT_EQ(paraValor(ok, textos[i]), v);
        EXPECT_TRUE(ok);
    }
    // Set to true so that the fallback has to clear it.
    bool ok = true;
    EXPECT_EQ(paraValor(ok, estranho), primeiro);
    EXPECT_FALSE(ok);
}

TEST(ConversoesTributos, EveryOtherTaxListWritesAndReadsItsCodesInOrder) {
    {
        SCOPED_TRACE("origem");
        ConfereLista(TextoParaOrigemMercadoria, OrigemMercadoriaParaTexto,
                     {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, orig0, "9");
    }
    {
        SCOPED_TRACE("modBC");
        // Ordinal 4 exists in this list but the text "4" does not, so "4" must be refused and not
        // taken as an ordinal.
        ConfereLista(TextoParaModalidadeBC, ModalidadeBCParaTexto, {"0", "1", "2", "3", ""},
                     mbcMargemValorAgregado, "4");
    }
    {
        SCOPED_TRACE("modBCST");
        ConfereLista(TextoParaModalidadeBCST, ModalidadeBCSTParaTexto,
                     {"0", "1", "2", "3", "4", "5", "6"}, mbstPrecoTabelado, "7");
    }
    {
        SCOPED_TRACE("motDesICMS");
        // The codes go from "12" straight to "16"; "13" falls in that gap and reads as mdTaxi with
        // ok false.
        ConfereLista(TextoParaMotivoDesoneracao, MotivoDesoneracaoParaTexto,
                     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "16", "90"},
                     mdTaxi, "13");
    }
    {
        SCOPED_TRACE("CST IPI");
        // The enum is not in numeric order: "49", "50" and "99" come right after "00", and "01"
        // has ordinal 4. Sorting this list would break the match with the enumerators.
        ConfereLista(TextoParaCSTIPI, CSTIPIParaTexto,
                     {"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54",
                      "55"},
                     cstIpi00, "06");
    }
    // PIS and COFINS have separate enums with the same 33 codes in the same order, so one vector
    // serves both. If one tax gains a code of its own, the lists have to be split.
    const std::vector<const char*> pisCofins = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
        "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
        "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    {
        SCOPED_TRACE("CST PIS");
        ConfereLista(TextoParaCSTPIS, CSTPISParaTexto, pisCofins, cstPis01, "10");
    }
    {
        SCOPED_TRACE("CST COFINS");
        ConfereLista(TextoParaCSTCOFINS, CSTCOFINSParaTexto, pisCofins, cstCofins01, "10");
    }
    {
        SCOPED_TRACE("ISSQN");
        // Letters instead of digits, still matched by position: "N" is ordinal 1 and "I" is
        // ordinal 4.
        ConfereLista(TextoParaSituacaoISSQN, SituacaoISSQNParaTexto, {"", "N", "R", "S", "I"},
                     sissVazio, "X");
    }
    {
        SCOPED_TRACE("indISS");
        ConfereLista(TextoParaExigibilidadeISS, ExigibilidadeISSParaTexto,
                     {"1", "2", "3", "4", "5", "6", "7"}, exiExigivel, "8");
    }
    {
        SCOPED_TRACE("indIncentivo");
        // Ordinal 0 is written "1", so the text "0" is unknown although a value with that ordinal
        // exists.
        ConfereLista(TextoParaIncentivoFiscal, IncentivoFiscalParaTexto, {"1", "2"}, ifSim, "0");
    }
}

// These enums are checked by name and not through ConfereLista, as their fallbacks or codes do not
// follow that pattern.
TEST(ConversoesTributos, RegimeCodesProcessesAndTheSpecialIssRegime) {
    bool ok = false;
    EXPECT_EQ(RegimeTributarioParaTexto(rtSimplesNacional), "1");
    EXPECT_EQ(RegimeTributarioParaTexto(rtSimplesExcessoSublimite), "2");
    EXPECT_EQ(RegimeTributarioParaTexto(rtRegimeNormal), "3");
    EXPECT_EQ(TextoParaRegimeTributario(ok, ""), rtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaRegimeTributario(ok, "2"), rtSimplesExcessoSublimite);
    EXPECT_TRUE(ok);
    // The fallback is rtRegimeNormal, whose code is "3", and not the value of the lowest code.
    EXPECT_EQ(TextoParaRegimeTributario(ok, "7"), rtRegimeNormal);
    EXPECT_FALSE(ok);

    const std::pair<TdfeOrigemProcesso, const char*> processos[] = {
        {oprSEFAZ, "SEFAZ"},
        {oprJusticaFederal, "JUSTIÇA FEDERAL"},
        {oprJusticaEstadual, "JUSTIÇA ESTADUAL"},
        {oprSecexRFB, "SECEX / RFB"},
        {oprOutros, "OUTROS"}};
    // Runs parallel to `processos`, index by index, and must keep the same length and order
    // because the loop takes its bound from `processos`. The last code is "9", not "4".
    const char* const codigos[] = {"0", "1", "2", "3", "9"};
    for (size_t i = 0; i < std::size(processos); ++i) {
        SCOPED_TRACE(codigos[i]);
        EXPECT_EQ(IndicadorProcessoParaTexto(processos[i].first), codigos[i]);
        EXPECT_EQ(IndicadorProcessoParaDescricao(processos[i].first), processos[i].second);
        EXPECT_EQ(TextoParaIndicadorProcesso(ok, codigos[i]), processos[i].first);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(IndicadorProcessoParaDescricao(static_cast<TdfeOrigemProcesso>(99)), "");

    const TdfeRegimeEspecialISSQN regimes[] = {reiMicroempresaMunicipal, reiEstimativa,
                                               reiSociedadeProfissionais, reiCooperativa, reiMEI,
                                               reiMEEPP};
    // The code is the index plus one: reiMicroempresaMunicipal is "1" and reiMEEPP, at index 5, is
    // "6". The order of `regimes` therefore matters.
    for (size_t i = 0; i < std::size(regimes); ++i) {
        const std::string t = std::to_string(i + 1);
        SCOPED_TRACE(t);
        EXPECT_EQ(RegimeEspecialISSQNParaTexto(regimes[i]), t);
        EXPECT_EQ(TextoParaRegimeEspecialISSQN(ok, t), regimes[i]);
        EXPECT_TRUE(ok);
    }
    // reiNenhum is checked apart because the loop starts at "1".
    EXPECT_EQ(RegimeEspecialISSQNParaTexto(reiNenhum), "0");
    EXPECT_EQ(TextoParaRegimeEspecialISSQN(ok, "0"), reiNenhum);
    EXPECT_TRUE(ok);
    // "0" and "7" both read as reiNenhum; `ok` is the one thing that separates no special regime
    // from an unknown code.
    EXPECT_EQ(TextoParaRegimeEspecialISSQN(ok, "7"), reiNenhum);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace zx::fiscal
