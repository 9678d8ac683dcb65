#pragma once

#include <QString>

namespace zx::db {
class Connection;
}

namespace zx::schema {

// What a fresh installation needs so that someone can log in: the first company, a department
// and its administrator.
struct PrimeiraEmpresa {
    QString nome = QStringLiteral("EMPRESA");
    QString fantasia = QStringLiteral("EMPRESA");
    QString loginAdministrador = QStringLiteral("ADMINISTRADOR");
    // From a setting; when empty, ZX_ADMIN_PASSWORD; when that is empty too, a random one.
    QString senhaAdministrador;
};

struct ResultadoPrimeiraEmpresa {
    // The password made up for the administrator, for the caller to show once; empty when
    // the password came from the setting or the environment.
    QString senhaGerada;
};

// The administrator's password: `dada`; when empty, ZX_ADMIN_PASSWORD; when that is empty too,
// a random one, which also goes to `*gerada`.
QString senhaPrimeiroAdministrador(const QString& dada, QString* gerada);

// Writes company 1, its first department and its administrator (user 1) in one transaction.
// The password is stored as a salted hash only. Throws db::Error when a company exists already.
ResultadoPrimeiraEmpresa criaPrimeiraEmpresa(db::Connection& db, const PrimeiraEmpresa& dados = {});

// Creates the company's audit-number generator in the audit database.
void criaGeradorHistorico(db::Connection& historico, int empresa);

}  // namespace zx::schema
