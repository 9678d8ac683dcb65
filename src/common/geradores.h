#pragma once
// Keys from Firebird generators: one generator per table and company on the main database,
// numbered generators on the cash-register database, one per company on the audit database.

#include <QString>

#include <cstdint>

namespace zx {
namespace db {
class Connection;
}

// The generator of a table: the table name, or, for tables with an EMPRESA column, its first
// 27 characters, "_" and `empresa_atual` in at least three digits (MOV_NOTA_FISCAL_VENDA_001).
QString nome_gerador_tabela(db::Connection& db, const QString& tabela);

// Takes the table's next key, creating the generator (at 0) when it is missing.
std::int64_t gera_proximo_codigo(db::Connection& db, const QString& tabela);
// The key the next gera_proximo_codigo would hand out; takes nothing.
std::int64_t consulta_proximo_codigo(db::Connection& db, const QString& tabela);
// Moves the table's generator up to `minimo` when it stands below it (never back), so that its
// next key lies past a key held outside its own range.
void avanca_gerador_ate(db::Connection& db, const QString& tabela, std::int64_t minimo);
// The same for the generator of that name, which must exist.
void avanca_gerador_nomeado_ate(db::Connection& db, const QString& nome, std::int64_t minimo);

// Cash-register database: base + "_" + numero. A missing generator is created and the call
// answers 0; the next call gives 1.
std::int64_t gera_proximo_codigo_frente_caixa(db::Connection& frenteCaixa, const QString& base,
                                              int numero);
// Current value of MOV_CUPOM_FISCAL_<numero>, or 0 when it had to be created.
std::int64_t consulta_gerador_cupom_fiscal(db::Connection& frenteCaixa, int numero);

// Next audit-record number of the company in use (HISTORICO_SISTEMA_<empresa>).
std::int64_t gera_numero_historico_sistema(db::Connection& historico);

// CREATE GENERATOR (it starts at 0). False when the generator could not be created (another
// workstation may just have created it).
bool cria_gerador(db::Connection& db, const QString& nome);

}  // namespace zx
