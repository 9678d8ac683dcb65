#pragma once
// The numbering of the companion services' mailbox MOV_REQUISICAO_SERVICO: its writers insert
// NUMERO 1, while the key is (EMPRESA, NUMERO) and answers are read in NUMERO order, so the
// database gives every new row its own rising number from a generator.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

bool cria_trigger_mov_requisicao_servico_01(MotorAtualizacao& m);
void registra_numeracao_requisicao_servico(RegistroAtualizacao& registro);

}  // namespace zx
