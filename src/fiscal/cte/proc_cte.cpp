#include "fiscal/cte/proc_cte.h"

#include <fstream>
#include <sstream>

#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {

namespace {

constexpr NomesProtocoloDFe kNomes{"protCTe", "chCTe", "CTe"};

// The key of the document: the text after Id="CTe up to the closing quote.
std::string ChaveDoDocumento(std::string_view xml) {
    return std::string(EntreDFe(xml, "Id=\"CTe", "\""));
}

bool LeArquivo(const std::string& nome, std::string& texto) {
    return LeArquivoDFe(nome, texto);
}

}  // namespace

std::string TProcCTe::ExtraiTag(std::string_view nome, std::string_view texto) {
    return ExtraiTagDFe(nome, texto);
}

std::string TProcCTe::ProtocoloDosCampos(std::string_view versaoTexto, std::string_view UF) const {
    CamposProtocoloDFe c;
    c.versao = versaoTexto;
    c.Id = Id;
    c.tpAmb = tpAmb;
    c.verAplic = verAplic;
    c.chave = chCTe;
    c.dhRecbto = dhRecbto;
    c.UF = UF;
    c.fuso = dhRecbtoFuso;
    c.nProt = nProt;
    c.digVal = digVal;
    c.cStat = cStat;
    c.xMotivo = xMotivo;
    c.cMsg = cMsg;
    c.xMsg = xMsg;
    return ProtocoloDosCamposDFe(kNomes, c);
}

std::string TProcCTe::ProtocoloDoRecibo(std::string_view texto) {
    return ProtocoloDoReciboDFe(kNomes, texto, chCTe, nProt, Gerador);
}

std::string TProcCTe::ProtocoloDaSituacao(std::string_view texto) const {
    return ProtocoloDaSituacaoDFe(kNomes, texto, versao);
}

bool TProcCTe::GeraXML() {
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    if (XMLCTe.empty() && XMLProtocolo.empty()) {
        std::string documento, protocolo;
        if (!LeArquivo(ArquivoCTe, documento))
            Gerador.GravaAlerta("XR04", "CTe", "", "Arquivo não encontrado");
        chCTe = ChaveDoDocumento(documento);
        if (Apara(chCTe).empty())
            Gerador.GravaAlerta("XR01", "ID/CTe", "Numero da chave do CTe",
                                "Nenhum valor informado");
        bool deCampos = false;
        if (ArquivoRetRecibo.empty() && ArquivoRetSituacao.empty()) {
            if (!chCTe.empty())
                deCampos = true;
            else
                Gerador.GravaAlerta("XR06", "RECIBO/SITUAÇÃO", "", "Arquivo não encontrado");
        } else if (!ArquivoRetRecibo.empty() && ArquivoRetSituacao.empty()) {
            std::string resposta;
            if (LeArquivo(ArquivoRetRecibo, resposta))
                protocolo = ProtocoloDoRecibo(resposta);
            else
                Gerador.GravaAlerta("XR06", "PROTOCOLO", "", "Arquivo não encontrado");
        } else if (ArquivoRetRecibo.empty()) {
            std::string resposta;
            if (LeArquivo(ArquivoRetSituacao, resposta))
                protocolo = ProtocoloDaSituacao(resposta);
            else
                Gerador.GravaAlerta("XR06", "SITUAÇÃO", "", "Arquivo não encontrado");
        }
        if (deCampos)
            protocolo = ProtocoloDosCampos(versao, ConverteCodigoEmUF(CodigoUFDaChave(chCTe)));
        XMLCTe = documento;
        XMLProtocolo = protocolo;
    }
    // Half of the envelope is no envelope: say what is missing.
    if (XMLCTe.empty() != XMLProtocolo.empty()) {
        if (XMLCTe.empty())
            Gerador.GravaAlerta("XR04", "CTe", "Documento do CTe", "Nenhum valor informado");
        else
            Gerador.GravaAlerta("XR01", "PROTOCOLO/CTe", "Numero do protocolo",
                                "Nenhum valor informado");
    }
    if (!Gerador.ListaDeAlertas.empty() || XMLCTe.empty())
        return false;

    chCTe = ChaveDoDocumento(XMLCTe);
    int modelo = 57;
    if (ValidaChaveAcesso(chCTe)) {
        std::string m = ModeloDaChave(chCTe);
        if (m.size() == 2 && ContemSoDigitos(m))
            modelo = std::stoi(m);
    }
    std::string_view envelope = modelo == 57 ? "cteProc" : "cteOSProc";
    std::string_view raiz = modelo == 57 ? "CTe" : "CTeOS";
    std::string abre = "<" + std::string(raiz) + " xmlns";
    std::string fecha = "</" + std::string(raiz) + ">";
    size_t i = XMLCTe.find(abre);
    size_t f = i == std::string::npos ? std::string::npos : XMLCTe.find(fecha, i);
    std::string documento =
        f == std::string::npos ? std::string() : XMLCTe.substr(i, f + fecha.size() - i);
    if (documento.empty()) {
        Gerador.GravaAlerta("XR04", std::string(raiz), "Documento do CTe", "Conteúdo inválido");
        return false;
    }

    std::string& x = Gerador.ArquivoFormatoXML;
    x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    x += "<" + std::string(envelope) + " versao=\"" + versao + "\" xmlns=\"" +
         std::string(kNamespaceCTe) + "\">";
    x += documento;
    x += XMLProtocolo;
    x += "</" + std::string(envelope) + ">";
    return true;
}

}  // namespace zx::fiscal::cte
