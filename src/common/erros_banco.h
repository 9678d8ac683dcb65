#pragma once
// What the user is told when the database refuses something: the system's own message,
// naming the record as the user knows it, while the engine's text goes to the error log.

#include <QString>

#include <exception>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class Error;
}  // namespace db

// The record a table holds, as the user calls it ("Cidade", "Produto"); the table name when
// the system has no name for it.
QString nome_registro_tabela(const QString& tabela);

// The user's message for a database error. `banco` (may be null) is asked which tables a
// constraint joins; `tabela` is the table being written when the error does not say it;
// `exclusao` tells a refused deletion from a refused change.
QString mensagem_erro_banco(const db::Error& erro, db::Connection* banco = nullptr,
                            const QString& tabela = {}, bool exclusao = false);

// Shows that message ("Atenção") and writes the engine's text to erros.log (under `tabela`
// when given). A lock conflict on the record itself also releases the edited record's lock.
void trata_erro_banco(const db::Error& erro, db::Connection* banco = nullptr, const QString& tabela = {},
                      bool exclusao = false);

// A save stopped by another workstation saving the same rows at that moment (a lock conflict,
// deadlock or update conflict on a row the save writes besides its own record: stock,
// balances, a number): nothing was stored and saving again may go through.
QString mensagem_conflito_gravacao(const QString& tabela = {});

// The reaction to any error no routine handled: database errors as above, anything else
// logged and shown as "ERRO: " and its text.
void trata_erro_aplicacao(const std::exception& erro);

}  // namespace zx
