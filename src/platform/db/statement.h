#pragma once

#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::db {

class Connection;

// What the server says of one output column.
struct ColumnInfo {
    enum class Type { Integer, BigInt, Numeric, Float, String, FixedChar, Date, Time, Timestamp,
                      Memo, Blob, Boolean, Unknown };
    std::string name;      // alias as the SELECT gives it
    std::string relation;  // table it comes from, empty for expressions
    std::string field;     // column in that table
    Type type = Type::Unknown;
    int size = 0;          // characters/bytes of text columns
    int scale = 0;         // decimals of NUMERIC columns (positive)
    bool nullable = true;
};

// A prepared statement. SQL uses :NAME parameters; statements that carry PSQL bodies
// (CREATE/ALTER PROCEDURE, TRIGGER, FUNCTION, EXECUTE BLOCK) go to the server unparsed.
// Without a transaction each execution runs in its own, committed when it ends (for a
// SELECT, when the cursor is exhausted or closed).
class Statement {
public:
    enum class Kind {
        Select,
        SelectForUpdate,
        Insert,
        Update,
        Delete,
        ExecProcedure,
        Ddl,
        Savepoint,
        Other
    };

    explicit Statement(Connection& connection, Transaction* transaction = nullptr);
    Statement(Connection& connection, std::string_view sql, Transaction* transaction = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setTransaction(Transaction* transaction);
    // The kind of transaction the statement starts for itself when it runs without one of the
    // caller's (read committed by default); takes effect from the next execution.
    void setOwnTransactionOptions(const TransactionOptions& options) { ownOptions_ = options; }
    // Off: the text is sent as it stands, even ":x" (as for PSQL bodies).
    void setParamCheck(bool on) { paramCheck_ = on; }

    void prepare(std::string_view sql);
    bool prepared() const;
    const std::string& sql() const { return sql_; }
    Kind kind() const;

    int paramCount() const;
    bool hasParam(std::string_view name) const;
    // Assign to set: st.param("EMPRESA") = 1. Names are matched without regard to case.
    Value& param(std::string_view name);
    Value& param(int index);
    void clearParams();

    // Runs the statement; a SELECT (or a procedure with outputs) is then read with next().
    void execute();
    bool next();
    // Up to `rows` more rows (-1: all) moved to the end of `out` (field() no longer holds the
    // last of them); false once the last row has been read (the cursor is then closed).
    bool fetch(int rows, std::vector<std::vector<Value>>& out);
    void close();
    bool active() const;  // a cursor is open

    int fieldCount() const;
    std::string fieldName(int index) const;
    int fieldIndex(std::string_view name) const;  // -1 when absent
    const Value& field(int index) const;
    const Value& fieldByName(std::string_view name) const;
    ColumnInfo column(int index) const;

    std::int64_t rowsAffected() const;

    struct Impl;

private:
    friend class Connection;
    void invalidate();  // the attachment is going away
    void orphan();      // the connection object itself is going away
    void keepHandle();  // gives the prepared handle to the connection for the same text again
    bool takeHandle();  // takes one of the connection's for this text
    void noteUse();     // adds its text to the connection's texts used

    Connection& connection_;
    Transaction* transaction_;
    bool paramCheck_ = true;
    TransactionOptions ownOptions_;
    bool orphaned_ = false;
    bool noteUse_ = true;  // false for a text only prepared ahead
    std::string sql_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zx::db
