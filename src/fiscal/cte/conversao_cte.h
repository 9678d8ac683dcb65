/*
 * Declares the CT-e's code types and the functions that turn them into XML text, printed wording,
 * version numbers, schemas and service names. A macro declares the text conversions in pairs, one
 * writing a member and one reading it back with a success flag as first argument. The enums are
 * unscoped, so their members share the namespace and rely on prefixes to stay distinct. Values are
 * numbered by position, which need not equal the XML code, so conversions should go through the
 * functions and not through casts.
 */
#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/conversao.h"

// The CT-e engine lives in its own namespace: its records and codes share names with the NF-e's
// (TIde, TEmit, ve200, schErro...), and a unit may use both.
namespace zx::fiscal::cte {

enum TModeloCTe { moCTe, moCTeOS };
// The layouts that can be written. A 4.00 document has no member here and is handled through the
// two functions for written versions below.
enum TVersaoCTe { ve200, ve300 };
// The position of a member selects its name in SchemaCTeParaTexto, so adding, removing or moving
// one requires the same change in that name table.
enum TSchemaCTe {
    // Also the answer of LayoutCTeParaSchema for a value outside its table. As the zero value, it
    // is what a value-initialised schema holds.
    schErro,
    schCTe,
    schCTeOS,
    schcancCTe,
    schInutCTe,
    schEventoCTe,
    schconsReciCTe,
    schconsSitCTe,
    schconsStatServCTe,
    schconsCad,
    // From here on come the parts with a schema of their own: the transport modals, then the event
    // details, whose names start with "ev".
    schcteModalAereo,
    schcteModalAquaviario,
    schcteModalDutoviario,
    schcteModalFerroviario,
    schcteModalRodoviario,
    schcteMultiModal,
    schevEPECCTe,
    schevCancCTe,
    schevRegMultimodal,
    schevCCeCTe,
    schdistDFeInt,
    schcteModalRodoviarioOS,
    schevPrestDesacordo,
    schevGTV,
    schevCECTe,
    schevCancCECTe
};
// The position selects the schema in LayoutCTeParaSchema, so the order is tied to that table. The
// service name is looked up by value and does not depend on it.
enum TLayoutCTe {
    LayCTeRecepcao,
    LayCTeRetRecepcao,
    LayCTeCancelamento,
    LayCTeInutilizacao,
    LayCTeConsultaCT,
    LayCTeStatusServico,
    LayCTeCadastro,
    LayCTeEvento,
    // Has its own service name, "RecepcaoEventoAN", but is checked against the same schema as
    // LayCTeEvento.
    LayCTeEventoAN,
    LayCTeDistDFeInt,
    LayCTeRecepcaoOS,
    // Shares schCTe with LayCTeRecepcao, so the layout cannot be recovered from the schema.
    LayCTeRecepcaoSinc
};

enum TTipoCTe { tcNormal, tcComplemento, tcAnulacao, tcSubstituto };
enum TFormaPagamentoCTe { fpPago, fpAPagar, fpOutros };
enum TTipoServicoCTe {
    tsNormal,
    tsSubcontratacao,
    tsRedespacho,
    tsIntermediario,
    tsMultimodal,
    // Position 5 but code "6"; from here on code and position differ by one.
    tsTranspPessoas,
    tsTranspValores,
    tsExcessoBagagem
};
// Yes comes first because its code is "0", so a zero-initialised value means yes.
enum TRetiraCTe { rtSim, rtNao };
enum TTomadorCTe { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum TLotacaoCTe { ltNao, ltSim };
enum TDirecaoCTe { drNorte, drLeste, drSul, drOeste };
enum TTipoTrafegoCTe { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum TTipoPeriodoCTe { tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado };
enum TTipoHorarioCTe {
    thSemHorario,
    thNoHorario,
    thAteHorario,
    thApartirHorario,
    thNoIntervalo,
    // Written as "N". It differs from thSemHorario, code "0", which states that there is no set
    // time.
    thNaoInformado
};
enum TTipoDocumentoOutrosCTe { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum TTipoDocumentoAnteriorCTe {
    daCTRC,
    daCTAC,
    daACT,
    daNF7,
    daNF27,
    daCAN,
    daCTMC,
    daATRE,
    daDTA,
    daCAI,
    daCCPI,
    daCA,
    daTIF,
    daBL,
    daOutros
};
enum TTipoPropriedadeVeiculoCTe { tpProprio, tpTerceiro };
enum TResponsavelFaturaCTe { rfFerroviaOrigem, rfFerroviaDestino };
enum TIndNegociavelCTe { inNaoNegociavel, inNegociavel };
enum TTipoVeiculoCTe { tvTracao, tvReboque };
enum TEspecieCTe { teCTeNumerario, teCTeCheque, teCTeMoeda, teCTeOutros };
enum TResponsavelSeguroCTe {
    rsRemetente,
    rsExpedidor,
    rsRecebedor,
    rsDestinatario,
    rsEmitente,
    rsTomadorServico
};
enum TInfManuseioCTe {
    imCertificadoAvsec,
    imEmbalagemAutorizada,
    imCargaExclusivaAviao,
    imCargaLiquida,
    imCargaRadioativa,
    imBateriaLitio,
    imMaterialFissil,
    imGeloSeco,
    imAnimaisVivos,
    // From this member to imCargaInfecciosa the V2 table has no code, so these values cannot be
    // expressed in layout 2.00.
    imCargaPerigosaBaixaQuantidade,
    imCargaPerigosaExcepcionada,
    imCargaEletronicos,
    imCargaSensivelTemperatura,
    imCargaMagnetizada,
    imCargaInfecciosa,
    // "99" in both tables, so it is the one member whose code does not change with the layout.
    imOutro
};
enum TUnidadeArtigoPerigosoCTe { uaKG, uaKGG, uaLitros, uaTI, uaUnidades };
enum TTipoFretamentoCTe { tfNenhum, tfEventual, tfContinuo };

// Check ok before using the member a reader returns, since an enum result has no spare value to
// signal a bad code. The text returned by a writer is a view, not an owned string.
#define ZX_PAR_CTE(Tipo, ParaTexto, TextoPara) \
    std::string_view ParaTexto(Tipo valor);    \
    Tipo TextoPara(bool& ok, std::string_view texto);

// Each line needs its partner, with its table, in the source file. TInfManuseioCTe has two pairs,
// and the V2 one is for layout 2.00. The last pair is named for the web service because its text
// is a service name and not an XML code.
ZX_PAR_CTE(TTipoCTe, TipoCTeParaTexto, TextoParaTipoCTe)
ZX_PAR_CTE(TFormaPagamentoCTe, FormaPagamentoCTeParaTexto, TextoParaFormaPagamentoCTe)
ZX_PAR_CTE(TTipoServicoCTe, TipoServicoCTeParaTexto, TextoParaTipoServicoCTe)
ZX_PAR_CTE(TRetiraCTe, RetiraCTeParaTexto, TextoParaRetiraCTe)
ZX_PAR_CTE(TTomadorCTe, TomadorCTeParaTexto, TextoParaTomadorCTe)
ZX_PAR_CTE(TLotacaoCTe, LotacaoCTeParaTexto, TextoParaLotacaoCTe)
ZX_PAR_CTE(TDirecaoCTe, DirecaoCTeParaTexto, TextoParaDirecaoCTe)
ZX_PAR_CTE(TTipoTrafegoCTe, TipoTrafegoCTeParaTexto, TextoParaTipoTrafegoCTe)
ZX_PAR_CTE(TTipoPeriodoCTe, TipoPeriodoCTeParaTexto, TextoParaTipoPeriodoCTe)
ZX_PAR_CTE(TTipoHorarioCTe, TipoHorarioCTeParaTexto, TextoParaTipoHorarioCTe)
ZX_PAR_CTE(TTipoDocumentoOutrosCTe, TipoDocumentoOutrosCTeParaTexto,
           TextoParaTipoDocumentoOutrosCTe)
ZX_PAR_CTE(TTipoDocumentoAnteriorCTe, TipoDocumentoAnteriorCTeParaTexto,
           TextoParaTipoDocumentoAnteriorCTe)
ZX_PAR_CTE(TTipoPropriedadeVeiculoCTe, TipoPropriedadeVeiculoCTeParaTexto,
           TextoParaTipoPropriedadeVeiculoCTe)
ZX_PAR_CTE(TResponsavelFaturaCTe, ResponsavelFaturaCTeParaTexto, TextoParaResponsavelFaturaCTe)
ZX_PAR_CTE(TIndNegociavelCTe, IndNegociavelCTeParaTexto, TextoParaIndNegociavelCTe)
ZX_PAR_CTE(TTipoVeiculoCTe, TipoVeiculoCTeParaTexto, TextoParaTipoVeiculoCTe)
ZX_PAR_CTE(TEspecieCTe, EspecieCTeParaTexto, TextoParaEspecieCTe)
ZX_PAR_CTE(TResponsavelSeguroCTe, ResponsavelSeguroCTeParaTexto, TextoParaResponsavelSeguroCTe)
ZX_PAR_CTE(TInfManuseioCTe, InfManuseioCTeParaTexto, TextoParaInfManuseioCTe)
ZX_PAR_CTE(TInfManuseioCTe, InfManuseioCTeParaTextoV2, TextoParaInfManuseioCTeV2)
ZX_PAR_CTE(TUnidadeArtigoPerigosoCTe, UnidadeArtigoPerigosoCTeParaTexto,
           TextoParaUnidadeArtigoPerigosoCTe)
ZX_PAR_CTE(TTipoFretamentoCTe, TipoFretamentoCTeParaTexto, TextoParaTipoFretamentoCTe)
ZX_PAR_CTE(TModeloCTe, ModeloCTeParaTexto, TextoParaModeloCTe)
ZX_PAR_CTE(TVersaoCTe, VersaoCTeParaTexto, TextoParaVersaoCTe)
ZX_PAR_CTE(TLayoutCTe, LayoutCTeParaServico, ServicoParaLayoutCTe)

#undef ZX_PAR_CTE

// DACTE wording.
std::string_view TipoCTeParaDescricao(TTipoCTe valor);
// The wording functions have no reverse; reading a document goes through the codes.
std::string_view FormaPagamentoCTeParaDescricao(TFormaPagamentoCTe valor);
std::string_view TipoServicoCTeParaDescricao(TTipoServicoCTe valor);
std::string_view TomadorCTeParaDescricao(TTomadorCTe valor);
std::string_view ResponsavelSeguroCTeParaDescricao(TResponsavelSeguroCTe valor);

// "CTe" or "CTeOS".
std::string_view ModeloCTeParaNome(TModeloCTe valor);
// 2.0 and 3.0; 0 for a value outside the type.
double VersaoCTeParaDouble(TVersaoCTe valor);
// 2.0 and 3.0; anything else gives ve200 with ok false.
TVersaoCTe DoubleParaVersaoCTe(bool& ok, double valor);
// The version a CT-e of version `versao` is written, and so judged, in: a carrier's 4.00
// document read here goes back as 3.00, an older one keeps its own.
double NumeroVersaoCTeEscrita(double versao);
// Its layout, which picks the authority's addresses: 3.00, or 2.00 below it.
TVersaoCTe VersaoCTeEscrita(double versao);

// Several layouts can give the same schema, and a value outside the enum gives schErro, so test
// for that before using the schema's name.
TSchemaCTe LayoutCTeParaSchema(TLayoutCTe valor);
// The member's identifier without "sch": "CTe", "consReciCTe", "cteModalRodoviarioOS".
std::string_view SchemaCTeParaTexto(TSchemaCTe valor);
// Version text of the modal part: "2.00"/"3.00" for modals 0 to 5, "" otherwise.
std::string_view VersaoModalCTeParaTexto(TVersaoCTe versao, TdfeModalTransporte modal);

// The ten event codes a CT-e takes; registered under "CTe" with the shared event registry.
TdfeTipoEvento TextoParaTipoEventoCTe(bool& ok, std::string_view texto);

}  // namespace zx::fiscal::cte
