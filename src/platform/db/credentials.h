#pragma once

#include <string>

namespace zx::db {

// The database server's user and password. They live in a settings file readable only by
// its owner, never in the code: $ZX_DB_CREDENTIALS, else ~/.config/zentorix/database.conf,
// section [Firebird], keys User and Password. A missing file or key gives Firebird's
// installation defaults.
struct Credentials {
    std::string user;
    std::string password;
};

std::string credentialsPath();
Credentials loadCredentials();
Credentials loadCredentials(const std::string& path);
// Writes the file with owner-only permissions.
void saveCredentials(const std::string& path, const Credentials& credentials);

}  // namespace zx::db
