#pragma once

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
constexpr long foreign_key = 335544466L;
constexpr long unique_key_violation = 335544665L;
constexpr long network_error = 335544721L;
constexpr long login = 335544472L;
}  // namespace gds

// A failure reported by Firebird (codes set) or by this layer on misuse (no codes).
// what() holds the server's message text as the server sent it (WIN1252 bytes).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::vector<long> codes = {}, int sqlcode = 0,
                   std::string sqlstate = {});

    // The first (main) Firebird error code, 0 when none.
    long gdscode() const { return codes_.empty() ? 0 : codes_.front(); }
    const std::vector<long>& codes() const { return codes_; }
    bool hasCode(long code) const;
    int sqlcode() const { return sqlcode_; }
    const std::string& sqlstate() const { return sqlstate_; }

    // Another transaction holds the row (no-wait lock conflict, deadlock, update conflict).
    bool isLockConflict() const;
    bool isUniqueViolation() const;

    QString message() const;

private:
    std::vector<long> codes_;
    int sqlcode_;
    std::string sqlstate_;
};

}  // namespace zx::db
