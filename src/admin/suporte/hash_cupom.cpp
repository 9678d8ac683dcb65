#include "admin/suporte/hash_cupom.h"

namespace zx::admin::suporte {

void liga_hash_cupom_fiscal(db::ClientDataSet&, db::ClientDataSet&) {}

bool hash_mantido_por_gancho(const db::ClientDataSet&) { return false; }

}  // namespace zx::admin::suporte
