#pragma once
// Who a payable may be owed to: a supplier or carrier of any company, or a seller or employee of
// the logged one. Customers and agreements are refused by name.

#include "forms/codigos_cabecalho.h"

#include <QString>

#include <optional>

namespace zx::pagar {

// The person by :CADASTRO with what the test reads.
inline constexpr const char* kSqlCredor =
    "SELECT CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, "
    "TIPO_CONVENIO, VEN_EMPRESA, FUN_EMPRESA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO";

// Nothing: taken; otherwise the refusal's message (empty: refused without a word).
std::optional<QString> teste_credor(const forms::LinhaCodigo& l);

}  // namespace zx::pagar
