// The two recreation lists of a complete update run every installer once, in their fixed order.
#include "database/migrations/registro_completo.h"

#include "database/updater/registro_atualizacao.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zx {
namespace teste_listas_recriacao {

// Keeps the list's own order and any duplicates, so comparing the result also checks the position
// of each installer. An empty list gives an empty QStringList.
QStringList nomes(const std::vector<InstaladorObjeto>& lista) {
    QStringList r;
    for (const auto& i : lista) {
        r << i.nome;
    }
    return r;
}

// One registration call fills both lists. The expected names are typed out here instead of being
// read back from the registry, so a renamed, moved or missing installer shows up as a difference.
// An installer appended after the fixed names needs no change here, while one placed among them
// does. The installers are looked at but not called.
TEST(ListasRecriacao, TheCompleteRegistryRunsEveryTriggerAndProcedureInstallerInItsPlace) {
    RegistroAtualizacao r;
    registra_atualizacao_completa(r);
    const QStringList triggers = {
        "cria_trigger_cad_it_conta_02",
        "cria_trigger_cad_pessoa_01",
        "cria_trigger_cad_pessoa_03",
        "cria_trigger_cad_produto_01",
        "cria_trigger_cad_rota_01",
        "cria_triggers_controle_carregamento",
        "cria_trigger_mov_cheque_emitido_01",
        "cria_trigger_mov_cheque_recebido_01",
        "cria_trigger_mov_cheque_recebido_02",
        "cria_trigger_mov_cheque_recebido_03",
        "cria_trigger_mov_cheque_recebido_04",
        "cria_trigger_mov_cheque_recebido_05",
        "cria_trigger_mov_cheque_recebido_06",
        "cria_trigger_mov_cheque_recebido_07",
        "cria_trigger_mov_conhecimento_conf_01",
        "cria_trigger_mov_conhecimento_transporte_01",
        "cria_trigger_mov_cupom_fiscal_03",
        "cria_trigger_mov_cupom_fiscal_cond_pagto_01",
        "cria_trigger_mov_cupom_fiscal_cond_pagto_03",
        "cria_trigger_mov_cupom_fiscal_reducao_z_03",
        "cria_trigger_mov_cupom_fiscal_reducao_z_04",
        "cria_trigger_mov_despesa_02",
        "cria_trigger_mov_it_contas_pagar_02",
        "cria_trigger_mov_it_contas_pagar_03",
        "cria_trigger_mov_it_contas_pagar_04",
        "cria_trigger_mov_it_contas_receber_02",
        "cria_trigger_mov_it_contas_receber_03",
        "cria_trigger_mov_it_contas_receber_04",
        "cria_trigger_mov_it_cupom_fiscal_01",
        "cria_trigger_mov_it_cupom_fiscal_02",
        "cria_trigger_mov_it_nota_fiscal_compra_02",
        "cria_trigger_mov_it_nota_fiscal_compra_04",
        "cria_trigger_mov_it_nota_fiscal_compra_05",
        "cria_trigger_mov_it_nota_venda_produto_03",
        "cria_trigger_mov_it_nota_venda_produto_04",
        "cria_trigger_mov_it_ordem_servico_02",
        "cria_trigger_mov_it_ordem_servico_03",
        "cria_trigger_mov_it_registro_pre_venda_02",
        "cria_trigger_mov_it_registro_pre_venda_03",
        "cria_trigger_mov_it_registro_pre_venda_04",
        "cria_trigger_mov_nota_fiscal_compra_02",
        "cria_trigger_mov_nota_fiscal_compra_06",
        "cria_trigger_mov_nota_fiscal_venda_02",
        "cria_trigger_mov_nota_fiscal_venda_03",
        "cria_trigger_mov_nota_fiscal_venda_04",
        "cria_trigger_mov_ordem_servico_01",
        "cria_trigger_mov_ordem_servico_02",
        "cria_trigger_mov_pedido_venda_02",
        "cria_trigger_mov_registro_nf_destinada_01",
        "cria_trigger_mov_registro_pre_venda_03",
        "cria_trigger_mov_tabela_preco_promocao_01",
        "cria_trigger_mov_transf_entre_contas_01",
    };
    const QStringList procedures = {
        "cria_procedure_pro_busca_produto",
        "cria_procedure_pro_cad_it_conta_recalc_saldo",
        "cria_procedure_pro_corrige_grade_for_duplicada",
        "cria_procedure_pro_hist_compra_mensal_produto",
        "cria_procedure_pro_hist_nota_fiscal_compra",
        "cria_procedure_pro_hist_pedido_venda",
        "cria_procedure_pro_hist_pedido_compra",
        "cria_procedure_pro_hist_ordem_servico",
        "cria_procedure_pro_hist_venda_cliente",
        "cria_procedure_pro_mov_cupom_fiscal",
        "cria_procedure_pro_mov_contas_pagar",
        "cria_procedure_pro_mov_contas_receber",
        "cria_procedure_pro_mov_it_cupom_fiscal",
        "altera_procedure_pro_mov_it_contas_receber",
        "cria_procedure_pro_mov_it_ordem_mecanica",
        "cria_procedure_pro_mov_it_ordem_servico",
        "cria_procedure_pro_mov_nota_fiscal_venda_nfe",
        "cria_procedure_pro_mov_nfe_devolucao_venda",
        "cria_procedure_pro_mov_ordem_servico",
        "cria_procedure_pro_mov_ordem_servico_mecanica",
        "cria_procedure_pro_mov_ordem_compra",
        "cria_procedure_pro_mov_registro_pre_venda",
    };
    // These two checks guard the typed lists themselves. The lambda below compares only as many
    // names as the fixed list holds, so a name lost from the end of a typed list would otherwise
    // pass unnoticed.
    ASSERT_EQ(triggers.size(), 52);
    ASSERT_EQ(procedures.size(), 22);
    // Objects added since stand after the fixed lists, so they never move one of them.
    const auto confere = [](const std::vector<InstaladorObjeto>& lista, const QStringList& fixa) {
        // A fatal assertion returns only from the function it stands in, here the lambda, so a
        // trigger list that is too short does not keep the procedure list from being checked.
        ASSERT_GE(lista.size(), static_cast<std::size_t>(fixa.size()));
        const QStringList obtidos = nomes(lista).mid(0, fixa.size());
        // Joined with one name per line, a mismatch is printed by GoogleTest as a line-by-line
        // difference instead of two long lists.
        EXPECT_EQ(obtidos.join('\n').toStdString(), fixa.join('\n').toStdString());
        for (std::size_t i = 0; i < lista.size(); ++i) {
            SCOPED_TRACE(lista[i].nome.toStdString());
            // Only checks that the entry holds something to call.
            EXPECT_TRUE(lista[i].executa);
            if (i < static_cast<std::size_t>(fixa.size())) {
                // Orders count from 1 and the index from 0: cria_trigger_cad_rota_01 stands at
                // index 4 and must carry order 5.
                EXPECT_EQ(lista[i].ordem, static_cast<int>(i) + 1);
            } else {
                // A later trigger installer needs an order above 52 and a later procedure
                // installer one above 22; gaps between them are accepted. The next check keeps a
                // fixed name from being listed a second time further down.
                EXPECT_GT(lista[i].ordem, fixa.size());
                EXPECT_FALSE(fixa.contains(lista[i].nome));
            }
        }
    };
    confere(r.instaladores_trigger(), triggers);
    confere(r.instaladores_procedure(), procedures);
}

}  // namespace teste_listas_recriacao
}  // namespace zx
