// Event codes as the three engines register them at start-up, the authors and situations of the
// distribution service, and its schema names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/xml/conversao.h"

namespace zx::fiscal {
namespace {

// The engines' conversion units are part of this program, as they are of the system's: each
// registers itself when the program starts.
[[maybe_unused]] const TConversaoTipoEvento kUnidades[] = {
    TipoEventoNFeDoCodigo, cte::TextoParaTipoEventoCTe, mdfe::TextoParaTipoEventoMDFe};

// Accepts any text and answers with a type that no case below expects, so a lookup that reached it
// would show at once.
TdfeTipoEvento OutraConversao(bool& ok, std::string_view) {
    ok = true;
    return tevGTV;
}

// The code alone does not name an event: 110112 is a cancellation by substitution for NFe and a
// closing for MDFe. The kind picks the engine, and its case does not matter. An unregistered or
// empty kind gives tevNaoMapeado with ok false, just as an unknown code does.
TEST(ConversoesEventos, EachDocumentKindReadsACodeWithItsOwnEngineWhateverTheCase) {
    struct Caso {
        const char* codigo;
        const char* tipo;
        TdfeTipoEvento esperado;
        bool ok;
    };
    const Caso casos[] = {
        {"110112", "nfe", tevCancelamentoPorSubstituicao, true},
        {"110112", "NFe", tevCancelamentoPorSubstituicao, true},
        {"110112", "MDFE", tevEncerramento, true},
        {"110115", "mdfe", tevInclusaoDFe, true},
        {"110114", "MDFe", tevInclusaoCondutor, true},
        {"110110", "Cte", tevCCe, true},
        {"610110", "CTe", tevPrestDesacordo, true},
        {"210210", "NFE", tevManifDestCiencia, true},
        {"999999", "NFe", tevNaoMapeado, false},
        {"110110", "BPe", tevNaoMapeado, false},
        {"110110", "", tevNaoMapeado, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.tipo);
        // The flag starts as the opposite of the expected result, so a conversion that forgot to
        // write it would fail either way.
        bool ok = !c.ok;
        EXPECT_EQ(TextoParaTipoEvento(ok, c.codigo, c.tipo), c.esperado);
        EXPECT_EQ(ok, c.ok);
    }
    // A second registration of a kind, in any case, changes nothing.
    RegistraConversaoTipoDocumento(OutraConversao, "nfe");
    // NFe is already registered at this point. Had the new function replaced the old one, 110111
    // would read as tevGTV.
    bool ok = false;
    EXPECT_EQ(TextoParaTipoEvento(ok, "110111", "NFe"), tevCancelamento);
}

TEST(ConversoesEventos, EveryEventTypeHasItsCodeAndTheFirst55TheirNames) {
    // The position in this list is the numeric value of the event type, so the order matters as
    // much as the codes. Codes may repeat: 110112 stands at 7 and 53, and 110115 at 35 and 57.
    const char* const codigos[] = {
        "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113",
        "110114", "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601",
        "610611", "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502",
        "411503", "610500", "990910", "000000", "610610", "610110", "110170", "310610", "110115",
        "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130", "240131",
        "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112",
        "110116", "110180", "110181", "110115"};
    static_assert(std::size(codigos) == 58);
    for (int i = 0; i < 58; ++i)
        EXPECT_EQ(ConverteCodigoEvento(static_cast<TdfeTipoEvento>(i)), codigos[i]) << i;
    // Pins the last value to the last position. An enumerator inserted earlier would push it to 58
    // and shift every code after the insertion.
    EXPECT_EQ(static_cast<int>(tevInclusaoDFe), 57);
    EXPECT_EQ(TipoEventoParaNome(tevNaoMapeado), "NaoMapeado");
    EXPECT_EQ(TipoEventoParaNome(tevManifDestOperNaoRealizada), "ManifDestOperNaoRealizada");
    EXPECT_EQ(TipoEventoParaNome(tevRegPasNfeProMDFeCte), "RegPasNfeProMDFeCte");
    EXPECT_EQ(TipoEventoParaNome(tevAlteracaoPoltrona), "AlteracaoPoltrona");
    // A type that has a code but no name gives an empty text rather than an error, so callers
    // can't rely on a name being there.
    EXPECT_EQ(TipoEventoParaNome(tevCancComprovanteEntrega), "");
    EXPECT_EQ(TipoEventoParaNome(tevInclusaoDFe), "");
}

TEST(ConversoesEventos, AuthorsAndSituationsBothWays) {
    // The codes have gaps, with no 4, 7 or 8, so a code can't be worked out from the position of
    // its value.
    const std::pair<TdfeAutorEvento, const char*> autores[] = {
        {aeEmitente, "1"}, {aeDestinatario, "2"}, {aeEmpresa, "3"},
        {aeFisco, "5"},    {aeRFB, "6"},          {aeOutros, "9"}};
    for (const auto& [v, c] : autores) {
        EXPECT_EQ(TipoAutorParaTexto(v), c);
        bool ok = false;
        EXPECT_EQ(TextoParaTipoAutor(ok, c), v);
        EXPECT_TRUE(ok) << c;
    }
    const std::pair<TdfeSituacaoNFe, const char*> situacoes[] = {
        {snfAutorizada, "1"}, {snfDenegada, "2"}, {snfCancelada, "3"}, {snfCodigo4, "4"}};
    for (const auto& [v, c] : situacoes) {
        EXPECT_EQ(SituacaoNFeParaTexto(v), c);
        bool ok = false;
        EXPECT_EQ(TextoParaSituacaoNFe(ok, c), v);
        EXPECT_TRUE(ok) << c;
    }
    // An unknown code reads as snfAutorizada, the same value that code 1 gives. Only the flag
    // separates the two, so a caller must test it before using the value. It starts true here to
    // prove that the failure writes it.
    bool ok = true;
    EXPECT_EQ(TextoParaSituacaoNFe(ok, "5"), snfAutorizada);
    EXPECT_FALSE(ok);
}

TEST(ConversoesEventos, EverySchemaOfTheDistributionReplyAndTheRefusalOfAnyOther) {
    // The names vary on purpose. The lookup drops the part from the underscore on, adds sch where
    // it is not there yet and ignores case in the rest: PROCMDFE_v3.00.xsd finds schprocMDFe,
    // while resBPe has no version to drop and schprocEventoBPe already has its prefix.
    const std::pair<const char*, TSchemaDFe> schemas[] = {
        {"resNFe_v1.01.xsd", schresNFe},
        {"resEvento_v1.01.xsd", schresEvento},
        {"procNFe_v4.00.xsd", schprocNFe},
        {"procEventoNFe_v1.00.xsd", schprocEventoNFe},
        {"resCTe_v1.00.xsd", schresCTe},
        {"procCTe_v4.00.xsd", schprocCTe},
        {"procCTeOS_v4.00.xsd", schprocCTeOS},
        {"procEventoCTe_v4.00.xsd", schprocEventoCTe},
        {"resMDFe_v1.00.xsd", schresMDFe},
        {"PROCMDFE_v3.00.xsd", schprocMDFe},
        {"procEventoMDFe_v3.00.xsd", schprocEventoMDFe},
        {"resBPe", schresBPe},
        {"procBPe_v1.00.xsd", schprocBPe},
        {"schprocEventoBPe_v1.00.xsd", schprocEventoBPe},
    };
    for (const auto& [nome, v] : schemas)
        EXPECT_EQ(TextoParaSchemaDFe(nome), v) << nome;
    try {
        // Unlike the code conversions, this one has no flag and throws. The message quotes the
        // name after its version was cut and the prefix added, not the text that was passed in.
        TextoParaSchemaDFe("procNFCe_v4.00.xsd");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "\"schprocNFCe\" não é um valor TSchemaDFe válido.");
    }
    try {
        // An empty name still gets the prefix, so the message shows sch alone.
        TextoParaSchemaDFe("");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "\"sch\" não é um valor TSchemaDFe válido.");
    }
}

}  // namespace
}  // namespace zx::fiscal
