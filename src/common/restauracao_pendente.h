#pragma once
// A restored backup waiting to take the main database's place. The backup window prepares it
// beside DADOS.FDB; the swap is made at start-up, before the program attaches and only while
// nobody else is attached. The database it replaces is kept under a dated name, never deleted.

#include <QString>

#include <functional>

namespace zx {

// The prepared copy, beside DADOS.FDB.
inline constexpr const char* kArquivoRestaurado = "DADOS_RESTAURADO.FDB";

// Notes the prepared copy in `pasta` as pending (the file RESTAURACAO_PENDENTE); false when it
// could not be written.
bool marca_restauracao_pendente(const QString& pasta);

// At start-up: with a copy pending in `pasta`, DADOS.FDB becomes
// DADOS_ANTES_RESTAURACAO_<dd-MM-yyyy_HH-mm-ss>.FDB and the copy DADOS.FDB. While
// `outros_conectados` answers true nothing is done and it stays pending. Answers what happened,
// for the terminal and the user; empty when nothing was pending.
QString aplica_restauracao_pendente(const QString& pasta, const std::function<bool()>& outros_conectados);

}  // namespace zx
