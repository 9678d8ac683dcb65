#pragma once
// The index a goods receipt looks a shipper's NF-e key up by, in every stored receipt.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void cria_indice_recebimento_chave_nfe(MotorAtualizacao& m);
void registra_passo_recebimento_chave_nfe(RegistroAtualizacao& registro);

}  // namespace zx
