#pragma once

#include <span>
#include <string_view>

#include "fiscal/xml/conversao.h"

// The MDF-e engine has its own namespace: its records share names with the NF-e's and CT-e's.
namespace zx::fiscal::mdfe {

enum TTipoEmitenteMDFe { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum TTipoTransportadorMDFe { ttNenhum, ttETC, ttTAC, ttCTC };
enum TModoTransporteMDFe { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum TResponsavelSeguroMDFe { rsEmitente, rsTomadorServico };
enum TVersaoMDFe { ve100, ve300 };
enum TServicoMDFe {
    LayMDFeRecepcao,
    LayMDFeRetRecepcao,
    LayMDFeConsulta,
    LayMDFeStatusServico,
    LayMDFeEvento,
    LayMDFeConsNaoEnc,
    LayMDFeDistDFeInt,
    LayMDFeRecepcaoSinc
};
enum TSchemaMDFe {
    schErro,
    schMDFe,
    schEventoMDFe,
    schconsReciMDFe,
    schconsSitMDFe,
    schconsStatServMDFe,
    schmdfeModalAereo,
    schmdfeModalAquaviario,
    schmdfeModalFerroviario,
    schmdfeModalRodoviario,
    schevCancMDFe,
    schevEncMDFe,
    schevIncCondutorMDFe,
    schdistDFeInt,
    schconsMDFeNaoEnc,
    schevInclusaoDFeMDFe
};

#define ZX_PAR_MDFE(Tipo, ParaTexto, TextoPara) \
    std::string_view ParaTexto(Tipo valor);     \
    Tipo TextoPara(bool& ok, std::string_view texto);

ZX_PAR_MDFE(TTipoEmitenteMDFe, TipoEmitenteMDFeParaTexto, TextoParaTipoEmitenteMDFe)
ZX_PAR_MDFE(TTipoTransportadorMDFe, TipoTransportadorMDFeParaTexto, TextoParaTipoTransportadorMDFe)
ZX_PAR_MDFE(TModoTransporteMDFe, ModalMDFeParaTexto, TextoParaModalMDFe)
ZX_PAR_MDFE(TResponsavelSeguroMDFe, ResponsavelSeguroMDFeParaTexto, TextoParaResponsavelSeguroMDFe)
ZX_PAR_MDFE(TServicoMDFe, LayoutMDFeParaServico, ServicoParaLayoutMDFe)

#undef ZX_PAR_MDFE

// Closed lists of the codes the model keeps as written (the road payment, the toll and the
// predominant product): a code outside its list is an alert, never another code.
using CodigosMDFe = std::span<const std::string_view>;
inline constexpr std::string_view kTiposValePedagioMDFe[] = {"01", "04"};
inline constexpr std::string_view kCategoriasVeiculoMDFe[] = {"02", "04", "06", "07", "08",
                                                              "10", "11", "12", "13", "14"};
inline constexpr std::string_view kTiposComponenteMDFe[] = {"01", "02", "03", "04", "99"};
inline constexpr std::string_view kIndicadoresPagamentoMDFe[] = {"0", "1"};
inline constexpr std::string_view kTiposAntecipacaoMDFe[] = {"0", "1", "2"};
inline constexpr std::string_view kTiposCargaMDFe[] = {"01", "02", "03", "04", "05", "06",
                                                       "07", "08", "09", "10", "11", "12"};
inline bool CodigoConhecidoMDFe(std::string_view codigo, CodigosMDFe lista) {
    for (std::string_view c : lista)
        if (c == codigo)
            return true;
    return false;
}

// "EMITENTE" or "TOMADOR SERVICO", as the DAMDFE prints it.
std::string_view ResponsavelSeguroMDFeParaDescricao(TResponsavelSeguroMDFe valor);
// 1.00 and 3.00; 0 for a value outside the type.
double VersaoMDFeParaDouble(TVersaoMDFe valor);
// Exactly 1.00 or 3.00; anything else gives ve100 with ok false.
TVersaoMDFe DoubleParaVersaoMDFe(bool& ok, double valor);
// "1.00"/"3.00" for the four modes; "" outside them.
std::string_view VersaoModalMDFeParaTexto(TVersaoMDFe versao, TModoTransporteMDFe modal);
TSchemaMDFe LayoutMDFeParaSchema(TServicoMDFe valor);
// The member's identifier without "sch": "MDFe", "consReciMDFe", "mdfeModalRodoviario".
std::string_view SchemaMDFeParaTexto(TSchemaMDFe valor);
// The four MDF-e event codes; registered under "MDFe" with the shared event registry.
TdfeTipoEvento TextoParaTipoEventoMDFe(bool& ok, std::string_view texto);

}  // namespace zx::fiscal::mdfe
