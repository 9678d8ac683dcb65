#pragma once
// The payment screen of a coupon, opened by name by the receipt generator.

namespace zx {

void registra_telas_forma_pagamento();

}  // namespace zx
