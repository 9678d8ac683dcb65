#pragma once
// The field readers the parsers of the authority's answers share. Shared by the NF-e, CT-e and MDF-e readers.

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/xml/conversao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

inline std::string T(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fcTexto, tag).Texto();
}
inline int I(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fcInteiro, tag).Inteiro();
}
inline TDateTime DH(const TLeitor& l, std::string_view tag) {
    return l.LeCampo(fcDataHora, tag).DataHora();
}
// The environment of the answer; production when the field is missing or unknown.
inline TdfeTipoAmbiente Amb(const TLeitor& l) {
    bool ok = false;
    TdfeTipoAmbiente a = TextoParaTipoAmbiente(ok, T(l, "tpAmb"));
    return ok ? a : taProducao;
}

// Every infEvento of an event answer's group as a result `R` (the layout's field names; the
// document key in `chave`, the element's text in `xml`); `tipo` turns the event code into its
// value. The answer's environment, status and reason are those of the last result.
template <class R, class Tipo>
std::vector<R> LeResultadosEventoDFe(std::string_view grupo, std::string_view campoChave,
                                     std::string R::*chave, std::string R::*xml, Tipo tipo) {
    std::vector<R> lista;
    for (size_t p = 0; (p = grupo.find("<infEvento", p)) != std::string_view::npos; ++p) {
        std::string inf = ElementoDFe(grupo.substr(p), "infEvento");
        if (inf.empty())
            break;
        TLeitor l;
        l.AtribuiArquivo(inf);
        l.AtribuiGrupo(l.Arquivo());
        R r;
        r.*xml = inf;
        r.Id = l.LeAtributo("Id", "infEvento");
        r.tpAmb = Amb(l);
        r.verAplic = T(l, "verAplic");
        r.cOrgao = I(l, "cOrgao");
        r.cStat = I(l, "cStat");
        r.xMotivo = T(l, "xMotivo");
        r.*chave = T(l, campoChave);
        bool ok = false;
        r.tpEvento = tipo(ok, T(l, "tpEvento"));
        r.xEvento = T(l, "xEvento");
        r.nSeqEvento = I(l, "nSeqEvento");
        r.dhRegEvento = DH(l, "dhRegEvento");
        r.nProt = T(l, "nProt");
        lista.push_back(std::move(r));
    }
    return lista;
}

}  // namespace zx::fiscal
