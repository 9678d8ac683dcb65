#pragma once
// One transaction over several connections, through Firebird's two-phase commit: every part is
// prepared (the engine then keeps it even if this process dies) with a description naming all
// parts, and only then are they committed, in the order given. A crash between the phases
// leaves prepared parts "in limbo"; resolveLimbo settles them at the next start so that either
// every part or none of them is committed.

#include <functional>
#include <vector>

namespace zx::db {

class Connection;
class Transaction;

class DistributedTransaction {
public:
    // The open transactions of distinct connections, in the order they commit. resolveLimbo
    // must be given their connections in the same order.
    explicit DistributedTransaction(std::vector<Transaction*> parts);

    // Prepares every part, then commits them in order. When a part cannot be prepared every
    // part is rolled back (the later ones first) and the error passes on: nothing committed.
    // Once the first part committed the rest must follow: a later part that fails to commit
    // stays prepared for resolveLimbo, and the answer is false (true: all committed).
    // For tests of a crash: ZX_TEST_KILL_2PC=prepared in the environment kills the process
    // once every part is prepared, =first-commit once the first part committed.
    bool commit();

private:
    std::vector<Transaction*> parts_;
};

struct LimboOutcome {
    int committed = 0;
    int rolledBack = 0;
};

// Settles the prepared parts of this system's distributed transactions whose process is gone
// (the engine waits for a save still under way elsewhere to finish first; a process must not
// call this while it holds prepared parts itself). `connections` in the order the parts committed: the first
// part commits before any other and is rolled back after all others, so a later part whose
// first part is no longer prepared was committed there and is committed too; every other is
// rolled back, the later connections first. Limbo left by other programs is left alone.
LimboOutcome resolveLimbo(const std::vector<Connection*>& connections);

// Whether this connection's database holds prepared parts of this system (one cheap question
// to the engine): start-ups that attach the other databases lazily ask this first.
bool hasLimbo(Connection& connection);

// The engine's "record ... is stuck in limbo": a read or write met a row a prepared part holds.
constexpr long kRecordInLimbo = 335544459L;
// Told, by the statement that met it, of every such row: the program settles limbo there and
// then instead of waiting for a start-up. One handler per process, answering whether it settled
// that connection's limbo; errors inside it are dropped (the statement's own error is what its
// caller sees, marked limboSettled() when the handler settled), and a statement of the handler
// that meets limbo again is not told.
void setLimboHandler(std::function<bool(Connection&)> handler);
bool limboMet(Connection& connection);

}  // namespace zx::db
