#pragma once
// The opening of a workshop service order: who brought which vehicle, with which complaint, for
// when, attended by whom. A member of the registration family over MOV_ORDEM_SERVICO that adds
// the order's own rules (the vehicle's open order, the owner question, the customer's financial
// situation, the attendant's company, the DAV-printed lock, duplication and the DAV print).

class QDialog;
class QWidget;

namespace zx {

// The window shown at this moment (null when none), as the menu and the invoice import find it.
inline QDialog* frmmov_ordem_servico_oficina_mecanica = nullptr;

// Registers "frmmov_ordem_servico_oficina_mecanica".
void registra_tela_abertura_ordem_servico();

}  // namespace zx
