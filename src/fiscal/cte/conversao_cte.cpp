/*
 * Converts CT-e codes between their XML text and enum members, and derives schemas, names and
 * version numbers from those members. Tables of text and member pairs feed a macro that defines
 * one function for each direction, so the tables hold the codes and the functions hold no cases of
 * their own. The wording for people has separate tables that go from member to text. Two more
 * tables are indexed by enum position and depend on the member order in the header. During
 * start-up the event conversion is also registered under "CTe", so that shared event code can
 * reach it.
 */
#include "fiscal/cte/conversao_cte.h"

#include "fiscal/xml/conversao_tabela.h"

namespace zx::fiscal::cte {

namespace {

// A row ties a text to a member by value, not by position, so the rows need not follow the enum's
// order. "2" reads as tcAnulacao, and tcAnulacao writes "2".
constexpr ParCodigo<TTipoCTe> kTipoCTe[] = {
    {"0", tcNormal}, {"1", tcComplemento}, {"2", tcAnulacao}, {"3", tcSubstituto}};
// Wording for print, kept apart from the codes: tcAnulacao is "2" in the table above and
// "ANULAÇÃO" here. No reading function is built on this table, so rewording a row does not change
// what can be read.
constexpr ParCodigo<TTipoCTe> kTipoCTeDescr[] = {{"NORMAL", tcNormal},
                                                 {"COMPLEMENTO", tcComplemento},
                                                 {"ANULAÇÃO", tcAnulacao},
                                                 {"SUBSTITUTO", tcSubstituto}};
constexpr ParCodigo<TFormaPagamentoCTe> kForPag[] = {
    {"0", fpPago}, {"1", fpAPagar}, {"2", fpOutros}};
constexpr ParCodigo<TFormaPagamentoCTe> kForPagDescr[] = {
    {"PAGO", fpPago}, {"A PAGAR", fpAPagar}, {"OUTROS", fpOutros}};
// The codes skip "5", so from passenger transport on the code is one more than the member's
// position: tsTranspPessoas is 5 in the enum but "6" in the XML. A cast between the two would pick
// the wrong service.
constexpr ParCodigo<TTipoServicoCTe> kTpServ[] = {
    {"0", tsNormal},       {"1", tsSubcontratacao}, {"2", tsRedespacho},
    {"3", tsIntermediario}, {"4", tsMultimodal},     {"6", tsTranspPessoas},
    {"7", tsTranspValores}, {"8", tsExcessoBagagem}};
constexpr ParCodigo<TTipoServicoCTe> kTpServDescr[] = {
    {"NORMAL", tsNormal},
    {"SUBCONTRATAÇÃO", tsSubcontratacao},
    {"REDESPACHO", tsRedespacho},
    {"REDESP. INTERMEDIÁRIO", tsIntermediario},
    {"VINC. A MULTIMODAL", tsMultimodal},
    {"TRANSP. PESSOAS", tsTranspPessoas},
    {"TRANSP. VALORES", tsTranspValores},
    {"EXCESSO BAGAGEM", tsExcessoBagagem}};
// Here "0" means yes and "1" means no, the reverse of kLota below. Reading this code as a boolean
// would invert the answer.
constexpr ParCodigo<TRetiraCTe> kRetira[] = {{"0", rtSim}, {"1", rtNao}};
constexpr ParCodigo<TTomadorCTe> kToma[] = {{"0", tmRemetente},
                                            {"1", tmExpedidor},
                                            {"2", tmRecebedor},
                                            {"3", tmDestinatario},
                                            {"4", tmOutros}};
constexpr ParCodigo<TTomadorCTe> kTomaDescr[] = {{"REMETENTE", tmRemetente},
                                                 {"EXPEDIDOR", tmExpedidor},
                                                 {"RECEBEDOR", tmRecebedor},
                                                 {"DESTINATARIO", tmDestinatario},
                                                 {"OUTROS", tmOutros}};
constexpr ParCodigo<TLotacaoCTe> kLota[] = {{"0", ltNao}, {"1", ltSim}};
// The letters are the Portuguese compass points, so "L" is east and "O" is west.
constexpr ParCodigo<TDirecaoCTe> kDirec[] = {
    {"N", drNorte}, {"L", drLeste}, {"S", drSul}, {"O", drOeste}};
constexpr ParCodigo<TTipoTrafegoCTe> kTpTraf[] = {
    {"0", ttProprio}, {"1", ttMutuo}, {"2", ttRodoferroviario}, {"3", ttRodoviario}};
// "N" stands beside the digits, so the text cannot be parsed as a number before the lookup. The
// same holds for kTpHor.
constexpr ParCodigo<TTipoPeriodoCTe> kTpPer[] = {{"0", tdSemData},     {"1", tdNaData},
                                                 {"2", tdAteData},     {"3", tdApartirData},
                                                 {"4", tdNoPeriodo},   {"N", tdNaoInformado}};
constexpr ParCodigo<TTipoHorarioCTe> kTpHor[] = {
    {"0", thSemHorario},     {"1", thNoHorario},    {"2", thAteHorario},
    {"3", thApartirHorario}, {"4", thNoIntervalo}, {"N", thNaoInformado}};
// The leading zero belongs to the code and the numbers have gaps: "65" is tdNFCe, whose position
// in the enum is 3.
constexpr ParCodigo<TTipoDocumentoOutrosCTe> kTpDocOutros[] = {
    {"00", tdDeclaracao}, {"10", tdDutoviario}, {"59", tdCFeSAT}, {"65", tdNFCe}, {"99", tdOutros}};
// The codes "00" to "13" match the enum positions, but "99" is daOutros at position 14, so the
// match cannot be relied on.
constexpr ParCodigo<TTipoDocumentoAnteriorCTe> kTpDocAnt[] = {
    {"00", daCTRC}, {"01", daCTAC}, {"02", daACT},  {"03", daNF7}, {"04", daNF27},
    {"05", daCAN},  {"06", daCTMC}, {"07", daATRE}, {"08", daDTA}, {"09", daCAI},
    {"10", daCCPI}, {"11", daCA},   {"12", daTIF},  {"13", daBL},  {"99", daOutros}};
constexpr ParCodigo<TTipoPropriedadeVeiculoCTe> kTpPropVeic[] = {{"P", tpProprio},
                                                                {"T", tpTerceiro}};
// These codes start at "1" while the members start at 0, so a code is one above its member's
// position. kEspecie and kUniAP are shifted in the same way.
constexpr ParCodigo<TResponsavelFaturaCTe> kRespFat[] = {{"1", rfFerroviaOrigem},
                                                         {"2", rfFerroviaDestino}};
constexpr ParCodigo<TIndNegociavelCTe> kIndNeg[] = {{"0", inNaoNegociavel}, {"1", inNegociavel}};
constexpr ParCodigo<TTipoVeiculoCTe> kTpVeic[] = {{"0", tvTracao}, {"1", tvReboque}};
constexpr ParCodigo<TEspecieCTe> kEspecie[] = {
    {"1", teCTeNumerario}, {"2", teCTeCheque}, {"3", teCTeMoeda}, {"4", teCTeOutros}};
// This enum is listed twice, by code here and by wording in kRespSegDescr, so a new member needs a
// row in both.
constexpr ParCodigo<TResponsavelSeguroCTe> kRespSeg[] = {
    {"0", rsRemetente},    {"1", rsExpedidor}, {"2", rsRecebedor},
    {"3", rsDestinatario}, {"4", rsEmitente},  {"5", rsTomadorServico}};
constexpr ParCodigo<TResponsavelSeguroCTe> kRespSegDescr[] = {
    {"REMETENTE", rsRemetente},       {"EXPEDIDOR", rsExpedidor}, {"RECEBEDOR", rsRecebedor},
    {"DESTINATARIO", rsDestinatario}, {"EMITENTE", rsEmitente},   {"TOMADOR SERVICO", rsTomadorServico}};
// Two-digit codes, read and written by the functions without the V2 suffix: imGeloSeco is "08"
// here and "8" in kInfManuV2. Neither pair of functions looks at the layout version, so the caller
// has to choose the pair.
constexpr ParCodigo<TInfManuseioCTe> kInfManu[] = {
    {"01", imCertificadoAvsec},
    {"02", imEmbalagemAutorizada},
    {"03", imCargaExclusivaAviao},
    {"04", imCargaLiquida},
    {"05", imCargaRadioativa},
    {"06", imBateriaLitio},
    {"07", imMaterialFissil},
    {"08", imGeloSeco},
    {"09", imAnimaisVivos},
    {"10", imCargaPerigosaBaixaQuantidade},
    {"11", imCargaPerigosaExcepcionada},
    {"12", imCargaEletronicos},
    {"13", imCargaSensivelTemperatura},
    {"14", imCargaMagnetizada},
    {"15", imCargaInfecciosa},
    {"99", imOutro}};
// Layout 2.00 knows only the first nine and "99".
constexpr ParCodigo<TInfManuseioCTe> kInfManuV2[] = {
    {"1", imCertificadoAvsec}, {"2", imEmbalagemAutorizada}, {"3", imCargaExclusivaAviao},
    {"4", imCargaLiquida},     {"5", imCargaRadioativa},     {"6", imBateriaLitio},
    {"7", imMaterialFissil},   {"8", imGeloSeco},            {"9", imAnimaisVivos},
    {"99", imOutro}};
constexpr ParCodigo<TUnidadeArtigoPerigosoCTe> kUniAP[] = {
    {"1", uaKG}, {"2", uaKGG}, {"3", uaLitros}, {"4", uaTI}, {"5", uaUnidades}};
constexpr ParCodigo<TTipoFretamentoCTe> kTpFretamento[] = {
    {"", tfNenhum}, {"1", tfEventual}, {"2", tfContinuo}};
constexpr ParCodigo<TModeloCTe> kModelo[] = {{"57", moCTe}, {"67", moCTeOS}};
// A "4.00" has no row here. The layout for a document of that version comes from its number,
// through VersaoCTeEscrita, which gives ve300.
constexpr ParCodigo<TVersaoCTe> kVersao[] = {{"2.00", ve200}, {"3.00", ve300}};
// The web service's name for each layout. It does not always follow the member's name:
// LayCTeConsultaCT is "CTeConsultaProtocolo", and the event members have no "CTe" in front of
// their service.
constexpr ParCodigo<TLayoutCTe> kServicos[] = {{"CTeRecepcao", LayCTeRecepcao},
                                               {"CTeRetRecepcao", LayCTeRetRecepcao},
                                               {"CTeCancelamento", LayCTeCancelamento},
                                               {"CTeInutilizacao", LayCTeInutilizacao},
                                               {"CTeConsultaProtocolo", LayCTeConsultaCT},
                                               {"CTeStatusServico", LayCTeStatusServico},
                                               {"CTeConsultaCadastro", LayCTeCadastro},
                                               {"RecepcaoEvento", LayCTeEvento},
                                               {"RecepcaoEventoAN", LayCTeEventoAN},
                                               {"CTeDistribuicaoDFe", LayCTeDistDFeInt},
                                               {"CTeRecepcaoOS", LayCTeRecepcaoOS},
                                               {"CTeRecepcaoSinc", LayCTeRecepcaoSinc}};
// Indexed by the value of TLayoutCTe, so a member added to that enum needs its entry at the same
// place here. LayCTeConsultaCT is 4 and finds schconsSitCTe. The two event layouts share one
// schema, and so do LayCTeRecepcao and LayCTeRecepcaoSinc.
constexpr TSchemaCTe kSchemaDoLayout[] = {
    schCTe,    schconsReciCTe, schcancCTe,   schInutCTe,    schconsSitCTe, schconsStatServCTe,
    schconsCad, schEventoCTe,  schEventoCTe, schdistDFeInt, schCTeOS,      schCTe};
// Indexed by the value of TSchemaCTe: schcteModalAereo is 10 and finds "cteModalAereo". A name
// missing from the middle would shift those after it without a compile error, because the array
// takes its size from the list.
constexpr std::string_view kNomesSchema[] = {"Erro",
                                             "CTe",
                                             "CTeOS",
                                             "cancCTe",
                                             "InutCTe",
                                             "EventoCTe",
                                             "consReciCTe",
                                             "consSitCTe",
                                             "consStatServCTe",
                                             "consCad",
                                             "cteModalAereo",
                                             "cteModalAquaviario",
                                             "cteModalDutoviario",
                                             "cteModalFerroviario",
                                             "cteModalRodoviario",
                                             "cteMultiModal",
                                             "evEPECCTe",
                                             "evCancCTe",
                                             "evRegMultimodal",
                                             "evCCeCTe",
                                             "distDFeInt",
                                             "cteModalRodoviarioOS",
                                             "evPrestDesacordo",
                                             "evGTV",
                                             "evCECTe",
                                             "evCancCECTe"};
// Each code maps to the shared member that carries it.
constexpr ParCodigo<TdfeTipoEvento> kEventos[] = {
    {"-99999", tevNaoMapeado}, {"110110", tevCCe},        {"110111", tevCancelamento},
    {"110113", tevEPEC},       {"110160", tevMultiModal}, {"110170", tevGTV},
    {"110180", tevComprovanteEntrega}, {"110181", tevCancComprovanteEntrega},
    {"610110", tevPrestDesacordo},     {"310610", tevMDFeAutorizado2}};

// Registers the CT-e event conversion before any document is processed.
const bool kRegistrado = [] {
    // Runs in this unit's dynamic initialisation. The event table is constexpr and so is ready
    // before then, whichever unit is initialised first.
    RegistraConversaoTipoDocumento(TextoParaTipoEventoCTe, "CTe");
    return true;
}();

}  // namespace

// Defines both directions from one table, so they cannot drift apart. The reader takes the table
// as a template argument, which requires it to be a constant with static storage; a local array
// would not compile. The header uses the same macro name with three parameters and undefines it at
// its end, which leaves the name free here.
#define ZX_PAR_CTE(Tipo, ParaTexto, TextoPara, Tabela)        \
    std::string_view ParaTexto(Tipo valor) {                  \
        return EnumeradoParaTexto(valor, Tabela);             \
    }                                                         \
    Tipo TextoPara(bool& ok, std::string_view texto) {        \
        return TextoParaEnumerado<Tabela>(ok, texto);         \
    }

// This list mirrors the one in the header. A pair declared there but left out here compiles, then
// fails at link time once something calls it. TInfManuseioCTe appears twice, under different
// function names, because its codes differ between layouts.
ZX_PAR_CTE(TTipoCTe, TipoCTeParaTexto, TextoParaTipoCTe, kTipoCTe)
ZX_PAR_CTE(TFormaPagamentoCTe, FormaPagamentoCTeParaTexto, TextoParaFormaPagamentoCTe, kForPag)
ZX_PAR_CTE(TTipoServicoCTe, TipoServicoCTeParaTexto, TextoParaTipoServicoCTe, kTpServ)
ZX_PAR_CTE(TRetiraCTe, RetiraCTeParaTexto, TextoParaRetiraCTe, kRetira)
ZX_PAR_CTE(TTomadorCTe, TomadorCTeParaTexto, TextoParaTomadorCTe, kToma)
ZX_PAR_CTE(TLotacaoCTe, LotacaoCTeParaTexto, TextoParaLotacaoCTe, kLota)
ZX_PAR_CTE(TDirecaoCTe, DirecaoCTeParaTexto, TextoParaDirecaoCTe, kDirec)
ZX_PAR_CTE(TTipoTrafegoCTe, TipoTrafegoCTeParaTexto, TextoParaTipoTrafegoCTe, kTpTraf)
ZX_PAR_CTE(TTipoPeriodoCTe, TipoPeriodoCTeParaTexto, TextoParaTipoPeriodoCTe, kTpPer)
ZX_PAR_CTE(TTipoHorarioCTe, TipoHorarioCTeParaTexto, TextoParaTipoHorarioCTe, kTpHor)
ZX_PAR_CTE(TTipoDocumentoOutrosCTe, TipoDocumentoOutrosCTeParaTexto,
           TextoParaTipoDocumentoOutrosCTe, kTpDocOutros)
ZX_PAR_CTE(TTipoDocumentoAnteriorCTe, TipoDocumentoAnteriorCTeParaTexto,
           TextoParaTipoDocumentoAnteriorCTe, kTpDocAnt)
ZX_PAR_CTE(TTipoPropriedadeVeiculoCTe, TipoPropriedadeVeiculoCTeParaTexto,
           TextoParaTipoPropriedadeVeiculoCTe, kTpPropVeic)
ZX_PAR_CTE(TResponsavelFaturaCTe, ResponsavelFaturaCTeParaTexto, TextoParaResponsavelFaturaCTe,
           kRespFat)
ZX_PAR_CTE(TIndNegociavelCTe, IndNegociavelCTeParaTexto, TextoParaIndNegociavelCTe, kIndNeg)
ZX_PAR_CTE(TTipoVeiculoCTe, TipoVeiculoCTeParaTexto, TextoParaTipoVeiculoCTe, kTpVeic)
ZX_PAR_CTE(TEspecieCTe, EspecieCTeParaTexto, TextoParaEspecieCTe, kEspecie)
ZX_PAR_CTE(TResponsavelSeguroCTe, ResponsavelSeguroCTeParaTexto, TextoParaResponsavelSeguroCTe,
           kRespSeg)
ZX_PAR_CTE(TInfManuseioCTe, InfManuseioCTeParaTexto, TextoParaInfManuseioCTe, kInfManu)
ZX_PAR_CTE(TInfManuseioCTe, InfManuseioCTeParaTextoV2, TextoParaInfManuseioCTeV2, kInfManuV2)
ZX_PAR_CTE(TUnidadeArtigoPerigosoCTe, UnidadeArtigoPerigosoCTeParaTexto,
           TextoParaUnidadeArtigoPerigosoCTe, kUniAP)
ZX_PAR_CTE(TTipoFretamentoCTe, TipoFretamentoCTeParaTexto, TextoParaTipoFretamentoCTe,
           kTpFretamento)
ZX_PAR_CTE(TModeloCTe, ModeloCTeParaTexto, TextoParaModeloCTe, kModelo)
ZX_PAR_CTE(TVersaoCTe, VersaoCTeParaTexto, TextoParaVersaoCTe, kVersao)
ZX_PAR_CTE(TLayoutCTe, LayoutCTeParaServico, ServicoParaLayoutCTe, kServicos)

#undef ZX_PAR_CTE

std::string_view TipoCTeParaDescricao(TTipoCTe valor) {
    // Uses the wording table, so the result is for display and must not be written as the XML
    // code.
    return EnumeradoParaTexto(valor, kTipoCTeDescr);
}
std::string_view FormaPagamentoCTeParaDescricao(TFormaPagamentoCTe valor) {
    return EnumeradoParaTexto(valor, kForPagDescr);
}
std::string_view TipoServicoCTeParaDescricao(TTipoServicoCTe valor) {
    return EnumeradoParaTexto(valor, kTpServDescr);
}
std::string_view TomadorCTeParaDescricao(TTomadorCTe valor) {
    return EnumeradoParaTexto(valor, kTomaDescr);
}
std::string_view ResponsavelSeguroCTeParaDescricao(TResponsavelSeguroCTe valor) {
    return EnumeradoParaTexto(valor, kRespSegDescr);
}

// Any value other than moCTeOS gives "CTe", including one outside the enum. The results are
// literals, so the view stays valid.
std::string_view ModeloCTeParaNome(TModeloCTe valor) {
    return valor == moCTeOS ? "CTeOS" : "CTe";
}

double VersaoCTeParaDouble(TVersaoCTe valor) {
    switch (valor) {
        case ve200:
            return 2.0;
        case ve300:
            return 3.0;
    }
    // Reached when the value is neither member, for instance after a cast from an unchecked
    // number. There is no default case, so a compiler can warn when a new version is added to the
    // enum but not here.
    return 0;
}

// The comparisons are exact, which works because 2.0 and 3.0 have exact binary forms. An input of
// 4.0 gives ve200 with ok false, so a caller that ignores ok would treat a newer document as the
// oldest layout.
TVersaoCTe DoubleParaVersaoCTe(bool& ok, double valor) {
    ok = true;
    if (valor == 3.0)
        return ve300;
    // The result is ve200 on this path in either case, and only ok tells a real 2.0 from an
    // unknown number.
    ok = valor == 2.0;
    return ve200;
}

// Caps the version and does not round it: 4.0 becomes 3.0, 2.0 stays 2.0, and an unset 0 stays 0.
double NumeroVersaoCTeEscrita(double versao) {
    return versao > 3.0 ? 3.0 : versao;
}

TVersaoCTe VersaoCTeEscrita(double versao) {
    // The cap returns exactly 3.0 for anything above it, so the equality test also catches 4.0.
    // Whatever is below 3.0, including an unset 0, falls to ve200. Unlike DoubleParaVersaoCTe, it
    // reports no failure.
    return NumeroVersaoCTeEscrita(versao) == 3.0 ? ve300 : ve200;
}

TSchemaCTe LayoutCTeParaSchema(TLayoutCTe valor) {
    // A negative value turns into a very large size_t, so the single upper bound below rejects
    // both ends of the range.
    size_t i = static_cast<size_t>(valor);
    return i < std::size(kSchemaDoLayout) ? kSchemaDoLayout[i] : schErro;
}

std::string_view SchemaCTeParaTexto(TSchemaCTe valor) {
    size_t i = static_cast<size_t>(valor);
    // Out of range gives an empty view whose data pointer is null, so use its size and do not pass
    // data() to a C string function.
    return i < std::size(kNomesSchema) ? kNomesSchema[i] : std::string_view();
}

std::string_view VersaoModalCTeParaTexto(TVersaoCTe versao, TdfeModalTransporte modal) {
    // The modal decides just whether there is a version. The text itself depends on versao alone,
    // so ve300 gives "3.00" for modal 0 as for modal 5.
    if (static_cast<int>(modal) < 0 || static_cast<int>(modal) > 5)
        return {};
    return VersaoCTeParaTexto(versao);
}

TdfeTipoEvento TextoParaTipoEventoCTe(bool& ok, std::string_view texto) {
    (void)kRegistrado;
    // The mention of kRegistrado above has no effect at run time; it marks the constant as used,
    // since its purpose lies in its initialiser.
    return TextoParaEnumerado<kEventos>(ok, texto);
}

}  // namespace zx::fiscal::cte
