#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zx::db {

class Transaction;
struct TransactionOptions;

struct ConnectionParams {
    // A local file (embedded engine) or "host/port:path" (server).
    std::string database;
    std::string user;
    std::string password;
    std::string role;
    std::string charset = "WIN1252";
    int dialect = 3;
    // When set, the attachment switches the database's forced writes on or off (owner only).
    std::optional<bool> forcedWrites;
};

// One attachment to a Firebird database. Not shared between threads.
class Connection {
public:
    Connection();
    explicit Connection(ConnectionParams params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setParams(ConnectionParams params);
    const ConnectionParams& params() const;

    // Throws Error with the server's message; the connection stays closed then.
    void connect();
    // Counts as connected at once, but attaches only when something first needs the database
    // (an attachment costs the engine a start-up of the database, and its detach the tear-down):
    // for connections that are opened together and seldom all used. A failing attachment
    // throws at that first use.
    void connectOnFirstUse();
    // Rolls back what is still open and detaches. Never throws.
    void disconnect();
    bool connected() const;
    // Attached with the parameters now set, and the server answers on that attachment: a
    // reconnection would bring nothing but the loss of what the attachment keeps prepared.
    bool answers();
    // What a disconnect ends, on an attachment that stays: every open transaction rolled back
    // (with the rows it locks) and every statement in use let go; those kept prepared stay.
    void releaseWork();
    // Runs right after each attachment is made (a lazy one included), before its first use.
    void setOnAttach(std::function<void()> f);

    // The transaction used by statements that name none explicitly through the data module
    // ("is the connection in a transaction" asks this one).
    Transaction& defaultTransaction();
    bool inTransaction() const;
    // The default transaction when one is open, else null: statements that must see (and not
    // wait on) what the running save wrote join it.
    Transaction* openTransaction();

    // One statement with :NAME parameters translated, in its own committed transaction.
    void execute(std::string_view sql);
    // The text goes to the server as it stands (PSQL bodies keep their :variables).
    void executeImmediate(std::string_view sql, Transaction* transaction = nullptr);

    // ENGINE_VERSION of the attached server, such as "3.0.11".
    std::string engineVersion();

    // Creates the database file named by params and leaves it closed.
    static void createDatabase(const ConnectionParams& params, int pageSize = 8192,
                               std::string_view defaultCharset = "WIN1252");
    // Creates the database file named by this connection's params and stays attached to it,
    // so what follows runs on the attachment that made it.
    void create(int pageSize = 8192, std::string_view defaultCharset = "WIN1252");
    // Drops the attached database (the connection ends closed).
    void dropDatabase();

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// How many attachments (made or created) this process has opened: each costs the engine a
// start-up of the database, which tests and benchmarks keep in check.
long attachmentsMade();

// Sets FIREBIRD to the program's private Firebird root before the first client call, so the
// engine reads our firebird.conf and character-set module. Safe to call more than once.
void initFirebirdRoot();
// The private root in use: ZX_FIREBIRD_ROOT, else the one beside the program, else the root
// FIREBIRD names when it holds a firebird.conf ("" when there is none).
std::string firebirdRoot();

}  // namespace zx::db
