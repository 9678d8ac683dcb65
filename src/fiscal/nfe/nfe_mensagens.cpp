/*
 * Writes the NF-e situation query and the number-voiding request, and reads the replies to them
 * and to a batch submission. The writers send fields to Gerador, record bad content as alerts
 * instead of stopping, and return true only when the alert list ends up empty. The readers select
 * a group with Leitor, copy its fields into members and turn a std::exception into false. A failed
 * read may already have changed some members, so they are to be used only after true.
 */
#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/dfe/dfe_campos_resposta.h"

#include <exception>

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

std::string AmbTexto(TdfeTipoAmbiente a) {
    return std::string(TipoAmbienteParaTexto(a));
}
// Text of an opening group with its attributes, as GravaGrupo takes it. The closing call passes
// only a slash and the name.
std::string Raiz(std::string_view nome, std::string_view ns, std::string_view versao) {
    return std::string(nome) + " " + std::string(ns) + " versao=\"" + std::string(versao) + "\"";
}

}  // namespace

// ---- batch reply

bool TretEnvNFe::LeXML() {
    try {
        if (Leitor.ExtraiGrupo(1, "retEnviNFe").empty())
            return false;
        versao = Leitor.LeAtributo("versao", {});
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        infRec.nRec = T(Leitor, "nRec");
        infRec.dhRecbto = DH(Leitor, "dhRecbto");
        infRec.tMed = I(Leitor, "tMed");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- situation

bool TConsSitNFe::GeraXML() {
    // Empties the output first, so a second call does not append to the previous message.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo(Raiz("consSitNFe", AtributoNamespaceNFe(), Versao));
    Gerador.GravaCampo(fcTexto, "EP03", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcTexto, "EP04", "xServ", 9, 9, 1, "CONSULTAR", "Descrição do serviço");
    Gerador.GravaCampo(fcDigitos, "EP05", "chNFe", 44, 44, 1, chNFe, "Chave da NFe");
    Gerador.GravaGrupo("/consSitNFe");
    return Gerador.ListaDeAlertas.empty();
}

bool TRetConsSitNFe::LeXML() {
    try {
        if (Leitor.ExtraiGrupo(1, "retConsSitNFe").empty())
            return false;
        versao = Leitor.LeAtributo("versao", {});
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        nRec = T(Leitor, "nRec");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        dhRecbto = DH(Leitor, "dhRecbto");
        chNFe = T(Leitor, "chNFe");
        // Only these situation codes lead to reading the protocol. With another code, protNFe and
        // XMLProtocolo keep what they held before.
        static constexpr int kComProtocolo[] = {100, 101, 104, 110, 150, 151, 155, 301, 302, 303};
        bool comProtocolo = false;
        for (int c : kComProtocolo)
            comProtocolo = comProtocolo || c == cStat;
        if (comProtocolo) {
            std::string_view prot = Leitor.ExtraiGrupo(1, "protNFe");
            if (!prot.empty()) {
                // Copied into an owned string before the next extraction, as prot is only a view.
                // It is kept even when infProt is not found.
                XMLProtocolo = std::string(prot);
                if (!Leitor.ExtraiGrupo(2, "infProt").empty()) {
                    protNFe.tpAmb = Amb(Leitor);
                    protNFe.verAplic = T(Leitor, "verAplic");
                    protNFe.chNFe = T(Leitor, "chNFe");
                    protNFe.dhRecbto = DH(Leitor, "dhRecbto");
                    protNFe.nProt = T(Leitor, "nProt");
                    protNFe.digVal = T(Leitor, "digVal");
                    protNFe.cStat = I(Leitor, "cStat");
                    protNFe.xMotivo = T(Leitor, "xMotivo");
                    protNFe.cMsg = I(Leitor, "cMsg");
                    protNFe.xMsg = T(Leitor, "xMsg");
                }
            }
        }
        // Zero tells the caller that no cancellation was read; the other fields of retCancNFe are
        // not reset. Codes 101, 151 and 155 are also in the list above, so such a reply can fill
        // both protNFe and retCancNFe.
        retCancNFe.cStat = 0;
        if ((cStat == 101 || cStat == 151 || cStat == 155) &&
            !Leitor.ExtraiGrupo(1, "infCanc").empty()) {
            retCancNFe.tpAmb = Amb(Leitor);
            retCancNFe.verAplic = T(Leitor, "verAplic");
            retCancNFe.cStat = I(Leitor, "cStat");
            retCancNFe.xMotivo = T(Leitor, "xMotivo");
            retCancNFe.cUF = I(Leitor, "cUF");
            retCancNFe.chNFe = T(Leitor, "chNFe");
            retCancNFe.dhRecbto = DH(Leitor, "dhRecbto");
            retCancNFe.nProt = T(Leitor, "nProt");
        }
        // A new collection on each read keeps events from piling up. With no events it is empty,
        // not null.
        procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
        // Occurrences count from 1 and the first empty result ends the loop: with two events, n =
        // 3 stops it.
        for (int n = 1;; ++n) {
            std::string_view grupo = Leitor.ExtraiGrupo(1, "procEventoNFe", {}, n);
            if (grupo.empty())
                break;
            // The event joins the list before it is parsed and has its own text and reader, so its
            // XML is kept whatever the parse finds.
            TRetEventoNFe& ev = procEventoNFe->AdicionaNovo().RetEventoNFe;
            ev.XML = std::string(grupo);
            ev.Leitor.AtribuiArquivo(ev.XML);
            ev.LeXML();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- voiding

bool TinutNFe::GeraXML() {
    // Zero-padded number of fixed width: 7 in width 3 gives 007, and a negative number counts as
    // 0.
    auto fixo = [](long long n, int largura) {
        std::string s = std::to_string(n < 0 ? 0 : n);
        if (static_cast<int>(s.size()) < largura)
            s.insert(0, static_cast<size_t>(largura) - s.size(), '0');
        return s.substr(0, static_cast<size_t>(largura));
    };
    std::string digitosAno = fixo(ano, 4);
    // Built before infInut is opened, because it is that group's attribute. The year gives its
    // last two digits, so 2024 and 24 both yield 24.
    Id = "ID" + fixo(cUF, 2) + digitosAno.substr(2) + SoDigitos(CNPJ) + fixo(mod, 2) +
         fixo(serie, 3) + fixo(nNFIni, 9) + fixo(nNFFin, 9);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.GravaGrupo(Raiz("inutNFe", AtributoNamespaceNFe(), Versao));
    Gerador.GravaGrupo("infInut Id=\"" + Id + "\"");
    // The full length is 2 + 2 + 2 + 14 + 2 + 3 + 9 + 9 = 43. Apart from the CNPJ the parts have
    // fixed width, so a shorter Id means a CNPJ with fewer than 14 digits; 11 digits give 40.
    if (Id.size() < 43)
        Gerador.GravaAlerta("DP04", "ID", "", "ID de inutilização inválido");
    Gerador.GravaCampo(fcTexto, "DP05", "tpAmb", 1, 1, 1, AmbTexto(tpAmb),
                       "Identificação do Ambiente");
    Gerador.GravaCampo(fcTexto, "DP06", "xServ", 10, 10, 1, "INUTILIZAR", "Descrição do serviço");
    Gerador.GravaCampo(fcInteiro, "DP07", "cUF", 2, 2, 1, cUF,
                       "Código do UF (Unidade da Federação)");
    if (!ValidaCodigoUF(cUF))
        Gerador.GravaAlerta("DP07", "cUF", "Código do UF (Unidade da Federação)",
                            "Conteúdo inválido");
    // Changes the member itself: 2024 becomes 24 and stays so after the call. A second call leaves
    // 24 alone and builds the same Id.
    if (ano > 2000)
        ano -= 2000;
    Gerador.GravaCampo(fcInteiro, "DP08", "ano", 2, 2, 1, ano, "Ano");
    Gerador.GravaCampo(fcTexto, "DP09", "CNPJ", 14, 14, 1, SoDigitos(CNPJ), "CNPJ(MF)");
    if (!ValidaNumeroCNPJ(SoDigitos(CNPJ)))
        Gerador.GravaAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    Gerador.GravaCampo(fcInteiro, "DP10", "mod", 2, 2, 1, mod, "Modelo");
    Gerador.GravaCampo(fcInteiro, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
    Gerador.GravaCampo(fcInteiro, "DP12", "nNFIni", 1, 9, 1, nNFIni, "Numero inicial");
    Gerador.GravaCampo(fcInteiro, "DP13", "nNFFin", 1, 9, 1, nNFFin, "Numero final");
    // Equal numbers are accepted, which voids a single one.
    if (nNFFin < nNFIni)
        Gerador.GravaAlerta("DP13", "nNFFin", "Numero final",
                            "O numero final não pode ser menor que o inicial");
    Gerador.GravaCampo(fcTexto, "DP14", "xJust", 15, 255, 1, xJust, "Justificativa");
    Gerador.GravaGrupo("/infInut");
    // The signature goes after infInut and before the root closes, and only if a URI was set. Its
    // own generator builds it, so the indentation option is copied over first.
    if (!Signature.URI.empty()) {
        Signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        Signature.MontaXML();
        Gerador.AcrescentaXML(Signature.Gerador.ArquivoFormatoXML);
    }
    Gerador.GravaGrupo("/inutNFe");
    return Gerador.ListaDeAlertas.empty();
}

bool TRetInutNFe::LeXML() {
    try {
        // The Id comes from the request, when the text includes it; otherwise the member keeps its
        // value.
        if (!Leitor.ExtraiGrupo(1, "inutNFe").empty())
            Id = Leitor.LeAtributo("Id", {});
        // infInut is tried only when retInutNFe is missing, so a full reply stays the selected
        // group for the reads below.
        if (Leitor.ExtraiGrupo(1, "retInutNFe").empty() && Leitor.ExtraiGrupo(1, "infInut").empty())
            return false;
        versao = Leitor.LeAtributo("versao", {});
        tpAmb = Amb(Leitor);
        verAplic = T(Leitor, "verAplic");
        cStat = I(Leitor, "cStat");
        xMotivo = T(Leitor, "xMotivo");
        cUF = I(Leitor, "cUF");
        ano = I(Leitor, "ano");
        CNPJ = T(Leitor, "CNPJ");
        mod = I(Leitor, "mod");
        serie = I(Leitor, "serie");
        nNFIni = I(Leitor, "nNFIni");
        nNFFin = I(Leitor, "nNFFin");
        dhRecbto = DH(Leitor, "dhRecbto");
        nProt = T(Leitor, "nProt");
        // xJust is taken from infInut in a separate extraction, placed last because it changes the
        // group being read.
        if (!Leitor.ExtraiGrupo(1, "infInut").empty())
            xJust = T(Leitor, "xJust");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zx::fiscal
