/*
 * Fills the screen registry for administration: the access catalogue gives an entry window and a
 * query window per member, and the other screens are added by their own registering functions.
 * What is handed over for the catalogue is factories, so no window is built here.
 */
#include "admin/registro_admin.h"

#include "admin/catalogo_acesso.h"
#include "admin/configuracoes/empresa_configuracoes.h"
#include "admin/privilegio_acesso.h"
#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "forms/cadastro.h"
#include "forms/consulta.h"

#include <QDialog>

namespace zx {

void registra_telas_admin() {
    for (const catalogos::Membro& m : admin::membros_catalogo()) {
        registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
        // A member with no query factory of its own gets the generic query window, whose lambda
        // keeps a copy of m.consulta.
        registerScreen(
            m.consulta.tela, m.consulta.titulo,
            m.fabrica_consulta ? m.fabrica_consulta
                               : [c = m.consulta](QWidget* pai) -> std::unique_ptr<QDialog> {
                return std::make_unique<forms::JanelaConsulta>(c, pai);
            });
    }
    admin::registra_tela_privilegios();
    admin::registra_tela_configuracao_usuario();
    admin::registra_tela_empresa();
    admin::registra_tela_backup();
    admin::registra_tela_atualizacao_ftp();
    admin::registra_tela_mov_exportacao_cadastro();
    admin::registra_tela_rel_privilegio_acesso();
    admin::registra_tela_empresa_configuracoes();
    admin::registra_telas_atualizar_preco();
    admin::registra_tela_suporte();
}

}  // namespace zx
