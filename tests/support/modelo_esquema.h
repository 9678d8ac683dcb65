#pragma once
// Where the build puts the base-schema templates (zx_modelo_esquema) that TestDatabase copies.

#include "database/schema/base_schema.h"

#include <string>

namespace zx::test {

// An empty template (only GENERATORS) is the same whatever the kind.
inline std::string nomeModeloEsquema(schema::Banco banco, bool vazio) {
    return vazio ? std::string("template_vazio.fdb") : "template_" + std::to_string(static_cast<int>(banco)) + ".fdb";
}

}  // namespace zx::test
