#include "forms/etiquetas.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"

namespace zx {

bool seleciona_modelo_etiqueta(QWidget* chamador) {
    return seleciona_modelo_etiqueta(dm->Firebird, empresa_atual, [chamador] {
        abreTela(QStringLiteral("frmcons_modelo_etiqueta"), chamador);
    });
}

}  // namespace zx
