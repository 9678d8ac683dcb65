#pragma once
// What the server-side objects need around them on a base-schema database: the columns and
// tables that later schema steps add, and one small company to work on. Shared by the tests
// and the benchmark.

namespace zx::db {
class Connection;
}

namespace zx::test {

// Adds the columns and tables that the objects read and the base schema lacks.
void completa_esquema_logica(db::Connection& db);
// One company (bar codes per grade, three decimals), products 10, 11 (two grade rows), 20
// (composed of 21, 22 and 23, which keeps no stock), stock reasons 1 "Entrada" and 2 "Saída",
// natures 5102 (sale), 1102 (purchase), 1949 (purchase that moves no stock) and 5949 (shipment),
// supplier 100, customer 200 and carrier 300.
void carrega_dados_logica(db::Connection& db);

}  // namespace zx::test
