/*
 * Writes the CT-e situation query and number-voiding requests and reads the batch, situation and
 * voiding replies. The writers clear their Gerador, write doubtful fields too and return true only
 * when no alert was raised. The readers take the text already set in Leitor, go back to the whole
 * of it before a top-level search and turn a standard exception into false, with the fields read
 * so far already changed. A true result means that the expected group was read; whether the
 * authority accepted the request stands in cStat.
 */
#include "fiscal/cte/cte_mensagens.h"

#include <exception>

#include "fiscal/dfe/dfe_campos_resposta.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::cte {

namespace {

std::string AmbTexto(TdfeTipoAmbiente a) {
    return std::string(TipoAmbienteParaTexto(a));
}

}  // namespace

std::string AtributoNamespaceCTe() {
    return "xmlns=\"" + std::string(kNamespaceCTe) + "\"";
}

bool TretEnvCTe::LeXML() {
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        if (Leitor.ExtraiGrupo(1, "retEnviCte").empty())
            return false;
        versao = Leitor.LeAtributo("versao", "retEnviCte");
        tpAmb = Amb(Leitor);
        cUF = I(Leitor, "cUF");
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        infRec.nRec = T(Leitor, "nRec");
        infRec.dhRecbto = DH(Leitor, "dhRecbto");
        infRec.tMed = I(Leitor, "tMed");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TConsSitCTe::GeraXML() {
    // Text and alerts are both emptied first, so that a repeated call neither appends to the last
    // request nor fails on its alerts.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.GravaGrupo("consSitCTe " + AtributoNamespaceCTe() + " versao=\"" + versao + "\"");
    Gerador.GravaCampo(fcTexto, "EP03", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcTexto, "EP04", "xServ", 9, 9, 1, "CONSULTAR", "Descrição do serviço");
    Gerador.GravaCampo(fcDigitos, "EP05", "chCTe", 44, 44, 1, SoDigitos(chCTe), "Chave do CTe");
    if (!ValidaChaveAcesso(chCTe))
        Gerador.GravaAlerta("EP05", "chCTe", "", "Chave do CTe inválida");
    Gerador.GravaGrupo("/consSitCTe");
    return Gerador.ListaDeAlertas.empty();
}

// Zeroing the codes first means that a nonzero cStat in protCTe or retCancCTe comes from this
// reply, even when the object is used again.
bool TRetConsSitCTe::LeXML() {
    cStat = 0;
    protCTe.cStat = 0;
    retCancCTe.cStat = 0;
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        if (Leitor.ExtraiGrupo(1, "retConsSitCTe").empty())
            return false;
        versao = Leitor.LeAtributo("versao", "retConsSitCTe");
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        // Only these codes lead to a search for the protocol. With 101 both this block and the
        // cancellation block run, with 100 this one alone; a code outside the list goes straight
        // on to the events.
        if (cStat == 100 || cStat == 101 || cStat == 104 || cStat == 110 || cStat == 129 ||
            cStat == 301) {
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            std::string_view grupo = Leitor.ExtraiGrupo(1, "protCTe");
            if (!grupo.empty()) {
                // The protocol stays exactly as received: it goes into cteProc unchanged.
                protCTeXML = std::string(grupo);
                if (!Leitor.ExtraiGrupo(2, "infProt").empty()) {
                    protCTe.Id = Leitor.LeAtributo("Id", "infProt");
                    protCTe.tpAmb = Amb(Leitor);
                    protCTe.verAplic = T(Leitor, "verAplic");
                    protCTe.chCTe = T(Leitor, "chCTe");
                    protCTe.dhRecbto = DH(Leitor, "dhRecbto");
                    protCTe.dhRecbtoFuso = Leitor.LeFusoHorario("dhRecbto");
                    protCTe.nProt = T(Leitor, "nProt");
                    protCTe.digVal = T(Leitor, "digVal");
                    protCTe.cStat = I(Leitor, "cStat");
                    protCTe.xMotivo = T(Leitor, "xMotivo");
                    chCTe = protCTe.chCTe;
                }
                // The authority's own message stands in infFisco, beside infProt.
                Leitor.AtribuiGrupo(Leitor.Arquivo());
                Leitor.ExtraiGrupo(1, "protCTe");
                protCTe.cMsg = I(Leitor, "cMsg");
                protCTe.xMsg = T(Leitor, "xMsg");
            }
        }
        if (cStat == 101) {
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            if (!Leitor.ExtraiGrupo(1, "infCanc").empty()) {
                retCancCTe.Id = Leitor.LeAtributo("Id", "infCanc");
                retCancCTe.tpAmb = Amb(Leitor);
                retCancCTe.verAplic = T(Leitor, "verAplic");
                retCancCTe.cStat = I(Leitor, "cStat");
                retCancCTe.xMotivo = T(Leitor, "xMotivo");
                retCancCTe.cUF = I(Leitor, "cUF");
                retCancCTe.chCTe = T(Leitor, "chCTe");
                retCancCTe.dhRecbto = DH(Leitor, "dhRecbto");
                retCancCTe.dhRecbtoFuso = Leitor.LeFusoHorario("dhRecbto");
                retCancCTe.nProt = T(Leitor, "nProt");
                chCTe = retCancCTe.chCTe;
            }
        }
        procEventoCTe.clear();
        // Occurrences count from 1 and the first empty one ends the list: with two events, n = 3
        // breaks. The whole text is set again on each turn because the search before it moved the
        // reader.
        for (int n = 1;; ++n) {
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            std::string_view grupo = Leitor.ExtraiGrupo(1, "procEventoCTe", {}, n);
            if (grupo.empty())
                break;
            TRetEventoCTeSituacao ev;
            ev.XML = std::string(grupo);
            // A processed event holds a request and a reply, both with an infEvento. A separate
            // reader, narrowed to retEventoCTe, takes the Id and the key from the reply.
            TLeitor l;
            l.AtribuiArquivo(ev.XML);
            l.AtribuiGrupo(l.Arquivo());
            if (!l.ExtraiGrupo(1, "retEventoCTe").empty()) {
                ev.Id = l.LeAtributo("Id", "infEvento");
                ev.chCTe = T(l, "chCTe");
                ev.tpEvento = T(l, "tpEvento");
                ev.nProt = T(l, "nProt");
                ev.cStat = I(l, "cStat");
                ev.xMotivo = T(l, "xMotivo");
                ev.dhRegEvento = DH(l, "dhRegEvento");
                ev.dhRegEventoFuso = l.LeFusoHorario("dhRegEvento");
            }
            // A second, fuller reading adds the event's details and its results. If it fails, the
            // event is still listed with its XML and whatever was read above.
            TRetEventoCTe completo;
            completo.Leitor.AtribuiArquivo(ev.XML);
            if (completo.LeXML()) {
                ev.InfEvento = std::move(completo.InfEvento);
                ev.retEvento = std::move(completo.retEvento);
            }
            procEventoCTe.push_back(std::move(ev));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Accepts a bare reply, a stored voiding that holds request and reply, or a text with infInut
// alone. The last has no versao to read, so that field becomes empty.
bool TRetInutCTe::LeXML() {
    try {
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        std::string_view pedido = Leitor.ExtraiGrupo(1, "inutCTe");
        if (!pedido.empty()) {
            // Id is cut out by hand, with either kind of quote. In Id='ID42' the quote stands at p
            // + 3, the value starts at p + 4 and runs to the next such quote; without a closing
            // one Id stays as it was.
            size_t p = pedido.find("Id=");
            if (p != std::string_view::npos && p + 4 < pedido.size()) {
                char aspas = pedido[p + 3];
                size_t fim = pedido.find(aspas, p + 4);
                if (fim != std::string_view::npos)
                    Id = std::string(pedido.substr(p + 4, fim - p - 4));
            }
        }
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        bool ret = !Leitor.ExtraiGrupo(1, "retInutCTe").empty();
        if (!ret) {
            Leitor.AtribuiGrupo(Leitor.Arquivo());
            if (Leitor.ExtraiGrupo(1, "infInut").empty())
                return false;
        }
        versao = ret ? Leitor.LeAtributo("versao", "retInutCTe") : std::string();
        // In a stored processed voiding the request comes first: read the reply's own fields.
        if (ret)
            Leitor.ExtraiGrupo(2, "infInut");
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        // The range, the date and the protocol are taken for code 102 only; with another code
        // these fields keep what they held before.
        if (cStat == 102) {
            ano = I(Leitor, "ano");
            CNPJ = T(Leitor, "CNPJ");
            mod = I(Leitor, "mod");
            serie = I(Leitor, "serie");
            nCTIni = I(Leitor, "nCTIni");
            nCTFin = I(Leitor, "nCTFin");
            dhRecbto = DH(Leitor, "dhRecbto");
            nProt = T(Leitor, "nProt");
        }
        // The justification belongs to the request. In a stored voiding the first infInut of the
        // whole text is the request's, which is why the search starts over.
        Leitor.AtribuiGrupo(Leitor.Arquivo());
        if (!Leitor.ExtraiGrupo(1, "infInut").empty())
            xJust = T(Leitor, "xJust");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TinutCTe::GeraXML() {
    std::string s = SoDigitos(CNPJ);
    // Pads and then cuts to w characters, so that each part keeps its place in the Id: serie 7
    // gives 007 and nCTIni 42 gives 000000042.
    auto largura = [](long long n, int w) {
        std::string t = NumeroComZeros(n, w);
        return t.substr(0, static_cast<size_t>(w));
    };
    Id = "ID" + largura(cUF, 2) + s + largura(mod, 2) + largura(serie, 3) + largura(nCTIni, 9) +
         largura(nCTFin, 9);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.GravaGrupo("inutCTe " + AtributoNamespaceCTe() + " versao=\"" + versao + "\"");
    Gerador.GravaGrupo("infInut Id=\"" + Id + "\"");
    // The parts besides the CNPJ make 27 characters, so a 14-digit CNPJ gives 41, while an empty
    // one leaves 27 and raises the alert.
    if (Id.size() < 39)
        Gerador.GravaAlerta("DP04", "ID", "", "ID de inutilização inválido");
    Gerador.GravaCampo(fcTexto, "DP05", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcTexto, "DP06", "xServ", 10, 10, 1, "INUTILIZAR", "Descrição do serviço");
    Gerador.GravaCampo(fcInteiro, "DP07", "cUF", 2, 2, 1, cUF,
                       "Código do UF (Unidade da Federação)");
    if (!ValidaCodigoUF(cUF))
        Gerador.GravaAlerta("DP07", "cUF", "Código do UF (Unidade da Federação)",
                            "Conteúdo inválido");
    // The layout takes two digits: 2024 becomes 24. The field itself is changed, and a second call
    // leaves 24 alone.
    if (ano > 2000)
        ano -= 2000;
    Gerador.GravaCampo(fcInteiro, "DP08", "ano", 2, 2, 1, ano, "Ano");
    Gerador.GravaCampo(fcTexto, "DP09", "CNPJ", 14, 14, 1, s, "CNPJ(MF)");
    if (!ValidaNumeroCNPJ(CNPJ))
        Gerador.GravaAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    Gerador.GravaCampo(fcInteiro, "DP10", "mod", 2, 2, 1, mod, "Modelo");
    Gerador.GravaCampo(fcInteiro, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
    Gerador.GravaCampo(fcInteiro, "DP12", "nCTIni", 1, 9, 1, nCTIni, "Numero inicial");
    Gerador.GravaCampo(fcInteiro, "DP13", "nCTFin", 1, 9, 1, nCTFin, "Numero final");
    if (nCTFin < nCTIni)
        Gerador.GravaAlerta("DP13", "nCTFin", "Numero final",
                            "O numero final não pode ser menor que o inicial");
    Gerador.GravaCampo(fcTexto, "CP14", "xJust", 15, 255, 1,
                       LimpaTextoXML(true, xJust, true, true, ";"), "Justificativa", false);
    Gerador.GravaGrupo("/infInut");
    // The signature stands beside infInut, inside inutCTe, and is written only once its URI is
    // filled. Changing a field of infInut after signing leaves a signature that no longer matches,
    // so sign again.
    if (!signature.URI.empty()) {
        signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        signature.MontaXML();
        Gerador.GravaTexto(signature.Gerador.ArquivoFormatoXML);
    }
    Gerador.GravaGrupo("/inutCTe");
    return Gerador.ListaDeAlertas.empty();
}

}  // namespace zx::fiscal::cte
