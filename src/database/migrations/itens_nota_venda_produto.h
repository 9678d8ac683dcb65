#pragma once
// Sales-invoice product lines of databases installed before they kept the description of the
// line's operation nature, which the own-XML import writes.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void completa_itens_nota_venda_produto(MotorAtualizacao& m);
void registra_passo_itens_nota_venda_produto(RegistroAtualizacao& registro);

}  // namespace zx
