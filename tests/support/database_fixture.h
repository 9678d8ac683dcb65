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

// A fresh copy of the template database of one kind; the template is built once per run.
class TestDatabase {
public:
    explicit TestDatabase(schema::Banco banco = schema::Banco::Dados);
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
    void SetUp() override;
    void TearDown() override;

    TestDatabase& database() { return *database_; }
    db::Connection& db() { return *connection_; }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zx::test
