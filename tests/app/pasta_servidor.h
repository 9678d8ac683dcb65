#pragma once
// A workstation for the shell's tests: a server data folder with the main and audit databases,
// a zentorix.ini naming it, company 1 with its administrator, and helpers for fixture rows.
// The databases are at the base schema unless the test asks for the current-schema template.

#include "platform/db/connection.h"
#include "support/database_fixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace zx {
class PastaServidorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The INI text written for the run: [Zentorix] Empresa=1, Servidor=<folder>, plus `extra`.
    void escreve_ini(const QString& extra = {});
    // Turns the main database file into one the engine cannot open: the connection fails, not
    // the check that the file is there.
    void estraga_banco_principal();
    // Opens the main database for fixture rows (closed in TearDown).
    db::Connection& banco();
    void executa(const std::string& sql);
    // A user with a password hash (cheap iterations).
    void cria_usuario(int empresa, int codigo, const QString& login, const QString& senha,
                      const QString& inativo = QStringLiteral("1"));
    void cria_empresa(int codigo, const QString& nome);
    // A screen of the catalogue (module 1 unless said) and the user's consult right on it.
    void cria_tela(int codigo, const QString& nome, int modulo = 1);
    void concede(int empresa, int usuario, int tela,
                 const QString& consultar = QStringLiteral("Sim"));
    // The code the catalogue gives a screen (letter case ignored).
    int codigo_tela(const QString& nome);
    // Runs the program's own update step by its name on the main database (as an update run
    // does, its log in the folder's Upgrade folder).
    void roda_passo_atualizacao(const QString& nome);
    // The till database, empty at the current schema, where the installation puts it: in the
    // data folder beside DADOS.FDB. Returns its path.
    std::string cria_banco_frente_caixa();
    // Runs one statement on the till database.
    void executa_frente_caixa(const std::string& sql);
    // Runs statements in order, each committed, on one attachment to the till database.
    void executa_frente_caixa(std::initializer_list<const char*> sqls);
    // Starts the program up to the login (prepara_sistema) and logs in as the given user.
    void entra(int empresa, int usuario);

    std::string pasta_;
    QString ini_;
    bool servidor_ = false;
    // Set before SetUp: the folder gets copies of the current-schema template (company 1, its
    // administrator and the whole screen catalogue) instead of a bare base-schema database.
    bool modelo_atual_ = false;

private:
    void cria_bancos_esquema_base();

    std::unique_ptr<db::Connection> banco_;
    std::string credenciais_;
};

}  // namespace zx
