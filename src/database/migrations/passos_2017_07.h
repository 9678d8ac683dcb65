#pragma once
// The literal batches with which the 2017-07 baseline of the main database begins, and their
// registration with the updater behind the (2017, 7) gate.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_07_contratos_vale_presente(MotorAtualizacao& m);
void atualiza_banco_2017_07_baixa_composicao(MotorAtualizacao& m);
void atualiza_banco_2017_07_etiquetas_regime_tributario(MotorAtualizacao& m);
void atualiza_banco_2017_07_indicadores_documento_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_grupo_caracteristica(MotorAtualizacao& m);
void atualiza_banco_2017_07_nota_referenciada(MotorAtualizacao& m);
void atualiza_banco_2017_07_triggers_numeracao_contas(MotorAtualizacao& m);
void atualiza_banco_2017_07_ordem_servico_pessoa(MotorAtualizacao& m);
void atualiza_banco_2017_07_conta_natureza_operacao(MotorAtualizacao& m);
void atualiza_banco_2017_07_forma_pagamento_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_receita_medica_frete(MotorAtualizacao& m);
void atualiza_banco_2017_07_nota_compra_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_cupom_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_item_cancelado(MotorAtualizacao& m);
void atualiza_banco_2017_07_sped_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_juros_rateado(MotorAtualizacao& m);
void atualiza_banco_2017_07_udf_modelo_55(MotorAtualizacao& m);

// Registers the seventeen batches as steps 1 to 17 of the 2017-07 group, in running order.
void registra_passos_2017_07_lotes_literais(RegistroAtualizacao& registro);

}  // namespace zx
