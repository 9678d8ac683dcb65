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

// The DAV of order `numero_documento` as a management report of the fiscal printer, laid out
// for the printer's width, and recorded as the till's "RG" coupon row that then goes to the
// server. `numero_cupom_impressora` holds the report's COO (0 when it could not be read) and
// `erro_impressora_fiscal` a failed print; a report the printer stopped in the middle of is
// closed and nothing is recorded. True when the report closed with a COO above 0.
bool imprime_dav_impressora_fiscal();

}  // namespace zx
