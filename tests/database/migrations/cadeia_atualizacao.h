#pragma once
// The main database as the program's whole update brings it to a point of the running order,
// for the tests of the steps that follow that point.

#include "database/updater/registro_atualizacao.h"
#include "support/database_fixture.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

// A place in the running order of the dated steps: year, month, order within the month.
struct Marco {
    int ano = 0;
    int mes = 0;
    int ordem = 0;
};
bool operator<(const Marco& a, const Marco& b);

// Fixture: a copy of the main database brought through every registered step before `inicio`
// (built once per process, copied per test), with the program's whole registry.
class CadeiaAtualizacaoTest : public ::testing::Test {
protected:
    explicit CadeiaAtualizacaoTest(Marco inicio) : inicio_(inicio) {}
    void SetUp() override;
    void TearDown() override;

    db::Connection& db() { return *connection_; }
    RegistroAtualizacao& registro() { return registro_; }

    // Runs the registered steps from `de` through `ate` (both included), each followed by a
    // commit of the pending changes, and returns the update log.
    QString roda(Marco de, Marco ate);

    // Every row of a query, its columns joined by '|' (NULL as "<null>").
    QStringList linhas(const QString& sql);
    QString valor(const QString& sql) { return linhas(sql).value(0); }
    void executa(const QString& sql);
    // False when the database refuses the statement (a key or a required column).
    bool aceita(const QString& sql);
    // Inserts a row with the given columns (values as SQL literals), filling the other required
    // columns without a default with a plain value of their type: a test names only what the
    // triggers it guards read.
    void insere(const QString& tabela, QStringList colunas, QStringList valores);
    // Columns with type, length and NOT NULL, generators, triggers with state and screens: what
    // a second run must leave as it is.
    QStringList retrato();

private:
    Marco inicio_;
    RegistroAtualizacao registro_;
    std::string arquivo_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zx::test
