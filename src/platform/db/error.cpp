/*
 * Sorts database failures into kinds by looking up status codes in codes_, never by reading the
 * message text, and hands out the parameters stored for each code.
 */
#include "platform/db/error.h"

#include "platform/db/win1252.h"

#include <QString>

#include <algorithm>

namespace zx::db {

Error::Error(const std::string& message, std::vector<long> codes, int sqlcode, std::string sqlstate,
             std::vector<Argumentos> arguments)
    : std::runtime_error(message),
      codes_(std::move(codes)),
      sqlcode_(sqlcode),
      sqlstate_(std::move(sqlstate)),
      arguments_(std::move(arguments)) {}

// Stops at the first entry for the code; when the same code was stored twice, allArguments is the
// one that returns both sets of values.
std::vector<std::string> Error::arguments(long code) const {
    for (const Argumentos& a : arguments_) {
        if (a.code == code) {
            return a.values;
        }
    }
    return {};
}

std::vector<std::string> Error::allArguments(long code) const {
    std::vector<std::string> todos;
    for (const Argumentos& a : arguments_) {
        if (a.code == code) {
            todos.insert(todos.end(), a.values.begin(), a.values.end());
        }
    }
    return todos;
}

bool Error::hasCode(long code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// Needs update_conflict to be the sole code, so an addCode call afterwards turns the answer to
// false.
bool Error::isChangedRow() const {
    // The engine's own update conflict always comes under its deadlock code.
    return codes_.size() == 1 && codes_.front() == gds::update_conflict;
}

// A changed row carries update_conflict and so passes here too; a caller that retries on lock
// conflicts has to ask isChangedRow first.
bool Error::isLockConflict() const {
    return hasCode(gds::lock_conflict) || hasCode(gds::deadlock) || hasCode(gds::update_conflict);
}

bool Error::isUniqueViolation() const {
    return hasCode(gds::unique_key_violation) || hasCode(gds::no_dup);
}

bool Error::isConnectionLost() const {
    return hasCode(gds::network_error) || hasCode(gds::net_read_error) || hasCode(gds::net_write_error) ||
           hasCode(gds::att_shutdown) || hasCode(gds::shutdown) || hasCode(gds::conn_lost) ||
           hasCode(gds::lost_db_connection) || hasCode(gds::bad_db_handle);
}

QString Error::message() const {
    return fromWin1252(what());
}

}  // namespace zx::db
