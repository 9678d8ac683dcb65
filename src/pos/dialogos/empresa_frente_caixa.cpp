/*
 * Reads single columns from the company row and the till row that the till's data module holds.
 * Each reader checks the module first and then goes through campo, which answers nullptr for
 * whatever cannot be read, so callers get an empty text or 0 without checks of their own.
 */
#include "pos/dialogos/empresa_frente_caixa.h"

#include "app/pos/udm_frente_caixa.h"

namespace zx {
namespace empresa_frente_caixa_linha {

// The column of the loaded row, or none.
const db::Field* campo(db::ClientDataSet& linha, const char* coluna) {
    const db::Field* f = linha.active() && !linha.isEmpty() ? linha.findField(coluna) : nullptr;
    return f && !f->isNull() ? f : nullptr;
}

QString texto(db::ClientDataSet& linha, const char* coluna) {
    const db::Field* f = campo(linha, coluna);
    return f ? f->asString().trimmed() : QString();
}

}  // namespace empresa_frente_caixa_linha

QString texto_empresa_frente_caixa(const char* coluna) {
    return dm_frente_caixa ? empresa_frente_caixa_linha::texto(dm_frente_caixa->qryempresa, coluna)
                           : QString();
}

// A null column and a stored 0 both come back as 0.0.
double numero_empresa_frente_caixa(const char* coluna) {
    const db::Field* f =
        dm_frente_caixa ? empresa_frente_caixa_linha::campo(dm_frente_caixa->qryempresa, coluna)
                        : nullptr;
    return f ? f->asFloat() : 0.0;
}

QString texto_frente_caixa(const char* coluna) {
    return dm_frente_caixa
               ? empresa_frente_caixa_linha::texto(dm_frente_caixa->cdsfrente_caixa, coluna)
               : QString();
}

}  // namespace zx
