#pragma once
// The occurrence types' lookup, opened by their registration and by the occurrence rows of an
// instalment.

namespace zx::forms {
struct DeclaracaoConsulta;
}

namespace zx::receber {

forms::DeclaracaoConsulta declaracao_consulta_ocorrencia_titulo();

}  // namespace zx::receber
