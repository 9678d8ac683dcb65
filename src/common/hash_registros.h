#pragma once
// The rows a save touched, their digests recomputed from the client and broken ones marked.

#include <QString>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zx {
namespace db {
class Connection;
class Statement;
class Value;
}

// One row to hash: [0] mark "S" (hash it) or "N" (its digest was found broken), [1] table,
// [2] number of key columns, then up to five pairs of key column and value.
using RegistroHash = std::array<QString, 13>;
inline std::vector<RegistroHash> registros_hash;
// The entry of one row to hash ("S"), by its key columns and values in order (at most five).
RegistroHash registro_hash(const QString& tabela, const std::vector<std::pair<QString, QString>>& chaves);

// The row's text as its digest is made of: every column (hash columns and the `excluidas`
// left out) as text followed by a blank, the whole trimmed; real numbers as 1.234,500.
// `limite` > 0 uses only the first `limite` columns of the table.
QString monta_texto_registro(db::Connection& db, const RegistroHash& registro, int limite,
                             const std::vector<QString>& excluidas, int* colunas, bool* encontrado,
                             QByteArray* hashGravado, int* quantidadeGravada);

// How a read's columns enter the row's text, worked out once per statement, so that a walk over
// many rows and the read of one row form the same text: the columns hashed in the read's order
// with the form of each, and where the two hash columns are (-1 when absent).
struct ColunasTextoRegistro {
    enum class Forma : unsigned char { Texto, Numero, Data, Hora, DataHora };
    std::vector<std::pair<int, Forma>> colunas;
    int hash = -1;
    int quantidade = -1;
};
// `limite` and `excluidas` as in monta_texto_registro.
ColunasTextoRegistro colunas_texto_registro(const db::Statement& st, int limite = 0,
                                            const std::vector<QString>& excluidas = {});
// The statement's current row as text, WIN1252 bytes into `texto` (its old content dropped):
// what monta_texto_registro gives for the same row.
void texto_registro(const db::Statement& st, const ColunasTextoRegistro& colunas, std::string& texto);
// The same over a row taken out of the read (Statement::fetch), for work done away from it.
void texto_registro(const std::vector<db::Value>& linha, const ColunasTextoRegistro& colunas, std::string& texto);

void verifica_hash_registros(db::Connection& db);
void grava_hash_registros(db::Connection& db);
// The cash-register database also leaves ALIQUOTA_IMPOSTO and VALOR_IMPOSTO out.
void grava_hash_registros_frente_caixa(db::Connection& frenteCaixa);

}  // namespace zx
