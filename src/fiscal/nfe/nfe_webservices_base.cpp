/*
 * Supplies what the NF-e calls share on top of the general TDFeWebService call: status reporting,
 * address lookup by layout, the detour around the Integrador and saving into a service's own
 * folder. Inicializa and Finaliza form a pair: the first saves and may clear the SOAP header
 * element, the second puts it back and returns the component to idle. Services that override
 * either one need to keep both halves.
 */
#include "fiscal/nfe/nfe_webservices_base.h"

#include "pos/integrador/integrador.h"

namespace zx::fiscal {

TNFeWebService::TNFeWebService(TZxNFe& componente)
    : TDFeWebService(componente),
      ConfiguracoesNFe(componente.Configuracoes()),
      ComponenteNFe(componente) {}

void TNFeWebService::Limpa() {
    TDFeWebService::Limpa();
    // Derived versions call this first and then set their own status; the other way round they
    // would end up idle.
    Status = snOcioso;
}

void TNFeWebService::Inicializa() {
    TDFeWebService::Inicializa();
    // Saved ahead of the clearing below, because RestauraCabecalho has no other source for it.
    // Versions above 3.10, such as 4.00, are sent without the header element.
    ElementoCabecalhoAnterior = ElementoCabecalho;
    if (ConfiguracoesNFe.Geral().VersaoDF > ve310)
        ElementoCabecalho.clear();
    ComponenteNFe.DefineStatus(Status);
}

void TNFeWebService::DefinirURL() {
    double versao = 0;
    // Emptied first so that nothing from the previous call remains. The services fill in names
    // that are blank after the lookup, and an old value would pass for a found one.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    ComponenteNFe.ObtemDadosServicoLayout(Layout, versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

std::string TNFeWebService::GerarVersaoDadosSoap() {
    // Covers a call whose address step left no version.
    if (VersaoServico.empty())
        VersaoServico = ComponenteNFe.ObtemVersaoServicoLayout(Layout);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFeWebService::DefineParametrosIntegrador() {
    TDFeWebService::DefineParametrosIntegrador();
    if (integrador::TZxIntegrador* i = Componente.Integrador()) {
        std::string modelo = Componente.ObtemNomeModeloDFe();
        // The cast to unsigned char matters: toupper is undefined for a negative char, which a
        // byte above 127 can be.
        for (char& c : modelo)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        i->NomeComponente = modelo;
    }
}

void TNFeWebService::DefineMetodoIntegrador(const std::string& metodo) {
    integrador::TZxIntegrador* i = Componente.Integrador();
    if (!i)
        return;
    i->DefineParametro("versaoDados",
                       std::string(TextoDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF)));
    i->DefineNomeMetodo(metodo, Configuracoes.WebServices().Ambiente == taHomologacao);
}

void TNFeWebService::EnviaDados() {
    integrador::TZxIntegrador* i = Componente.Integrador();
    if (!i || ConfiguracoesNFe.Geral().ModeloDF() != moNFe)
        return TDFeWebService::EnviaDados();
    // The destructor reconnects the Integrador on every way out, an exception from the sending
    // included. Without it one failed NF-e call would leave later NFC-e calls disconnected.
    struct Religa {
        TZxDFe& c;
        integrador::TZxIntegrador* i;
        ~Religa() { c.DefineIntegrador(i); }
    } religa{Componente, i};
    Componente.DefineIntegrador(nullptr);
    TDFeWebService::EnviaDados();
}

void TNFeWebService::RestauraCabecalho() {
    // An empty saved value means there is nothing to put back, so the current element stays.
    if (!ElementoCabecalhoAnterior.empty())
        ElementoCabecalho = ElementoCabecalhoAnterior;
}

void TNFeWebService::Finaliza() {
    RestauraCabecalho();
    ComponenteNFe.DefineStatus(snOcioso);
}

void TNFeWebService::SalvaEnvio() {
    std::string pasta = PastaArquivos();
    if (pasta.empty())
        return TDFeWebService::SalvaEnvio();
    if (NomeArqEnvio.empty())
        return;
    std::string p = ObtemPrefixoArquivo();
    // Two independent settings: one saves the bare message, the other the SOAP envelope. With
    // prefix 123 and name ped-sit the files are 123-ped-sit.xml and 123-ped-sit-soap.xml.
    if (Configuracoes.Geral().Salvar)
        GravaArquivoChamada(p + "-" + NomeArqEnvio + ".xml", DadosMsg, pasta, true);
    if (Configuracoes.WebServices().Salvar)
        GravaArquivoChamada(p + "-" + NomeArqEnvio + "-soap.xml", EnvelopeSoap, pasta, true);
}

void TNFeWebService::SalvaResposta() {
    std::string pasta = PastaArquivos();
    if (pasta.empty())
        return TDFeWebService::SalvaResposta();
    if (NomeArqResposta.empty())
        return;
    std::string p = ObtemPrefixoArquivo();
    // After a failed call the reply may be empty, and then no file is written.
    if (Configuracoes.Geral().Salvar && !RespostaXML.empty())
        GravaArquivoChamada(p + "-" + NomeArqResposta + ".xml", RespostaXML, pasta, true);
    if (Configuracoes.WebServices().Salvar && !RespostaSoap.empty())
        GravaArquivoChamada(p + "-" + NomeArqResposta + "-soap.xml", RespostaSoap, pasta, true);
}

}  // namespace zx::fiscal
