/*
 * Declares the invoice's enumerations and the functions that move them between code text, numbers,
 * schema names and printed descriptions. Functions ending in DoTexto, DoServico, DoNumero or
 * DoCodigo read outside data and report through ok, while the others start from an enumerator or a
 * vehicle code and return text, a number or another enumerator. The numeric values of the
 * enumerators are internal and often differ from the codes in the XML, so conversion should go
 * through these functions.
 */
#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/conversao.h"

namespace zx::fiscal {

// Coded vocabulary that only the NF-e engine uses.
enum TdfeLayoutNFe {
    // The order is part of the contract: SchemaDoLayoutNFe uses the value as an array index, so a
    // new layout needs an entry at the same position there.
    lyRecepcao,
    lyRetRecepcao,
    lyCancelamento,
    lyInutilizacao,
    lyConsultaProtocolo,
    lyStatusServico,
    lyConsultaCadastro,
    lyRecepcaoEvento,
    lyEventoAutorizador,
    lyEventoAN,
    lyConsultaDest,
    lyDownloadNF,
    lyAutorizacao,
    lyRetAutorizacao,
    lyAdministrarCSC,
    lyDistribuicaoDFe,
    lyEventoEPEC
};
enum TSchemaNFe {
    // Zero is the error value, returned by SchemaDoLayoutNFe for an unknown layout. The remaining
    // order must match the name array behind NomeDoSchemaNFe.
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada
};
enum TdfeModeloDF { moNFe, moNFCe };
// Kept in ascending order because versions are compared with relational operators, as in
// DescricaoModalidadeFrete.
enum TdfeVersaoDF { ve200, ve300, ve310, ve400 };
enum TdfeVersaoQrCode { veqr000, veqr100, veqr200 };
enum TdfeFinalidadeEmissao { feNormal, feComplementar, feAjuste, feDevolucao };
enum TdfeEscalaProducao { epRelevante, epNaoRelevante, epNaoInformado };
enum TdfeOperacaoVeiculo { ovVendaConcessionaria, ovFaturamentoDireto, ovVendaDireta, ovOutros };
enum TdfeEstadoVeiculo { evAcabado, evInacabado, evSemiAcabado };
enum TdfeUsoArma { uaPermitido, uaRestrito };
enum TdfeModoFrete {
    // These enums are unscoped, so their names share one namespace; the md prefix is also used by
    // mdTaxi, a reason for tax relief, and a new name must not clash.
    mdEmitente,
    mdDestinatario,
    mdTerceiros,
    mdProprioRemetente,
    mdProprioDestinatario,
    mdSemFrete
};
// indIntermed: absent, or an operation without or through an intermediary (marketplace).
enum TdfeIndicadorIntermediador { iiSemOperacao, iiSemIntermediador, iiOperacaoComIntermediador };

std::string_view ServicoDoLayoutNFe(TdfeLayoutNFe valor);
TdfeLayoutNFe LayoutNFeDoServico(bool& ok, std::string_view texto);
TSchemaNFe SchemaDoLayoutNFe(TdfeLayoutNFe valor);
std::string_view NomeDoSchemaNFe(TSchemaNFe valor);
std::string_view TextoDoModeloDF(TdfeModeloDF valor);
TdfeModeloDF ModeloDFDoTexto(bool& ok, std::string_view texto);
std::string_view NomeDoModeloDF(TdfeModeloDF valor);
std::string_view TextoDaVersaoDF(TdfeVersaoDF valor);
// Does not need an exact version: the number is rounded down to a known one, and values below 3
// give ve200.
TdfeVersaoDF VersaoDFDoNumero(bool& ok, double numero);
double NumeroDaVersaoDF(TdfeVersaoDF valor);
std::string_view TextoDaVersaoQRCode(TdfeVersaoQrCode valor);
double NumeroDaVersaoQRCode(TdfeVersaoQrCode valor);
std::string_view TextoDaFinalidadeEmissao(TdfeFinalidadeEmissao valor);
TdfeFinalidadeEmissao FinalidadeEmissaoDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDaEscalaProducao(TdfeEscalaProducao valor);
TdfeEscalaProducao EscalaProducaoDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDaOperacaoVeiculo(TdfeOperacaoVeiculo valor);
TdfeOperacaoVeiculo OperacaoVeiculoDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDoEstadoVeiculo(TdfeEstadoVeiculo valor);
TdfeEstadoVeiculo EstadoVeiculoDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDoUsoArma(TdfeUsoArma valor);
TdfeUsoArma UsoArmaDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDaModalidadeFrete(TdfeModoFrete valor);
TdfeModoFrete ModalidadeFreteDoTexto(bool& ok, std::string_view texto);
std::string_view TextoDoIndicadorIntermediador(TdfeIndicadorIntermediador valor);
TdfeIndicadorIntermediador IndicadorIntermediadorDoTexto(bool& ok, std::string_view texto);

std::string_view DescricaoModalidadeFrete(TdfeModoFrete valor, TdfeVersaoDF versao);
std::string_view DescricaoOperacaoVeiculo(TdfeOperacaoVeiculo valor);
std::string_view DescricaoCondicaoVeiculo(TdfeEstadoVeiculo valor);
std::string_view DescricaoTipoArma(TdfeUsoArma valor);
std::string DescricaoRestricaoVeiculo(int codigo);
// Colour and fuel codes come as text and may have a leading zero, while the species and type
// functions take the number.
std::string DescricaoCorVeiculo(std::string_view codigo);
std::string DescricaoEspecieVeiculo(int codigo);
std::string DescricaoTipoVeiculo(int codigo);
std::string DescricaoCombustivelVeiculo(std::string_view codigo);
std::string DescricaoCondicaoVIN(std::string_view codigo);

std::string_view SchemaDoEventoNFe(TSchemaNFe valor);
TdfeTipoEvento TipoEventoNFeDoCodigo(bool& ok, std::string_view codigo);

}  // namespace zx::fiscal
