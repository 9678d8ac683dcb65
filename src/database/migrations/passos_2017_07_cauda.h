#pragma once
// The later batches of the 2017-07 baseline of the main database, which follow the literal
// batches, and their registration behind the same (2017, 7) gate.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_07_hash_ordem_servico(MotorAtualizacao& m);
void atualiza_banco_2017_07_datas_cupom_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_hash_cupom_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_exclui_orcamento(MotorAtualizacao& m);
void atualiza_banco_2017_07_pre_venda_espelhos(MotorAtualizacao& m);
void atualiza_banco_2017_07_espelhos_cupom_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_impressora_fiscal(MotorAtualizacao& m);
void atualiza_banco_2017_07_emissao_criptografada(MotorAtualizacao& m);
void atualiza_banco_2017_07_dav_ordem_servico(MotorAtualizacao& m);
void atualiza_banco_2017_07_importacao_nota_venda(MotorAtualizacao& m);
void atualiza_banco_2017_07_crediario(MotorAtualizacao& m);
void atualiza_banco_2017_07_previsao_compra(MotorAtualizacao& m);
void atualiza_banco_2017_07_campos_empresa_xml(MotorAtualizacao& m);
void atualiza_banco_2017_07_atendimento_carta_correcao(MotorAtualizacao& m);
void atualiza_banco_2017_07_adiantamento_lembrete(MotorAtualizacao& m);
void atualiza_banco_2017_07_privilegios_cfop(MotorAtualizacao& m);

// Registers these batches as steps 19 to 30 and 32 on of the 2017-07 group, in running order
// (18 and 31 are the engine's stock-movement triggers and received-cheque procedures).
void registra_passos_2017_07_lotes_finais(RegistroAtualizacao& registro);

}  // namespace zx
