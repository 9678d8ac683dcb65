#include "support/database_fixture.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

namespace zx::test {
namespace {

std::string templateFor(schema::Banco banco, bool vazio) {
    static std::mutex mutex;
    static std::map<std::pair<schema::Banco, bool>, std::string> done;
    std::lock_guard lock(mutex);
    auto it = done.find({banco, vazio});
    if (it != done.end()) {
        return it->second;
    }
    const std::string file = tempDir() + "/template_" + std::to_string(static_cast<int>(banco)) +
                             (vazio ? "_vazio" : "") + ".fdb";
    // Always built embedded: the copies are what a server run opens.
    db::ConnectionParams p;
    p.database = file;
    p.user = "SYSDBA";
    if (vazio) {
        db::Connection::createDatabase(p);
        db::Connection c(p);
        c.connect();
        c.execute("CREATE TABLE GENERATORS (ID INTEGER NOT NULL PRIMARY KEY)");
        c.execute("INSERT INTO GENERATORS (ID) VALUES (1)");
    } else {
        schema::criaBancoDados(p, banco);
    }
    // Test databases skip the flush to disk at every commit: nothing here must survive a crash.
    p.forcedWrites = false;
    db::Connection(p).connect();
    done[{banco, vazio}] = file;
    return file;
}

}  // namespace

std::optional<ServerInfo> testServer() {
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

TestDatabase::~TestDatabase() {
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

void DatabaseTest::TearDown() {
    connection_.reset();
    database_.reset();
}

}  // namespace zx::test
