#pragma once
// The title situations' lookup, opened by the registration and by every window that picks a
// situation for a title.

namespace zx::forms {
struct DeclaracaoConsulta;
}

namespace zx::receber {

forms::DeclaracaoConsulta declaracao_consulta_situacao_titulo();

}  // namespace zx::receber
