#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // The texts of the reads and writes (SELECT, INSERT, UPDATE, DELETE, MERGE) statements ran
    // on this connection since it was made, and of the savepoints run as they stand, first used
    // first: a workstation's day, for prepareAhead at its next start.
    std::vector<std::string> textsUsed() const;
    // Prepares on the attachment each of those texts that is a read, a write or a savepoint, runs
    // none, and keeps each handle for the first statement of its text: the server compiles a text
    // once per attachment, and a clerk's first saves of the day need not wait on it. A text used
    // or kept, or one the server refuses (a table since changed), is passed over. Answers how
    // many were prepared; nothing while the connection is not attached.
    std::size_t prepareAhead(const std::vector<std::string>& texts);

    // What this process worked out from the catalogue for a question it asks again and again
    // (does this table, column, index or generator exist; a table's columns as a select list),
    // kept for the attachment: windows ask the same few at every open and save, each a
    // transaction and reads on the server. Keep only what the program never undoes while it
    // runs: a yes to whether something exists (never a no, which another workstation may turn
    // into a yes at any moment), a table's columns (one another workstation's update adds shows
    // at the next attachment). Forgotten with what the providers learn (DDL in this process, a
    // new attachment). Null when nothing is kept.
    const std::string* catalogueAnswer(const std::string& question);
    void keepCatalogueAnswer(const std::string& question, std::string answer);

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

// The embedded engine's lock folder (FIREBIRD_LOCK): every process that opens a database file
// locally must use the same one, and a process that died holding a lock there must stop only
// the processes of those files. So it lies beside the databases: the folder of the first
// database a process opens locally, fixed then for the process (the engine reads it once),
// and handed to the processes it starts. Named by the start-up, before anything is opened,
// when the start-up knows its data folder.
inline constexpr const char* kLockFolderName = "firebird-lock";
inline constexpr const char* kLockFolderVariable = "ZX_FIREBIRD_LOCK";
// The lock folder of a database path ("" for a server's address).
std::string lockFolderOf(const std::string& database);
// Fixes the process's lock folder from this database path, unless it is fixed already or was
// handed down; answers the folder in use ("" while none is).
std::string defineLockFolder(const std::string& database);
std::string lockFolder();

// How long a local open waits for the engine (60 s; ZX_LIMITE_ABERTURA_BANCO_MS, 0 for no
// bound). Past it the open fails with kAttachStalled, whose message names the database, the
// lock folder and the remedy, and the waiting attach is left to end on its own.
inline constexpr long kAttachStalled = 0x5a580001L;  // this layer's own code
std::chrono::milliseconds attachBound();
void setAttachBound(std::chrono::milliseconds bound);
// An open was given up on: the engine may be held, so the process should end without its
// clean-up (which would wait on the same lock).
bool attachAbandoned();
std::string attachStalledMessage(const std::string& database, const std::string& lock, long boundMs);

}  // namespace zx::db
