#include <cstdio>
#include <ctime>

#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/dfe/dfe_webservices_texto.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

using namespace ws;

std::string NumeroDuasCasas(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

// ---- CSC

void TAdministrarCSCNFCe::Limpa() {
    TNFeWebService::Limpa();
    Status = snAdministraCSC;
    Layout = lyAdministrarCSC;
    NomeArqEnvio = "ped-csc";
    NomeArqResposta = "csc";
    RetornoCSC = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
    Servico = ObtemNamespaceWsdl() + "CscNFCe";
    SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
    TAdmCSCNFCe m;
    m.tpAmb = Configuracoes.WebServices().Ambiente;
    m.raizCNPJ = raizCNPJ;
    m.indOp = indOp;
    m.idCsc = idCsc;
    m.codigoCsc = codigoCsc;
    m.Versao = VersaoServico;
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

bool TAdministrarCSCNFCe::TratarResposta() {
    ExtraiResposta({"cscNFCeResult", "nfeResultMsg"});
    VerificaResposta();
    RetornoCSC = std::make_unique<TRetAdmCSCNFCe>();
    RetornoCSC->Leitor.AtribuiArquivo(RespostaXML);
    RetornoCSC->LeXML();
    Msg = RetornoCSC->xMotivo;
    return RetornoCSC->cStat >= 150 && RetornoCSC->cStat <= 153;
}

void TAdministrarCSCNFCe::GravaArquivoChamada(const std::string& nome, const std::string& texto,
                                              const std::string& pasta, bool jaUTF8) {
    static constexpr std::string_view kAbre = "<codigoCsc>", kFecha = "</codigoCsc>";
    std::string mascarado = texto;
    for (size_t p = mascarado.find(kAbre); p != std::string::npos;
         p = mascarado.find(kAbre, p + 1)) {
        const size_t ini = p + kAbre.size();
        const size_t fim = mascarado.find(kFecha, ini);
        if (fim == std::string::npos)
            break;
        mascarado.replace(ini, fim - ini, fim - ini, '*');
    }
    TNFeWebService::GravaArquivoChamada(nome, mascarado, pasta, jaUTF8);
}

std::string TAdministrarCSCNFCe::MontaMsgErro(const std::exception&) {
    return std::string("WebService Administrar CSC da NFC-e:") + kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- distribution

void TDistribuicaoDFe::Limpa() {
    TNFeWebService::Limpa();
    Status = snDistribuicao;
    Layout = lyDistribuicaoDFe;
    NomeArqEnvio = "con-dist-dfe";
    NomeArqResposta = "dist-dfe";
    ElementoCorpo = "nfeDistDFeInteresse";
    ElementoCabecalho.clear();
    RetornoDistribuicao = std::make_unique<TRetDistDFeInt>("NFe");
    ListaArquivos.clear();
}

void TDistribuicaoDFe::DefinirURL() {
    double versao = NumeroDaVersaoDF(ConfiguracoesNFe.Geral().VersaoDF);
    URL.clear();
    ComponenteNFe.ObtemDadosServico(ComponenteNFe.ObtemNomeModeloDFe(), "AN",
                                    Configuracoes.WebServices().Ambiente,
                                    ServicoDoLayoutNFe(Layout), versao, URL, Servico, SoapAction);
    VersaoServico = FormataVersao(versao);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    Servico = ObtemNamespaceWsdl() + "NFeDistribuicaoDFe";
    SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    TDistDFeInt m(VersaoServico, AtributoNamespaceNFe(), "nfeDadosMsg", "consChNFe", "chNFe", true);
    m.tpAmb = Configuracoes.WebServices().Ambiente;
    m.cUFAutor = cUFAutor;
    m.CNPJouCPF = CNPJouCPF;
    m.ultNSU = std::string(Apara(ultNSU));
    m.NSU = std::string(Apara(NSU));
    m.chDFe = std::string(Apara(chNFe));
    AplicaOpcoesGerador(m.Gerador.Opcoes);
    m.GeraXML();
    DadosMsg = m.Gerador.ArquivoFormatoXML;
}

std::string TDistribuicaoDFe::ObtemPathDocumento(const TdocZipCollectionItem& item) {
    TArquivosConfNFe& a = ConfiguracoesNFe.Arquivos();
    TDateTime data = DataHoraLocalAtual();
    if (a.EmissaoPathNFe) {
        data = item.resDFe.dhEmi;
        if (data.valor == 0)
            data = item.resEvento.dhEvento;
        if (data.valor == 0)
            data = item.procEvento.dhEvento;
    }
    switch (item.schema) {
        case schresNFe:
        case schprocNFe:
            return a.ObtemPathDownload(item.resDFe.xNome, SoDigitos(item.resDFe.CNPJouCPF), data);
        case schresEvento:
            return a.ObtemPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome,
                                             SoDigitos(item.resEvento.CNPJouCPF), data);
        case schprocEventoNFe:
            return a.ObtemPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome,
                                             SoDigitos(item.procEvento.CNPJ), data);
        default:
            return {};
    }
}

bool TDistribuicaoDFe::TratarResposta() {
    ExtraiResposta({"nfeDistDFeInteresseResult", "nfeResultMsg"});
    VerificaResposta();
    RetornoDistribuicao = std::make_unique<TRetDistDFeInt>("NFe");
    RetornoDistribuicao->Leitor.AtribuiArquivo(RespostaXML);
    RetornoDistribuicao->LeXML();
    const TRetDistDFeInt& r = *RetornoDistribuicao;
    std::string avisos;
    TArquivosConfNFe& a = ConfiguracoesNFe.Arquivos();
    for (size_t i = 0; i < r.docZip.Count(); ++i) {
        const TdocZipCollectionItem& d = r.docZip.ObtemItem(i);
        NomeArquivo.clear();
        if (!d.SchemaConhecido) {
            avisos += "Documento NSU " + d.NSU + " ignorado: schema \"" + d.NomeSchema +
                      "\" desconhecido" + kCRLF;
            continue;
        }
        if (!d.Erro.empty()) {
            avisos += d.Erro + kCRLF;
            continue;
        }
        if (d.XML.empty()) {
            avisos += "Documento NSU " + d.NSU + " ignorado: sem conteúdo" + kCRLF;
            continue;
        }
        if (std::string aviso = AvisoAssinatura(d); !aviso.empty())
            avisos += aviso + kCRLF;
        // Names made of the server's values keep only their digits: no separator or "..".
        bool evento = false;
        switch (d.schema) {
            case schresNFe:
                NomeArquivo = SoDigitos(d.resDFe.chDFe) + "-resNFe.xml";
                break;
            case schresEvento:
                NomeArquivo =
                    SoDigitos(std::string(ConverteCodigoEvento(d.resEvento.tpEvento)) +
                              d.resEvento.chDFe + NumeroDuasCasas(d.resEvento.nSeqEvento)) +
                    "-resEventoNFe.xml";
                evento = true;
                break;
            case schprocNFe:
                NomeArquivo = SoDigitos(d.resDFe.chDFe) + "-nfe.xml";
                break;
            case schprocEventoNFe:
                NomeArquivo = SoDigitos(d.procEvento.Id) + "-procEventoNFe.xml";
                evento = true;
                break;
            default:
                break;
        }
        if (NomeArquivo.empty())
            continue;
        if (NomeArquivo[0] == '-') {
            avisos += "Documento NSU " + d.NSU + " ignorado: chave inválida" + kCRLF;
            NomeArquivo.clear();
            continue;
        }
        ListaArquivos.push_back(NomeArquivo);
        if (a.Salvar && (!evento || a.SalvarEvento))
            ComponenteNFe.GravaArquivo(NomeArquivo, d.XML, ObtemPathDocumento(d), true);
    }
    DefineMsgDistribuicao(r, avisos);
    return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::MontaMsgLog() {
    const TRetDistDFeInt& r = *RetornoDistribuicao;
    return Linha("Versão Layout: ", r.versao) +
           Linha("Ambiente: ", std::string(TipoAmbienteParaTexto(r.tpAmb))) +
           Linha("Versão Aplicativo: ", r.verAplic) +
           Linha("Status Código: ", std::to_string(r.cStat)) +
           Linha("Status Descrição: ", r.xMotivo) + Linha("Resposta: ", DataHoraDMA(r.dhResp)) +
           Linha("Último NSU: ", r.ultNSU) + Linha("Máximo NSU: ", r.maxNSU);
}

std::string TDistribuicaoDFe::MontaMsgErro(const std::exception&) {
    return std::string("WebService Distribuição de DFe:") + kCRLF +
           "- Inativo ou Inoperante tente novamente.";
}

// ---- generic sending

void TNFeEnvioWebService::Limpa() {
    TNFeWebService::Limpa();
    Status = snEnvioGenerico;
    versao.clear();
}

void TNFeEnvioWebService::DefinirDadosMsg() {
    TLeitor l;
    l.AtribuiArquivo(XMLDados);
    l.AtribuiGrupo(l.Arquivo());
    versao = l.LeAtributo("versao", {});
    DadosMsg = XMLDados;
}

std::string TNFeEnvioWebService::GerarVersaoDadosSoap() {
    return "<versaoDados>" + versao + "</versaoDados>";
}

bool TNFeEnvioWebService::TratarResposta() {
    ExtraiResposta({"soap:Body"});
    VerificaResposta();
    return true;
}

std::string TNFeEnvioWebService::MontaMsgErro(const std::exception&) {
    return "WebService: " + Servico + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

}  // namespace zx::fiscal
