#pragma once
// The row hashes kept by the support window's coupon datasets while a repair applies them:
// before the apply the coupons, their items, the service order a coupon came from and the
// stocked composition products are listed (each keyed by the changed row's own company) and
// checked; after it their new hashes are written, inside the same transaction.

namespace zx::db {
class ClientDataSet;
}

namespace zx::admin::suporte {

// Installs the four apply hooks on the datasets' providers.
void liga_hash_cupom_fiscal(db::ClientDataSet& cdscupom_fiscal, db::ClientDataSet& cdsit_cupom_fiscal);
// True for a dataset whose hashes these hooks keep: the repair pattern leaves it to them.
bool hash_mantido_por_gancho(const db::ClientDataSet& dataset);

}  // namespace zx::admin::suporte
