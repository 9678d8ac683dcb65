#include "fiscal/cte/proc_cte.h"

#include <fstream>
#include <sstream>

#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal::cte {

namespace {

bool LeArquivo(const std::string& nome, std::string& texto) {
    if (nome.empty())
        return false;
    std::ifstream f(nome, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    texto = s.str();
    return true;
}

std::string_view Entre(std::string_view texto, std::string_view abre, std::string_view fecha) {
    size_t i = texto.find(abre);
    if (i == std::string_view::npos)
        return {};
    i += abre.size();
    size_t f = texto.find(fecha, i);
    if (f == std::string_view::npos)
        return {};
    return texto.substr(i, f - i);
}

// The key of the document: the text after Id="CTe up to the closing quote.
std::string ChaveDoDocumento(std::string_view xml) {
    return std::string(Entre(xml, "Id=\"CTe", "\""));
}

// The Id attribute of the first <infProt of a text, either quote.
std::string IdDoInfProt(std::string_view parte) {
    size_t p = parte.find("Id=");
    size_t gt = parte.find('>');
    if (p == std::string_view::npos || (gt != std::string_view::npos && p > gt))
        return {};
    p += 3;
    if (p >= parte.size() || (parte[p] != '"' && parte[p] != '\''))
        return {};
    size_t f = parte.find(parte[p], p + 1);
    return f == std::string_view::npos ? std::string() : std::string(parte.substr(p + 1, f - p - 1));
}

}  // namespace

std::string TProcCTe::ExtraiTag(std::string_view nome, std::string_view texto) {
    std::string abre = "<" + std::string(nome) + ">", fecha = "</" + std::string(nome) + ">";
    return abre + std::string(Entre(texto, abre, fecha)) + fecha;
}

std::string TProcCTe::ProtocoloDosCampos(std::string_view versaoTexto, std::string_view UF) const {
    std::string s = "<protCTe versao=\"" + std::string(versaoTexto) + "\"><infProt";
    if (!Id.empty())
        s += " Id=\"" + EscapaXML(Id) + "\"";
    s += ">";
    s += "<tpAmb>" + std::string(TipoAmbienteParaTexto(tpAmb)) + "</tpAmb>";
    s += "<verAplic>" + EscapaXML(verAplic) + "</verAplic>";
    s += "<chCTe>" + EscapaXML(chCTe) + "</chCTe>";
    s += "<dhRecbto>" + FormataDataHoraXML(dhRecbto) + FusoHorarioDaUF(UF, dhRecbto) +
         "</dhRecbto>";
    s += "<nProt>" + EscapaXML(nProt) + "</nProt>";
    s += "<digVal>" + EscapaXML(digVal) + "</digVal>";
    s += "<cStat>" + std::to_string(cStat) + "</cStat>";
    s += "<xMotivo>" + EscapaXML(xMotivo) + "</xMotivo></infProt>";
    if (cMsg > 0 || !xMsg.empty())
        s += "<infFisco><cMsg>" + std::to_string(cMsg) + "</cMsg><xMsg>" + EscapaXML(xMsg) +
             "</xMsg></infFisco>";
    s += "</protCTe>";
    return s;
}

std::string TProcCTe::ProtocoloDoRecibo(std::string_view texto) {
    size_t de = 0;
    while (true) {
        size_t i = texto.find("<protCTe", de);
        if (i == std::string_view::npos)
            return {};
        size_t f = texto.find("</protCTe>", i);
        if (f == std::string_view::npos)
            return {};
        f += 10;
        std::string_view grupo = texto.substr(i, f - i);
        de = f;
        if (Apara(Entre(grupo, "<chCTe>", "</chCTe>")) != chCTe)
            continue;
        std::string_view protocolo = Apara(Entre(grupo, "<nProt>", "</nProt>"));
        if (!protocolo.empty()) {
            nProt = protocolo;
            Gerador.ListaDeAlertas.clear();
            return std::string(grupo);
        }
        Gerador.GravaAlerta("XR01", "PROTOCOLO/CTe", "Numero do protocolo",
                            "Nenhum valor informado");
    }
}

std::string TProcCTe::ProtocoloDaSituacao(std::string_view texto) const {
    std::string_view status = Apara(Entre(texto, "<cStat>", "</cStat>"));
    std::string_view parte;
    size_t abre = std::string_view::npos;
    if (status == "101") {
        abre = texto.find("<infCanc");
        if (abre != std::string_view::npos)
            parte = Entre(texto.substr(abre), "<infCanc", "</infCanc>");
    }
    if (abre == std::string_view::npos)
        parte = Entre(texto, "<infProt", "</infProt>");
    std::string s = "<protCTe versao=\"" + versao + "\"><infProt";
    std::string id = IdDoInfProt(parte);
    if (!id.empty())
        s += " Id=\"" + id + "\"";
    s += ">";
    for (std::string_view tag :
         {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
        s += ExtraiTag(tag, parte);
    s += "</infProt>";
    if (parte.find("<cMsg>") != std::string_view::npos)
        s += "<infFisco>" + ExtraiTag("cMsg", parte) + ExtraiTag("xMsg", parte) + "</infFisco>";
    s += "</protCTe>";
    return s;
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
