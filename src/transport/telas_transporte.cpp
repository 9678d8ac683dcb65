/*
 * Makes the transport area's windows known to the application in one call, so that they can later
 * be opened by name. No window is built here: three small registrations go to the catalogue as
 * declarations with their factories, two lookups go to registerScreen with a factory function, and
 * the remaining windows go through registration functions of their own modules. The call has to
 * come before anything asks for one of these names.
 */
#include "transport/telas_transporte.h"

#include "app/registro_telas.h"
#include "registrations/catalogs/catalogos.h"
#include "transport/ucad_campos_carta_correcao_cte.h"
#include "transport/ucad_condutor_veiculo.h"
#include "transport/ucad_conhecimento_transporte_tipo_valor.h"
#include "transport/ucad_faixa_cep.h"
#include "transport/ucons_carta_correcao_cte.h"
#include "transport/ucons_conhecimento_transporte.h"
#include "transport/umov_carta_correcao_cte.h"
#include "transport/umov_conhecimento_transporte.h"
#include "transport/umov_conhecimento_transporte_gerar_faturas.h"
#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"
#include "transport/umov_conhecimento_transporte_gerenciar_cte_os.h"
#include "transport/umov_conhecimento_transporte_os.h"
#include "transport/umov_controle_carregamento.h"
#include "transport/umov_manifesto_documento_fiscal.h"
#include "transport/umov_manifesto_documento_fiscal_gerenciar.h"
#include "transport/umov_nota_fiscal_compra_controle_entrega.h"
#include "transport/umov_recebimento_mercadoria.h"
#include "transport/umov_recebimento_mercadoria_consulta_pedido.h"
#include "transport/urel_conhecimento_transporte_resumido.h"
#include "transport/urel_manifesto_documento_fiscal_resumido.h"

namespace zx {

void registra_telas_transporte() {
    // A Membro carries both halves of a registration, the declaration of its lookup and that of
    // its edit window, with a factory that builds the edit window on demand.
    catalogos::registra_membro(transporte::membro_conhecimento_transporte_tipo_valor());
    catalogos::registra_membro(transporte::membro_campos_carta_correcao_cte());
    catalogos::registra_membro(transporte::membro_condutor_veiculo());
    // The first string is the key the window is opened by, so changing it breaks whoever asks for
    // the old name. The factory is passed without being called.
    registerScreen(QStringLiteral("frmcons_carta_correcao_cte"),
                   QStringLiteral("Consulta das Notas Fiscais de Venda"),
                   transporte::cria_consulta_carta_correcao_cte);
    registerScreen(QStringLiteral("frmcons_conhecimento_transporte"),
                   QStringLiteral("Consulta dos Conhecimentos de Transporte Eletrônicos"),
                   transporte::cria_consulta_conhecimento_transporte);
    // From here on the key and the factory stay with the window's module, as in
    // registra_tela_faixa_cep; a new window of this kind needs its call added to the list.
    transporte::registra_tela_gerenciar_cte();
    transporte::registra_tela_gerenciar_cte_os();
    transporte::registra_tela_gerenciar_mdfe();
    transporte::registra_tela_conhecimento_transporte();
    transporte::registra_tela_conhecimento_transporte_os();
    transporte::registra_tela_carta_correcao_cte();
    transporte::registra_tela_manifesto_documento_fiscal();
    transporte::registra_tela_faixa_cep();
    transporte::registra_telas_carregamento();
    transporte::registra_tela_controle_entrega();
    transporte::registra_tela_gerar_faturas();
    transporte::registra_tela_recebimento_mercadoria();
    transporte::registra_tela_recebimento_mercadoria_consulta_pedido();
    transporte::registra_tela_relatorio_conhecimento_transporte_resumido();
    transporte::registra_tela_relatorio_manifesto_documento_fiscal_resumido();
}

}  // namespace zx
