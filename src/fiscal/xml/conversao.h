/*
 * Declares the enumerations of the fiscal documents and the functions that turn them into text and
 * back. A macro declares the pairs: code that reads a document calls the TextoPara side and checks
 * ok before using the value, and code that writes one calls the ParaTexto side. The group, suffix
 * and description helpers take an enumerator, so they come after that conversion. Event types go
 * another way: a converter is first registered under a document kind, and a lookup then gives the
 * code together with that kind. Enumerators are positions in their lists, not layout codes, so a
 * cast cannot stand in for these functions.
 */
#pragma once

#include <string>
#include <string_view>

namespace zx::fiscal {

// Coded vocabulary shared by the NF-e, CT-e and MDF-e engines. Each pair converts a value to the
// code text of the published layouts (...ParaTexto) and back (TextoPara..., with a success flag):
// the last match wins, the comparison ignores letter case and does not trim, and an unknown text
// gives the first listed value with ok false.

enum TdfeCondicaoPagamento { cpVista, cpPrazo, cpOutros, cpNenhum };
enum TdfeTipoImpressao {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
// Positions start at 0 while the layout's emission codes start at 1: teNormal is 0 here and 1 in
// the XML, teOffLine is 8 here and 9 there.
enum TdfeTipoEmissao {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
// taProducao is the zero value, so a value-initialised field means production, not testing. Set it
// explicitly wherever the environment matters.
enum TdfeTipoAmbiente { taProducao, taHomologacao };
enum TdfeModoEmissao {
    meAplicativoContribuinte,
    meAvulsaFisco,
    meAvulsaContribuinte,
    meAplicativoFisco
};
enum TdfeLocalDestino { ldInterna, ldInterestadual, ldExterior };
enum TdfeOperacaoConsumidor { icfNormal, icfConsumidorFinal };
// Positions and layout codes agree up to ipPresencialForaEstabelecimento (5) and then part:
// ipOutros is 6 here but 9 in the NF-e layout.
enum TdfeIndicadorPresenca {
    ipNaoSeAplica,
    ipPresencial,
    ipInternet,
    ipTeleatendimento,
    ipEntregaDomicilio,
    ipPresencialForaEstabelecimento,
    ipOutros
};
enum TdfeIndicadorIEDestinatario { ieContribuinte, ieIsento, ieNaoContribuinte };
enum TdfeTipoOperacaoNF { toEntrada, toSaida };
// Yes comes first, so iuzSim is 0 and iuzNao is 1. Used directly as a condition, iuzSim counts as
// false; compare with the enumerator instead. TdfeIncentivoFiscal has the same order.
enum TdfeIndicadorUmZero { iuzSim, iuzNao };
enum TdfeOperacaoCSC { ocsConsultar, ocsSolicitarNovo, ocsRevogar };
enum TdfeModeloECF { mecNenhum, mec2B, mec2C, mec2D };
enum TdfeModeloNFPapel { mnf01, mnf04 };

// Declared without conversions.
enum TDetFormato { tdetInteger, tdetMascara };
// The zero values of the options in this group do not lean the same way: a value-initialised
// TdfeTagAssinatura is taSempre, while a value-initialised TForcarGeracaoTag is fgtNunca.
enum TdfeTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TdfePercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout { prlPadrao, prlBarra };
enum TdfeTamanhoPapel { tpA4, tpA4_2vias, tpA5 };
enum TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// Tax codes.
enum TdfeOrigemProduto { orig0, orig1, orig2, orig3, orig4, orig5, orig6, orig7, orig8 };
// The CST number alone does not pick an enumerator: 10 appears in cstIcms10 and cstIcmsPart10, 41
// in cstIcms41 and cstIcmsRep41, 60 in cstIcms60 and cstIcmsRep60, and 90 in cstIcms90 and
// cstIcmsPart90. A switch has to name each variant it handles. Order says nothing about the number
// either: cstIcms02 is at position 21, after cstIcms90 at 13, so range comparisons between
// enumerators do not follow the CST.
enum TdfeSituacaoTributariaICMS {
    cstIcms00,
    cstIcms10,
    cstIcms20,
    cstIcms30,
    cstIcms40,
    cstIcms41,
    cstIcms45,
    cstIcms50,
    cstIcms51,
    cstIcms60,
    cstIcms70,
    cstIcms80,
    cstIcms81,
    cstIcms90,
    cstIcmsPart10,
    cstIcmsPart90,
    cstIcmsRep41,
    cstIcmsVazio,
    cstIcmsOutraUF,
    cstIcmsSN,
    cstIcmsRep60,
    // Single-phase fuel taxation.
    cstIcms02,
    cstIcms15,
    cstIcms53,
    cstIcms61
};
// snVazio holds position 0, so a value-initialised field carries no CSOSN until one is set. The
// others are plain positions: sn101 is 1 and sn900 is 10.
enum TdfeSituacaoSimplesNacional {
    snVazio,
    sn101,
    sn102,
    sn103,
    sn201,
    sn202,
    sn203,
    sn300,
    sn400,
    sn500,
    sn900
};
// The none value is last, so zero initialisation gives mbcMargemValorAgregado. A field without a
// modality has to be set to mbcNenhuma.
enum TdfeModalidadeBCICMS {
    mbcMargemValorAgregado,
    mbcPauta,
    mbcPrecoTabeladoMaximo,
    mbcValorOperacao,
    mbcNenhuma
};
// Not interchangeable with TdfeModalidadeBCICMS although the names look alike: the added-value
// margin is 0 there and 4 here, and pauta is 1 there and 5 here. Convert each with its own pair.
enum TdfeModalidadeBCICMSST {
    mbstPrecoTabelado,
    mbstListaNegativa,
    mbstListaPositiva,
    mbstListaNeutra,
    mbstMargemValorAgregado,
    mbstPauta,
    mbstValorOperacao
};
// Adding 1 to the position matches the layout code only as far as mdFomentoAgropecuario (11, code
// 12). After that it breaks: mdOlimpiadas is 12 with code 16, and mdSolicitadoFisco is 13 with
// code 90.
enum TdfeMotivoDesoneracao {
    mdTaxi,
    mdDeficienteFisico,
    mdProdutorAgropecuario,
    mdFrotistaLocadora,
    mdDiplomaticoConsular,
    mdAmazoniaOcidental,
    mdSuframa,
    mdOrgaoPublico,
    mdOutros,
    mdDeficienteCondutor,
    mdDeficienteNaoCondutor,
    mdFomentoAgropecuario,
    mdOlimpiadas,
    mdSolicitadoFisco
};
// Grouped rather than sorted: the first four, positions 0 to 3, are the CSTs of the layout's taxed
// IPI group, and the remaining ten belong to its non-taxed group. So cstIpi01 is at position 4,
// after cstIpi99 at 3.
enum TdfeSituacaoTributariaIPI {
    cstIpi00,
    cstIpi49,
    cstIpi50,
    cstIpi99,
    cstIpi01,
    cstIpi02,
    cstIpi03,
    cstIpi04,
    cstIpi05,
    cstIpi51,
    cstIpi52,
    cstIpi53,
    cstIpi54,
    cstIpi55
};
// Holds the same 33 codes in the same order as TdfeSituacaoTributariaCOFINS, so equal positions
// mean equal CST numbers. The gaps in the numbering make the position useless as a code: cstPis49
// is at 9 and cstPis99 at 32.
enum TdfeSituacaoTributariaPIS {
    cstPis01,
    cstPis02,
    cstPis03,
    cstPis04,
    cstPis05,
    cstPis06,
    cstPis07,
    cstPis08,
    cstPis09,
    cstPis49,
    cstPis50,
    cstPis51,
    cstPis52,
    cstPis53,
    cstPis54,
    cstPis55,
    cstPis56,
    cstPis60,
    cstPis61,
    cstPis62,
    cstPis63,
    cstPis64,
    cstPis65,
    cstPis66,
    cstPis67,
    cstPis70,
    cstPis71,
    cstPis72,
    cstPis73,
    cstPis74,
    cstPis75,
    cstPis98,
    cstPis99
};
// A separate type from the PIS one, so a value of one does not convert implicitly to the other. An
// entry added to only one of the two lists shifts the positions that follow it and ends their
// match.
enum TdfeSituacaoTributariaCOFINS {
    cstCofins01,
    cstCofins02,
    cstCofins03,
    cstCofins04,
    cstCofins05,
    cstCofins06,
    cstCofins07,
    cstCofins08,
    cstCofins09,
    cstCofins49,
    cstCofins50,
    cstCofins51,
    cstCofins52,
    cstCofins53,
    cstCofins54,
    cstCofins55,
    cstCofins56,
    cstCofins60,
    cstCofins61,
    cstCofins62,
    cstCofins63,
    cstCofins64,
    cstCofins65,
    cstCofins66,
    cstCofins67,
    cstCofins70,
    cstCofins71,
    cstCofins72,
    cstCofins73,
    cstCofins74,
    cstCofins75,
    cstCofins98,
    cstCofins99
};
enum TdfeRegimeTributario {
    rtSimplesNacional,
    rtSimplesExcessoSublimite,
    rtRegimeNormal,
    rtSimplesNacionalMEI
};
// oprCONFAZ was placed after oprOutros, against the order of the layout codes. The layout's 4 is
// CONFAZ and its 9 is others, while position 4 here is oprOutros, so casting a code that was read
// would give a valid but different origin.
enum TdfeOrigemProcesso {
    oprSEFAZ,
    oprJusticaFederal,
    oprJusticaEstadual,
    oprSecexRFB,
    oprOutros,
    oprCONFAZ
};
enum TdfeSituacaoISSQN { sissVazio, sissNormal, sissRetida, sissSubstituta, sissIsenta };
enum TdfeExigibilidadeISS {
    exiExigivel,
    exiNaoIncidencia,
    exiIsencao,
    exiExportacao,
    exiImunidade,
    exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo
};
enum TdfeIncentivoFiscal { ifSim, ifNao };
// As with the ICMS modality, none is the last value and not the zero one: a value-initialised
// field reads as reiMicroempresaMunicipal, and reiNenhum has to be assigned.
enum TdfeRegimeEspecialISSQN {
    reiMicroempresaMunicipal,
    reiEstimativa,
    reiSociedadeProfissionais,
    reiCooperativa,
    reiMEI,
    reiMEEPP,
    reiNenhum
};

// Item, payment and transport codes.
enum TdfeCompoeTotal { ctSoma, ctNaoSoma };
enum TdfeViaTransporteInternacional {
    vtMaritima,
    vtFluvial,
    vtLacustre,
    vtAerea,
    vtPostal,
    vtFerroviaria,
    vtRodoviaria,
    vtConduto,
    vtMeiosProprios,
    vtEntradaSaidaFicta,
    vtCourier,
    vtEmMaos,
    vtPorReboque
};
enum TdfeFormaImportacao { fiContaPropria, fiContaOrdem, fiEncomenda };
// mpSemPagamento and mpOutros sit in the middle at 11 and 12, though their layout codes are 90 and
// 99, and later payment kinds follow them. mpCreditoLoja (4) and mpCreditoEmLoja (18) are two
// distinct values with near-identical names, so check which one a branch means.
enum TdfeMeioPagamento {
    mpDinheiro,
    mpCheque,
    mpCartaoCredito,
    mpCartaoDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpDuplicataMercantil,
    mpBoletoBancario,
    mpSemPagamento,
    mpOutros,
    mpDepositoBancario,
    mpPagamentoInstantaneo,
    mpTransferenciaBancaria,
    mpProgramaFidelidade,
    mpPagamentoInstantaneoEstatico,
    mpCreditoEmLoja,
    mpPagamentoEletronicoNaoInformado
};
// bandVisa is the zero value and bandNaoInformado the last one. A card payment whose brand is
// unknown must be given bandNaoInformado explicitly, or it reads as bandVisa.
enum TdfeBandeiraOperadora {
    bandVisa,
    bandMastercard,
    bandAmericanExpress,
    bandSorocred,
    bandDinersClub,
    bandElo,
    bandHipercard,
    bandAura,
    bandCabal,
    bandOutros,
    bandAlelo,
    bandBanesCard,
    bandCalCard,
    bandCredz,
    bandDiscover,
    bandGoodCard,
    bandGreenCard,
    bandHiper,
    bandJCB,
    bandMais,
    bandMaxVan,
    bandPolicard,
    bandRedeCompras,
    bandSodexo,
    bandValeCard,
    bandVerocheque,
    bandVR,
    bandTicket,
    bandNaoInformado  // tBand is optional from 4.00
};
// Here the not-informed value comes first, unlike in TdfeBandeiraOperadora, so value
// initialisation already leaves the field uninformed.
enum TdfeIntegracaoPagamento { ipgNaoInformado, ipgIntegrado, ipgNaoIntegrado };
enum TdfeModalTransporte {
    mtRodoviario,
    mtAereo,
    mtAquaviario,
    mtFerroviario,
    mtDutoviario,
    mtMultimodal
};
enum TdfeTipoNavegacao { navInterior, navCabotagem };
enum TdfeTipoRodadoVeiculo {
    rodNaoAplicavel,
    rodTruck,
    rodToco,
    rodCavaloMecanico,
    rodVan,
    rodUtilitario,
    rodOutros
};
enum TdfeTipoCarroceriaVeiculo {
    carNaoAplicavel,
    carAberta,
    carBau,
    carGraneleira,
    carPortaContainer,
    carSider
};
enum TdfeTipoProprietarioVeiculo { tpvTACAgregado, tpvTACIndependente, tpvOutros };
enum TdfeTipoUnidadeTransporte {
    utrRodoviarioTracao,
    utrRodoviarioReboque,
    utrNavio,
    utrBalsa,
    utrAeronave,
    utrVagao,
    utrOutros
};
enum TdfeTipoUnidadeCarga { ucaContainer, ucaULD, ucaPallet, ucaOutros };
enum TdfeUnidadeMedidaCarga { umcM3, umcKG, umcTON, umcUnidade, umcLitros, umcMMBTU };

// Events, distributed documents and schemas.
enum TdfeTipoEvento {
    tevNaoMapeado,
    tevCCe,
    tevCancelamento,
    tevManifDestConfirmacao,
    tevManifDestCiencia,
    tevManifDestDesconhecimento,
    tevManifDestOperNaoRealizada,
    tevEncerramento,
    tevEPEC,
    tevInclusaoCondutor,
    tevMultiModal,
    tevRegistroPassagem,
    tevRegistroPassagemBRId,
    tevEPECNFe,
    tevRegistroCTe,
    tevRegistroPassagemNFeCancelado,
    tevRegistroPassagemNFeRFID,
    tevCTeCancelado,
    tevMDFeCancelado,
    tevVistoriaSuframa,
    tevPedProrrog1,
    tevPedProrrog2,
    tevCanPedProrrog1,
    tevCanPedProrrog2,
    tevEventoFiscoPP1,
    tevEventoFiscoPP2,
    tevEventoFiscoCPP1,
    tevEventoFiscoCPP2,
    tevRegistroPassagemNFe,
    tevConfInternalizacao,
    tevCTeAutorizado,
    tevMDFeAutorizado,
    tevPrestDesacordo,
    tevGTV,
    tevMDFeAutorizado2,
    tevNaoEmbarque,
    tevMDFeCancelado2,
    tevMDFeAutorizadoComCTe,
    tevRegPasNfeProMDFe,
    tevRegPasNfeProMDFeCte,
    tevRegPasAutMDFeComCte,
    tevCancelamentoMDFeAutComCTe,
    tevAverbacaoExportacao,
    tevAutCteComplementar,
    tevCancCteComplementar,
    tevCTeSubstituicao,
    tevCTeAnulacao,
    tevLiberacaoEPEC,
    tevLiberacaoPrazoCanc,
    tevAutorizadoRedespacho,
    tevAutorizadoRedespIntermed,
    tevAutorizadoSubcontratacao,
    tevAutorizadoServMultimodal,
    tevCancelamentoPorSubstituicao,
    tevAlteracaoPoltrona,
    tevComprovanteEntrega,
    tevCancComprovanteEntrega,
    tevInclusaoDFe
};
// Positions follow the layout codes only loosely: aeEmpresa is 2 with code 3, but aeFisco is 3
// with code 5 and aeOutros is 5 with code 9.
enum TdfeAutorEvento { aeEmitente, aeDestinatario, aeEmpresa, aeFisco, aeRFB, aeOutros };
enum TdfeSituacaoNFe { snfAutorizada, snfDenegada, snfCancelada, snfCodigo4 };
// Has no pair in the macro list below. It is read from a name by TextoParaSchemaDFe, which reports
// failure by exception and not through an ok flag.
enum TSchemaDFe {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe
};

// Each use declares two functions. For TdfeTipoAmbiente it gives TipoAmbienteParaTexto(valor) and
// TextoParaTipoAmbiente(ok, texto). The semicolons are inside the macro, so the uses carry none.
// The text comes back as a string_view, so its data() must not be taken as null-terminated. The
// macro is undefined after the list to keep it out of including files.
#define ZX_PAR_CONVERSAO(Tipo, ParaTexto, TextoPara) \
    std::string_view ParaTexto(Tipo valor);          \
    Tipo TextoPara(bool& ok, std::string_view texto);

// The reading functions need a name each because they all take the same parameters, and C++ cannot
// overload on the return type alone. Names do not always follow the type: TdfeCondicaoPagamento
// uses IndicadorPagamento, TdfeModoEmissao uses ProcessoEmissao and TdfeOperacaoCSC uses
// IndicadorOperacao, so search by type.
ZX_PAR_CONVERSAO(TdfeCondicaoPagamento, IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento)
ZX_PAR_CONVERSAO(TdfeTipoImpressao, TipoImpressaoParaTexto, TextoParaTipoImpressao)
ZX_PAR_CONVERSAO(TdfeTipoEmissao, TipoEmissaoParaTexto, TextoParaTipoEmissao)
ZX_PAR_CONVERSAO(TdfeTipoAmbiente, TipoAmbienteParaTexto, TextoParaTipoAmbiente)
ZX_PAR_CONVERSAO(TdfeModoEmissao, ProcessoEmissaoParaTexto, TextoParaProcessoEmissao)
ZX_PAR_CONVERSAO(TdfeLocalDestino, LocalDestinoParaTexto, TextoParaLocalDestino)
ZX_PAR_CONVERSAO(TdfeOperacaoConsumidor, OperacaoConsumidorParaTexto, TextoParaOperacaoConsumidor)
ZX_PAR_CONVERSAO(TdfeIndicadorPresenca, IndicadorPresencaParaTexto, TextoParaIndicadorPresenca)
ZX_PAR_CONVERSAO(TdfeIndicadorIEDestinatario, IndicadorIEDestinatarioParaTexto,
                 TextoParaIndicadorIEDestinatario)
ZX_PAR_CONVERSAO(TdfeTipoOperacaoNF, TipoOperacaoNFParaTexto, TextoParaTipoOperacaoNF)
ZX_PAR_CONVERSAO(TdfeIndicadorUmZero, IndicadorUmZeroParaTexto, TextoParaIndicadorUmZero)
ZX_PAR_CONVERSAO(TdfeOperacaoCSC, IndicadorOperacaoParaTexto, TextoParaIndicadorOperacao)
ZX_PAR_CONVERSAO(TdfeModeloECF, ModeloECFReferenciadoParaTexto, TextoParaModeloECFReferenciado)
ZX_PAR_CONVERSAO(TdfeModeloNFPapel, ModeloNFReferenciadaParaTexto, TextoParaModeloNFReferenciada)
ZX_PAR_CONVERSAO(TdfeOrigemProduto, OrigemMercadoriaParaTexto, TextoParaOrigemMercadoria)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaICMS, CSTICMSParaTexto, TextoParaCSTICMS)
ZX_PAR_CONVERSAO(TdfeSituacaoSimplesNacional, CSOSNParaTexto, TextoParaCSOSN)
ZX_PAR_CONVERSAO(TdfeModalidadeBCICMS, ModalidadeBCParaTexto, TextoParaModalidadeBC)
ZX_PAR_CONVERSAO(TdfeModalidadeBCICMSST, ModalidadeBCSTParaTexto, TextoParaModalidadeBCST)
ZX_PAR_CONVERSAO(TdfeMotivoDesoneracao, MotivoDesoneracaoParaTexto, TextoParaMotivoDesoneracao)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaIPI, CSTIPIParaTexto, TextoParaCSTIPI)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaPIS, CSTPISParaTexto, TextoParaCSTPIS)
ZX_PAR_CONVERSAO(TdfeSituacaoTributariaCOFINS, CSTCOFINSParaTexto, TextoParaCSTCOFINS)
ZX_PAR_CONVERSAO(TdfeRegimeTributario, RegimeTributarioParaTexto, TextoParaRegimeTributario)
ZX_PAR_CONVERSAO(TdfeOrigemProcesso, IndicadorProcessoParaTexto, TextoParaIndicadorProcesso)
ZX_PAR_CONVERSAO(TdfeSituacaoISSQN, SituacaoISSQNParaTexto, TextoParaSituacaoISSQN)
ZX_PAR_CONVERSAO(TdfeExigibilidadeISS, ExigibilidadeISSParaTexto, TextoParaExigibilidadeISS)
ZX_PAR_CONVERSAO(TdfeIncentivoFiscal, IncentivoFiscalParaTexto, TextoParaIncentivoFiscal)
ZX_PAR_CONVERSAO(TdfeRegimeEspecialISSQN, RegimeEspecialISSQNParaTexto,
                 TextoParaRegimeEspecialISSQN)
ZX_PAR_CONVERSAO(TdfeCompoeTotal, CompoeTotalParaTexto, TextoParaCompoeTotal)
ZX_PAR_CONVERSAO(TdfeViaTransporteInternacional, ViaTransporteParaTexto, TextoParaViaTransporte)
ZX_PAR_CONVERSAO(TdfeFormaImportacao, FormaImportacaoParaTexto, TextoParaFormaImportacao)
ZX_PAR_CONVERSAO(TdfeMeioPagamento, FormaPagamentoParaTexto, TextoParaFormaPagamento)
ZX_PAR_CONVERSAO(TdfeBandeiraOperadora, BandeiraOperadoraParaTexto, TextoParaBandeiraOperadora)
ZX_PAR_CONVERSAO(TdfeIntegracaoPagamento, IntegracaoPagamentoParaTexto,
                 TextoParaIntegracaoPagamento)
ZX_PAR_CONVERSAO(TdfeModalTransporte, ModalParaTexto, TextoParaModal)
ZX_PAR_CONVERSAO(TdfeTipoNavegacao, TipoNavegacaoParaTexto, TextoParaTipoNavegacao)
ZX_PAR_CONVERSAO(TdfeTipoRodadoVeiculo, TipoRodadoParaTexto, TextoParaTipoRodado)
ZX_PAR_CONVERSAO(TdfeTipoCarroceriaVeiculo, TipoCarroceriaParaTexto, TextoParaTipoCarroceria)
ZX_PAR_CONVERSAO(TdfeTipoProprietarioVeiculo, TipoProprietarioParaTexto, TextoParaTipoProprietario)
ZX_PAR_CONVERSAO(TdfeTipoUnidadeTransporte, TipoUnidadeTransporteParaTexto,
                 TextoParaTipoUnidadeTransporte)
ZX_PAR_CONVERSAO(TdfeTipoUnidadeCarga, TipoUnidadeCargaParaTexto, TextoParaTipoUnidadeCarga)
ZX_PAR_CONVERSAO(TdfeUnidadeMedidaCarga, UnidadeMedidaCargaParaTexto, TextoParaUnidadeMedidaCarga)
ZX_PAR_CONVERSAO(TdfeAutorEvento, TipoAutorParaTexto, TextoParaTipoAutor)
ZX_PAR_CONVERSAO(TdfeSituacaoNFe, SituacaoNFeParaTexto, TextoParaSituacaoNFe)

#undef ZX_PAR_CONVERSAO

std::string CodigoUFParaSigla(int codigo);
// Takes the enumerator and not the CST text, which keeps variants with the same number apart. It
// has no ok flag: after a failed TextoParaCSTICMS it would work on the fallback value, so test
// that flag first.
std::string_view CSTICMSParaIDGrupo(TdfeSituacaoTributariaICMS valor);
std::string_view CSTICMSParaDescricao(TdfeSituacaoTributariaICMS valor);
std::string_view CSOSNParaSufixoTag(TdfeSituacaoSimplesNacional valor);
std::string_view CSOSNParaIDGrupo(TdfeSituacaoSimplesNacional valor);
// The description functions go one way only. No function here reads a description back, so store
// the code from the ParaTexto side.
std::string_view IndicadorProcessoParaDescricao(TdfeOrigemProcesso valor);
std::string_view ModalParaDescricao(TdfeModalTransporte valor);
std::string_view UnidadeMedidaCargaParaDescricao(TdfeUnidadeMedidaCarga valor);

// Events: each document kind registers its own code-to-type conversion.
using TConversaoTipoEvento = TdfeTipoEvento (*)(bool& ok, std::string_view codigo);
// Needs no document kind, unlike the lookup from a code, because the enumerator already identifies
// the event.
std::string_view ConverteCodigoEvento(TdfeTipoEvento valor);
std::string_view TipoEventoParaNome(TdfeTipoEvento valor);
// Must run for a document kind before events of that kind are looked up. The converter is a plain
// function pointer, so a captureless lambda fits but one with captures does not, and it can hold
// no state of its own.
void RegistraConversaoTipoDocumento(TConversaoTipoEvento conversao, std::string_view tipoDocumento);
// The kind is needed because the same code can name different events: 110112 is the closing of an
// MDF-e but a cancellation by substitution for an NFC-e.
TdfeTipoEvento TextoParaTipoEvento(bool& ok, std::string_view codigo,
                                   std::string_view tipoDocumento);
// Raises std::invalid_argument for a name that is no TSchemaDFe value.
TSchemaDFe TextoParaSchemaDFe(std::string_view nome);

}  // namespace zx::fiscal
