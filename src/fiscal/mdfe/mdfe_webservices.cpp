#include "fiscal/mdfe/mdfe_webservices.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_lote.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal::mdfe {

using ws::DataHoraDMA;
using ws::Linha;

namespace {

constexpr const char* kAmbienteDiferente =
    "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
    "(Configuracoes.WebServices.Ambiente)";

std::string AtributoNamespaceMDFe() {
    return "xmlns=\"" + std::string(kNamespaceMDFe) + "\"";
}

// The manifest element of a signed text, declaration and envelope left out.
std::string ElementoMDFe(const std::string& xml) {
    std::string_view corpo = EntreDFe(xml, "<MDFe xmlns", "</MDFe>");
    return corpo.empty() ? std::string() : "<MDFe xmlns" + std::string(corpo) + "</MDFe>";
}

// The first protMDFe of an answer: its fields and its text as it came.
TProtMDFeLido LeProtocolo(const std::string& resposta) {
    TProtMDFeLido p;
    size_t a = resposta.find("<protMDFe");
    size_t f = a == std::string::npos ? a : resposta.find("</protMDFe>", a);
    if (f == std::string::npos)
        return p;
    p.XML = resposta.substr(a, f + 11 - a);
    TLeitor l;
    l.AtribuiArquivo(p.XML);
    l.AtribuiGrupo(l.Arquivo());
    l.ExtraiGrupo(1, "infProt");
    p.tpAmb = Amb(l);
    p.verAplic = T(l, "verAplic");
    p.chMDFe = T(l, "chMDFe");
    p.dhRecbto = DH(l, "dhRecbto");
    p.nProt = T(l, "nProt");
    p.digVal = T(l, "digVal");
    p.cStat = I(l, "cStat");
    p.xMotivo = T(l, "xMotivo");
    return p;
}

}  // namespace

void AplicaProtocoloMDFe(TMDFeWebService& servico, Manifesto& m, const TProtMDFeLido& p,
                         const std::string& versaoServico) {
    TConfiguracoesMDFe& c = servico.ConfiguracoesMDFe;
    if (c.Geral().ValidarDigest && !p.digVal.empty() && p.digVal != m.MDFe.signature.DigestValue)
        throw EZxMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
    TProcMDFe& proc = m.MDFe.procMDFe;
    proc.tpAmb = p.tpAmb;
    proc.verAplic = p.verAplic;
    proc.chMDFe = p.chMDFe;
    proc.dhRecbto = p.dhRecbto;
    proc.nProt = p.nProt;
    proc.digVal = p.digVal;
    proc.cStat = p.cStat;
    proc.xMotivo = p.xMotivo;
    if (p.cStat != 100)
        return;
    // The processed manifest is built from the answer's own text, never from decoded values.
    TProcMDFe montagem;
    montagem.TextoMDFe = ws::SemDeclaracao(m.ObtemXMLAssinado());
    montagem.TextoProtocolo = p.XML;
    montagem.VersaoLayout = versaoServico;
    servico.AplicaOpcoesGerador(montagem.Gerador.Opcoes);
    if (!montagem.GeraXML())
        return;
    m.DefineXML(montagem.Gerador.ArquivoFormatoXML);
    const TArquivosConfMDFe& a = c.Arquivos();
    if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m.Processado())) {
        std::string regravado;
        if (!m.NomeArq.empty() && std::filesystem::exists(m.NomeArq)) {
            servico.ComponenteMDFe.GravaArquivo(m.NomeArq, m.XMLOriginal, {}, true);
            regravado = m.NomeArq;
        }
        if (m.CalculaNomeArquivoCompleto() != regravado)
            m.GravaXML();
    }
}

// ---- frame

TMDFeWebService::TMDFeWebService(TZxMDFe& componente, TEtapaMDFe etapa, TServicoMDFe layout)
    : TDFeWebService(componente),
      ComponenteMDFe(componente),
      ConfiguracoesMDFe(componente.Configuracoes()),
      Etapa(etapa),
      Layout(layout) {
    ElementoCabecalho = "mdfeCabecMsg";
    ElementoCorpo = "mdfeDadosMsg";
}

void TMDFeWebService::Limpa() {
    TDFeWebService::Limpa();
    recusado_ = false;
}

void TMDFeWebService::Inicializa() {
    TDFeWebService::Inicializa();
    ComponenteMDFe.DefineEtapa(Etapa);
}

void TMDFeWebService::Finaliza() {
    ComponenteMDFe.DefineEtapa(etOcioso);
}

void TMDFeWebService::DefinirURL() {
    double versao = 0;
    ComponenteMDFe.ObtemURLEVersao(Layout, URL, versao);
    VersaoServico = FormataVersao(versao);
}

std::string TMDFeWebService::GerarVersaoDadosSoap() {
    if (VersaoServico.empty())
        VersaoServico = FormataVersao(VersaoMDFeParaDouble(ConfiguracoesMDFe.Geral().VersaoDF));
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TMDFeWebService::EnviaDados() {
    if (recusado_)
        return;
    TDFeWebService::EnviaDados();
}

void TMDFeWebService::DefineServico(const std::string& servico, const std::string& operacao) {
    Servico = ObtemNamespaceWsdl() + servico;
    SoapAction = Servico + "/" + operacao;
}

void TMDFeWebService::DefineURLDosManifestos() {
    TManifestos& lista = ComponenteMDFe.Manifestos;
    std::string uf = ConfiguracoesMDFe.WebServices().UF();
    double versao = VersaoMDFeParaDouble(ConfiguracoesMDFe.Geral().VersaoDF);
    if (lista.Count() > 0) {
        TMDFe& primeiro = lista.ObtemItem(0).MDFe;
        if (primeiro.ide.tpAmb != ConfiguracoesMDFe.WebServices().Ambiente)
            throw EZxMDFeException(kAmbienteDiferente);
        uf = ConverteCodigoEmUF(primeiro.ide.cUF);
        versao = primeiro.infMDFe.versao == 3.0 ? 3.0 : 1.0;
    }
    ComponenteMDFe.ObtemURLEVersao(Layout, URL, versao, uf);
    VersaoServico = FormataVersao(versao);
}

void TMDFeWebService::Recusa(const std::string& mensagem) {
    recusado_ = true;
    ComponenteMDFe.GeraExcecao(mensagem);
}

// ---- status

TMDFeStatusServico::TMDFeStatusServico(TZxMDFe& componente)
    : TMDFeWebService(componente, etStatusServico, LayMDFeStatusServico) {}

void TMDFeStatusServico::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-sta";
    NomeArqResposta = "sta";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xObs.clear();
    cStat = tMed = 0;
    dhRecbto = dhRetorno = TDateTime();
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
}

void TMDFeStatusServico::DefinirServicoEAction() {
    DefineServico("MDFeStatusServico", "mdfeStatusServicoMDF");
}

void TMDFeStatusServico::DefinirDadosMsg() {
    TConsStatServ m(VersaoServico, AtributoNamespaceMDFe(), "MDFe", false);
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

bool TMDFeStatusServico::TratarResposta() {
    ExtraiResposta({"mdfeStatusServicoMDFResult"});
    VerificaResposta();
    TRetConsStatServ r("MDFe");
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    tMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Msg = xMotivo + ws::kCRLF + xObs;
    return cStat == 107;
}

std::string TMDFeStatusServico::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
           Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
           Linha("Tempo Médio: ", std::to_string(tMed)) +
           Linha("Retorno: ", DataHoraDMA(dhRetorno)) + Linha("Observação: ", xObs);
}

std::string TMDFeStatusServico::MontaMsgErro(const std::exception&) {
    return std::string("WebService Consulta Status serviço:") + ws::kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- sending

TMDFeRecepcao::TMDFeRecepcao(TZxMDFe& componente)
    : TMDFeWebService(componente, etRecepcao, LayMDFeRecepcao) {
    Limpa();
}

void TMDFeRecepcao::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "env-lot";
    NomeArqResposta = "rec";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    Recibo.clear();
    cStat = TMed = 0;
    dhRecbto = TDateTime();
    Protocolo = TProtMDFeLido();
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
}

void TMDFeRecepcao::DefinirURL() {
    Layout = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
    DefineURLDosManifestos();
}

void TMDFeRecepcao::DefinirServicoEAction() {
    if (Sincrono)
        DefineServico("MDFeRecepcaoSinc", "mdfeRecepcao");
    else
        DefineServico("MDFeRecepcao", "mdfeRecepcaoLote");
}

void TMDFeRecepcao::DefinirDadosMsg() {
    TManifestos& lista = ComponenteMDFe.Manifestos;
    size_t n = lista.Count();
    if (Sincrono) {
        if (n > 1) {
            Recusa("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                   "Quantidade atual: " +
                   std::to_string(n));
            return;
        }
        std::string doc = n == 0 ? std::string() : ElementoMDFe(lista.ObtemItem(0).ObtemXMLAssinado());
        DadosMsg = crypto::toBase64(net::gzipCompress(doc));
    } else {
        std::string m = "<enviMDFe " + AtributoNamespaceMDFe() + " versao=\"" + VersaoServico +
                        "\"><idLote>" + std::string(Apara(Lote)) + "</idLote>";
        for (size_t i = 0; i < n; ++i)
            m += ElementoMDFe(lista.ObtemItem(i).ObtemXMLAssinado());
        DadosMsg = m + "</enviMDFe>";
    }
    if (DadosMsg.size() > 1048576)
        Recusa("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: " +
               std::to_string(DadosMsg.size() / 1024) + " Kbytes");
}

bool TMDFeRecepcao::TratarResposta() {
    if (recusado_)
        return false;
    ExtraiResposta({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    VerificaResposta();
    TLeitor l;
    l.AtribuiArquivo(RespostaXML);
    l.AtribuiGrupo(l.Arquivo());
    // A synchronous send may be taken as a batch: retEnviMDFe with 103 and a receipt.
    bool direto = Sincrono && RespostaXML.find("<retEnviMDFe") == std::string::npos;
    l.ExtraiGrupo(1, direto ? "retMDFe" : "retEnviMDFe");
    versao = l.LeAtributo("versao", direto ? "retMDFe" : "retEnviMDFe");
    tpAmb = Amb(l);
    verAplic = T(l, "verAplic");
    cStat = I(l, "cStat");
    xMotivo = T(l, "xMotivo");
    cUF = I(l, "cUF");
    Msg = xMotivo;
    if (!direto) {
        Recibo = std::string(Apara(T(l, "nRec")));
        dhRecbto = DH(l, "dhRecbto");
        TMed = I(l, "tMed");
        return cStat == 103;
    }
    Protocolo = LeProtocolo(RespostaXML);
    int situacao = cStat;
    if (Protocolo.cStat > 0) {
        cStat = Protocolo.cStat;
        xMotivo = Protocolo.xMotivo;
        Msg = xMotivo;
        dhRecbto = Protocolo.dhRecbto;
    }
    bool ok = situacao == 100 && TZxMDFe::SituacaoProcessada(Protocolo.cStat);
    TManifestos& lista = ComponenteMDFe.Manifestos;
    if (ok)
        for (size_t i = 0; i < lista.Count(); ++i)
            if (lista.ObtemItem(i).NumID() == SoDigitos(Protocolo.chMDFe)) {
                AplicaProtocoloMDFe(*this, lista.ObtemItem(i), Protocolo, VersaoServico);
                break;
            }
    return ok;
}

std::string TMDFeRecepcao::MontaMsgLog() {
    std::string s = Linha("Versão Layout: ", versao) +
                    Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
                    Linha("Versão Aplicativo: ", verAplic) +
                    Linha("Status Código: ", std::to_string(cStat)) +
                    Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF));
    if (Sincrono && Recibo.empty())
        return s + Linha("dhRecbto: ", DataHoraDMA(dhRecbto)) + Linha("chMDFe: ", Protocolo.chMDFe);
    return s + Linha("Recibo: ", Recibo) + Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
           Linha("Tempo Médio: ", std::to_string(TMed));
}

std::string TMDFeRecepcao::ObtemPrefixoArquivo() {
    if (Sincrono) {
        NomeArqResposta = Recibo.empty() ? "pro-lot" : "pro-rec";
        if (!Recibo.empty())
            return Recibo;
    }
    return std::string(Apara(Lote));
}

// ---- batch result

TMDFeRetRecepcao::TMDFeRetRecepcao(TZxMDFe& componente)
    : TMDFeWebService(componente, etRetRecepcao, LayMDFeRetRecepcao) {
    Espera = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    Limpa();
}

void TMDFeRetRecepcao::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-rec";
    NomeArqResposta = "pro-rec";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xMsg.clear();
    ChaveMDFe.clear();
    Protocolo.clear();
    cStat = cMsg = 0;
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    // Manifests keep the protocols they were given until a new answer replaces them: an
    // authorised manifest never loses its authorisation to a repeated query.
    RetornoRecibo = std::make_unique<TRetConsReciDFe>("MDFe");
}

void TMDFeRetRecepcao::DefinirURL() {
    DefineURLDosManifestos();
}

void TMDFeRetRecepcao::DefinirServicoEAction() {
    DefineServico("MDFeRetRecepcao", "mdfeRetRecepcao");
}

void TMDFeRetRecepcao::DefinirDadosMsg() {
    TConsReciDFe m(VersaoServico, AtributoNamespaceMDFe(), "MDFe");
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    m.nRec = Recibo;
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

bool TMDFeRetRecepcao::TratarResposta() {
    ExtraiResposta({"mdfeRetRecepcaoResult"});
    VerificaResposta();
    TRetConsReciDFe& r = *RetornoRecibo;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = r.xMotivo;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    Msg = xMotivo;
    return cStat == 105;
}

bool TMDFeRetRecepcao::Executa() {
    struct Ocioso {
        TZxMDFe& c;
        ~Ocioso() { c.DefineEtapa(etOcioso); }
    } ocioso{ComponenteMDFe};
    ComponenteMDFe.DefineEtapa(etRetRecepcao);
    ConsultaEnquantoProcessa(ConfiguracoesMDFe.WebServices(), Espera,
                             [this] { return TDFeWebService::Executa(); });
    if (cStat != 104)
        return false;
    TRetConsReciDFe& r = *RetornoRecibo;
    if (r.ProtDFe.Count() > 0) {
        Msg = r.ProtDFe.ObtemItem(0).xMotivo;
        xMotivo = Msg;
    }
    TManifestos& lista = ComponenteMDFe.Manifestos;
    DocumentosDoLoteDFe docs;
    docs.quantidade = lista.Count();
    docs.chave = [&](size_t i) { return lista.ObtemItem(i).NumID(); };
    docs.aplica = [&](size_t i, const TProtDFeCollectionItem& p) {
        TProtMDFeLido lido;
        lido.tpAmb = p.tpAmb;
        lido.verAplic = p.verAplic;
        lido.chMDFe = p.chDFe;
        lido.dhRecbto = p.dhRecbto;
        lido.nProt = p.nProt;
        lido.digVal = p.digVal;
        lido.cStat = p.cStat;
        lido.xMotivo = p.xMotivo;
        lido.XML = p.XMLProtocolo;
        AplicaProtocoloMDFe(*this, lista.ObtemItem(i), lido, VersaoServico);
    };
    docs.confirmado = [&](size_t i) { return lista.ObtemItem(i).Confirmado(); };
    docs.resumo = [&](size_t i) {
        Manifesto& m = lista.ObtemItem(i);
        return std::to_string(m.MDFe.ide.nMDF) + "->" + std::to_string(m.cStat()) + "-" + m.Msg();
    };
    ResultadoDoLoteDFe res = AplicaProtocolosDoLoteDFe(r, docs);
    if (!res.naoConfirmados.empty())
        Msg = std::string("Manifesto(s) não confirmado(s):") + ws::kCRLF + res.naoConfirmados;
    if (r.ProtDFe.Count() > 0) {
        ChaveMDFe = r.ProtDFe.ObtemItem(0).chDFe;
        Protocolo = r.ProtDFe.ObtemItem(0).nProt;
        cStat = r.ProtDFe.ObtemItem(0).cStat;
    }
    if (!res.divergencia.empty())
        throw EZxMDFeException(res.divergencia);
    return res.algumConfirmado;
}

std::string TMDFeRetRecepcao::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Recibo: ", Recibo) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("cMsg: ", std::to_string(cMsg)) +
           Linha("xMsg: ", xMsg);
}

std::string TMDFeRetRecepcao::ObtemPrefixoArquivo() {
    return std::string(Apara(Recibo));
}

// ---- events

TMDFeEnvEvento::TMDFeEnvEvento(TZxMDFe& componente)
    : TMDFeWebService(componente, etEvento, LayMDFeEvento) {
    Limpa();
}

void TMDFeEnvEvento::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-eve";
    NomeArqResposta = "eve";
    cStat = 0;
    xMotivo.clear();
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    RetornoEvento = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirURL() {
    TEventoMDFe& lote = ComponenteMDFe.EventoMDFe();
    if (Indice >= lote.Evento.size())
        throw EZxMDFeException("Nenhum Evento adicionado ao Lote");
    const TInfEventoMDFe& e = lote.Evento[Indice].InfEvento;
    tpAmb = e.tpAmb;
    double versao = 0;
    ComponenteMDFe.ObtemURLEVersao(LayMDFeEvento, URL, versao,
                                   ConverteCodigoEmUF(CodigoUFDaChave(SoDigitos(e.chMDFe))));
    VersaoServico = FormataVersao(versao);
}

void TMDFeEnvEvento::DefinirServicoEAction() {
    DefineServico("MDFeRecepcaoEvento", "mdfeRecepcaoEvento");
}

void TMDFeEnvEvento::DefinirDadosMsg() {
    TEventoMDFeItem& fonte = ComponenteMDFe.EventoMDFe().Evento[Indice];
    TEventoMDFe copia;
    copia.idLote = idLote;
    copia.versao = VersaoServico;
    TEventoMDFeItem item;
    item.InfEvento = fonte.InfEvento;
    item.InfEvento.tpAmb = tpAmb;
    item.InfEvento.cOrgao = 0;  // the organ always comes from the key
    copia.Evento.push_back(std::move(item));
    AplicaOpcoesGerador(copia.Gerador.Opcoes);
    copia.GeraXML(0);
    fonte.InfEvento.Id = copia.Evento[0].InfEvento.Id;
    AssinaDadosMsg(ConverteXMLParaUTF8(copia.Gerador.ArquivoFormatoXML), "eventoMDFe", "infEvento",
                   "Falha ao assinar o Envio de Evento ");
    DadosMsg = ws::SemDeclaracao(DadosMsg);
    if (recusado_ || DadosMsg.empty())
        return;
    std::string msg;
    double versao = std::stod(VersaoServico);
    if (!ComponenteMDFe.ProvedorSSL().Validar(
            DadosMsg, ComponenteMDFe.ObtemArquivoSchemaMDFe(schEventoMDFe, versao), msg))
        throw EZxMDFeException("Falha na validação dos dados do Evento: " + msg);
    std::string grupo(GrupoDoEventoMDFe(fonte.InfEvento.tpEvento));
    std::string detalhe =
        grupo.empty() ? std::string()
                      : std::string(Apara(EntreDFe(DadosMsg, "<" + grupo + ">", "</" + grupo + ">")));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + grupo + " xmlns=\"" +
                      std::string(kNamespaceMDFe) + "\">" + detalhe + "</" + grupo + ">";
    if (grupo.empty() ||
        !ComponenteMDFe.ProvedorSSL().Validar(
            xml,
            ComponenteMDFe.ObtemArquivoSchemaMDFe(SchemaDoEventoMDFe(fonte.InfEvento.tpEvento),
                                                  versao),
            msg))
        throw EZxMDFeException("Falha na validação dos dados do Evento: " + msg);
}

bool TMDFeEnvEvento::TratarResposta() {
    if (recusado_)
        return false;
    ExtraiResposta({"mdfeRecepcaoEventoResult"});
    VerificaResposta();
    TRetEventoMDFe& r = *RetornoEvento;
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    tpAmb = r.tpAmb;
    Msg = xMotivo;
    if (cStat != 135 && cStat != 136)
        return false;
    TEventoMDFeItem& item = ComponenteMDFe.EventoMDFe().Evento[Indice];
    for (TRetInfEventoMDFe& res : r.retEvento) {
        if (res.chMDFe != item.InfEvento.chMDFe)
            continue;
        TRetInfEventoMDFe& dest = item.RetInfEvento;
        dest = res;
        // Built from the texts as they came: values stay escaped as the authority sent them.
        std::string proc =
            MontaProcEventoDFe("MDFe", kNamespaceMDFe, VersaoServico, DadosMsg, res.XMLEvento);
        if (ConfiguracoesMDFe.Arquivos().Salvar) {
            std::string pasta = ConfiguracoesMDFe.Arquivos().ObtemPastaEvento(
                item.InfEvento.tpEvento, SoDigitos(item.InfEvento.CNPJ), TDateTime());
            if (!pasta.empty() && pasta.back() != '/')
                pasta += '/';
            std::string nome = SoDigitos(item.InfEvento.Id) + "-procEventoMDFe.xml";
            ComponenteMDFe.GravaArquivo(nome, proc, pasta, true);
            res.ArquivoEvento = dest.ArquivoEvento = pasta + nome;
        }
        res.XMLEvento = dest.XMLEvento = proc;
        break;
    }
    return true;
}

std::string TMDFeEnvEvento::MontaMsgLog() {
    std::string s = Linha("Versão Layout: ", RetornoEvento->versao) +
                    Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
                    Linha("Versão Aplicativo: ", RetornoEvento->verAplic) +
                    Linha("Status Código: ", std::to_string(cStat)) +
                    Linha("Status Descrição: ", xMotivo);
    if (!RetornoEvento->retEvento.empty())
        s += Linha("Recebimento: ", DataHoraDMA(RetornoEvento->retEvento[0].dhRegEvento));
    return s;
}

std::string TMDFeEnvEvento::ObtemPrefixoArquivo() {
    return std::to_string(idLote);
}

// ---- situation

TMDFeConsulta::TMDFeConsulta(TZxMDFe& componente)
    : TMDFeWebService(componente, etConsulta, LayMDFeConsulta) {
    Limpa();
}

void TMDFeConsulta::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-sit";
    NomeArqResposta = "sit";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    nProt.clear();
    cStat = 0;
    cUF = 0;
    EventosRetornados.clear();
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
}

void TMDFeConsulta::DefinirURL() {
    double versao = 0;
    ComponenteMDFe.ObtemURLEVersao(LayMDFeConsulta, URL, versao,
                                   ConverteCodigoEmUF(CodigoUFDaChave(MDFeChave)));
    VersaoServico = FormataVersao(versao);
}

void TMDFeConsulta::DefinirServicoEAction() {
    DefineServico("MDFeConsulta", "mdfeConsultaMDF");
}

void TMDFeConsulta::DefinirDadosMsg() {
    DadosMsg = "<consSitMDFe " + AtributoNamespaceMDFe() + " versao=\"" + VersaoServico +
               "\"><tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) +
               "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" + MDFeChave + "</chMDFe></consSitMDFe>";
}

bool TMDFeConsulta::TratarResposta() {
    ExtraiResposta({"mdfeConsultaMDFResult"});
    VerificaResposta();
    TLeitor l;
    l.AtribuiArquivo(RespostaXML);
    l.AtribuiGrupo(l.Arquivo());
    l.ExtraiGrupo(1, "retConsSitMDFe");
    versao = l.LeAtributo("versao", "retConsSitMDFe");
    tpAmb = Amb(l);
    verAplic = T(l, "verAplic");
    cStat = I(l, "cStat");
    xMotivo = T(l, "xMotivo");
    cUF = I(l, "cUF");
    Msg = xMotivo;
    TProtMDFeLido p = LeProtocolo(RespostaXML);
    nProt = p.nProt;
    for (size_t a = 0; (a = RespostaXML.find("<procEventoMDFe", a)) != std::string::npos; ++a)
        EventosRetornados.push_back(ElementoDFe(std::string_view(RespostaXML).substr(a),
                                                "procEventoMDFe"));
    // The loaded manifest of the key takes the situation: its protocol, or the cancellation
    // or closing the authority reports.
    TManifestos& lista = ComponenteMDFe.Manifestos;
    for (size_t i = 0; i < lista.Count(); ++i) {
        Manifesto& m = lista.ObtemItem(i);
        if (m.NumID() != MDFeChave)
            continue;
        if (cStat == 100 && p.cStat == 100 && m.MDFe.procMDFe.nProt.empty())
            AplicaProtocoloMDFe(*this, m, p, VersaoServico);
        else if (cStat == 101 || cStat == 132) {
            m.MDFe.procMDFe.cStat = cStat;
            m.MDFe.procMDFe.xMotivo = xMotivo;
        }
    }
    return cStat == 100 || cStat == 101 || cStat == 132;
}

std::string TMDFeConsulta::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
           Linha("Chave Acesso: ", MDFeChave) + Linha("Protocolo: ", nProt);
}

std::string TMDFeConsulta::ObtemPrefixoArquivo() {
    return MDFeChave;
}

// ---- manifests still open

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZxMDFe& componente)
    : TMDFeWebService(componente, etConsNaoEnc, LayMDFeConsNaoEnc) {
    Limpa();
}

void TMDFeConsultaMDFeNaoEnc::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "ped-cons";
    NomeArqResposta = "cons";
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    MensagemRetorno.clear();
    cStat = 0;
    tpAmb = ConfiguracoesMDFe.WebServices().Ambiente;
    cUF = ConfiguracoesMDFe.WebServices().UFCodigo();
    InfMDFe.clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
    DefineServico("MDFeConsNaoEnc", "mdfeConsNaoEnc");
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
    std::string doc = SoDigitos(CNPJCPF);
    DadosMsg = "<consMDFeNaoEnc " + AtributoNamespaceMDFe() + " versao=\"" + VersaoServico +
               "\"><tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) +
               "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ>" +
               (doc.size() == 11 ? "<CPF>" + doc + "</CPF>" : "<CNPJ>" + doc + "</CNPJ>") +
               "</consMDFeNaoEnc>";
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
    ExtraiResposta({"mdfeConsNaoEncResult"});
    VerificaResposta();
    TLeitor l;
    l.AtribuiArquivo(RespostaXML);
    l.AtribuiGrupo(l.Arquivo());
    l.ExtraiGrupo(1, "retConsMDFeNaoEnc");
    versao = l.LeAtributo("versao", "retConsMDFeNaoEnc");
    tpAmb = Amb(l);
    verAplic = T(l, "verAplic");
    cStat = I(l, "cStat");
    xMotivo = T(l, "xMotivo");
    cUF = I(l, "cUF");
    MensagemRetorno = xMotivo;
    for (size_t a = 0; (a = RespostaXML.find("<infMDFe>", a)) != std::string::npos; ++a) {
        std::string_view item = EntreDFe(std::string_view(RespostaXML).substr(a), "<infMDFe>",
                                         "</infMDFe>");
        InfMDFe.push_back({std::string(Apara(EntreDFe(item, "<chMDFe>", "</chMDFe>"))),
                           std::string(Apara(EntreDFe(item, "<nProt>", "</nProt>")))});
    }
    return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(tpAmb))) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Status Código: ", std::to_string(cStat)) +
           Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF));
}

std::string TMDFeConsultaMDFeNaoEnc::MontaMsgErro(const std::exception&) {
    return std::string("WebService Consulta MDF-e nao Encerradas:") + ws::kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- distribution

TDistribuicaoDFe::TDistribuicaoDFe(TZxMDFe& componente)
    : TMDFeWebService(componente, etDistDFeInt, LayMDFeDistDFeInt) {
    Limpa();
}

void TDistribuicaoDFe::Limpa() {
    TMDFeWebService::Limpa();
    NomeArqEnvio = "con-dist-dfe";
    NomeArqResposta = "dist-dfe";
    RetDistDFeInt = std::make_unique<TRetDistDFeInt>("MDFe");
    ArquivosGravados.clear();
    NomeArquivoDistribuido.clear();
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    DefineServico("MDFeDistribuicaoDFe", "mdfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    TDistDFeInt m(VersaoServico, AtributoNamespaceMDFe(), "", "consChMDFe", "chMDFe", false);
    DefineDadosDistribuicao(m, ConfiguracoesMDFe.WebServices().Ambiente, 0, CNPJCPF, ultNSU, NSU,
                            chMDFe);
}

bool TDistribuicaoDFe::TratarResposta() {
    ExtraiResposta({"mdfeDistDFeInteresseResult"});
    TArquivosConfMDFe& a = ConfiguracoesMDFe.Arquivos();
    return TrataDistribuicao(*RetDistDFeInt, a, a.EmissaoPathMDFe, {schprocMDFe},
                             schprocEventoMDFe, "-mdfe.xml", "-procEventoMDFe.xml",
                             ArquivosGravados, NomeArquivoDistribuido);
}

std::string TDistribuicaoDFe::MontaMsgLog() {
    return MontaMsgLogDistribuicao(*RetDistDFeInt);
}

std::string TDistribuicaoDFe::MontaMsgErro(const std::exception&) {
    return MontaMsgErroDistribuicao();
}

// ---- holder

TWebServicesMDFe::TWebServicesMDFe(TZxMDFe& componente)
    : Componente(componente),
      StatusServico(std::make_unique<TMDFeStatusServico>(componente)),
      Envio(std::make_unique<TMDFeRecepcao>(componente)),
      Retorno(std::make_unique<TMDFeRetRecepcao>(componente)),
      Consulta(std::make_unique<TMDFeConsulta>(componente)),
      EnvEvento(std::make_unique<TMDFeEnvEvento>(componente)),
      ConsultaNaoEncerrados(std::make_unique<TMDFeConsultaMDFeNaoEnc>(componente)),
      Distribuicao(std::make_unique<TDistribuicaoDFe>(componente)) {}

TWebServicesMDFe::~TWebServicesMDFe() = default;

bool TWebServicesMDFe::EnviaLote(const std::string& lote, bool sincrono) {
    Envio->Limpa();
    Retorno->Limpa();
    Envio->Lote = lote;
    Envio->Sincrono = sincrono;
    if (!Envio->Executa())
        return Componente.Recusa(Envio->Msg);
    if (sincrono && !(Envio->cStat == 103 && !Envio->Recibo.empty()))
        return true;
    Retorno->Recibo = Envio->Recibo;
    if (!Retorno->Executa())
        return Componente.Recusa(Retorno->Msg);
    return true;
}

}  // namespace zx::fiscal::mdfe
