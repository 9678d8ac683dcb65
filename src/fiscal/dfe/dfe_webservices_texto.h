#pragma once

// Text pieces the web services share for their logs and proofs.
#include <cstdio>
#include <string>
#include <string_view>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal::ws {

inline constexpr const char* kCRLF = "\r\n";

// One log line: label, value, a blank and CR LF.
inline std::string Linha(const char* rotulo, const std::string& valor) {
    return std::string(rotulo) + valor + " " + kCRLF;
}

// "DD/MM/YYYY hh:nn:ss", empty for the zero date.
inline std::string DataHoraDMA(TDateTime d) {
    if (d.valor == 0)
        return {};
    PartesDataHora p = DecodificaDataHora(d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.dia, p.mes, p.ano, p.hora,
                  p.minuto, p.segundo);
    return buf;
}

// The text without a leading XML declaration.
inline std::string SemDeclaracao(const std::string& texto) {
    size_t a = texto.find("<?");
    if (a == std::string::npos || !Apara(std::string_view(texto).substr(0, a)).empty())
        return texto;
    size_t b = texto.find("?>", a);
    return b == std::string::npos ? texto : texto.substr(b + 2);
}

}  // namespace zx::fiscal::ws
