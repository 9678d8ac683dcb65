// The CT-e vocabulary read whole: every member of each list with its code, read back, and the
// DACTE wording of the five lists that print one; the services and their request schemas.
#include <gtest/gtest.h>

#include <vector>

#include "fiscal/cte/conversao_cte.h"

namespace zx::fiscal::cte {
namespace {

// Members 0, 1, 2 ... carry the codes given; each reads back to its member, in any case.
template <class E>
void ConfereMembros(E (*paraValor)(bool&, std::string_view), std::string_view (*paraTexto)(E),
                    const std::vector<const char*>& codigos, const char* estranho) {
    // The position in the list is the value of the member, so the lists must follow the order of
    // the enumeration. In TipoServicoCTe position 5 holds "6", because no member carries "5".
    for (size_t i = 0; i < codigos.size(); ++i) {
        SCOPED_TRACE(codigos[i]);
        const E v = static_cast<E>(i);
        EXPECT_EQ(paraTexto(v), codigos[i]);
        // Starts false, so that the check below proves the reader set it.
        bool ok = false;
        EXPECT_EQ(paraValor(ok, codigos[i]), v);
        EXPECT_TRUE(ok);
        std::string minusculo(codigos[i]);
        for (char& c : minusculo) {
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values. Digits stay as they are, so this matters for codes with letters, such as "N"
            // read from "n".
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(paraValor(ok, minusculo), v);
    }
    // The value just past the list must have no text. This also catches a member added at the end
    // of the enumeration with a code that the list here lacks.
    EXPECT_EQ(paraTexto(static_cast<E>(codigos.size())), "");
    // Starts true for the opposite reason. An unknown code gives member 0, which is also a valid
    // answer, so a caller can tell the two apart by ok alone.
    bool ok = true;
    EXPECT_EQ(paraValor(ok, estranho), static_cast<E>(0));
    EXPECT_FALSE(ok);
}

// The wording is only written, never read back, so one direction is checked. As with the codes,
// the value past the end must give empty text.
template <class E>
void ConfereDescricoes(std::string_view (*paraDescricao)(E), const std::vector<const char*>& d) {
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(paraDescricao(static_cast<E>(i)), d[i]) << i;
    }
    EXPECT_EQ(paraDescricao(static_cast<E>(d.size())), "");
}

TEST(ConversaoCTeTabelas, EveryDocumentListWritesAndReadsItsCodes) {
// Builds both function names from Nome, so TipoCTe tests TextoParaTipoCTe and TipoCTeParaTexto.
// The list goes through __VA_ARGS__ because the preprocessor splits at the commas inside the
// braces and would otherwise see too many arguments.
#define ZX_LISTA(Nome, ...)                                                                \
    {                                                                                      \
        SCOPED_TRACE(#Nome);                                                               \
        ConfereMembros(TextoPara##Nome, Nome##ParaTexto, __VA_ARGS__);                     \
    }
    // The last argument is a code that the list does not have; where the codes have a gap, as in
    // TipoServicoCTe, it is the one missing from the middle.
    ZX_LISTA(TipoCTe, {"0", "1", "2", "3"}, "4")
    ZX_LISTA(FormaPagamentoCTe, {"0", "1", "2"}, "3")
    ZX_LISTA(TipoServicoCTe, {"0", "1", "2", "3", "4", "6", "7", "8"}, "5")
    ZX_LISTA(RetiraCTe, {"0", "1"}, "2")
    ZX_LISTA(TomadorCTe, {"0", "1", "2", "3", "4"}, "5")
    ZX_LISTA(LotacaoCTe, {"0", "1"}, "2")
    ZX_LISTA(DirecaoCTe, {"N", "L", "S", "O"}, "X")
    ZX_LISTA(TipoTrafegoCTe, {"0", "1", "2", "3"}, "4")
    ZX_LISTA(TipoPeriodoCTe, {"0", "1", "2", "3", "4", "N"}, "5")
    ZX_LISTA(TipoHorarioCTe, {"0", "1", "2", "3", "4", "N"}, "5")
    ZX_LISTA(TipoDocumentoOutrosCTe, {"00", "10", "59", "65", "99"}, "01")
    ZX_LISTA(TipoDocumentoAnteriorCTe,
             {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13",
              "99"},
             "14")
    ZX_LISTA(TipoPropriedadeVeiculoCTe, {"P", "T"}, "X")
    ZX_LISTA(ResponsavelFaturaCTe, {"1", "2"}, "3")
    ZX_LISTA(IndNegociavelCTe, {"0", "1"}, "2")
    ZX_LISTA(TipoVeiculoCTe, {"0", "1"}, "2")
    ZX_LISTA(EspecieCTe, {"1", "2", "3", "4"}, "5")
    ZX_LISTA(ResponsavelSeguroCTe, {"0", "1", "2", "3", "4", "5"}, "6")
    ZX_LISTA(InfManuseioCTe,
             {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
              "15", "99"},
             "16")
    ZX_LISTA(UnidadeArtigoPerigosoCTe, {"1", "2", "3", "4", "5"}, "6")
    ZX_LISTA(TipoFretamentoCTe, {"", "1", "2"}, "3")
    ZX_LISTA(ModeloCTe, {"57", "67"}, "58")
    ZX_LISTA(VersaoCTe, {"2.00", "3.00"}, "4.00")
#undef ZX_LISTA

    // The one-digit handling codes of layout 2.00: members 0 to 8 and 15 only.
    for (int i = 0; i <= 15; ++i) {
        SCOPED_TRACE(i);
        const auto m = static_cast<TInfManuseioCTe>(i);
        // Member 0 gives "1", member 8 gives "9", members 9 to 14 give nothing and member 15 gives
        // "99".
        const std::string esperado = i <= 8 ? std::to_string(i + 1) : (i == 15 ? "99" : "");
        EXPECT_EQ(InfManuseioCTeParaTextoV2(m), esperado);
        // Members without a one-digit code write empty text, which cannot be read back to a
        // particular member.
        if (!esperado.empty()) {
            bool ok = false;
            EXPECT_EQ(TextoParaInfManuseioCTeV2(ok, esperado), m);
            EXPECT_TRUE(ok);
        }
    }
}

// Compared byte for byte, accents included: "ANULAÇÃO" has them and "DESTINATARIO" does not.
TEST(ConversaoCTeTabelas, TheDactePrintsEachMembersWording) {
    ConfereDescricoes(TipoCTeParaDescricao, {"NORMAL", "COMPLEMENTO", "ANULAÇÃO", "SUBSTITUTO"});
    ConfereDescricoes(FormaPagamentoCTeParaDescricao, {"PAGO", "A PAGAR", "OUTROS"});
    ConfereDescricoes(TipoServicoCTeParaDescricao,
                      {"NORMAL", "SUBCONTRATAÇÃO", "REDESPACHO", "REDESP. INTERMEDIÁRIO",
                       "VINC. A MULTIMODAL", "TRANSP. PESSOAS", "TRANSP. VALORES",
                       "EXCESSO BAGAGEM"});
    ConfereDescricoes(TomadorCTeParaDescricao,
                      {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"});
    ConfereDescricoes(ResponsavelSeguroCTeParaDescricao,
                      {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE",
                       "TOMADOR SERVICO"});
}

TEST(ConversaoCTeTabelas, EachServiceHasItsNameAndRequestSchema) {
    // The position is the value of TLayoutCTe, so a new service belongs where the enumeration has
    // it; inserted elsewhere, it would shift the rows after it.
    const std::pair<const char*, TSchemaCTe> servicos[] = {
        {"CTeRecepcao", schCTe},
        {"CTeRetRecepcao", schconsReciCTe},
        {"CTeCancelamento", schcancCTe},
        {"CTeInutilizacao", schInutCTe},
        {"CTeConsultaProtocolo", schconsSitCTe},
        {"CTeStatusServico", schconsStatServCTe},
        {"CTeConsultaCadastro", schconsCad},
        {"RecepcaoEvento", schEventoCTe},
        {"RecepcaoEventoAN", schEventoCTe},
        {"CTeDistribuicaoDFe", schdistDFeInt},
        {"CTeRecepcaoOS", schCTeOS},
        {"CTeRecepcaoSinc", schCTe},
    };
    for (size_t i = 0; i < std::size(servicos); ++i) {
        SCOPED_TRACE(servicos[i].first);
        const auto l = static_cast<TLayoutCTe>(i);
        EXPECT_EQ(LayoutCTeParaServico(l), servicos[i].first);
        // Checked in one direction, because several services share a schema: CTeRecepcao and
        // CTeRecepcaoSinc both use schCTe.
        EXPECT_EQ(LayoutCTeParaSchema(l), servicos[i].second);
        bool ok = false;
        EXPECT_EQ(ServicoParaLayoutCTe(ok, servicos[i].first), l);
        EXPECT_TRUE(ok);
    }
    // Paired by member and not by position, so the order is free. Each text is the member's name
    // without "sch".
    const std::pair<TSchemaCTe, const char*> nomes[] = {
        {schCTe, "CTe"},           {schCTeOS, "CTeOS"},
        {schcancCTe, "cancCTe"},   {schInutCTe, "InutCTe"},
        {schEventoCTe, "EventoCTe"}, {schconsSitCTe, "consSitCTe"},
        {schconsStatServCTe, "consStatServCTe"}, {schconsCad, "consCad"},
        {schcteModalAereo, "cteModalAereo"}, {schcteMultiModal, "cteMultiModal"},
        {schevEPECCTe, "evEPECCTe"}, {schevCCeCTe, "evCCeCTe"},
        {schdistDFeInt, "distDFeInt"}, {schevPrestDesacordo, "evPrestDesacordo"},
        {schevGTV, "evGTV"}, {schevCECTe, "evCECTe"}};
    for (const auto& [s, n] : nomes) {
        EXPECT_EQ(SchemaCTeParaTexto(s), n);
    }
}

}  // namespace
}  // namespace zx::fiscal::cte
