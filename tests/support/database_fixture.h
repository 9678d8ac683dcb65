#pragma once

#include "database/schema/base_schema.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace zx::test {

// The loopback server of a *_server test run (ZX_TEST_SERVER_ENV names its settings file).
struct ServerInfo {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};
std::optional<ServerInfo> testServer();

// This process's temporary folder, removed when the process ends.
std::string tempDir();

// A fresh copy of the template database of one kind; the build makes the templates
// (zx_modelo_esquema), once per build rather than once per test process.
class TestDatabase {
public:
    // `vazio`: only the GENERATORS table, for tests that build their own small tables.
    explicit TestDatabase(schema::Banco banco = schema::Banco::Dados, bool vazio = false);
    // A fresh copy of any database file (one a fixture prepared and kept).
    explicit TestDatabase(const std::string& modelo);
    ~TestDatabase();

    const std::string& file() const { return file_; }
    // Embedded, or through the test server in a server run.
    db::ConnectionParams params() const;
    std::unique_ptr<db::Connection> connect() const;

private:
    std::string file_;
};

// Connection params for a database file: embedded, or through the test server when one runs.
db::ConnectionParams paramsFor(const std::string& file);

// Fixture: one fresh main database per test, attached as db().
class DatabaseTest : public ::testing::Test {
protected:
    explicit DatabaseTest(bool vazio = false) : vazio_(vazio) {}
    void SetUp() override;
    void TearDown() override;

    TestDatabase& database() { return *database_; }
    db::Connection& db() { return *connection_; }

    // For fixtures whose every case starts from the same prepared database: the first case
    // prepares it and keeps a copy (guardaCopia: detach, copy, attach again), the others start
    // from a copy of that (abreCopia instead of SetUp).
    void abreCopia(const std::string& modelo);
    void guardaCopia(const std::string& destino);

private:
    bool vazio_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

// The same over a database holding only GENERATORS.
class EmptyDatabaseTest : public DatabaseTest {
protected:
    EmptyDatabaseTest() : DatabaseTest(true) {}
};

}  // namespace zx::test
