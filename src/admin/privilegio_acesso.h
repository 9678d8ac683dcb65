#pragma once
// The screen privileges window's working table, filled and saved by the routines below (the
// window and the benchmark share them).

namespace zx::db {
class ClientDataSet;
class Connection;
}  // namespace zx::db

namespace zx::admin {

// Refills `tabela` with the routine headings and screen rows of the module for the user (the
// user's privilege rows, or the defaults where there is none). `preenchendo` is set meanwhile.
void preenche_privilegios(db::Connection& banco, db::ClientDataSet& tabela, int empresa,
                          int usuario, int modulo, bool* preenchendo = nullptr);
// Writes every screen row's settings, one transaction per screen; a refused one is reported and
// the loop goes on. The number of screens written.
int grava_privilegios(db::Connection& banco, db::ClientDataSet& tabela, int empresa);

void registra_tela_privilegios();

}  // namespace zx::admin
