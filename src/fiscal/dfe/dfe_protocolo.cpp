#include "fiscal/dfe/dfe_protocolo.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

std::string_view EntreDFe(std::string_view texto, std::string_view abre, std::string_view fecha) {
    size_t i = texto.find(abre);
    if (i == std::string_view::npos)
        return {};
    i += abre.size();
    size_t f = texto.find(fecha, i);
    if (f == std::string_view::npos)
        return {};
    return texto.substr(i, f - i);
}

std::string ExtraiTagDFe(std::string_view nome, std::string_view texto) {
    std::string abre = "<" + std::string(nome) + ">", fecha = "</" + std::string(nome) + ">";
    return abre + std::string(EntreDFe(texto, abre, fecha)) + fecha;
}

std::string IdDoInfProtDFe(std::string_view parte) {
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

std::string TrocaSemCaixaDFe(std::string_view texto, std::string_view de, std::string_view para) {
    auto baixa = [](std::string_view t) {
        std::string s(t);
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string baixo = baixa(texto), alvo = baixa(de);
    std::string r;
    size_t p = 0;
    if (!alvo.empty())
        for (size_t q = baixo.find(alvo); q != std::string::npos; q = baixo.find(alvo, p)) {
            r.append(texto, p, q - p);
            r += para;
            p = q + alvo.size();
        }
    r.append(texto, p);
    return r;
}

std::string ElementoDFe(std::string_view xml, std::string_view nome) {
    std::string abre = "<" + std::string(nome);
    size_t a = xml.find(abre);
    while (a != std::string_view::npos && a + abre.size() < xml.size() &&
           std::isalnum(static_cast<unsigned char>(xml[a + abre.size()])))
        a = xml.find(abre, a + 1);
    if (a == std::string_view::npos)
        return {};
    std::string fecha = "</" + std::string(nome) + ">";
    size_t b = xml.find(fecha, a);
    return b == std::string_view::npos ? std::string() : std::string(xml.substr(a, b + fecha.size() - a));
}

std::string DocumentoComEventosDFe(std::string_view sigla, std::string_view raizProc,
                                   std::string_view processado, std::string_view resposta,
                                   std::string_view raizResposta, std::string_view versao) {
    std::string sg(sigla), v(versao);
    size_t ev = resposta.find("<procEvento" + sg);
    if (ev == std::string_view::npos)
        return {};
    std::string proc = ElementoDFe(processado, raizProc);
    size_t abre = proc.find('>');
    size_t fecha = proc.rfind("</");
    std::string conteudo = abre == std::string::npos || fecha == std::string::npos || fecha < abre
                               ? std::string()
                               : proc.substr(abre + 1, fecha - abre - 1);
    size_t fim = resposta.find("</" + std::string(raizResposta), ev);
    return "<" + sg + "DFe><proc" + sg + " versao=\"" + v + "\">" + conteudo + "</proc" + sg +
           "><procEvento" + sg + " versao=\"" + v + "\">" +
           std::string(resposta.substr(ev, fim == std::string_view::npos ? std::string_view::npos
                                                                          : fim - ev)) +
           "</procEvento" + sg + "></" + sg + "DFe>";
}

std::string MontaProcEventoDFe(std::string_view documento, std::string_view ns,
                               std::string_view versao, std::string_view pedido,
                               std::string_view infEventoResposta) {
    std::string d(documento), v(versao);
    return "<procEvento" + d + " versao=\"" + v + "\" xmlns=\"" + std::string(ns) + "\"><evento" +
           d + " versao=\"" + v + "\">" + ElementoDFe(pedido, "infEvento") +
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" +
           ElementoDFe(pedido, "SignedInfo") + ExtraiTagDFe("SignatureValue", pedido) +
           ExtraiTagDFe("KeyInfo", pedido) + "</Signature></evento" + d + "><retEvento" + d +
           " versao=\"" + v + "\">" + std::string(infEventoResposta) + "</retEvento" + d +
           "></procEvento" + d + ">";
}

bool LeArquivoDFe(const std::string& nome, std::string& texto) {
    if (nome.empty())
        return false;
    std::error_code erro;
    auto tamanho = std::filesystem::file_size(nome, erro);
    if (erro || tamanho > kTamanhoMaximoXML)
        return false;
    std::ifstream f(nome, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    texto = s.str();
    return true;
}

std::string FusoDoCampoDFe(std::string_view texto, std::string_view tag) {
    if (texto.empty())
        return {};
    TLeitor l;
    l.AtribuiArquivo(std::string(texto));
    l.AtribuiGrupo(l.Arquivo());
    return l.LeFusoHorario(tag);
}

std::string ProtocoloDosCamposDFe(const NomesProtocoloDFe& n, const CamposProtocoloDFe& c) {
    std::string p(n.protocolo), k(n.chave);
    std::string s = "<" + p + " versao=\"" + std::string(c.versao) + "\"><infProt";
    if (!c.Id.empty())
        s += " Id=\"" + EscapaXML(c.Id) + "\"";
    s += ">";
    s += "<tpAmb>" + std::string(TipoAmbienteParaTexto(c.tpAmb)) + "</tpAmb>";
    s += "<verAplic>" + EscapaXML(c.verAplic) + "</verAplic>";
    s += "<" + k + ">" + EscapaXML(c.chave) + "</" + k + ">";
    s += "<dhRecbto>" + DataHoraXMLDaUF(c.dhRecbto, c.UF, c.fuso) + "</dhRecbto>";
    s += "<nProt>" + EscapaXML(c.nProt) + "</nProt>";
    s += "<digVal>" + EscapaXML(c.digVal) + "</digVal>";
    s += "<cStat>" + std::to_string(c.cStat) + "</cStat>";
    s += "<xMotivo>" + EscapaXML(c.xMotivo) + "</xMotivo></infProt>";
    if (c.cMsg > 0 || !c.xMsg.empty())
        s += "<infFisco><cMsg>" + std::to_string(c.cMsg) + "</cMsg><xMsg>" + EscapaXML(c.xMsg) +
             "</xMsg></infFisco>";
    s += "</" + p + ">";
    return s;
}

std::string ProtocoloDoReciboDFe(const NomesProtocoloDFe& n, std::string_view texto,
                                 std::string_view chave, std::string& nProt, TGerador& g) {
    std::string abreProt = "<" + std::string(n.protocolo);
    std::string fechaProt = "</" + std::string(n.protocolo) + ">";
    std::string abreChave = "<" + std::string(n.chave) + ">";
    std::string fechaChave = "</" + std::string(n.chave) + ">";
    size_t de = 0;
    while (true) {
        size_t i = texto.find(abreProt, de);
        if (i == std::string_view::npos)
            return {};
        size_t f = texto.find(fechaProt, i);
        if (f == std::string_view::npos)
            return {};
        f += fechaProt.size();
        std::string_view grupo = texto.substr(i, f - i);
        de = f;
        if (Apara(EntreDFe(grupo, abreChave, fechaChave)) != chave)
            continue;
        std::string_view protocolo = Apara(EntreDFe(grupo, "<nProt>", "</nProt>"));
        if (!protocolo.empty()) {
            nProt = protocolo;
            g.ListaDeAlertas.clear();
            return std::string(grupo);
        }
        g.GravaAlerta("XR01", "PROTOCOLO/" + std::string(n.documento), "Numero do protocolo",
                      "Nenhum valor informado");
    }
}

std::string ProtocoloDaSituacaoDFe(const NomesProtocoloDFe& n, std::string_view texto,
                                   std::string_view versao) {
    std::string_view status = Apara(EntreDFe(texto, "<cStat>", "</cStat>"));
    std::string_view parte;
    size_t abre = std::string_view::npos;
    if (status == "101") {
        abre = texto.find("<infCanc");
        if (abre != std::string_view::npos)
            parte = EntreDFe(texto.substr(abre), "<infCanc", "</infCanc>");
    }
    if (abre == std::string_view::npos)
        parte = EntreDFe(texto, "<infProt", "</infProt>");
    std::string s = "<" + std::string(n.protocolo) + " versao=\"" + std::string(versao) +
                    "\"><infProt";
    std::string id = IdDoInfProtDFe(parte);
    if (!id.empty())
        s += " Id=\"" + id + "\"";
    s += ">";
    for (std::string_view tag : {std::string_view("tpAmb"), std::string_view("verAplic"),
                                 n.chave, std::string_view("dhRecbto"), std::string_view("nProt"),
                                 std::string_view("digVal"), std::string_view("cStat"),
                                 std::string_view("xMotivo")})
        s += ExtraiTagDFe(tag, parte);
    s += "</infProt>";
    if (parte.find("<cMsg>") != std::string_view::npos)
        s += "<infFisco>" + ExtraiTagDFe("cMsg", parte) + ExtraiTagDFe("xMsg", parte) +
             "</infFisco>";
    s += "</" + std::string(n.protocolo) + ">";
    return s;
}

std::string IdDoEventoDFe(std::string_view codigo, std::string_view chave, int nSeqEvento) {
    std::string seq = std::to_string(nSeqEvento);
    if (seq.size() < 2)
        seq.insert(0, 2 - seq.size(), '0');
    return "ID" + std::string(codigo) + SoDigitos(chave) + seq;
}

}  // namespace zx::fiscal
