#pragma once
// Which Firebird engine the database runs on, and whether it declares the server-function
// library this program needs.

#include <QString>

#include <functional>

namespace zx {
namespace db {
class Connection;
}

// The support contacts; the telephone fits the software-house row's 13 characters.
inline QString fone_suporte_tecnico = QStringLiteral("(44)3000-0000");
inline QString email_suporte_tecnico = QStringLiteral("suporte@zentorix.com.br");

// "1.5", "2.5" or "3.0" (every 3.x engine). `frente_caixa` is asked when the workstation
// works off-line; either may be null.
QString obtem_versao_firebird(db::Connection* principal, db::Connection* frente_caixa);

// How many functions of module Udf the database must declare on an engine version.
int quantidade_funcoes_udf_esperada(const QString& versao);

// True when the notice was shown: the database's functions do not match this program (on
// Firebird 3, the functions of module Udf are counted and one is called, so a declaration
// whose module cannot be loaded counts as a mismatch).
bool verifica_atualizacao_udf(db::Connection& principal,
                              const std::function<void(const QString&)>& mostra_mensagem);

}  // namespace zx
