/*
 * Turns two NF-e enumerations into fixed Portuguese texts, with "Normal" for any value that has no
 * case of its own.
 */
#include "admin/suporte/textos_nfe.h"

namespace zx::admin::suporte {

QString texto_finalidade_nfe(fiscal::TdfeFinalidadeEmissao f) {
    switch (f) {
        case fiscal::feComplementar:
            return QStringLiteral("Complementar");
        case fiscal::feAjuste:
            return QStringLiteral("Ajuste");
        case fiscal::feDevolucao:
            // The search for delivered invoices compares the stored column with this exact text,
            // accents included.
            return QStringLiteral("Devolução");
        default:
            return QStringLiteral("Normal");
    }
}

QString texto_forma_emissao_nfe(fiscal::TdfeTipoEmissao t) {
    switch (t) {
        case fiscal::teContingencia:
            return QStringLiteral("Contingência FS");
        case fiscal::teSCAN:
            return QStringLiteral("Contingência SCAN");
        case fiscal::teDPEC:
            return QStringLiteral("Contingência DPEC");
        case fiscal::teFSDA:
            return QStringLiteral("Contingência FSDA");
        // A value added to the enumeration later would also read as "Normal" until it gets a case.
        default:
            return QStringLiteral("Normal");
    }
}

}  // namespace zx::admin::suporte
