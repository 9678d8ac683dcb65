#pragma once

class QWidget;

namespace zx {

// Prints the order's DAV and marks it printed, the one routine the opening, closing and
// management windows call on "Imprimir". It rereads the order (not found, "Cancelada" or
// "Alterada", and a DAV printed on another day are refused with their messages), asks
// "Desejas Imprimir a Ordem de Serviço ?", prints by the station's `opcao_impressao_dav`
// (the print options window shown, or the DAV as a management report on the fiscal printer),
// and only when something was printed probes the order's lock and marks it
// (`marca_dav_impresso`, with the printer's serial and COO for the fiscal printer).
// The printer leaves TEF mode as the callers always did. Returns whether the order was marked;
// a lock held elsewhere throws the database error.
bool imprime_dav_ordem_servico(QWidget* pai, int numero);

}  // namespace zx
