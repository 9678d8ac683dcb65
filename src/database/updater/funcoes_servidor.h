#pragma once
// The declarations of the server-side functions of module "Udf", as the database holds them.

#include <QStringList>

namespace zx {

// One DECLARE EXTERNAL FUNCTION statement per function.
const QStringList& declaracoes_funcoes_servidor();

}  // namespace zx
