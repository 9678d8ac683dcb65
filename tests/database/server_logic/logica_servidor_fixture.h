#pragma once
// A main database with the server functions declared, the columns and tables that later
// schema steps add (so the objects can be created here), every object of this library
// installed, and one small company: products with and without grade and composition, stock
// reasons, operation natures, one supplier, one customer and one carrier.

#include "support/database_fixture.h"

#include <QString>

#include <string>
#include <vector>

namespace zx::test {

class LogicaServidorTest : public DatabaseTest {
protected:
    // The first case of a process prepares the database (prepara_banco) and keeps a copy; every
    // later case of the same fixture starts from a copy of that, with a fresh update log folder.
    void SetUp() override;
    // Builds this fixture's database on db(); a fixture that adds to it calls its base first.
    virtual void prepara_banco();
    // Names the prepared database kept for this fixture.
    virtual const char* modelo() const { return "logica"; }
    // A fresh <temp>/<nome>_N/Upgrade folder as diretorio_servidor, where an update log goes.
    static void nova_pasta_log(const char* nome);

    // One statement, in its own committed transaction (text given in UTF-8).
    void sql(const QString& comando);
    // The rows of a select, each as its values joined by "|" (NULL as "null", numbers in
    // their shortest form, so 2.5 reads "2.5" and 10.0 reads "10").
    std::vector<std::string> linhas(const QString& consulta);
    // The one value of a one-row select.
    std::string valor(const QString& consulta);
    // The rows of a select joined by blanks.
    std::string juntas(const QString& consulta);
    // Stock of every product of the company and of both grade rows of product 11.
    std::string estoques();

    // Installs every object of this library; false with the update log in `erros` when a
    // statement was refused.
    bool instala_tudo(std::string* erros);
};

}  // namespace zx::test
