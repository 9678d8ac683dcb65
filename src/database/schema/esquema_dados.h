#pragma once

#include <string_view>

// The base-schema data files, compiled in (generated from the .tsv files beside this header).
namespace zx::schema::dados {
std::string_view textoEsquemaDados();
std::string_view textoEsquemaHistoricoSistema();
std::string_view textoEsquemaFrenteCaixa();
}  // namespace zx::schema::dados
