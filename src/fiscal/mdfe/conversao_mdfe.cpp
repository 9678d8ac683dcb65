#include "fiscal/mdfe/conversao_mdfe.h"

#include <iterator>

#include "fiscal/xml/conversao_tabela.h"

namespace zx::fiscal::mdfe {

namespace {

constexpr ParCodigo<TTipoEmitenteMDFe> kTpEmit[] = {
    {"1", teTransportadora}, {"2", teTranspCargaPropria}, {"3", teTranspCTeGlobalizado}};
constexpr ParCodigo<TTipoTransportadorMDFe> kTpTransp[] = {
    {"0", ttNenhum}, {"1", ttETC}, {"2", ttTAC}, {"3", ttCTC}};
constexpr ParCodigo<TModoTransporteMDFe> kModal[] = {
    {"1", moRodoviario}, {"2", moAereo}, {"3", moAquaviario}, {"4", moFerroviario}};
constexpr ParCodigo<TResponsavelSeguroMDFe> kRespSeg[] = {{"1", rsEmitente},
                                                          {"2", rsTomadorServico}};
constexpr ParCodigo<TResponsavelSeguroMDFe> kRespSegDescr[] = {{"EMITENTE", rsEmitente},
                                                               {"TOMADOR SERVICO", rsTomadorServico}};
constexpr ParCodigo<TServicoMDFe> kServicos[] = {
    {"MDFeRecepcao", LayMDFeRecepcao},         {"MDFeRetRecepcao", LayMDFeRetRecepcao},
    {"MDFeConsultaProtocolo", LayMDFeConsulta}, {"MDFeStatusServico", LayMDFeStatusServico},
    {"RecepcaoEvento", LayMDFeEvento},          {"MDFeConsNaoEnc", LayMDFeConsNaoEnc},
    {"MDFeDistDFeInt", LayMDFeDistDFeInt},      {"MDFeRecepcaoSinc", LayMDFeRecepcaoSinc}};
constexpr ParCodigo<TdfeTipoEvento> kEventos[] = {{"-99999", tevNaoMapeado},
                                                  {"110111", tevCancelamento},
                                                  {"110112", tevEncerramento},
                                                  {"110114", tevInclusaoCondutor},
                                                  {"110115", tevInclusaoDFe}};
constexpr std::string_view kNomesSchema[] = {
    "Erro",           "MDFe",           "EventoMDFe",          "consReciMDFe",
    "consSitMDFe",    "consStatServMDFe", "mdfeModalAereo",    "mdfeModalAquaviario",
    "mdfeModalFerroviario", "mdfeModalRodoviario", "evCancMDFe", "evEncMDFe",
    "evIncCondutorMDFe", "distDFeInt", "consMDFeNaoEnc",       "evInclusaoDFeMDFe"};

// Registers the MDF-e event conversion before any document is processed.
const bool kRegistrado = [] {
    RegistraConversaoTipoDocumento(TextoParaTipoEventoMDFe, "MDFe");
    return true;
}();

}  // namespace

#define ZX_PAR_MDFE(Tipo, ParaTexto, TextoPara, Tabela) \
    std::string_view ParaTexto(Tipo valor) {            \
        return EnumeradoParaTexto(valor, Tabela);       \
    }                                                   \
    Tipo TextoPara(bool& ok, std::string_view texto) {  \
        return TextoParaEnumerado<Tabela>(ok, texto);   \
    }

ZX_PAR_MDFE(TTipoEmitenteMDFe, TipoEmitenteMDFeParaTexto, TextoParaTipoEmitenteMDFe, kTpEmit)
ZX_PAR_MDFE(TTipoTransportadorMDFe, TipoTransportadorMDFeParaTexto,
            TextoParaTipoTransportadorMDFe, kTpTransp)
ZX_PAR_MDFE(TModoTransporteMDFe, ModalMDFeParaTexto, TextoParaModalMDFe, kModal)
ZX_PAR_MDFE(TResponsavelSeguroMDFe, ResponsavelSeguroMDFeParaTexto,
            TextoParaResponsavelSeguroMDFe, kRespSeg)
ZX_PAR_MDFE(TServicoMDFe, LayoutMDFeParaServico, ServicoParaLayoutMDFe, kServicos)

#undef ZX_PAR_MDFE

std::string_view ResponsavelSeguroMDFeParaDescricao(TResponsavelSeguroMDFe valor) {
    return EnumeradoParaTexto(valor, kRespSegDescr);
}

double VersaoMDFeParaDouble(TVersaoMDFe valor) {
    switch (valor) {
        case ve100:
            return 1.0;
        case ve300:
            return 3.0;
    }
    return 0;
}

TVersaoMDFe DoubleParaVersaoMDFe(bool& ok, double valor) {
    ok = valor == 1.0 || valor == 3.0;
    return valor == 3.0 ? ve300 : ve100;
}

std::string_view VersaoModalMDFeParaTexto(TVersaoMDFe versao, TModoTransporteMDFe modal) {
    if (static_cast<int>(modal) < 0 || static_cast<int>(modal) > 3)
        return {};
    switch (versao) {
        case ve100:
            return "1.00";
        case ve300:
            return "3.00";
    }
    return {};
}

TSchemaMDFe LayoutMDFeParaSchema(TServicoMDFe valor) {
    switch (valor) {
        case LayMDFeRecepcao:
        case LayMDFeRecepcaoSinc:
            return schMDFe;
        case LayMDFeRetRecepcao:
            return schconsReciMDFe;
        case LayMDFeConsulta:
            return schconsSitMDFe;
        case LayMDFeStatusServico:
            return schconsStatServMDFe;
        case LayMDFeEvento:
            return schEventoMDFe;
        case LayMDFeConsNaoEnc:
            return schconsMDFeNaoEnc;
        case LayMDFeDistDFeInt:
            return schdistDFeInt;
    }
    return schErro;
}

std::string_view SchemaMDFeParaTexto(TSchemaMDFe valor) {
    size_t i = static_cast<size_t>(valor);
    return i < std::size(kNomesSchema) ? kNomesSchema[i] : std::string_view();
}

TdfeTipoEvento TextoParaTipoEventoMDFe(bool& ok, std::string_view texto) {
    (void)kRegistrado;
    return TextoParaEnumerado<kEventos>(ok, texto);
}

}  // namespace zx::fiscal::mdfe
