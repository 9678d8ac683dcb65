/*
 * Reads the authority's answer about a manifest, with its protocol and its registered events.
 * TRetConsSitMDFe::LeXML takes the plain fields from its reader, then cuts the protocol and the
 * events out of the answer's text and gives each piece a reader of its own, the events through
 * TRetEventoMDFe. It accepts the retConsSitMDFe root alone, so a retMDFe answer has to pass
 * through RetMDFeComoSituacao first.
 */
#include "fiscal/mdfe/mdfe_mensagens.h"

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/dfe/dfe_protocolo.h"

namespace zx::fiscal::mdfe {

void LeInfProtMDFe(const TLeitor& l, TProcMDFe& p) {
    p.tpAmb = Amb(l);
    p.verAplic = T(l, "verAplic");
    p.chMDFe = T(l, "chMDFe");
    p.dhRecbto = DH(l, "dhRecbto");
    p.dhRecbtoFuso = l.LeFusoHorario("dhRecbto");
    p.nProt = T(l, "nProt");
    p.digVal = T(l, "digVal");
    p.cStat = I(l, "cStat");
    p.xMotivo = T(l, "xMotivo");
    p.cMsg = I(l, "cMsg");
    p.xMsg = T(l, "xMsg");
}

namespace {

// The first `nome` element from `de` on and where it ends. The answer's schema wraps each
// protocol and event in an element of the same name: the inner one is the document's.
std::string_view ElementoDaResposta(std::string_view texto, std::string_view nome, size_t& de) {
    // The closing bracket is left out so that a tag with attributes is found too.
    const std::string abre = "<" + std::string(nome);
    for (size_t p = texto.find(abre, de); p != std::string_view::npos; p = texto.find(abre, p + 1)) {
        size_t fimTag = texto.find('>', p);
        if (fimTag == std::string_view::npos)
            break;
        // Refuses a longer name that merely begins with nome. The index is within the text because
        // a closing bracket was found at or after this position.
        char c = texto[p + abre.size()];
        if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            continue;
        // An element whose first child has the same name is the wrapper. The search goes on and
        // returns the child, so a protMDFe directly inside a protMDFe gives the inner one.
        size_t filho = texto.find_first_not_of(" \t\r\n", fimTag + 1);
        if (filho != std::string_view::npos && texto.substr(filho).starts_with(abre))
            continue;
        const std::string fecha = "</" + std::string(nome) + ">";
        size_t f = texto.find(fecha, fimTag);
        if (f == std::string_view::npos)
            break;
        // The next search starts after the inner element. The wrapper's closing tag left there
        // matches no opening tag and is passed over.
        de = f + fecha.size();
        return texto.substr(p, de - p);
    }
    de = std::string_view::npos;
    return {};
}

}  // namespace

bool TRetConsSitMDFe::LeXML() {
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        const std::string_view resposta = Leitor.ExtraiGrupo(1, "retConsSitMDFe");
        if (resposta.empty())
            return false;
        versao = Leitor.LeAtributo("versao", "retConsSitMDFe");
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        size_t de = 0;
        if (cStat == 100 || cStat == 101 || cStat == 132) {
            std::string_view prot = ElementoDaResposta(resposta, "protMDFe", de);
            if (!prot.empty()) {
                TextoProtMDFe = std::string(prot);
                TLeitor l;
                l.AtribuiArquivo(TextoProtMDFe);
                l.AtribuiGrupo(l.Arquivo());
                if (!l.ExtraiGrupo(1, "infProt").empty()) {
                    // infFisco follows infProt: its fields are read from the whole protocol.
                    l.AtribuiGrupo(l.Arquivo());
                    LeInfProtMDFe(l, protMDFe);
                    chMDFe = protMDFe.chMDFe;
                }
            }
        }
        // Cleared so that a second reading does not add to the events of the first.
        procEventoMDFe.clear();
        // The events are searched from the start again, wherever the protocol stood.
        de = 0;
        for (;;) {
            std::string_view ev = ElementoDaResposta(resposta, "procEventoMDFe", de);
            if (ev.empty())
                break;
            auto item = std::make_unique<TRetEventoMDFe>();
            item->XMLRetorno = std::string(ev);
            item->Leitor.AtribuiArquivo(item->XMLRetorno);
            // The result is not tested: an event that cannot be read still takes its place in the
            // list, with its text in XMLRetorno.
            item->LeXML();
            procEventoMDFe.push_back(std::move(item));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string RetMDFeComoSituacao(const std::string& resposta) {
    return TrocaSemCaixaDFe(resposta, "retMDFe", "retConsSitMDFe");
}

}  // namespace zx::fiscal::mdfe
