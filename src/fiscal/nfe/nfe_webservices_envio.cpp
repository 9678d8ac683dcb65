#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/crypto/certificate.h"
#include "platform/net/compression.h"

namespace zx::fiscal {

namespace {

using namespace ws;

std::string TextoAmbiente(TdfeTipoAmbiente a) {
    return std::string(TipoAmbienteParaTexto(a));
}

TdfeTipoAmbiente AmbienteConfigurado(const TConfiguracoes& c) {
    return c.WebServices().Ambiente;
}

void SubstituiTodosSemCaixa(std::string& texto, const std::string& de, const std::string& para) {
    std::string baixo = texto, alvo = de;
    for (char& c : baixo)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : alvo)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string r;
    size_t i = 0, p;
    while ((p = baixo.find(alvo, i)) != std::string::npos) {
        r += texto.substr(i, p - i) + para;
        i = p + alvo.size();
    }
    texto = r + texto.substr(i);
}

}  // namespace

bool CStatProcessadoNFe(int cStat) {
    return TZxNFe::CStatProcessado(cStat);
}

// What a protocol of the authority brings to one NF-e of the list.
struct ProtocoloRecebido {
    TdfeTipoAmbiente tpAmb = taHomologacao;
    std::string verAplic, chNFe;
    TDateTime dhRecbto;
    std::string nProt, digVal;
    int cStat = 0;
    std::string xMotivo, XML;
};

// Applies a protocol: digest check, the procNFe fields, the nfeProc for a processed status and
// the files. A processed protocol the NF-e already holds is never replaced by a rejection (the
// duplicity answer to a batch sent again must not wipe the authorisation).
void AplicaProtocolo(TNFeWebService& servico, NotaFiscal& nota, const ProtocoloRecebido& p) {
    TConfiguracoesNFe& c = servico.ConfiguracoesNFe;
    if (c.Geral().ValidarDigest && !p.digVal.empty() && nota.NFe.signature.DigestValue != p.digVal)
        throw EZxNFeException("DigestValue do documento " + nota.ObtemNumID() + " não confere.");
    bool processado = CStatProcessadoNFe(p.cStat);
    if (!processado && nota.Processada() && !nota.NFe.procNFe.nProt.empty()) {
        servico.GeraLog("NF-e " + nota.ObtemNumID() + " já autorizada com o protocolo " +
                            nota.NFe.procNFe.nProt + "; resposta " + std::to_string(p.cStat) +
                            " - " + p.xMotivo + " ignorada",
                        false);
        return;
    }
    TProcNFe& pr = nota.NFe.procNFe;
    pr.tpAmb = p.tpAmb;
    pr.verAplic = p.verAplic;
    pr.chNFe = p.chNFe;
    pr.dhRecbto = p.dhRecbto;
    pr.nProt = p.nProt;
    pr.digVal = p.digVal;
    pr.cStat = p.cStat;
    pr.xMotivo = p.xMotivo;
    if (!processado)
        return;
    DefineNFeProcessada(servico, nota, nota.ObtemXMLAssinado(), p.XML, servico.VersaoServico);
    SalvaNotaComProtocolo(servico, nota);
}

void DefineNFeProcessada(TNFeWebService& servico, NotaFiscal& nota, const std::string& documento,
                         const std::string& protocolo, const std::string& versao) {
    TProcNFe proc;
    proc.XMLDocumento = SemDeclaracao(documento);
    proc.XMLProtocolo = protocolo;
    proc.versao = versao;
    servico.AplicaOpcoesGerador(proc.Gerador.Opcoes);
    // A missing document, protocol or NFe element is refused with its alert; nothing is written.
    if (!proc.MontaNFeProc() || proc.Gerador.ArquivoFormatoXML.empty()) {
        std::string motivo = proc.XMLDocumento.empty()   ? " (a NF-e não tem XML gerado)"
                             : proc.XMLProtocolo.empty() ? " (o protocolo veio sem XML)"
                                                         : "";
        for (const std::string& a : proc.Gerador.ListaDeAlertas)
            motivo += kCRLF + a;
        throw EZxNFeException("Não foi possível montar o XML processado da NF-e " +
                              nota.ObtemNumID() + "; o XML guardado foi mantido" + motivo);
    }
    nota.DefineXMLGerado(proc.Gerador.ArquivoFormatoXML);
}

void SalvaNotaComProtocolo(TNFeWebService& servico, NotaFiscal& nota) {
    TArquivosConfNFe& a = servico.ConfiguracoesNFe.Arquivos();
    if (!a.Salvar || (a.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    std::string escrito;
    std::error_code ec;
    if (!nota.NomeArquivoXML.empty() && std::filesystem::exists(nota.NomeArquivoXML, ec)) {
        servico.ComponenteNFe.GravaArquivo(nota.NomeArquivoXML, nota.XMLGerado, {}, true);
        escrito = nota.NomeArquivoXML;
    }
    if (nota.CalculaNomeArquivoCompleto() != escrito)
        nota.GravaXML();
}

// ---- status

TDateTime HorarioRecebimentoCorrigido(std::string_view URL, int cUF, TDateTime recebido,
                                      TDateTime agora) {
    std::string url(URL);
    std::transform(url.begin(), url.end(), url.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (url.find("svrs.rs.gov.br") == std::string::npos)
        return recebido;
    // The virtual authority's clock has been seen an hour ahead outside daylight-saving time.
    const long long minutos =
        static_cast<long long>(std::abs(recebido.valor - agora.valor) * 24 * 60 + 1e-7);
    if (minutos <= 50 || EstaNoHorarioDeVerao(ConverteCodigoEmUF(cUF), recebido))
        return recebido;
    return TDateTime(recebido.valor - 1.0 / 24);
}

void TNFeStatusServico::Limpa() {
    TNFeWebService::Limpa();
    Status = snStatusServico;
    Layout = lyStatusServico;
    NomeArqEnvio = "ped-sta";
    NomeArqResposta = "sta";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    tMed = 0;
    dhRetorno = {};
    xObs.clear();
    tpAmb = AmbienteConfigurado(Configuracoes);
    cUF = Configuracoes.WebServices().UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction() {
    const TGeralConfNFe& g = ConfiguracoesNFe.Geral();
    std::string W = ObtemNamespaceWsdl();
    if (g.VersaoDF >= ve400) {
        if (Servico.empty())
            Servico = W + "NFeStatusServico4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeStatusServicoNF";
    } else if (Configuracoes.WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe &&
               g.VersaoDF == ve310 && g.FormaEmissao == teNormal) {
        Servico = W + "NfeStatusServico";
        SoapAction = Servico + "/NfeStatusServicoNF";
    } else {
        Servico = W + "NfeStatusServico2";
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg() {
    TConsStatServ m(VersaoServico, AtributoNamespaceNFe(), "", true);
    m.tpAmb = AmbienteConfigurado(Configuracoes);
    m.cUF = Configuracoes.WebServices().UFCodigo();
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

bool TNFeStatusServico::TratarResposta() {
    ExtraiResposta({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    VerificaResposta();
    TRetConsStatServ r("");
    r.Leitor.AtribuiArquivo(RespostaXML);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = HorarioRecebimentoCorrigido(URL, cUF, r.dhRecbto, DataHoraLocalAtual());
    tMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Msg = xMotivo + kCRLF + xObs;
    TWebServicesConf& ws = Configuracoes.WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = static_cast<unsigned>(std::max(0, tMed)) * 1000;
    return cStat == 107;
}

std::string TNFeStatusServico::MontaMsgLog() {
    // Only the two version lines keep a blank before the line break here.
    auto semBranco = [](const char* rotulo, const std::string& valor) {
        return std::string(rotulo) + valor + kCRLF;
    };
    return Linha("Versão Layout: ", versao) + semBranco("Ambiente: ", TextoAmbiente(tpAmb)) +
           Linha("Versão Aplicativo: ", verAplic) +
           semBranco("Status Código: ", std::to_string(cStat)) +
           semBranco("Status Descrição: ", xMotivo) + semBranco("UF: ", ConverteCodigoEmUF(cUF)) +
           semBranco("Recebimento: ", DataHoraDMA(dhRecbto)) +
           semBranco("Tempo Médio: ", std::to_string(tMed)) +
           semBranco("Retorno: ", DataHoraDMA(dhRetorno)) + semBranco("Observação: ", xObs);
}

std::string TNFeStatusServico::MontaMsgErro(const std::exception&) {
    return std::string("WebService Consulta Status serviço:") + kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- batch services

void TNFeServicoLote::Inicializa() {
    if (NotasFiscais.Count() == 0) {
        VersaoDF = ConfiguracoesNFe.Geral().VersaoDF;
    } else {
        bool ok = false;
        VersaoDF = VersaoDFDoNumero(ok, NotasFiscais.ObtemItem(0).NFe.infNFe.ObtemVersao());
    }
    TNFeWebService::Inicializa();
    ElementoCabecalho = VersaoDF < ve400 ? ElementoCabecalhoAnterior : std::string();
}

TdfeLayoutNFe TNFeServicoLote::LayoutDoLote(bool envio) const {
    bool autorizacao = TZxNFe::UsaAutorizacao(VersaoDF, modelo_, cUF);
    if (envio)
        return autorizacao ? lyAutorizacao : lyRecepcao;
    return autorizacao ? lyRetAutorizacao : lyRetRecepcao;
}

void TNFeServicoLote::DefinirURL() {
    const TConfiguracoesNFe& c = ConfiguracoesNFe;
    if (NotasFiscais.Count() == 0) {
        modelo_ = c.Geral().ModeloDF();
        cUF = c.WebServices().UFCodigo();
    } else {
        const TNFe& n = NotasFiscais.ObtemItem(0).NFe;
        modelo_ = n.ide.mod == 65 ? moNFCe : moNFe;
        cUF = n.ide.cUF;
        if (n.ide.tpAmb != c.WebServices().Ambiente)
            throw EZxNFeException(
                "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                "(Configuracoes.WebServices.Ambiente)");
    }
    tpAmb = c.WebServices().Ambiente;
    VersaoServico.clear();
    URL.clear();
    double versao = NumeroDaVersaoDF(VersaoDF);
    Layout = LayoutDoLote(envio_);
    std::string uf = c.Geral().FormaEmissao == teSVCAN   ? "SVC-AN"
                     : c.Geral().FormaEmissao == teSVCRS ? "SVC-RS"
                                                         : CodigoUFParaSigla(cUF);
    ComponenteNFe.ObtemDadosServico(NomeDoModeloDF(modelo_), uf, tpAmb, ServicoDoLayoutNFe(Layout),
                                    versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

// ---- sending

TNFeRecepcao::TNFeRecepcao(TZxNFe& componente, TNotasFiscais& notas)
    : TNFeServicoLote(componente, notas) {
    envio_ = true;
    Limpa();
}

std::string TNFeRecepcao::ObtemLote() const {
    return std::string(Apara(Lote));
}
std::string TNFeRecepcao::ObtemRecibo() const {
    return std::string(Apara(Recibo));
}

void TNFeRecepcao::Limpa() {
    TNFeWebService::Limpa();
    Status = snEnvioLote;
    Layout = lyRecepcao;
    NomeArqEnvio = "env-lot";
    NomeArqResposta = "rec";
    versao.clear();
    tMed = 0;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    Recibo.clear();
    dhRecbto = {};
    tpAmb = AmbienteConfigurado(Configuracoes);
    cUF = Configuracoes.WebServices().UFCodigo();
    RetornoSincrono = std::make_unique<TRetConsSitNFe>();
    RetornoLote = std::make_unique<TretEnvNFe>();
}

void TNFeRecepcao::DefinirServicoEAction() {
    std::string W = ObtemNamespaceWsdl();
    if (Layout == lyRecepcao) {
        Servico = W + "NfeRecepcao2";
        SoapAction = Servico;
    } else if (VersaoDF < ve400) {
        Servico = W + "NfeAutorizacao";
        SoapAction = Servico;
    } else {
        if (Servico.empty())
            Servico = W + "NFeAutorizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeAutorizacaoLote";
    }
    if (Compactado) {
        SoapAction += VersaoDF < ve400 ? "LoteZip" : "ZIP";
        ElementoCorpo = "nfeDadosMsgZip";
    } else {
        ElementoCorpo = "nfeDadosMsg";
    }
}

void TNFeRecepcao::DefinirDadosMsg() {
    std::string indicador;
    if (Layout == lyAutorizacao || ConfiguracoesNFe.Geral().ModeloDF() == moNFCe ||
        VersaoDF >= ve310)
        indicador = std::string("<indSinc>") + (EnvioSincrono ? "1" : "0") + "</indSinc>";
    std::string notas;
    for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
        std::string xml = NotasFiscais.ObtemItem(i).ObtemXMLAssinado();
        size_t ini = xml.find("<NFe");
        size_t fim = ini == std::string::npos ? ini : xml.find("</NFe>", ini);
        if (fim == std::string::npos)
            continue;
        notas += xml.substr(ini, fim - ini) + "</NFe>";
    }
    DadosMsg = "<enviNFe " + AtributoNamespaceNFe() + " versao=\"" + VersaoServico + "\">" +
               "<idLote>" + Lote + "</idLote>" + indicador + notas + "</enviNFe>";
    if (Compactado)
        DadosMsg = crypto::toBase64(net::gzipCompress(DadosMsg));
    if (DadosMsg.size() > 512000) {
        std::string m = "Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                        std::to_string(DadosMsg.size() / 1024) + " Kbytes";
        // The authority refuses such a batch: it is never sent, whatever the log handler says.
        GeraExcecao(m);
        throw EZxNFeException(m);
    }
    Recibo.clear();
}

std::string TNFeRecepcao::ObtemPrefixoArquivo() {
    if (!EnvioSincrono)
        return ObtemLote();
    if (!ObtemRecibo().empty()) {
        NomeArqResposta = "pro-rec";
        return ObtemRecibo();
    }
    NomeArqResposta = "pro-lot";
    return ObtemLote();
}

bool TNFeRecepcao::TratarResposta() {
    ExtraiResposta({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult",
                    "nfeAutorizacaoLoteZipResult", "nfeResultMsg", "nfeResultMsgZip",
                    "nfeRecepcaoLote2Result"});
    VerificaResposta();
    if (!EnvioSincrono || (modelo_ != moNFCe && VersaoDF < ve310)) {
        RetornoLote = std::make_unique<TretEnvNFe>();
        RetornoLote->Leitor.AtribuiArquivo(RespostaXML);
        RetornoLote->LeXML();
        TretEnvNFe& r = *RetornoLote;
        versao = r.versao;
        tpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        cUF = r.cUF;
        dhRecbto = r.infRec.dhRecbto;
        tMed = r.infRec.tMed;
        Msg = xMotivo;
        Recibo = r.infRec.nRec;
        return cStat == 103;
    }
    std::string texto = RespostaXML;
    if (texto.find("retEnviNFe") != std::string::npos)
        SubstituiTodosSemCaixa(texto, "retEnviNFe", "retConsSitNFe");
    else if (texto.find("retConsReciNFe") != std::string::npos)
        SubstituiTodosSemCaixa(texto, "retConsReciNFe", "retConsSitNFe");
    RetornoSincrono = std::make_unique<TRetConsSitNFe>();
    TRetConsSitNFe& r = *RetornoSincrono;
    r.Leitor.AtribuiArquivo(texto);
    r.LeXML();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    Recibo = r.nRec;
    cUF = r.cUF;
    int cStatLote = r.cStat;
    cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    xMotivo = !r.protNFe.xMotivo.empty() ? r.protNFe.xMotivo : r.xMotivo;
    Msg = xMotivo;
    if (!(cStatLote == 104 && CStatProcessadoNFe(r.protNFe.cStat)))
        return false;
    std::string chave = SoDigitos(r.protNFe.chNFe);
    for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
        NotaFiscal& n = NotasFiscais.ObtemItem(i);
        if (n.ObtemNumID() != chave)
            continue;
        ProtocoloRecebido p{r.tpAmb,         r.verAplic,       r.protNFe.chNFe, r.protNFe.dhRecbto,
                            r.protNFe.nProt, r.protNFe.digVal, r.protNFe.cStat, r.protNFe.xMotivo,
                            r.XMLProtocolo};
        AplicaProtocolo(*this, n, p);
        break;
    }
    return true;
}

std::string TNFeRecepcao::MontaMsgLog() {
    if (!EnvioSincrono)
        return Linha("Versão Layout: ", versao) + Linha("Ambiente: ", TextoAmbiente(tpAmb)) +
               Linha("Versão Aplicativo: ", verAplic) +
               Linha("Status Código: ", std::to_string(cStat)) +
               Linha("Status Descrição: ", xMotivo) + Linha("UF: ", ConverteCodigoEmUF(cUF)) +
               Linha("Recibo: ", Recibo) + Linha("Recebimento: ", DataHoraDMA(dhRecbto)) +
               Linha("Tempo Médio: ", std::to_string(tMed));
    return Linha("Versão Layout: ", versao) + Linha("Ambiente: ", TextoAmbiente(tpAmb)) +
           Linha("Versão Aplicativo: ", verAplic) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) +
           Linha("dhRecbto: ", DataHoraDMA(RetornoSincrono->dhRecbto)) +
           Linha("chNFe: ", RetornoSincrono->chNFe);
}

// ---- receipt polling

TNFeRetRecepcao::TNFeRetRecepcao(TZxNFe& componente, TNotasFiscais& notas)
    : TNFeServicoRecibo(componente, notas, snRetornoLote) {
    Espera = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    Limpa();
}

std::string TNFeRetRecepcao::ObtemRecibo() const {
    return std::string(Apara(Recibo));
}

void TNFeRetRecepcao::Limpa() {
    // The protocols of the previous reply leave the NF-e they were given to, so that each query
    // starts clean; a processed protocol (an authorisation) stays with its NF-e.
    if (RetornoRecibo) {
        for (size_t k = 0; k < RetornoRecibo->ProtDFe.Count(); ++k) {
            std::string chave = SoDigitos(RetornoRecibo->ProtDFe.ObtemItem(k).chDFe);
            for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
                NotaFiscal& n = NotasFiscais.ObtemItem(i);
                if (n.ObtemNumID() != chave || n.Processada())
                    continue;
                TProcNFe& p = n.NFe.procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = {};
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
            }
        }
    }
    TNFeServicoRecibo::Limpa();
}

void TNFeServicoRecibo::Limpa() {
    TNFeWebService::Limpa();
    Status = status_;
    Layout = lyRetRecepcao;
    NomeArqEnvio = "ped-rec";
    NomeArqResposta = "pro-rec";
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    tpAmb = AmbienteConfigurado(Configuracoes);
    cUF = Configuracoes.WebServices().UFCodigo();
    RetornoRecibo = std::make_unique<TRetConsReciDFe>("NFe");
}

void TNFeServicoRecibo::DefinirServicoEAction() {
    std::string W = ObtemNamespaceWsdl();
    if (Layout == lyRetRecepcao) {
        Servico = W + "NfeRetRecepcao2";
        SoapAction = Servico;
    } else if (VersaoDF < ve400) {
        Servico = W + "NfeRetAutorizacao";
        SoapAction = Servico;
    } else {
        if (Servico.empty())
            Servico = W + "NFeRetAutorizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeRetAutorizacaoLote";
    }
}

void TNFeServicoRecibo::DefinirDadosMsg() {
    TConsReciDFe m(VersaoServico, AtributoNamespaceNFe(), "NFe");
    m.tpAmb = tpAmb;
    m.nRec = Recibo;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

std::string TNFeRetRecepcao::ObtemPrefixoArquivo() {
    return ObtemRecibo();
}

void TNFeServicoRecibo::LeRetornoRecibo() {
    ExtraiResposta({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg",
                    "nfeRetRecepcao2Result"});
    VerificaResposta();
    RetornoRecibo = std::make_unique<TRetConsReciDFe>("NFe");
    RetornoRecibo->Leitor.AtribuiArquivo(RespostaXML);
    RetornoRecibo->LeXML();
    TRetConsReciDFe& r = *RetornoRecibo;
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    Msg = xMotivo;
}

bool TNFeRetRecepcao::TratarResposta() {
    LeRetornoRecibo();
    return cStat == 105;
}

bool TNFeRetRecepcao::Executa() {
    ComponenteNFe.DefineStatus(snRetornoLote);
    struct Ocioso {
        TZxNFe& c;
        ~Ocioso() { c.DefineStatus(snOcioso); }
    } ocioso{ComponenteNFe};
    ConsultaEnquantoProcessa(Configuracoes.WebServices(), Espera,
                             [this] { return TNFeWebService::Executa(); });
    if (cStat != 104)
        return false;
    return AtualizaNotasFiscais();
}

bool TNFeRetRecepcao::AtualizaNotasFiscais() {
    TRetConsReciDFe& r = *RetornoRecibo;
    if (r.ProtDFe.Count() > 0) {
        Msg = r.ProtDFe.ObtemItem(0).xMotivo;
        xMotivo = Msg;
    }
    for (size_t k = 0; k < r.ProtDFe.Count(); ++k) {
        const TProtDFeCollectionItem& pr = r.ProtDFe.ObtemItem(k);
        std::string chave = SoDigitos(pr.chDFe);
        for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
            NotaFiscal& n = NotasFiscais.ObtemItem(i);
            if (n.ObtemNumID() != chave)
                continue;
            ProtocoloRecebido p{pr.tpAmb,  pr.verAplic, pr.chDFe,   pr.dhRecbto,    pr.nProt,
                                pr.digVal, pr.cStat,    pr.xMotivo, pr.XMLProtocolo};
            AplicaProtocolo(*this, n, p);
            break;
        }
    }
    bool algumaConfirmada = false;
    std::string naoConfirmadas;
    for (size_t i = 0; i < NotasFiscais.Count(); ++i) {
        NotaFiscal& n = NotasFiscais.ObtemItem(i);
        if (n.Confirmada()) {
            algumaConfirmada = true;
            continue;
        }
        naoConfirmadas += std::to_string(n.NFe.ide.nNF) + "->" +
                          std::to_string(n.NFe.procNFe.cStat) + "-" + n.NFe.procNFe.xMotivo + kCRLF;
    }
    if (!naoConfirmadas.empty())
        Msg = std::string("Nota(s) não confirmadas:") + kCRLF + naoConfirmadas;
    if (r.ProtDFe.Count() > 0) {
        const TProtDFeCollectionItem& p = r.ProtDFe.ObtemItem(0);
        chNFe = p.chDFe;
        nProt = p.nProt;
        cStat = p.cStat;
    }
    return algumaConfirmada;
}

std::string TNFeRetRecepcao::MontaMsgLog() {
    return Linha("Versão Layout: ", versao) + Linha("Ambiente: ", TextoAmbiente(tpAmb)) +
           Linha("Versão Aplicativo: ", verAplic) + Linha("Recibo: ", Recibo) +
           Linha("Status Código: ", std::to_string(cStat)) + Linha("Status Descrição: ", xMotivo) +
           Linha("UF: ", ConverteCodigoEmUF(cUF)) + Linha("cMsg: ", std::to_string(cMsg)) +
           Linha("xMsg: ", xMsg);
}

// ---- one receipt query

TNFeRecibo::TNFeRecibo(TZxNFe& componente, TNotasFiscais& notas)
    : TNFeServicoRecibo(componente, notas, snConsultaRecibo) {
    Limpa();
}

bool TNFeRecibo::TratarResposta() {
    LeRetornoRecibo();
    return cStat == 104;
}

// ---- holder

TWebServices::TWebServices(TZxNFe& componente)
    : Componente(componente),
      StatusServico(componente),
      Recepcao(componente, componente.NotasFiscais),
      RetRecepcao(componente, componente.NotasFiscais),
      ConsultaRecibo(componente, componente.NotasFiscais),
      Consulta(componente, componente.NotasFiscais),
      Inutilizacao(componente),
      ConsultaCadastro(componente),
      EnvEvento(componente, componente.EventoNFe()),
      AdministrarCSC(componente),
      DistribuicaoDFe(componente),
      EnvioWebService(componente) {}

TWebServices::~TWebServices() = default;

bool TWebServices::EnviaLote(const std::string& lote, bool sincrono, bool zipado) {
    Recepcao.Limpa();
    RetRecepcao.Limpa();
    Recepcao.Lote = lote;
    Recepcao.EnvioSincrono = sincrono;
    Recepcao.Compactado = zipado;
    if (!Recepcao.Executa())
        Recepcao.GeraExcecao(Recepcao.Msg);
    if (sincrono && (Recepcao.ObtemRecibo().empty() || Recepcao.cStat != 103))
        return true;
    RetRecepcao.Recibo = Recepcao.ObtemRecibo();
    if (!RetRecepcao.Executa())
        RetRecepcao.GeraExcecao(RetRecepcao.Msg);
    return true;
}

bool TWebServices::InutilizaNumeracao(const std::string& CNPJ, const std::string& justificativa,
                                      int ano, int modelo, int serie, int inicial, int final) {
    std::string digitos = SoDigitos(CNPJ);
    if (!ValidaNumeroCNPJouCPF(digitos))
        throw EZxNFeException("CNPJ: " + digitos + ", inválido.");
    Inutilizacao.CNPJ = digitos;
    Inutilizacao.mod = modelo;
    Inutilizacao.serie = serie;
    Inutilizacao.ano = ano;
    Inutilizacao.nNFIni = inicial;
    Inutilizacao.nNFFin = final;
    Inutilizacao.DefineJustificativa(justificativa);
    if (!Inutilizacao.Executa())
        Inutilizacao.GeraExcecao(Inutilizacao.Msg);
    return true;
}

}  // namespace zx::fiscal
