/*
 * Makes the printing and communication windows known to the application by three routes: the
 * catalog members bring a declaration and a factory for each of their windows, some modules have a
 * registration function of their own, and the others are listed here with name, title and creating
 * function.
 */
#include "printing/telas_impressao.h"

#include "app/registro_telas.h"
#include "printing/ucons_aniversariante.h"
#include "printing/umov_email.h"
#include "printing/umov_mala_direta.h"
#include "printing/uthread_mov_mala_direta.h"
#include "printing/uimprimir_dos.h"
#include "printing/umov_emissao_etiqueta_pessoa.h"
#include "printing/umov_emissao_etiqueta_produto.h"
#include "registrations/catalogs/catalogos.h"

namespace zx::printing {

void registra_telas_impressao() {
    registra_envio_mala_direta();
    catalogos::registra_membro(membro_medico());
    // This member covers two windows, frmcad_lembrete and frmcons_lembrete, which is why neither
    // has a registerScreen() line here.
    catalogos::registra_membro(membro_lembrete());
    registra_janelas_email();
    registerScreen(QStringLiteral("frmcons_aniversariante"), QStringLiteral("Consulta dos Aniversariantes"),
                   cria_cons_aniversariante);
    registerScreen(QStringLiteral("frmmov_email"), QStringLiteral("Envio de Email"), cria_mov_email);
    registerScreen(QStringLiteral("frmmov_email_gerenciamento"), QStringLiteral("Gerenciamento dos Emails"),
                   cria_mov_email_gerenciamento);
    registra_impressao_dos();
    registra_emissao_etiqueta_produto();
    registra_emissao_etiqueta_pessoa();
    registerScreen(QStringLiteral("frmcons_email_mensagem"), QStringLiteral("Consulta dos Emails"),
                   cria_cons_email_mensagem);
    registerScreen(QStringLiteral("frmmov_mala_direta"), QStringLiteral("Emissão da Mala Direta..."), cria_mov_mala_direta);
}

}  // namespace zx::printing
