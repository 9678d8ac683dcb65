#pragma once
// The till's own company and till rows as the point-of-sale dialogs read their switches: a
// column the row lacks, or a row not loaded, reads as empty (a switch left off).

#include <QString>

namespace zx {

// A column of the till's company row (Tdm_frente_caixa.qryempresa), trimmed.
QString texto_empresa_frente_caixa(const char* coluna);
// A numeric column of the till's company row; 0 when it is empty.
double numero_empresa_frente_caixa(const char* coluna);
// A column of this station's till row (Tdm_frente_caixa.cdsfrente_caixa), trimmed.
QString texto_frente_caixa(const char* coluna);
// The column holds "2".
inline bool liga_empresa_frente_caixa(const char* coluna) {
    return texto_empresa_frente_caixa(coluna) == QLatin1String("2");
}
inline bool liga_frente_caixa(const char* coluna) {
    return texto_frente_caixa(coluna) == QLatin1String("2");
}

}  // namespace zx
