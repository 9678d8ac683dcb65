/*
 * Binds the opening batches of the 2017-07 group to the updater. A static table pairs each batch's
 * name with its function, and one loop turns the rows into registered steps numbered by their
 * position. No batch runs here; the registry receives the function pointers.
 */
#include "database/migrations/passos_2017_07.h"

#include "database/updater/registro_atualizacao.h"

namespace zx {

void registra_passos_2017_07_lotes_literais(RegistroAtualizacao& registro) {
    struct Passo {
        const char* nome;
        void (*executa)(MotorAtualizacao&);
    };
    // Row order is the numbering, so a row inserted or moved shifts the number of those after it.
    // New rows belong at the end, and an eighteenth would take number 18, just below the 19 where
    // registra_passos_2017_07_lotes_finais starts.
    static const Passo passos[] = {
        {"atualiza_banco_2017_07_contratos_vale_presente", atualiza_banco_2017_07_contratos_vale_presente},
        {"atualiza_banco_2017_07_baixa_composicao", atualiza_banco_2017_07_baixa_composicao},
        {"atualiza_banco_2017_07_etiquetas_regime_tributario", atualiza_banco_2017_07_etiquetas_regime_tributario},
        {"atualiza_banco_2017_07_indicadores_documento_fiscal", atualiza_banco_2017_07_indicadores_documento_fiscal},
        {"atualiza_banco_2017_07_grupo_caracteristica", atualiza_banco_2017_07_grupo_caracteristica},
        {"atualiza_banco_2017_07_nota_referenciada", atualiza_banco_2017_07_nota_referenciada},
        {"atualiza_banco_2017_07_triggers_numeracao_contas", atualiza_banco_2017_07_triggers_numeracao_contas},
        {"atualiza_banco_2017_07_ordem_servico_pessoa", atualiza_banco_2017_07_ordem_servico_pessoa},
        {"atualiza_banco_2017_07_conta_natureza_operacao", atualiza_banco_2017_07_conta_natureza_operacao},
        {"atualiza_banco_2017_07_forma_pagamento_fiscal", atualiza_banco_2017_07_forma_pagamento_fiscal},
        {"atualiza_banco_2017_07_receita_medica_frete", atualiza_banco_2017_07_receita_medica_frete},
        {"atualiza_banco_2017_07_nota_compra_fiscal", atualiza_banco_2017_07_nota_compra_fiscal},
        {"atualiza_banco_2017_07_cupom_fiscal", atualiza_banco_2017_07_cupom_fiscal},
        {"atualiza_banco_2017_07_item_cancelado", atualiza_banco_2017_07_item_cancelado},
        {"atualiza_banco_2017_07_sped_fiscal", atualiza_banco_2017_07_sped_fiscal},
        {"atualiza_banco_2017_07_juros_rateado", atualiza_banco_2017_07_juros_rateado},
        {"atualiza_banco_2017_07_udf_modelo_55", atualiza_banco_2017_07_udf_modelo_55},
    };
    // Incremented before use, so the first row becomes step 1 and the last,
    // atualiza_banco_2017_07_udf_modelo_55, step 17.
    int ordem = 0;
    for (const Passo& p : passos) {
        registro.registra_passo({2017, 7, ++ordem, QString::fromLatin1(p.nome), p.executa});
    }
}

}  // namespace zx
