#pragma once
// The field readers the parsers of the authority's answers share. Shared by the NF-e, CT-e and MDF-e readers.

#include <string>
#include <string_view>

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

}  // namespace zx::fiscal
