// Receivables of cancelled and covenant invoices, boleto numbers and returned invoices

#include "admin/suporte/usuporte.h"

namespace zx::admin::suporte {

void registra_reparos_receber() {}

}  // namespace zx::admin::suporte
