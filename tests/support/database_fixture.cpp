/*
 * Gives each test a database file of its own, copied from a ready template, and the connection
 * parameters to reach it. paramsFor is where embedded and server runs part, and connect() goes
 * through it, so fixtures do not care which one is in use. The files live in tempDir(), and a
 * connection must be closed before its file is copied or removed, an order that guardaCopia and
 * TearDown keep.
 */
#include "support/database_fixture.h"

#include "support/modelo_esquema.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <filesystem>
#include <stdexcept>

namespace zx::test {
namespace {

// The build made the templates (zx_modelo_esquema); each test copies one.
std::string templateFor(schema::Banco banco, bool vazio) {
    const std::string arquivo = std::string(ZX_TEST_SCHEMA_TEMPLATE_DIR) + "/" + nomeModeloEsquema(banco, vazio);
    // The marker file `pronto` is what is looked for, not the template itself; the message still
    // names the template wanted.
    if (!std::filesystem::exists(std::string(ZX_TEST_SCHEMA_TEMPLATE_DIR) + "/pronto")) {
        throw std::runtime_error("test template missing: " + arquivo);
    }
    return arquivo;
}

}  // namespace

std::optional<ServerInfo> testServer() {
    // Worked out once per process, so a settings file that cannot be read is reported only by the
    // first caller; later ones just get nullopt and run embedded.
    static const std::optional<ServerInfo> info = []() -> std::optional<ServerInfo> {
        const QString path = qEnvironmentVariable("ZX_TEST_SERVER_ENV");
        if (path.isEmpty()) {
            return std::nullopt;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "Test server settings not readable: " << path.toStdString();
            return std::nullopt;
        }
        QHash<QString, QString> kv;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const auto eq = line.indexOf('=');
            // Splits at the first '=' only: "A=b=c" gives key A and value "b=c". Lines without '='
            // or starting with it are skipped.
            if (eq > 0) {
                kv.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
            }
        }
        ServerInfo s;
        s.host = kv.value(QStringLiteral("ZX_SERVER_HOST")).toStdString();
        s.port = kv.value(QStringLiteral("ZX_SERVER_PORT")).toInt();
        s.user = kv.value(QStringLiteral("ZX_SERVER_USER")).toStdString();
        s.password = kv.value(QStringLiteral("ZX_SERVER_PASSWORD")).toStdString();
        return s;
    }();
    return info;
}

std::string tempDir() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zx-test-XXXXXX"));
    return dir.path().toStdString();
}

db::ConnectionParams paramsFor(const std::string& file) {
    db::ConnectionParams p;
    if (auto server = testServer()) {
        // Host h, port 3051 and file /t/a.fdb give "h/3051:/t/a.fdb".
        p.database = server->host + "/" + std::to_string(server->port) + ":" + file;
        p.user = server->user;
        p.password = server->password;
    } else {
        p.database = file;
        p.user = "SYSDBA";
    }
    return p;
}

TestDatabase::TestDatabase(schema::Banco banco, bool vazio) {
    static std::atomic<int> counter{0};
    file_ = tempDir() + "/db_" + std::to_string(++counter) + ".fdb";
    std::filesystem::copy_file(templateFor(banco, vazio), file_);
}

TestDatabase::TestDatabase(const std::string& modelo) {
    static std::atomic<int> counter{0};
    // This counter is separate from the other constructor's; the differing prefix keeps copia_1
    // and db_1 from clashing in the shared folder.
    file_ = tempDir() + "/copia_" + std::to_string(++counter) + ".fdb";
    std::filesystem::copy_file(modelo, file_);
}

TestDatabase::~TestDatabase() {
    // The error_code form does not throw on a failed removal, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

db::ConnectionParams TestDatabase::params() const {
    return paramsFor(file_);
}

std::unique_ptr<db::Connection> TestDatabase::connect() const {
    auto c = std::make_unique<db::Connection>(params());
    c->connect();
    return c;
}

void DatabaseTest::SetUp() {
    database_ = std::make_unique<TestDatabase>(schema::Banco::Dados, vazio_);
    connection_ = database_->connect();
}

void DatabaseTest::abreCopia(const std::string& modelo) {
    database_ = std::make_unique<TestDatabase>(modelo);
    connection_ = database_->connect();
}

void DatabaseTest::guardaCopia(const std::string& destino) {
    // Detached first so the file is copied at rest. References taken from db() before this call
    // are dead afterwards.
    connection_.reset();
    std::filesystem::copy_file(database_->file(), destino, std::filesystem::copy_options::overwrite_existing);
    connection_ = database_->connect();
}

void DatabaseTest::TearDown() {
    connection_.reset();
    database_.reset();
}

}  // namespace zx::test
