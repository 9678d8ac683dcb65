/*
 * Finds, reads and writes the server login through QSettings in INI format. The load without a
 * path resolves one through credentialsPath and hands it on, while a save takes its path from the
 * caller. Loading can also change the file, since it narrows the permissions before reading.
 */
#include "platform/db/credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

namespace zx::db {
namespace {
constexpr const char* kDefaultUser = "SYSDBA";
constexpr const char* kDefaultPassword = "masterkey";
}  // namespace

std::string credentialsPath() {
    // A variable set to an empty string counts as unset, so the path is never empty because of it.
    if (const char* p = std::getenv("ZX_DB_CREDENTIALS"); p && *p) {
        return p;
    }
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/zentorix/database.conf"))
        .toStdString();
}

Credentials loadCredentials() {
    return loadCredentials(credentialsPath());
}

Credentials loadCredentials(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file)) {
        return {kDefaultUser, kDefaultPassword};
    }
    // A secret must not stay readable by others.
    const auto perms = QFile::permissions(file);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    // Only the group and other read and write bits are cleared: mode 0644 becomes 0600, and the
    // owner's bits stay.
    if (perms & others) {
        QFile::setPermissions(file, perms & ~others);
    }
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Firebird"));
    Credentials c;
    c.user = s.value(QStringLiteral("User"), QString::fromLatin1(kDefaultUser)).toString().toStdString();
    c.password = s.value(QStringLiteral("Password"), QString::fromLatin1(kDefaultPassword))
                     .toString()
                     .toStdString();
    return c;
}

void saveCredentials(const std::string& path, const Credentials& credentials) {
    const QString file = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        // The file must exist with narrowed permissions before QSettings puts the password in it.
        // Append creates it when absent and keeps the contents of an existing one, so its other
        // settings survive.
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Firebird"));
    s.setValue(QStringLiteral("User"), QString::fromStdString(credentials.user));
    s.setValue(QStringLiteral("Password"), QString::fromStdString(credentials.password));
    s.sync();
}

}  // namespace zx::db
