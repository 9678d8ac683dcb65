#pragma once
// Stock movements of databases installed before their lines were numbered: the lines get their
// sequence and key, the movement its employee and status, the lines and the purchase invoice the
// prices the stock movement window and the sale-price calculation keep.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void completa_movimentacao_estoque(MotorAtualizacao& m);
void registra_passo_itens_movimentacao_estoque(RegistroAtualizacao& registro);

}  // namespace zx
