/*
 * Runs the lookup or history window a shared key asks for, then puts back the shared screen state
 * of the calling registration window.
 */
#include "app/teclas_cadastro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/privilegios.h"
#include "common/uglobal.h"

#include <QDialog>
#include <QWidget>

namespace zx {

void trata_tecla_cadastro(int tecla, int modo_shift, QWidget* janela, db::ClientDataSet& dataset) {
    if (tecla == Qt::Key_F2) {
        // The lookup checked its own rights: the window's are put back.
        abreTela(QStringLiteral("frmcons_produto_individual"), janela);
        restaura_tela(dm->Firebird, *janela);
    } else if (tecla == Qt::Key_H && modo_shift == 2) {
        // Set before the window opens, since the filter travels in this shared variable and not as
        // an argument.
        filtro_relatorio = monta_filtro_historico_registro(dataset);
        abreTela(QStringLiteral("frmcons_historico_sistema"), janela);
        titulo_tela_atual = janela->windowTitle();
    }
}

}  // namespace zx
