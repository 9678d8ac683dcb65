#pragma once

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
