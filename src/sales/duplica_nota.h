#pragma once
// A stored invoice as the model of a new one: its header without number, status, electronic
// document and delivery marks, its lines (products without their sales-order links), and its
// referenced documents, copied into a new invoice left unsaved in the window.

namespace zx {

class Tfrmmov_nota_fiscal_venda;

// F11 or the label "Duplicar Registro ( F11 )".
void duplica_nota(Tfrmmov_nota_fiscal_venda& janela);

// The two header labels "Importar Produtos ( F12 )" and "Duplicar Registro ( F11 )" take turns
// every 3 seconds (timer "timer_label").
void liga_rotulos_duplicacao(Tfrmmov_nota_fiscal_venda& janela);
void timer_labelTimer(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx
