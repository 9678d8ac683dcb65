#pragma once
// Promotion price tables of databases installed before their items kept the bar code, the
// cost and sale prices and the profit and adjustment percentages the window saves.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void completa_itens_tabela_preco_promocao(MotorAtualizacao& m);
void registra_passo_itens_tabela_preco_promocao(RegistroAtualizacao& registro);

}  // namespace zx
