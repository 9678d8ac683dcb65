#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

class QString;

namespace zx::db {

// Firebird status codes the system tests for; code compares codes, never message texts.
namespace gds {
constexpr long deadlock = 335544336L;
constexpr long io_error = 335544344L;
constexpr long lock_conflict = 335544345L;
constexpr long no_dup = 335544349L;
constexpr long update_conflict = 335544451L;
constexpr long concurrent_transaction = 335544878L;  // its number: the transaction holding the row
constexpr long foreign_key = 335544466L;
constexpr long unique_key_violation = 335544665L;
constexpr long network_error = 335544721L;
constexpr long login = 335544472L;
constexpr long not_valid = 335544347L;           // NOT NULL or domain rule of a column
constexpr long check_constraint = 335544558L;
constexpr long shutdown = 335544528L;
constexpr long net_read_error = 335544726L;
constexpr long net_write_error = 335544727L;
constexpr long att_shutdown = 335544856L;
constexpr long conn_lost = 335544648L;
constexpr long lost_db_connection = 335544741L;
constexpr long bad_db_handle = 335544324L;  // no attachment: closed, or never made again
constexpr long foreign_key_target_missing = 335544838L;   // the referenced row does not exist
constexpr long foreign_key_references_present = 335544839L;  // rows still refer to this one
constexpr long key_value = 335545072L;                    // "Problematic key value is ..."
constexpr long except = 335544517L;                       // a user-defined EXCEPTION was raised
constexpr long random = 335544382L;                       // free text: its name, then its message
constexpr long cursor_not_open = 335544834L;              // "Cursor is not open"
constexpr long dsql_cursor_not_open = 336003095L;
}  // namespace gds

// A failure reported by Firebird (codes set) or by this layer on misuse (no codes).
// what() holds the server's message text as the server sent it (WIN1252 bytes).
class Error : public std::runtime_error {
public:
    // The string and number parameters the server gave each code (constraint, table...).
    struct Argumentos {
        long code = 0;
        std::vector<std::string> values;
    };

    explicit Error(const std::string& message, std::vector<long> codes = {}, int sqlcode = 0,
                   std::string sqlstate = {}, std::vector<Argumentos> arguments = {});

    // The first (main) Firebird error code, 0 when none.
    long gdscode() const { return codes_.empty() ? 0 : codes_.front(); }
    const std::vector<long>& codes() const { return codes_; }
    bool hasCode(long code) const;
    int sqlcode() const { return sqlcode_; }
    const std::string& sqlstate() const { return sqlstate_; }
    // The parameters of `code` (empty when the error has no such code).
    std::vector<std::string> arguments(long code) const;
    // The parameters of every occurrence of `code`, in order.
    std::vector<std::string> allArguments(long code) const;

    // Another transaction holds the row (no-wait lock conflict, deadlock, update conflict).
    bool isLockConflict() const;
    // An update or delete of this layer found no row with the values it read: another
    // transaction changed or removed it since, which no new attempt with those values can mend.
    bool isChangedRow() const;
    bool isUniqueViolation() const;
    // The attachment is gone: network failure, the server (or an administrator) shut it, or it
    // was closed and could not be made again.
    bool isConnectionLost() const;

    QString message() const;

    // How long the statement call that failed ran, waits for rows other transactions hold
    // included: the engine tells a lock wait that timed out as it tells a conflict with a
    // holder that ended early, and only the wait's length sets them apart. Zero when untimed.
    std::chrono::steady_clock::duration elapsed() const { return elapsed_; }
    void setElapsed(std::chrono::steady_clock::duration d) { elapsed_ = d; }
    // What this layer learnt of the failure after the engine told it (a lost connection).
    void addCode(long code) { codes_.push_back(code); }
    // A row held by a half-committed save was met, and the program settled that save then.
    bool limboSettled() const { return limboSettled_; }
    void setLimboSettled() { limboSettled_ = true; }

private:
    std::vector<long> codes_;
    int sqlcode_;
    std::string sqlstate_;
    std::vector<Argumentos> arguments_;
    std::chrono::steady_clock::duration elapsed_{};
    bool limboSettled_ = false;
};

}  // namespace zx::db
