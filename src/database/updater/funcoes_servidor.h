#pragma once
// The declarations of the server-side functions of module "Udf", as the database holds them.

#include <QStringList>

namespace zx {

namespace db {
class Connection;
}

// One DECLARE EXTERNAL FUNCTION statement per function: the legacy interface, which every
// Firebird server loads from its UDF folder.
const QStringList& declaracoes_funcoes_servidor();

// The same functions, names, arguments and results through the external-routine interface
// (ENGINE UDR), one CREATE OR ALTER FUNCTION statement each. Much cheaper per call; the
// engine loads the module from its UDR folder.
const QStringList& declaracoes_funcoes_servidor_udr();

// Whether the engine of `c` loads the module's external routines: a function declared for the
// test is called, then dropped. False where only the legacy interface is served.
bool servidor_carrega_rotinas_udr(db::Connection& c);

// Declares the functions on a database that has none yet: the external routines where the
// engine loads them, else the legacy declarations. True for the external routines.
bool declara_funcoes_servidor(db::Connection& c);

}  // namespace zx
