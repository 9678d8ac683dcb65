#pragma once
// The pre-sale register's tables, generators, trigger and screens: the first group of the
// batch that goes on with the product and DAV mirrors.

#include "database/migrations/lote_literal.h"

namespace zx::migracao {

Lote lote_registro_pre_venda();

}  // namespace zx::migracao
