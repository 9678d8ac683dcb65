#pragma once
// What the module's two interfaces (legacy entry points and external routines) share.

#include <string>

namespace zx::udf {

// The row-hash key of UDF_GERA_CRIPTOGRAFIA: the Udf.conf beside the module, read once.
const std::string& chave_hash_modulo();

}  // namespace zx::udf
