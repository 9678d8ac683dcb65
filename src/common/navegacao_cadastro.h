#pragma once
// What every registration window does alike: stepping to the previous or next record of its
// table, reloading a record by its key, locking the non-key fields while browsing, the next
// free code of simple tables and the common keys. The table is the dataset provider's name.

#include <QString>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db

// The table's key column: the first, among its first three columns, named CADASTRO, ESTADO,
// CONDICAO_PAGAMENTO, CLIENTE, VEICULO, NUMERO or TRANSPORTADORA. `chave` is left as it was
// when none is. Returns whether one was found.
bool busca_campo_chave_tabela(db::Connection& db, const QString& tabela, QString& chave);
bool verifica_campo_empresa_tabela(db::Connection& db, const QString& tabela);
// MAX(key) + 1 over the whole table; 1 for an empty table.
int calcula_proximo_codigo_tabela(db::Connection& db, const QString& tabela);

bool libera_campos_edicao(db::ClientDataSet& dataset);
bool bloqueia_campos_edicao(db::ClientDataSet& dataset);

// "Anterior", "Próximo" (any other non-blank text too) or blank (reload `chave_atual`).
// Reopens the dataset on the record found; false when there is none (the dataset is left as
// it was when stepping finds no record) or the reopened dataset is empty. A table with an
// EMPRESA column is walked within `empresa`, unless `por_empresa` is false (a shared table whose
// EMPRESA names no owner).
bool navega_registro(db::Connection& db, const QString& direcao, int empresa,
                     const QString& chave_atual, db::ClientDataSet& dataset, bool por_empresa = true);
// The same with the key always compared as text.
bool navega_registro_texto(db::Connection& db, const QString& direcao, int empresa,
                           const QString& chave_atual, db::ClientDataSet& dataset, bool por_empresa = true);

}  // namespace zx
