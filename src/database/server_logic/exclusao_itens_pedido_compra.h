#pragma once
// A purchase order's items go with its header: the order window deletes the header row only,
// and the items are read back by company and number, so a number taken again would show them.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

bool cria_trigger_mov_pedido_compra_01(MotorAtualizacao& m);
void registra_exclusao_itens_pedido_compra(RegistroAtualizacao& registro);

}  // namespace zx
