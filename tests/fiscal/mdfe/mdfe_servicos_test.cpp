// The MDF-e receipt query, the situation's MDFeDFe file, the generic send and the certificate's
// CNPJ against the simulator; the configuration's INI keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/mdfe/mdfe_componente_fixture.h"

namespace zx::fiscal::mdfe::componente_teste {

namespace {

// Returns the content as it stands, spaces and line breaks included. A file that cannot be opened
// gives an empty text, not an error.
std::string LeTextoServico(const std::string& arquivo) {
    std::ifstream f(arquivo);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// Counts regular files at any depth and leaves folders out, so a folder created on the way does
// not change the number. The folder must exist, or the iterator throws.
size_t ArquivosEmServico(const std::string& pasta) {
    size_t n = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(pasta))
        n += f.is_regular_file();
    return n;
}

// The generic send as the technical sheet draws it: the header in the action's namespace.
class EnvioComCabecalhoNaAcao : public TMDFeEnvioWebService {
public:
    using TMDFeEnvioWebService::TMDFeEnvioWebService;

protected:
    // Uses the whole action as the service too, operation name included. The header then falls
    // outside the namespace the authority expects, which is what the test of the generic send
    // wants to see refused.
    void DefinirServicoEAction() override { Servico = SoapAction = SoapActionEnvio; }
};

// The last segment is the operation; what comes before it is the namespace of the service.
constexpr const char* kAcaoStatusMDFe =
    "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";

}  // namespace

// Uses separate components for the defaults, the writing and the reading, so a value read back can
// only have come through the INI and not from the object that wrote it.
TEST(MDFeConfiguracao, PadroesEChavesDoIni) {
    TZxMDFe padrao;
    TConfiguracoesMDFe& c = padrao.Configuracoes();
    EXPECT_EQ(c.SessaoIni, "MDFe");
    EXPECT_EQ(c.WebServices().RecursoServicos, "ZxMDFeServicos");
    EXPECT_EQ(c.Geral().VersaoDF, ve300);
    EXPECT_EQ(c.Geral().GerarInfMDFeSupl, fgtSempre);

    TZxMDFe origem;
    TConfiguracoesMDFe& o = origem.Configuracoes();
    // The version and the QR code setting are given values other than the defaults checked above;
    // otherwise a key that was never read would still seem right.
    o.Geral().VersaoDF = ve100;
    o.Geral().GerarInfMDFeSupl = fgtSomenteProducao;
    o.Arquivos().EmissaoPathMDFe = true;
    o.Arquivos().SalvarApenasMDFeProcessados = true;
    o.Arquivos().NormatizarMunicipios = true;
    o.Arquivos().PathMDFe = "/dados/mdfe";
    o.Arquivos().PathEvento = "/dados/eventos";
    o.Arquivos().PathArquivoMunicipios = "/dados/municipios.txt";
    TMemIniFile ini;
    o.Geral().GravaIni(ini);
    o.Arquivos().GravaIni(ini);
    // Enumerations are stored as numbers: ve100 as 0 and fgtSomenteProducao as 1. The default of
    // -1 tells a missing key from a stored 0.
    EXPECT_EQ(ini.LeInteiro("MDFe", "VersaoDF", -1), 0);
    EXPECT_EQ(ini.LeInteiro("MDFe", "GerarInfMDFeSupl", -1), 1);
    EXPECT_EQ(ini.LeTexto("MDFe", "PathEvento"), "/dados/eventos");

    TZxMDFe destino;
    TConfiguracoesMDFe& d = destino.Configuracoes();
    d.Geral().LeIni(ini);
    d.Arquivos().LeIni(ini);
    EXPECT_EQ(d.Geral().VersaoDF, ve100);
    EXPECT_EQ(d.Geral().GerarInfMDFeSupl, fgtSomenteProducao);
    EXPECT_TRUE(d.Arquivos().EmissaoPathMDFe);
    EXPECT_TRUE(d.Arquivos().SalvarApenasMDFeProcessados);
    EXPECT_TRUE(d.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(d.Arquivos().PathMDFe, "/dados/mdfe");
    EXPECT_EQ(d.Arquivos().PathEvento, "/dados/eventos");
    EXPECT_EQ(d.Arquivos().PathArquivoMunicipios, "/dados/municipios.txt");

    // An INI without the MDF-e keys, or with a value out of range, keeps what is set.
    TMemIniFile vazio;
    // The 9 is outside the range of the setting, and the other keys are absent. Since this target
    // already holds values other than the defaults, the checks below show that they are kept and
    // not reset.
    vazio.DefineTexto("[MDFe]\nGerarInfMDFeSupl=9\n");
    d.Geral().LeIni(vazio);
    d.Arquivos().LeIni(vazio);
    EXPECT_EQ(d.Geral().VersaoDF, ve100);
    EXPECT_EQ(d.Geral().GerarInfMDFeSupl, fgtSomenteProducao);
    EXPECT_EQ(d.Arquivos().PathMDFe, "/dados/mdfe");
}

// The QR code goes in only for the environments the setting names.
TEST(MDFeConfiguracao, QRCodeConformeOAmbiente) {
    struct Caso {
        TForcarGeracaoTag gerar;
        bool comQRCode;
    };
    // The component works in the test environment, so the setting limited to production leaves the
    // QR code out, just as never does.
    const Caso casos[] = {{fgtSempre, true},
                          {fgtSomenteHomologacao, true},
                          {fgtSomenteProducao, false},
                          {fgtNunca, false}};
    int n = 20;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.gerar);
        // A new component for each case keeps the setting and the manifest of one from reaching
        // the next.
        ComponenteMDFe t;
        t.mdfe.Configuracoes().Geral().GerarInfMDFeSupl = caso.gerar;
        Manifesto& m = t.Adiciona(n++);
        m.Assina();
        EXPECT_EQ(m.XMLAssinado.find("<qrCodMDFe>") != std::string::npos, caso.comQRCode);
        // The signature covers infMDFe, and the QR code goes outside it, so the signature must
        // verify whether or not the code is there.
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(m.XMLAssinado, "infMDFe", saida)) << saida;
    }
}

// The receipt query reads the batch's result without waiting and without touching the
// manifests; an unknown receipt is the authority's 106.
TEST(MDFeWebServices, ConsultaReciboNaoMexeNosManifestos) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // With this argument the simulator answers the first query of a batch as still in processing
    // and gives the result on the next one.
    Simulador sim(ArgumentosMDFe({"--processamentos", "1"}));
    ComponenteMDFe t(&sim);
    Manifesto& m = t.Adiciona(601, MDFeAereo);
    TMDFeRecepcao& envio = *t.mdfe.WebServices().Envio;
    envio.Lote = "31";
    // An asynchronous send returns a receipt instead of a protocol, and the queries below need
    // that receipt.
    envio.Sincrono = false;
    ASSERT_TRUE(envio.Executa()) << envio.Msg << sim.Erros();
    ASSERT_FALSE(envio.Recibo.empty());

    std::vector<TEtapaMDFe> etapas;
    // Set after the send, so the list holds the stages of the receipt queries alone.
    t.mdfe.OnStatusChange = [&](TZxDFe&) { etapas.push_back(t.mdfe.Etapa()); };
    TMDFeRecibo& recibo = *t.mdfe.WebServices().ConsultaRecibo;
    recibo.Recibo = envio.Recibo;
    EXPECT_FALSE(recibo.Executa());  // still in processing, and asked only once
    EXPECT_EQ(recibo.cStat, 105);
    EXPECT_EQ(recibo.xMotivo, "Arquivo em processamento");
    ASSERT_TRUE(recibo.Executa()) << recibo.Msg << sim.Erros();
    EXPECT_EQ(recibo.cStat, 104);
    // The result is in the query's own return object; the two checks on the manifest further down
    // show that it was not copied there.
    ASSERT_EQ(recibo.RetornoRecibo->ProtDFe.Count(), 1u);
    EXPECT_EQ(recibo.RetornoRecibo->ProtDFe.ObtemItem(0).cStat, 100);
    EXPECT_EQ(recibo.RetornoRecibo->ProtDFe.ObtemItem(0).chDFe, m.NumID());
    EXPECT_TRUE(m.MDFe.procMDFe.nProt.empty());
    EXPECT_EQ(m.XMLOriginal.find("protMDFe"), std::string::npos);
    // Two queries so far, each entering the receipt stage and going back to idle. The comparison
    // has to come before the third query, which would add its own pair.
    EXPECT_EQ(etapas, (std::vector<TEtapaMDFe>{etRecibo, etOcioso, etRecibo, etOcioso}));

    recibo.Recibo = "359999999999999";
    EXPECT_FALSE(recibo.Executa());
    EXPECT_EQ(recibo.cStat, 106);

    // The batch result then takes the protocol into the manifest.
    TMDFeRetRecepcao& retorno = *t.mdfe.WebServices().Retorno;
    // The same receipt can be asked for again. This service, unlike the one above, links the
    // protocol to the manifest in the component.
    retorno.Recibo = envio.Recibo;
    ASSERT_TRUE(retorno.Executa()) << retorno.Msg << sim.Erros();
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_EQ(retorno.Protocolo, m.MDFe.procMDFe.nProt);
}

// After an event the situation brings the manifest and its events in one MDFeDFe file, saved
// beside the manifest; the protocol reported is the authorisation's until a closing comes.
TEST(MDFeWebServices, SituacaoComEventosGravaMDFeDFe) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    Manifesto& m = t.Adiciona(602);
    ASSERT_TRUE(t.mdfe.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = m.NumID();
    // Copied now, to be compared with what later queries report once events exist.
    std::string autorizacao = m.MDFe.procMDFe.nProt;
    // A reference to the component's own query object, so after each ConsultaSituacao it shows the
    // latest answer.
    TMDFeConsulta& q = *t.mdfe.WebServices().Consulta;

    // No event yet: no MDFeDFe.
    ASSERT_TRUE(t.mdfe.ConsultaSituacao()) << sim.Erros();
    EXPECT_EQ(q.cStat, 100);
    EXPECT_EQ(q.Protocolo, autorizacao);
    EXPECT_TRUE(q.XMLMDFeDFe.empty());
    std::string arquivo = t.pasta + "MDFe/" + chave + "-MDFeDFe.xml";
    EXPECT_FALSE(std::filesystem::exists(arquivo));

    NovoEventoMDFe(t.mdfe, tevInclusaoCondutor, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(1)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    // EnviaEvento fills the return part of the event. The protocol is copied because the event
    // list is cleared further down.
    std::string protocoloCondutor = t.mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt;
    ASSERT_TRUE(t.mdfe.ConsultaSituacao()) << sim.Erros();
    // Adding a driver does not change the state of the manifest: it remains authorised, under its
    // first protocol.
    EXPECT_EQ(q.cStat, 100);
    EXPECT_EQ(q.Protocolo, autorizacao);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    // Stored with its declaration, as every file of the component.
    std::string dfe = ws::SemDeclaracao(LeTextoServico(arquivo));
    EXPECT_EQ(dfe, q.XMLMDFeDFe);
    ASSERT_EQ(dfe.rfind("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe ", 0), 0u) << dfe;
    // Its manifest part is the processed manifest, valid as such once named so.
    std::string proc = std::string(EntreDFe(dfe, "<procMDFe versao=\"3.00\">", "</procMDFe>"));
    std::string mdfeProc = "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                           "versao=\"3.00\">" +
                           proc + "</mdfeProc>";
    std::string erros;
    EXPECT_TRUE(ValidoNoPacoteMDFe(mdfeProc, "procMDFe_v3.00.xsd", erros)) << erros;
    EXPECT_NE(dfe.find("</procMDFe><procEventoMDFe versao=\"3.00\"><procEventoMDFe"),
              std::string::npos);
    EXPECT_NE(dfe.find("<nProt>" + protocoloCondutor + "</nProt>"), std::string::npos);
    // The closing tag appears twice because each processed event, already a procEventoMDFe, is
    // wrapped in another element of the same name.
    const std::string fim = "</retEventoMDFe></procEventoMDFe></procEventoMDFe></MDFeDFe>";
    // The size is compared first: on a shorter text the unsigned subtraction would wrap round, and
    // compare would throw instead of failing the check.
    EXPECT_TRUE(dfe.size() > fim.size() && dfe.compare(dfe.size() - fim.size(), fim.size(), fim) == 0)
        << dfe;

    // Closed: the closing's protocol and time.
    t.mdfe.EventoMDFe().Evento.clear();
    // The list was emptied just before, so the closing is event 0, both in what is sent and in the
    // protocol compared below.
    NovoEventoMDFe(t.mdfe, tevEncerramento, chave);
    ASSERT_TRUE(t.mdfe.EnviaEvento(2)) << t.mdfe.WebServices().EnvEvento->Msg << sim.Erros();
    ASSERT_TRUE(t.mdfe.ConsultaSituacao()) << sim.Erros();
    // Once closed, the query reports 132 and the protocol of the closing instead of the 100 and
    // the authorisation's.
    EXPECT_EQ(q.cStat, 132);
    EXPECT_EQ(q.Protocolo, t.mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt);
    EXPECT_NE(q.Protocolo, autorizacao);
    // The driver event and the closing: the query returns the events registered at the authority,
    // although the component's own list now holds one.
    EXPECT_EQ(q.procEventoMDFe.size(), 2u);

    std::string erro;
    // A malformed key is refused with an exception that quotes it as given, space included.
    try {
        q.DefineMDFeChave("35 123");
    } catch (const EZxMDFeException& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro, "Chave \"35 123\" inválida.");
}

// The generic send puts header and body in the service's namespace, the one the authority's
// WSDL declares; the header in the action's own namespace is refused.
TEST(MDFeWebServices, EnvioGenericoNoNamespaceDoServico) {
    struct Caso {
        const char* acao;
        const char* ns;
    };
    // Cutting at the last slash would not do: the first action loses its operation, but the second
    // already ends at the service and must stay whole. An action with no path, such as
    // urn:servico, is its own namespace.
    const Caso casos[] = {
        {kAcaoStatusMDFe, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico"},
        {"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico",
         "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico"},
        {"http://www.portalfiscal.inf.br/cte/wsdl/CteRecepcaoEvento/cteRecepcaoEvento",
         "http://www.portalfiscal.inf.br/cte/wsdl/CteRecepcaoEvento"},
        {"urn:servico", "urn:servico"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NamespaceDaAcao(c.acao), c.ns) << c.acao;

    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    // Saving is turned on in both places on purpose: the file count taken here must still be the
    // same after the send, so the generic send writes no files even then.
    t.mdfe.Configuracoes().Geral().Salvar = true;
    t.mdfe.Configuracoes().WebServices().Salvar = true;
    size_t antes = ArquivosEmServico(t.pasta);
    std::vector<TEtapaMDFe> etapas;
    t.mdfe.OnStatusChange = [&](TZxDFe&) { etapas.push_back(t.mdfe.Etapa()); };
    TMDFeEnvioWebService& e = *t.mdfe.WebServices().EnvioGenerico;
    e.XMLEnvio = "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                 "versao=\"3.00\"><tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
    e.URLEnvio = sim.Url("/ws/MDFeStatusServico");
    e.SoapActionEnvio = kAcaoStatusMDFe;
    ASSERT_TRUE(e.Executa()) << e.Msg << sim.Erros();
    // 107 is the authority's answer for a service in operation, so header and body were both
    // accepted.
    EXPECT_NE(e.RespostaXML.find("<cStat>107</cStat>"), std::string::npos)
        << e.RespostaXML << sim.Erros();
    EXPECT_NE(e.EnvelopeSoap.find("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/"
                                  "MDFeStatusServico\"><cUF>35</cUF><versaoDados>3.00"
                                  "</versaoDados></mdfeCabecMsg>"),
              std::string::npos)
        << e.EnvelopeSoap;
    EXPECT_EQ(etapas, (std::vector<TEtapaMDFe>{etEnvioWebService, etOcioso}));
    EXPECT_EQ(ArquivosEmServico(t.pasta), antes);

    // Built directly on the same component, outside its list of services, with the body and
    // address of the accepted send. The namespace of the header is thus the one difference.
    EnvioComCabecalhoNaAcao ficha(t.mdfe);
    ficha.XMLEnvio = e.XMLEnvio;
    ficha.URLEnvio = e.URLEnvio;
    ficha.SoapActionEnvio = kAcaoStatusMDFe;
    ASSERT_TRUE(ficha.Executa());
    // Executa gives true here as well, because an answer came. For the generic send the verdict
    // has to be read from RespostaXML.
    EXPECT_EQ(ficha.RespostaXML.find("<cStat>107</cStat>"), std::string::npos);
    EXPECT_NE(ficha.RespostaXML.find("fora do namespace do serviço"), std::string::npos)
        << ficha.RespostaXML;
}

// A manifest of another CNPJ than the certificate's: the component's signing refuses it and
// nothing leaves; signed all the same (a hook before signing skips the check), the authority
// refuses it with its 213.
TEST(MDFeWebServices, CNPJDeOutroCertificadoRecusado) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    Simulador sim(ArgumentosMDFe());
    ComponenteMDFe t(&sim);
    auto& cert = t.mdfe.Configuracoes().Certificados();
    // The other certificate goes both to the settings and to the provider that does the signing,
    // so the two agree on which one is in use.
    cert.DefineArquivoPFX(crypto::teste::PastaCertificados() + "outra.pfx");
    t.mdfe.ProvedorSSL().DefineArquivoPFX(cert.ArquivoPFX());
    Manifesto& m = t.Adiciona(603);
    // The XML is generated first so that the key can be kept for the query made after the refused
    // send.
    m.GeraXML();
    std::string chave = m.NumID();
    std::string erro;
    try {
        t.mdfe.EnviaLote("1", false, true);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro, "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    // No signed text and no answer from the service: the batch stopped at the signing, before any
    // transmission.
    EXPECT_TRUE(m.XMLAssinado.empty());
    EXPECT_TRUE(t.mdfe.WebServices().Envio->RespostaSoap.empty());
    // The authority does not know the key, which confirms from its side that the manifest never
    // arrived.
    EXPECT_FALSE(t.mdfe.ConsultaSituacao(chave));
    EXPECT_EQ(t.mdfe.WebServices().Consulta->cStat, 217) << sim.Erros();

    // The hook does nothing; having one set is enough for the signing below to go through with the
    // same certificate.
    t.mdfe.DefineOnAntesDeAssinar([](std::string&, const std::string&, const std::string&,
                                     const std::string&, const std::string&, const std::string&) {});
    m.Assina();
    TMDFeRecepcao& envio = *t.mdfe.WebServices().Envio;
    envio.Lote = "2";
    envio.Sincrono = true;
    EXPECT_FALSE(envio.Executa());
    EXPECT_EQ(envio.cStat, 213) << sim.Erros();
    EXPECT_EQ(envio.xMotivo,
              "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital");
    // A rejection must leave no trace in the manifest, neither a protocol in its fields nor a
    // protMDFe group in its text.
    EXPECT_TRUE(m.MDFe.procMDFe.nProt.empty());
    EXPECT_EQ(m.XMLOriginal.find("protMDFe"), std::string::npos);
}

}  // namespace zx::fiscal::mdfe::componente_teste
