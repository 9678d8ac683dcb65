/*
 * Grants the administrator the screens of received cheques by handing each name to
 * direitosAdministrador with its three flags on.
 */
#include "cenario/cheques.h"
#include "support/janela_teste.h"

namespace zx::test::cenario {

void semeiaCheques() {
    for (const char* tela : {"frmmov_contas_receber_baixa_titulo_com_cheque_recebido", "frmmov_cheque_recebido_deposito",
                             "frmmov_cheque_recebido"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
}

}  // namespace zx::test::cenario
