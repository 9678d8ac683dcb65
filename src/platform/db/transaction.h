#pragma once

#include <memory>
#include <string>

namespace zx::db {

class Connection;

enum class Isolation { ReadCommitted, Snapshot, Consistency };

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool recordVersion = true;  // read committed: see the last committed version, don't wait
    bool wait = false;          // no wait: a lock conflict is reported at once
    int lockTimeout = 0;        // seconds, with wait
    bool readOnly = false;
    // A row whose latest version belongs to a prepared, not yet committed two-phase transaction
    // (another workstation half-way through its save) is read as last committed, instead of
    // failing with "stuck in limbo".
    bool ignoreLimbo = false;

    bool operator==(const TransactionOptions&) const = default;
    // What a list reads in: one moment's committed rows, whatever commits meanwhile, and no
    // writes.
    static TransactionOptions readOnlySnapshot() {
        TransactionOptions o;
        o.isolation = Isolation::Snapshot;
        o.readOnly = true;
        o.ignoreLimbo = true;
        return o;
    }
};

class Transaction {
public:
    explicit Transaction(Connection& connection, TransactionOptions options = {});
    ~Transaction();  // rolls back what is still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Connection& connection() const { return connection_; }
    const TransactionOptions& options() const { return options_; }
    void setOptions(const TransactionOptions& options);  // for the next start

    void start();
    void startIfNone();
    bool active() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    // First phase of a two-phase commit: the engine keeps the work even if this process dies,
    // with `description` stored beside it; commit or rollback ends it.
    void prepare(const std::string& description);
    // The engine's number of the active transaction.
    long long id() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class Connection;
    void release();  // the attachment is going away
    bool orphaned_ = false;  // the connection object is gone

    Connection& connection_;
    TransactionOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zx::db
