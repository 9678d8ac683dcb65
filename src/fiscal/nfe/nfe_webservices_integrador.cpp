// The parameters and method names each NF-e service gives the Integrador.
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"
#include "pos/integrador/integrador.h"

namespace zx::fiscal {

namespace parametros_integrador {

// Gives 14 digits without separators: 5 March 2024, 14:07:09 becomes "20240305140709". With the
// terminator that takes 15 of the 16 bytes.
std::string DataHoraCompacta(TDateTime t) {
    const PartesDataHora p = DecodificaDataHora(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", p.ano, p.mes, p.dia, p.hora,
                  p.minuto, p.segundo);
    return buf;
}

// The NFC-e the Integrador is told about: its version, number, issue time and amount.
void DefineDadosNFCe(integrador::TZxIntegrador& i, const TNFe& nfe) {
    i.DefineParametro("versaoDados", FormataDouble(nfe.infNFe.ObtemVersao(), 2));
    // The Id is "NFe" followed by the access key, so this sends the key's digits, not the short
    // number nNF. The Id must therefore be filled in before the call.
    i.DefineParametro("NumeroNFCe", SoDigitos(nfe.infNFe.Id));
    i.DefineParametro("DataHoraNFCeGerado", DataHoraCompacta(nfe.ide.dhEmi));
    i.DefineParametro("ValorNFCe", nfe.total.ICMSTot.vNF.Formata(2, '.'));
}

}  // namespace parametros_integrador

void TNFeStatusServico::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    DefineMetodoIntegrador("NfeStatusServico2Soap12");
}

// Only the first document of the batch is described to the Integrador.
void TNFeRecepcao::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    integrador::TZxIntegrador* i = Componente.Integrador();
    // Without an Integrador configured there is nothing to describe, and the pointer must not be
    // used.
    if (!i)
        return;
    if (NotasFiscais.Count() > 0)
        parametros_integrador::DefineDadosNFCe(*i, NotasFiscais.ObtemItem(0).NFe);
    // The second argument is true in the test environment, taHomologacao.
    i->DefineNomeMetodo("NfeAutorizacaoLote12",
                        Configuracoes.WebServices().Ambiente == taHomologacao);
}

void TNFeServicoRecibo::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    DefineMetodoIntegrador("NfeRetAutorizacaoLote12");
}

void TNFeConsulta::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    DefineMetodoIntegrador("NfeConsulta2Soap12");
}

void TNFeInutilizacao::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    DefineMetodoIntegrador("NfeInutilizacao2Soap12");
}

void TNFeConsultaCadastro::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    DefineMetodoIntegrador("CadConsultaCadastro2Soap12");
}

void TNFeEnvEvento::DefineParametrosIntegrador() {
    TNFeWebService::DefineParametrosIntegrador();
    integrador::TZxIntegrador* i = Componente.Integrador();
    if (!i)
        return;
    TNotasFiscais& notas = ComponenteNFe.NotasFiscais;
    // The document's data goes along only when the first event is a cancellation and a document is
    // loaded. The counts are tested before each ObtemItem(0), so an empty list is not indexed;
    // other events send just the method name.
    if (EventoNFe.evento.Count() > 0 &&
        EventoNFe.evento.ObtemItem(0).infEvento.tpEvento == tevCancelamento && notas.Count() > 0)
        parametros_integrador::DefineDadosNFCe(*i, notas.ObtemItem(0).NFe);
    i->DefineNomeMetodo("RecepcaoEvento", Configuracoes.WebServices().Ambiente == taHomologacao);
}

}  // namespace zx::fiscal
