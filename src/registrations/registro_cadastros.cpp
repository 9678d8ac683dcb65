/*
 * Makes the windows of the registrations area known to the screen registry at start-up, so that
 * they can later be opened by name. The one-value prompt is registered here directly; every other
 * window is left to the registering function of its own module, which holds the name, title and
 * factory. Control runs straight down the list once, and no state is kept here.
 */
#include "registrations/registro_cadastros.h"

#include "app/registro_telas.h"
#include "forms/uconsulta.h"

#include "registrations/acesso/senha_intervencao_tecnica.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/consultas/consultas.h"
#include "registrations/consultas/consultas_documentos.h"
#include "registrations/ecf/cadastros_ecf.h"
#include "registrations/pessoa/pessoa.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/classificacao_fiscal_lote.h"
#include "registrations/produtos/coletor_janela.h"
#include "registrations/produtos/consultas_produto.h"
#include "registrations/produtos/contagem_estoque.h"
#include "registrations/produtos/informacao_nutricional.h"
#include "registrations/produtos/marketplace_preco.h"
#include "registrations/produtos/produtos.h"
#include "registrations/produtos/reajuste_precos.h"
#include "registrations/produtos/tabela_preco.h"
#include "registrations/sistema/parametro_sistema.h"
#include "registrations/sistema/sistema.h"

namespace zx {

void registra_telas_cadastros() {
    // The one-value prompt, for the windows that open it by name.
    registerScreen(QStringLiteral("frmconsulta"), QStringLiteral("Consulta"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<TfrmConsulta>(pai); });
    catalogos::registra_telas();
    consultas::registra_telas();
    consultas::registra_telas_documentos();
    // Builds the user window's declaration on the spot, reading the skin files from the
    // application's folder, so the QCoreApplication object has to exist before this runs.
    sistema::registra_telas();
    pessoa::registra_telas();
    registra_senha_intervencao_tecnica();
    cadastros_ecf::registra_telas();
    // Needs its own call: sistema::registra_telas goes through membros(), which lists only the
    // user window.
    sistema::registra_parametro_sistema();
    produtos::registra_tela_produto();
    produtos::registra_telas_tabela_preco();
    produtos::registra_telas_reajuste();
    produtos::registra_tela_classificacao_fiscal();
    produtos::registra_tela_informacao_nutricional();
    produtos::registra_telas_consulta_produto();
    produtos::registra_relatorio_sem_movimentacao();
    produtos::registra_tela_atualizacao_estoque();
    produtos::registra_tela_contagem_estoque();
    produtos::registra_tela_marketplace_preco();
}

}  // namespace zx
