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
    void SetUp() override;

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
