#pragma once
// What the finance objects need around them on a base-schema database: the columns and
// tables that later schema steps add, and accounts, payment forms and titles to settle.
// Shared by the tests and the benchmark.

namespace zx::db {
class Connection;
}

namespace zx::test {

// Adds the columns and tables that the finance objects read and the base schema lacks.
void completa_esquema_financeiro(db::Connection& db);
// Company 1 with cash-flow control on, statement orientation and back-dated postings;
// accounts 1 "CAIXA" and 2 "BANCO" (agency and number) and 3 "COFRE"; payment forms
// 1 "Financeiro" and 2 "Contábil"; payable titles of supplier 100 (numbers 1 to 3, parcel 1,
// balance 100) and receivable titles of customer 200 (cash "001", the same numbers).
void carrega_dados_financeiro(db::Connection& db);

}  // namespace zx::test
