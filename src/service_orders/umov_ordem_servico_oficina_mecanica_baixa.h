#pragma once
// The closing of a workshop service order ("Baixa da Ordem de Serviço"): the order handed in
// numero_documento with its items and every employee line, the parts and services actually
// supplied, freight, expenses, discount, order type, insurer and franchise, the closing date and
// remarks; saved whole in one transaction, printed as a DAV, invoiced ("Nota"), settled on a
// coupon ("Cupom") or cancelled. A member of the movement family over its own record.

class QDialog;

namespace zx {

// The closing window shown at this moment (null when none).
inline QDialog* frmmov_ordem_servico_oficina_mecanica_baixa = nullptr;

// Registers "frmmov_ordem_servico_oficina_mecanica_baixa".
void registra_tela_baixa_ordem_servico();

}  // namespace zx
