/*
 * Runs SQL on a Firebird server: prepare compiles a text, execute packs the parameter values into
 * a binary message and runs it, and next or fetch turn the returned messages into values. A
 * statement's handles and buffers live in one Impl, which can pass into the connection's idle pool
 * when the statement ends or prepares another text, and come back when the same text is prepared
 * again. Without a caller's transaction the statement starts its own and ends it with the run.
 * Errors from running or fetching pass through helpers that add what the bare server error leaves
 * out.
 */
#include "platform/db/statement.h"

#include "platform/db/connection_impl.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/sqltext.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <strings.h>

namespace zx::db {
namespace {

// Where one parameter or column sits in a Firebird message buffer: its value at `offset`, its
// two-byte null indicator at `nullOffset`. `scale` is a power of ten, so -2 means two decimal
// places.
struct Slot {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// Reads the metadata into one Slot per column and sets `bufferLength` to the bytes a whole message
// needs. No metadata gives an empty list and length 0, so the buffers sized from it are empty too.
std::vector<Slot> layoutOf(fb::IMessageMetadata* meta, unsigned& bufferLength) {
    fb::Status st;
    std::vector<Slot> slotList;
    if (!meta) {
        bufferLength = 0;
        return slotList;
    }
    const unsigned n = meta->getCount(&st);
    st.throwIfFailed();
    slotList.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        Slot& s = slotList[i];
        // The lowest bit of a Firebird type code only says that the column is nullable. Clearing
        // it lets the switches below compare against the plain SQL_ constants.
        s.type = meta->getType(&st, i) & ~1u;
        s.subType = meta->getSubType(&st, i);
        s.length = meta->getLength(&st, i);
        s.scale = meta->getScale(&st, i);
        s.charset = meta->getCharSet(&st, i);
        s.offset = meta->getOffset(&st, i);
        s.nullOffset = meta->getNullOffset(&st, i);
        st.throwIfFailed();
    }
    bufferLength = meta->getMessageLength(&st);
    st.throwIfFailed();
    return slotList;
}

// Gives 1 for zero or a negative n. The result fits 64 bits up to n = 18, which is why
// scaledInteger tests its shift before calling.
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

[[noreturn]] void overflow() {
    throw Error("Arithmetic overflow: the value does not fit the column",
                {335544321L /* isc_arith_except */}, -802, "22003");
}

// The value as an integer scaled to `scale` decimal places, rounding halves away from zero.
// Exact decimals are rescaled in integers, so 2.675 stays 2.675 and not 2.67499...
std::int64_t scaledInteger(const Value& v, int scale) {
    if (v.type() != Value::Type::Integer) {
        // A column scale of -2 multiplies by 100, so 2.5 becomes 250. The bound lies just under
        // 2^63 (about 9.22e18), so llround never gets a number outside the 64-bit range, nor a NaN
        // or an infinity.
        const double d = v.asDouble() * static_cast<double>(pow10(-scale));
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
            overflow();
        }
        return std::llround(d);
    }
    const std::int64_t i = v.asInt64Unscaled();
    // Both scales are negative powers: 2.675 is held as 2675 with scale -3, and for a column of
    // scale -2 the shift is -1, one place fewer.
    const int shift = v.scale() - scale;  // > 0: more places wanted, < 0: fewer
    if (shift >= 0) {
        if (shift > 18) {
            overflow();
        }
        const std::int64_t f = pow10(shift);
        // Tested by division because the product itself could overflow. The quotients truncate
        // towards zero, so an `i` within them multiplies to a value inside the range: 5 with a
        // shift of 2 gives 500.
        if (i > std::numeric_limits<std::int64_t>::max() / f ||
            i < std::numeric_limits<std::int64_t>::min() / f) {
            overflow();
        }
        return i * f;
    }
    if (-shift > 18) {
        return 0;
    }
    const std::int64_t f = pow10(-shift);
    const std::int64_t q = i / f;
    const std::int64_t r = i % f;
    // The remainder carries the sign of `i`, so its size is compared. For 2675 and f = 10, q is
    // 267 and r is 5; 2 * 5 reaches 10 and the result is 268. For -2675 it is -268. Doubling
    // cannot overflow, since r is below 10^18.
    if (2 * (r < 0 ? -r : r) >= f) {
        return i < 0 ? q - 1 : q + 1;
    }
    return q;
}

// Copies bytes instead of casting the pointer, as a message offset carries no promise to the
// compiler about alignment or the type stored there. `T` must have the slot's exact width, so
// callers name it explicitly.
template <typename T>
void put(std::vector<unsigned char>& buf, unsigned offset, T v) {
    std::memcpy(buf.data() + offset, &v, sizeof v);
}

template <typename T>
T get(const std::vector<unsigned char>& buf, unsigned offset) {
    T v;
    std::memcpy(&v, buf.data() + offset, sizeof v);
    return v;
}

bool isSqlText(unsigned type) {
    return type == SQL_TEXT || type == SQL_VARYING;
}

}  // namespace

// All that belongs to one compiled text, kept apart from Statement so that it can move whole into
// the idle pool and out again. The in and out groups each hold the metadata, the layout read from
// it and the message buffer; `params` runs parallel to `inSlots`, and `row` to `outSlots`.
struct Statement::Impl {
    fb::IStatement* handle = nullptr;
    unsigned type = 0;
    std::vector<std::string> paramNames;
    std::vector<Value> params;
    std::vector<std::size_t> firstSlot;  // where each slot's value comes from

    fb::IMessageMetadata* inMeta = nullptr;
    std::vector<Slot> inSlots;
    unsigned inLength = 0;
    std::vector<unsigned char> inBuf;

    fb::IMessageMetadata* outMeta = nullptr;
    std::vector<Slot> outSlots;
    unsigned outLength = 0;
    std::vector<unsigned char> outBuf;
    std::vector<std::string> fieldNames;
    std::vector<Value> row;

    fb::IResultSet* cursor = nullptr;
    bool pendingRow = false;
    mutable std::int64_t affected = -1;
    mutable bool affectedKnown = true;  // asked of the server only when someone wants it
    std::unique_ptr<Transaction> own;  // autocommit transaction of the current execution
    Transaction* running = nullptr;    // the transaction of the current execution
    long catalog = -1;                 // the process's DDL count when it was prepared

    // Goes from the cursor to the statement it was opened on. A successful close or free also
    // gives up the interface's reference, so release is called only after a failure; calling it in
    // both cases would release twice. Pointers are nulled, so a second call does nothing.
    void freeHandles() {
        fb::Status st;
        if (cursor) {
            cursor->close(&st);
            if (st.failed()) {
                st.reset();
                cursor->release();
            }
            cursor = nullptr;
        }
        if (inMeta) {
            inMeta->release();
            inMeta = nullptr;
        }
        if (outMeta) {
            outMeta->release();
            outMeta = nullptr;
        }
        if (handle) {
            handle->free(&st);
            if (st.failed()) {
                st.reset();
                handle->release();
            }
            handle = nullptr;
        }
    }
};

// Pooled entries are owned through this deleter, so dropping one from the pool also frees its
// server handle. Statement's own pointer uses the plain deleter and has to call freeHandles
// itself.
void Connection::Impl::ImplDeleter::operator()(Statement::Impl* impl) const {
    impl->freeHandles();
    delete impl;
}

namespace {

// Beyond this many idle handles the one unused longest is freed: the server keeps each compiled
// statement in its memory. A workstation going through its roles' windows runs some 400 texts in
// turn, and the least used first out of fewer would free each before its window came round again.
constexpr std::size_t kMaxIdleHandles = 1024;

// The text's next word from `i` on, past blanks and comments (empty where there is none), with
// `i` moved past it. A view: every statement's preparing asks, so nothing is copied.
std::string_view nextWord(std::string_view sql, std::size_t& i) {
    // Loops because blanks and comments may follow each other in any order. A line comment leaves
    // `i` on its newline, which the next pass skips as a blank; an unclosed block comment uses up
    // the rest of the text.
    for (;;) {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        }
        if (sql.substr(i, 2) == "--") {
            i = std::min(sql.find('\n', i), sql.size());
        } else if (sql.substr(i, 2) == "/*") {
            const std::size_t fim = sql.find("*/", i + 2);
            if (fim == std::string_view::npos) {
                i = sql.size();
                return {};
            }
            i = fim + 2;
        } else {
            break;
        }
    }
    const std::size_t inicio = i;
    // Only letters make up a word, so a text starting with '(' or '?' gives an empty view and
    // leaves `i` on that character.
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i]))) {
        ++i;
    }
    return sql.substr(inicio, i - inicio);
}

// The lengths are compared first: the view has no terminating zero, and without that test a word
// that merely begins with `k` would match.
bool isWord(std::string_view word, const char* k) {
    return word.size() == std::strlen(k) && strncasecmp(word.data(), k, word.size()) == 0;
}

// A text that reads or writes rows, by its first word: the kind a connection keeps to prepare
// ahead (a procedure, a block or DDL is never prepared unasked).
bool readsOrWrites(std::string_view sql) {
    std::size_t i = 0;
    const std::string_view word = nextWord(sql, i);
    for (const char* k : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE"}) {
        if (isWord(word, k)) {
            return true;
        }
    }
    return false;
}

// A savepoint's mark, release or rollback, which a provider runs around every save inside a
// caller's transaction: kept to prepare ahead too, as run, without the parameter check.
bool marksSavepoint(std::string_view sql) {
    std::size_t i = 0;
    const std::string_view first = nextWord(sql, i);
    if (isWord(first, "SAVEPOINT")) {
        return true;
    }
    // A plain ROLLBACK ends the transaction and is not a savepoint statement, so the word after it
    // decides: "ROLLBACK TO A" matches, "ROLLBACK" alone does not.
    const std::string_view second = nextWord(sql, i);
    return (isWord(first, "RELEASE") && isWord(second, "SAVEPOINT")) ||
           (isWord(first, "ROLLBACK") && isWord(second, "TO"));
}

// The same question put to the server's classification instead of the text. noteUse and
// prepareAhead ask both, so a text that starts like a row statement but is classed as a procedure
// call is left out.
bool readsOrWrites(Statement::Kind kind) {
    using K = Statement::Kind;
    return kind == K::Select || kind == K::SelectForUpdate || kind == K::Insert || kind == K::Update ||
           kind == K::Delete;
}

}  // namespace

Statement::Statement(Connection& connection, Transaction* transaction)
    : connection_(connection), transaction_(transaction), impl_(std::make_unique<Impl>()) {
    connection_.impl().statements.insert(this);
}

// The delegated constructor has finished by the time prepare runs, so if prepare throws, the
// destructor still runs and takes the statement out of the connection's set.
Statement::Statement(Connection& connection, std::string_view sql, Transaction* transaction)
    : Statement(connection, transaction) {
    prepare(sql);
}

// An orphaned statement must not touch `connection_`, and orphan has already released its handles.
// Otherwise the run is ended first, and the handle goes to the pool only if that succeeded.
// `impl_` is null after a successful keepHandle, hence the test before freeHandles.
Statement::~Statement() {
    if (orphaned_) {
        return;
    }
    bool closed = true;
    try {
        close();
    } catch (const Error&) {
        // Closing in a destructor: the transaction's own end reports any real failure.
        closed = false;
    }
    impl_->own.reset();
    if (closed) {
        keepHandle();
    }
    if (impl_) {
        impl_->freeHandles();
    }
    connection_.impl().statements.erase(this);
}

// Moves the Impl into the idle pool and leaves `impl_` null, or leaves it alone when there is
// nothing worth keeping. Callers close the cursor first, since the Impl is stored as it stands.
void Statement::keepHandle() {
    auto& c = connection_.impl();
    // A differing catalog count means DDL has run since this text was prepared, so the compiled
    // form may describe tables as they were. Such a handle stays with the caller, which frees it.
    if (!impl_->handle || !c.attachment || kind() == Kind::Ddl || impl_->catalog != ddlRun()) {
        return;
    }
    impl_->own.reset();
    impl_->running = nullptr;
    impl_->pendingRow = false;
    std::unique_ptr<Impl, Connection::Impl::ImplDeleter> freed;  // evicted: freed outside the lock
    std::lock_guard lock(c.handlesMutex);
    if (c.idleHandles.size() >= kMaxIdleHandles) {
        // `used` comes from a counter raised for each handle kept, so the smallest number marks
        // the one that has lain idle longest.
        const auto oldest = std::min_element(c.idleHandles.begin(), c.idleHandles.end(),
                                             [](const auto& a, const auto& b) { return a.used < b.used; });
        freed.reset(oldest->impl.release());
        c.idleHandles.erase(oldest);
    }
    c.idleHandles.push_back({sql_, paramCheck_, ++c.handleUses,
                             std::unique_ptr<Impl, Connection::Impl::ImplDeleter>(impl_.release())});
}

// Looks for an idle handle with the same text and the same parameter setting, newest first. The
// setting is part of the key because it decides whether :NAME was translated before compiling. The
// caller must have freed the handles in `impl_`, which is replaced here.
bool Statement::takeHandle() {
    auto& c = connection_.impl();
    c.checkCatalog();
    std::lock_guard lock(c.handlesMutex);
    for (auto it = c.idleHandles.rbegin(); it != c.idleHandles.rend(); ++it) {
        if (it->paramCheck == paramCheck_ && it->sql == sql_ && it->impl->catalog == ddlRun()) {
            impl_.reset(it->impl.release());
            // A reverse iterator's base is the element after it, so next(it).base() is the forward
            // iterator to `it` itself. Its Impl was released above, so erasing the entry frees no
            // handle.
            c.idleHandles.erase(std::next(it).base());
            // Values from the previous user must not reach the next one: a parameter left unset
            // has to run as null, not as what an earlier statement bound.
            std::fill(impl_->params.begin(), impl_->params.end(), Value{});
            std::fill(impl_->row.begin(), impl_->row.end(), Value{});
            impl_->affected = -1;
            impl_->affectedKnown = true;
            return true;
        }
    }
    return false;
}

void Statement::orphan() {
    invalidate();
    orphaned_ = true;
}

// The run in progress ends under the transaction it started with, before the pointer changes. The
// compiled handle stays and can be executed in the new one.
void Statement::setTransaction(Transaction* transaction) {
    close();
    transaction_ = transaction;
}

// Drops the references without calling close or free, unlike freeHandles. The statement then
// counts as unprepared, so execute refuses it until prepare is called again.
void Statement::invalidate() {
    if (impl_->cursor) {
        impl_->cursor->release();
        impl_->cursor = nullptr;
    }
    if (impl_->inMeta) {
        impl_->inMeta->release();
        impl_->inMeta = nullptr;
    }
    if (impl_->outMeta) {
        impl_->outMeta->release();
        impl_->outMeta = nullptr;
    }
    if (impl_->handle) {
        impl_->handle->release();
        impl_->handle = nullptr;
    }
    impl_->own.reset();
    impl_->running = nullptr;
    impl_->pendingRow = false;
}

// Ends the current run, files the old handle, then reuses an idle one for the new text or compiles
// it. Afterwards the parameter and field lists match the new text and the parameter values are
// null.
void Statement::prepare(std::string_view sql) {
    if (orphaned_) {
        throw Error("The statement's connection no longer exists");
    }
    close();
    impl_->own.reset();
    // Must come before `sql_` changes, because the handle is filed under that text. If it was
    // kept, `impl_` is null and a fresh Impl is made; if not, its handles are freed and the object
    // is filled again.
    keepHandle();
    if (impl_) {
        impl_->freeHandles();
    } else {
        impl_ = std::make_unique<Impl>();
    }
    sql_ = std::string(sql);
    auto* att = connection_.impl().requireAttachment();
    // A reused handle brings its names, slots and buffers with it, so nothing is compiled and no
    // transaction starts here; execute starts one when needed.
    if (takeHandle()) {
        noteUse();
        return;
    }
    std::string text;
    impl_->paramNames.clear();
    // Inside a PSQL body a colon marks the body's own variables, so replacing them by markers
    // would change what the text means.
    if (paramCheck_ && !carriesPsqlBody(sql)) {
        auto translated = translateParams(sql);
        text = std::move(translated.sql);
        impl_->paramNames = std::move(translated.names);
    } else {
        text = sql_;
    }
    // Only the copy that is sent gets converted. `sql_` stays in UTF-8, as it is the key for the
    // idle pool and the text shown in errors.
    encodeSqlText(text, connection_.params().charset);

    // Without a running transaction of the caller's, the statement's own transaction starts
    // here and serves the first execution as well: one round trip less on a server.
    fb::ITransaction* tra = nullptr;
    if (transaction_ && transaction_->active()) {
        tra = transaction_->impl().handle;
    } else {
        impl_->own = std::make_unique<Transaction>(connection_, ownOptions_);
        impl_->own->start();
        tra = impl_->own->impl().handle;
    }
    fb::Status st;
    // Read before the server compiles. If DDL runs on another thread in between, the handle then
    // counts as out of date; reading the count afterwards would mark an old compilation as
    // current.
    impl_->catalog = ddlRun();
    impl_->handle = att->prepare(&st, tra, static_cast<unsigned>(text.size()),
                                 text.c_str(), static_cast<unsigned>(connection_.params().dialect),
                                 fb::IStatement::PREPARE_PREFETCH_METADATA);
    // A null handle is what makes prepared() false and keeps a failed statement out of the pool.
    // raise comes last because it leaves the function.
    if (st.failed()) {
        impl_->handle = nullptr;
        impl_->own.reset();  // rolls back
        st.raise();
    }
    impl_->type = impl_->handle->getType(&st);
    impl_->inMeta = impl_->handle->getInputMetadata(&st);
    impl_->outMeta = impl_->handle->getOutputMetadata(&st);
    st.throwIfFailed();

    impl_->inSlots = layoutOf(impl_->inMeta, impl_->inLength);
    impl_->inBuf.assign(impl_->inLength, 0);
    impl_->outSlots = layoutOf(impl_->outMeta, impl_->outLength);
    impl_->outBuf.assign(impl_->outLength, 0);
    impl_->fieldNames.clear();
    for (unsigned i = 0; i < impl_->outSlots.size(); ++i) {
        const char* alias = impl_->outMeta->getAlias(&st, i);
        std::string name(alias ? alias : "");
        decodeSqlText(name, connection_.params().charset);
        impl_->fieldNames.push_back(std::move(name));
    }
    impl_->row.assign(impl_->outSlots.size(), Value{});
    if (impl_->paramNames.empty() && !impl_->inSlots.empty()) {
        // Positional markers written as '?' in the text.
        impl_->paramNames.assign(impl_->inSlots.size(), std::string{});
    }
    // Every marker needs exactly one slot, since names and slots are matched by position from here
    // on. The handles are freed before throwing, so a statement that could not be bound is never
    // left looking prepared.
    if (impl_->paramNames.size() != impl_->inSlots.size()) {
        impl_->freeHandles();
        impl_->own.reset();
        throw Error("Parameter count mismatch in statement: " + sql_);
    }
    impl_->params.assign(impl_->inSlots.size(), Value{});
    impl_->firstSlot.resize(impl_->paramNames.size());
    // For :A, :B, :A the names are A, B, A and `firstSlot` becomes 0, 1, 0, so execute copies
    // value 0 into slot 2. A bare ? has an empty name and always stands for itself.
    for (std::size_t i = 0; i < impl_->paramNames.size(); ++i) {
        impl_->firstSlot[i] = i;
        for (std::size_t j = 0; j < i && !impl_->paramNames[i].empty(); ++j) {
            if (impl_->paramNames[j] == impl_->paramNames[i]) {
                impl_->firstSlot[i] = j;
                break;
            }
        }
    }
    noteUse();
}

// Records texts that a later prepareAhead may be given. It also runs when a pooled handle was
// reused, so a text prepared ahead is recorded once the program really asks for it.
void Statement::noteUse() {
    if (!noteUse_) {
        return;
    }
    const bool kept = paramCheck_ ? readsOrWrites(kind()) && readsOrWrites(sql_)
                                  : kind() == Kind::Savepoint && marksSavepoint(sql_);
    if (!kept) {
        return;
    }
    auto& c = connection_.impl();
    std::lock_guard lock(c.handlesMutex);
    // `textsSeen` removes duplicates while `textsUsed` keeps the order of first use. The size is
    // tested first, so once the list is full a text is not marked as seen without being listed.
    if (c.textsUsed.size() < kMaxIdleHandles && c.textsSeen.insert(sql_).second) {
        c.textsUsed.push_back(sql_);
    }
}

// Returns a copy made under the lock, so the caller can go through it while other statements add
// to the original.
std::vector<std::string> Connection::textsUsed() const {
    std::lock_guard lock(impl_->handlesMutex);
    return impl_->textsUsed;
}

// Each text is prepared by a short-lived Statement whose destructor files the handle in the idle
// pool, where the first real prepare finds it. Returns how many were prepared; texts that are
// skipped or fail are not counted.
std::size_t Connection::prepareAhead(const std::vector<std::string>& texts) {
    auto& c = *impl_;
    if (!c.attachment) {
        return 0;
    }
    // One transaction for them all, which reads and writes nothing.
    TransactionOptions leitura;
    leitura.readOnly = true;
    Transaction tx(*this, leitura);
    std::size_t prepared = 0;
    for (const std::string& text : texts) {
        const bool savepoint = marksSavepoint(text);
        if (!savepoint && !readsOrWrites(text)) {
            continue;
        }
        {
            // The lock covers only the test. It is released before preparing because takeHandle
            // and keepHandle lock the same mutex themselves.
            std::lock_guard lock(c.handlesMutex);
            const bool kept = std::any_of(
                c.idleHandles.begin(), c.idleHandles.end(),
                [&](const auto& h) { return h.paramCheck == !savepoint && h.sql == text; });
            if (kept || c.textsSeen.count(text) > 0 || c.idleHandles.size() >= kMaxIdleHandles) {
                continue;
            }
        }
        try {
            tx.startIfNone();
            Statement st(*this, &tx);
            st.noteUse_ = false;
            st.setParamCheck(!savepoint);
            st.prepare(text);
            // The first word let the text through, but the server may class it otherwise. With its
            // handles freed, the statement has nothing for keepHandle to store when it goes out of
            // scope.
            if (savepoint ? st.kind() != Statement::Kind::Savepoint : !readsOrWrites(st.kind())) {
                st.impl_->freeHandles();
                continue;
            }
            ++prepared;
        } catch (const Error& e) {
            // A text that fails to compile, perhaps because its table is gone, costs only itself.
            // With the connection lost each remaining one would fail too, so the loop ends.
            if (e.isConnectionLost()) {
                break;
            }
        }
    }
    try {
        tx.rollback();
    } catch (const Error&) {
        // Nothing was read or written in it.
    }
    return prepared;
}

bool Statement::prepared() const {
    return impl_->handle != nullptr;
}

// Falls to Other for codes not listed, and for a statement not yet prepared, whose type is 0.
Statement::Kind Statement::kind() const {
    switch (impl_->type) {
        case isc_info_sql_stmt_select: return Kind::Select;
        case isc_info_sql_stmt_select_for_upd: return Kind::SelectForUpdate;
        case isc_info_sql_stmt_insert: return Kind::Insert;
        case isc_info_sql_stmt_update: return Kind::Update;
        case isc_info_sql_stmt_delete: return Kind::Delete;
        case isc_info_sql_stmt_exec_procedure: return Kind::ExecProcedure;
        case isc_info_sql_stmt_ddl: return Kind::Ddl;
        case isc_info_sql_stmt_savepoint: return Kind::Savepoint;
        default: return Kind::Other;
    }
}

// Counts slots, not distinct names: a text with :A, :B, :A has three.
int Statement::paramCount() const {
    return static_cast<int>(impl_->params.size());
}

bool Statement::hasParam(std::string_view name) const {
    return std::any_of(impl_->paramNames.begin(), impl_->paramNames.end(),
                       [&](const std::string& n) {
                           return n.size() == name.size() &&
                                  strncasecmp(n.data(), name.data(), n.size()) == 0;
                       });
}

Value& Statement::param(std::string_view name) {
    // A name may stand in several places: the first slot holds the value, execute copies it.
    for (std::size_t i = 0; i < impl_->paramNames.size(); ++i) {
        const std::string& n = impl_->paramNames[i];
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) {
            return impl_->params[i];
        }
    }
    throw Error("Parameter not found: " + std::string(name));
}

// For a name that occurs more than once, set its first slot. In :A, :B, :A a value put into index
// 2 is overwritten by that of index 0 when execute runs.
Value& Statement::param(int index) {
    if (index < 0 || index >= paramCount()) {
        throw Error("Parameter index out of range: " + std::to_string(index));
    }
    return impl_->params[static_cast<std::size_t>(index)];
}

void Statement::clearParams() {
    for (Value& v : impl_->params) {
        v.clear();
    }
}

namespace {

// Writes v into the slot; false when the slot's declared type cannot hold it as it stands
// (text longer than the slot, text for a non-text slot), so the caller widens the slot.
bool fits(const Slot& s, const Value& v) {
    // This is only a test; writeSlot does the storing. Null suits any slot, since nothing but its
    // indicator is written.
    if (v.isNull()) {
        return true;
    }
    const bool textValue = v.type() == Value::Type::String;
    // Lengths are compared in bytes, as the slot declares them. A 12-byte text for a 10-byte slot
    // gives false and is later sent in a slot of 12, so the server sees it whole.
    if (isSqlText(s.type)) {
        return textValue || v.type() == Value::Type::Blob ? v.textView().size() <= s.length
                                                          : v.asBytes().size() <= s.length;
    }
    // A BLOB slot carries only an id, so the length does not matter. SQL_NULL belongs to tests
    // such as "? IS NULL", where only the null indicator counts.
    if (s.type == SQL_BLOB || s.type == SQL_NULL) {
        return true;
    }
    return !textValue;
}

// A VARCHAR holds at most 32,765 bytes and its length travels in 16 bits; a message as a whole
// must stay well under 64 KB. Longer texts go as text BLOBs, which the server converts to the
// target's type or refuses with its truncation error, so nothing is cut or matched on a prefix.
constexpr std::size_t kMaxVarying = 32765;
// A budget shared by all widened slots of one message. With two texts of 30,000 bytes the first
// goes as VARCHAR, and the second, which would bring the sum to 60,000 against 49,152, goes as a
// BLOB.
constexpr std::size_t kMaxWidened = 48 * 1024;

void widenSlot(fb::IMetadataBuilder* builder, unsigned i, const Slot& s, const Value& v,
               std::size_t& widened) {
    fb::Status st;
    // An empty text still gets a slot of one byte; the length prefix written with the value says
    // that it holds none.
    const std::size_t n = std::max<std::size_t>(v.asBytes().size(), 1);
    if (n > kMaxVarying || widened + n > kMaxWidened) {
        builder->setType(&st, i, SQL_BLOB);
        builder->setSubType(&st, i, 1);
        builder->setLength(&st, i, sizeof(ISC_QUAD));
    } else {
        widened += n;
        builder->setType(&st, i, SQL_VARYING);
        builder->setLength(&st, i, static_cast<unsigned>(n));
    }
    // A number or date slot has no character set that describes text, so the value is declared as
    // NONE (0). A text slot keeps its own, which the builder copied from the declared metadata.
    if (!isSqlText(s.type)) {
        builder->setCharSet(&st, i, 0);
    }
    st.throwIfFailed();
}

// A '?' standing for a character WIN1252 has not would be stored, compared and found as a '?'.
void refuseUnmapped(const std::vector<Value>& params, const std::vector<std::string>& names) {
    // Runs before execute touches any transaction, so a refusal leaves nothing to undo. A
    // parameter without a name is reported by its position counted from 1.
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].unmapped() != 0) {
            const std::string name = i < names.size() && !names[i].empty()
                                         ? names[i]
                                         : std::to_string(i + 1);
            throw Error("Parameter " + name + " holds the character " +
                        codePointName(params[i].unmapped()) +
                        ", which the database's character set (WIN1252) cannot store");
        }
    }
}

// Creates the BLOB in the given transaction and returns its id through `id`. Data goes in pieces
// because a segment's length is limited to 16 bits: 70,000 bytes make segments of 32,768, 32,768
// and 4,464. Empty data gives a BLOB with no segments.
void writeBlob(fb::IAttachment* att, fb::ITransaction* tra, const std::string& data, ISC_QUAD& id) {
    fb::Status st;
    auto* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    st.throwIfFailed();
    std::size_t pos = 0;
    while (pos < data.size()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(data.size() - pos, 32768));
        blob->putSegment(&st, chunk, data.data() + pos);
        if (st.failed()) {
            // A status of its own for the cancel, so that its outcome does not overwrite the error
            // about to be raised.
            fb::Status cancel;
            blob->cancel(&cancel);
            st.raise();
        }
        pos += chunk;
    }
    blob->close(&st);
    st.throwIfFailed();
}

std::string readBlob(fb::IAttachment* att, fb::ITransaction* tra, ISC_QUAD id) {
    fb::Status st;
    auto* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    st.throwIfFailed();
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned len = 0;
        const int r = blob->getSegment(&st, sizeof buf, buf, &len);
        // RESULT_SEGMENT means that the segment was longer than the buffer and the rest comes with
        // the next call. Both results carry `len` good bytes, so appending them in turn rebuilds
        // the content.
        if (r == fb::IStatus::RESULT_OK || r == fb::IStatus::RESULT_SEGMENT) {
            out.append(buf, len);
            continue;
        }
        if (r == fb::IStatus::RESULT_NO_DATA) {
            break;
        }
        fb::Status cancel;
        blob->close(&cancel);
        st.raise();
    }
    blob->close(&st);
    st.throwIfFailed();
    return out;
}

// Stores one value in the message in the form its slot declares. The value must already have
// passed `fits` for this slot, or the slot must have been widened, because the text branches copy
// without testing the length again.
void writeSlot(const Slot& s, const Value& v, std::vector<unsigned char>& buf, fb::IAttachment* att,
               fb::ITransaction* tra) {
    put<short>(buf, s.nullOffset, v.isNull() ? -1 : 0);
    if (v.isNull()) {
        return;
    }
    switch (s.type) {
        case SQL_TEXT:
        case SQL_VARYING: {
            std::string converted;
            std::string_view b = v.textView();
            // String and Blob values are viewed in place. Others have to be turned into text
            // first, and `converted` is declared outside this block so that the view stays valid
            // until the copy below.
            if (v.type() != Value::Type::String && v.type() != Value::Type::Blob) {
                converted = v.asBytes();
                b = converted;
            }
            if (s.type == SQL_TEXT) {
                // CHAR has a fixed width and no length prefix, so the remainder is filled with
                // blanks: "AB" in a slot of 5 is sent as "AB" and three spaces.
                std::memset(buf.data() + s.offset, ' ', s.length);
                std::memcpy(buf.data() + s.offset, b.data(), b.size());
            } else {
                // VARCHAR starts with a two-byte length, and the text follows it. Bytes beyond
                // that length are ignored, so leftovers from an earlier run do no harm.
                put<unsigned short>(buf, s.offset, static_cast<unsigned short>(b.size()));
                std::memcpy(buf.data() + s.offset + 2, b.data(), b.size());
            }
            break;
        }
        case SQL_SHORT: {
            // A NUMERIC(4,2) is a 16-bit integer with scale -2: 12.5 is stored as 1250, while 400
            // would need 40000, above 32767, and is reported as an overflow.
            const auto i = scaledInteger(v, s.scale);
            if (i < std::numeric_limits<short>::min() || i > std::numeric_limits<short>::max()) {
                overflow();
            }
            put<short>(buf, s.offset, static_cast<short>(i));
            break;
        }
        case SQL_LONG: {
            const auto i = scaledInteger(v, s.scale);
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
                overflow();
            }
            put<int>(buf, s.offset, static_cast<int>(i));
            break;
        }
        case SQL_INT64: put<std::int64_t>(buf, s.offset, scaledInteger(v, s.scale)); break;
        case SQL_FLOAT: put<float>(buf, s.offset, static_cast<float>(v.asDouble())); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: put<double>(buf, s.offset, v.asDouble()); break;
        case SQL_TYPE_DATE: {
            const QDate d = v.asDate();
            put<ISC_DATE>(buf, s.offset,
                          fb::util()->encodeDate(static_cast<unsigned>(d.year()),
                                                 static_cast<unsigned>(d.month()),
                                                 static_cast<unsigned>(d.day())));
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime t = v.asTime();
            // Firebird counts time in ten-thousandths of a second, so milliseconds are multiplied
            // by 10: 123 ms is sent as 1230. readSlot divides by 10 and drops the last digit.
            put<ISC_TIME>(buf, s.offset,
                          fb::util()->encodeTime(static_cast<unsigned>(t.hour()),
                                                 static_cast<unsigned>(t.minute()),
                                                 static_cast<unsigned>(t.second()),
                                                 static_cast<unsigned>(t.msec() * 10)));
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.asDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = fb::util()->encodeDate(static_cast<unsigned>(dt.date().year()),
                                                       static_cast<unsigned>(dt.date().month()),
                                                       static_cast<unsigned>(dt.date().day()));
            ts.timestamp_time = fb::util()->encodeTime(static_cast<unsigned>(dt.time().hour()),
                                                       static_cast<unsigned>(dt.time().minute()),
                                                       static_cast<unsigned>(dt.time().second()),
                                                       static_cast<unsigned>(dt.time().msec() * 10));
            put<ISC_TIMESTAMP>(buf, s.offset, ts);
            break;
        }
        case SQL_BOOLEAN: buf[s.offset] = v.asBoolean() ? 1 : 0; break;
        case SQL_BLOB: {
            ISC_QUAD id{};
            // The content is sent ahead of the statement and the message holds only its id. It
            // must be created in the transaction that runs the statement, which is why `tra` is
            // passed down.
            writeBlob(att, tra, v.asBytes(), id);
            put<ISC_QUAD>(buf, s.offset, id);
            break;
        }
        case SQL_NULL: break;
        default: throw Error("Unsupported parameter type " + std::to_string(s.type));
    }
}

// The counterpart of writeSlot. It copies out of the buffer, so the value outlives the next fetch;
// a BLOB is read in full here, which needs the row's transaction to be still open.
Value readSlot(const Slot& s, const std::vector<unsigned char>& buf, fb::IAttachment* att,
               fb::ITransaction* tra) {
    if (get<short>(buf, s.nullOffset) != 0) {
        return {};
    }
    switch (s.type) {
        case SQL_TEXT:
            // Keeps the padding: a CHAR(5) holding "AB" comes back as five characters, not two.
            return Value::bytes(
                std::string(reinterpret_cast<const char*>(buf.data() + s.offset), s.length));
        case SQL_VARYING: {
            const auto len = get<unsigned short>(buf, s.offset);
            return Value::bytes(
                std::string(reinterpret_cast<const char*>(buf.data() + s.offset + 2), len));
        }
        case SQL_SHORT: return Value::decimal(get<short>(buf, s.offset), s.scale);
        case SQL_LONG: return Value::decimal(get<int>(buf, s.offset), s.scale);
        case SQL_INT64: return Value::decimal(get<std::int64_t>(buf, s.offset), s.scale);
        case SQL_FLOAT: return Value(static_cast<double>(get<float>(buf, s.offset)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return Value(get<double>(buf, s.offset));
        case SQL_TYPE_DATE: {
            unsigned y, m, d;
            fb::util()->decodeDate(get<ISC_DATE>(buf, s.offset), &y, &m, &d);
            return Value(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
        }
        case SQL_TYPE_TIME: {
            unsigned h, mi, sec, frac;
            fb::util()->decodeTime(get<ISC_TIME>(buf, s.offset), &h, &mi, &sec, &frac);
            return Value(QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(sec),
                               static_cast<int>(frac / 10)));
        }
        case SQL_TIMESTAMP: {
            const auto ts = get<ISC_TIMESTAMP>(buf, s.offset);
            unsigned y, m, d, h, mi, sec, frac;
            fb::util()->decodeDate(ts.timestamp_date, &y, &m, &d);
            fb::util()->decodeTime(ts.timestamp_time, &h, &mi, &sec, &frac);
            return Value(QDateTime(
                QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(sec),
                      static_cast<int>(frac / 10))));
        }
        case SQL_BOOLEAN: return Value(buf[s.offset] != 0);
        case SQL_BLOB: return Value::blob(readBlob(att, tra, get<ISC_QUAD>(buf, s.offset)));
        case SQL_NULL: return {};
        default: throw Error("Unsupported column type " + std::to_string(s.type));
    }
}

// Inside a handler of the error being thrown: a row held in limbo is settled at once.
void avisaLimbo(Connection& c) {
    try {
        // Rethrowing is how a helper gets at the exception its caller is handling. The catch takes
        // it by reference, so what is added here is still there when the caller rethrows it, and
        // the outer catch-all stops it from leaving the helper.
        throw;
    } catch (Error& e) {
        if (e.hasCode(kRecordInLimbo) && limboMet(c)) {
            e.setLimboSettled();
        }
    } catch (...) {
    }
}

// Inside a handler of the error being thrown: a cursor the engine no longer knows, on an
// attachment that no longer answers, is the lost connection it comes from (a server that
// dropped the attachment tells the next fetch only that its cursor is not open).
void avisaConexaoPerdida(Connection& c) {
    try {
        throw;
    } catch (Error& e) {
        if (!e.isConnectionLost() && (e.hasCode(gds::cursor_not_open) || e.hasCode(gds::dsql_cursor_not_open))) {
            fb::IAttachment* att = c.impl().attachment;
            // Having no attachment at all counts as no answer. The ping costs a round trip, so it
            // is sent only after one of the two cursor errors.
            bool responde = false;
            if (att) {
                fb::Status st;
                att->ping(&st);
                responde = !st.failed();
            }
            if (!responde) {
                e.addCode(gds::lost_db_connection);
            }
        }
    } catch (...) {
    }
}

// Inside a handler of the error being thrown: the failed call's length goes with it.
void marcaDuracao(std::chrono::steady_clock::time_point inicio) {
    try {
        throw;
    } catch (Error& e) {
        e.setElapsed(std::chrono::steady_clock::now() - inicio);
    } catch (...) {
    }
}

}  // namespace

// Runs the prepared text with the current parameter values. A query leaves a cursor open for next;
// anything else is finished on return, with a returned row, if there is one, waiting in `row`.
void Statement::execute() {
    if (!impl_->handle || orphaned_) {
        throw Error("The statement is not prepared");
    }
    if (active()) {
        close();  // ends the previous run, and its own transaction with it
    }
    auto* att = connection_.impl().requireAttachment();

    // Parameters named more than once take the value of their first slot.
    for (std::size_t i = 0; i < impl_->firstSlot.size(); ++i) {
        if (impl_->firstSlot[i] != i) {
            impl_->params[i] = impl_->params[impl_->firstSlot[i]];
        }
    }

    refuseUnmapped(impl_->params, impl_->paramNames);

    Transaction* tx = transaction_;
    // With a caller's transaction, one that prepare may have started for itself is dropped, and
    // the caller's is started if it is not running. It is left open afterwards, on success and on
    // failure.
    if (tx) {
        impl_->own.reset();
        tx->startIfNone();
    } else {
        // The transaction the preparation started serves this run unless another kind is asked
        // for since (it has done nothing yet).
        if (!impl_->own || !impl_->own->active() || !(impl_->own->options() == ownOptions_)) {
            impl_->own = std::make_unique<Transaction>(connection_, ownOptions_);
            impl_->own->start();
        }
        tx = impl_->own.get();
    }
    impl_->running = tx;
    fb::ITransaction* tra = tx->impl().handle;
    const auto inicio = std::chrono::steady_clock::now();
    // Done before the DDL runs, so even a failing one makes older handles count as out of date.
    // Firebird can refuse to change an object that a prepared statement still uses, which is why
    // idle handles are dropped first.
    if (kind() == Kind::Ddl) {
        noteDdl();
        tx->impl().ranDdl = true;
        connection_.impl().idleReads.clear();
        dropIdleHandlesEverywhere();
    }

    try {
        fb::IMessageMetadata* meta = impl_->inMeta;
        std::vector<Slot>* slotList = &impl_->inSlots;
        std::vector<unsigned char>* buf = &impl_->inBuf;

        // Values the declared slotList cannot take as they stand go as text of their own length,
        // and the server converts them (or reports why it cannot).
        fb::IMessageMetadata* custom = nullptr;
        std::vector<Slot> customSlots;
        std::vector<unsigned char> customBuf;
        bool widen = false;
        // One value that does not fit is enough to build a second message description for this
        // run. The declared one stays untouched, so the next run starts from it again.
        for (std::size_t i = 0; i < impl_->inSlots.size(); ++i) {
            widen = widen || !fits(impl_->inSlots[i], impl_->params[i]);
        }
        if (widen) {
            fb::Status st;
            auto* builder = impl_->inMeta->getBuilder(&st);
            st.throwIfFailed();
            std::size_t widened = 0;
            for (std::size_t i = 0; i < impl_->inSlots.size(); ++i) {
                if (!fits(impl_->inSlots[i], impl_->params[i])) {
                    widenSlot(builder, static_cast<unsigned>(i), impl_->inSlots[i],
                              impl_->params[i], widened);
                }
            }
            custom = builder->getMetadata(&st);
            builder->release();
            st.throwIfFailed();
            unsigned len = 0;
            // Widening one slot moves those behind it, so all offsets are read again and a buffer
            // of the new length is used.
            customSlots = layoutOf(custom, len);
            customBuf.assign(len, 0);
            meta = custom;
            slotList = &customSlots;
            buf = &customBuf;
        }
        // Releases the widened metadata on every way out of the block, exceptions included. It
        // holds null when nothing was widened; the declared metadata belongs to the Impl.
        struct MetaGuard {
            fb::IMessageMetadata* m;
            ~MetaGuard() {
                if (m) {
                    m->release();
                }
            }
        } guard{custom};

        for (std::size_t i = 0; i < slotList->size(); ++i) {
            writeSlot((*slotList)[i], impl_->params[i], *buf, att, tra);
        }

        fb::Status st;
        const bool isCursor = impl_->type == isc_info_sql_stmt_select ||
                              impl_->type == isc_info_sql_stmt_select_for_upd;
        // Only the two select types open a cursor. The statement's own transaction then has to
        // stay open until close, as the rows and their BLOBs are read through it.
        if (isCursor) {
            impl_->cursor = impl_->handle->openCursor(&st, tra, meta, buf->data(), impl_->outMeta, 0);
            if (st.failed()) {
                impl_->cursor = nullptr;
                st.raise();
            }
            impl_->affected = -1;
            impl_->affectedKnown = true;
        } else {
            impl_->handle->execute(&st, tra, meta, buf->data(), impl_->outMeta,
                                   impl_->outBuf.empty() ? nullptr : impl_->outBuf.data());
            st.throwIfFailed();
            impl_->affectedKnown = false;
            if (!impl_->outSlots.empty()) {
                // The row is read before the commit below, because its BLOBs can only be opened
                // while the transaction lives. Once read, the values are in memory and next can
                // hand them out afterwards.
                for (std::size_t i = 0; i < impl_->outSlots.size(); ++i) {
                    impl_->row[i] = readSlot(impl_->outSlots[i], impl_->outBuf, att, tra);
                }
                impl_->pendingRow = true;
            }
            if (impl_->own) {
                impl_->own->commit();
                impl_->own.reset();
                impl_->running = nullptr;
            }
        }
    } catch (...) {
        // Only the statement's own transaction is rolled back. A failure of that rollback is
        // caught inside, so the helpers and the final throw still deal with the error that brought
        // us here.
        if (impl_->own) {
            try {
                impl_->own->rollback();
            } catch (const Error&) {
                // The original failure is the one worth reporting.
            }
            impl_->own.reset();
        }
        impl_->running = nullptr;
        avisaLimbo(connection_);
        avisaConexaoPerdida(connection_);
        marcaDuracao(inicio);
        throw;
    }
}

// Moves to the next row and returns false at the end. A row returned by execute is handed out
// exactly once, without asking the server; a statement with neither row nor cursor gives false at
// once.
bool Statement::next() {
    if (impl_->pendingRow) {
        impl_->pendingRow = false;
        return true;
    }
    if (!impl_->cursor) {
        return false;
    }
    fb::Status st;
    const auto inicio = std::chrono::steady_clock::now();
    const int r = impl_->cursor->fetchNext(&st, impl_->outBuf.data());
    if (r == fb::IStatus::RESULT_OK) {
        auto* att = connection_.impl().attachment;
        // BLOB ids in the row are valid in the transaction the cursor was opened in, so that one
        // is used, whether it is the caller's or the statement's own.
        fb::ITransaction* tra = impl_->running->impl().handle;
        for (std::size_t i = 0; i < impl_->outSlots.size(); ++i) {
            impl_->row[i] = readSlot(impl_->outSlots[i], impl_->outBuf, att, tra);
        }
        return true;
    }
    // A result other than OK means either an error or the end of the rows; the status tells them
    // apart.
    if (st.failed()) {
        // A failed fetch (a lock conflict on WITH LOCK) ends the cursor and its own transaction.
        try {
            st.raise();
        } catch (...) {
            impl_->cursor->release();
            impl_->cursor = nullptr;
            if (impl_->own) {
                impl_->own.reset();
            }
            impl_->running = nullptr;
            avisaLimbo(connection_);
            avisaConexaoPerdida(connection_);
            marcaDuracao(inicio);
            throw;
        }
    }
    // The end of the rows ends the run, committing the statement's own transaction, so an error
    // from that commit surfaces here. The last row read stays in `row`.
    close();
    return false;
}

// Appends up to `rows` rows, or all when it is negative. True means the number asked for was
// delivered and more may follow. With 5 rows and rows = 3, the first call adds 3 and returns true,
// the second adds 2 and returns false. Field values are moved out, so `field` is not useful
// afterwards.
bool Statement::fetch(int rows, std::vector<std::vector<Value>>& out) {
    for (int n = 0; rows < 0 || n < rows; ++n) {
        if (!next()) {
            return false;
        }
        // Moved out: the next row is read over them anyway.
        out.emplace_back(std::make_move_iterator(impl_->row.begin()), std::make_move_iterator(impl_->row.end()));
    }
    return true;
}

// Ends the run but keeps the compiled handle, so execute can follow without another prepare. The
// cursor goes first, since it depends on the transaction committed after it.
void Statement::close() {
    impl_->pendingRow = false;
    if (impl_->cursor) {
        fb::Status st;
        impl_->cursor->close(&st);
        if (st.failed()) {
            st.reset();
            impl_->cursor->release();
        }
        impl_->cursor = nullptr;
    }
    if (impl_->own) {
        // Moved to a local before the commit: if that throws, the statement is already free of the
        // transaction and a second close does not try again.
        auto own = std::move(impl_->own);
        impl_->running = nullptr;
        own->commit();
    }
    impl_->running = nullptr;
}

bool Statement::active() const {
    return impl_->cursor != nullptr || impl_->pendingRow;
}

int Statement::fieldCount() const {
    // `row` gets its size when the text is prepared, so the count is known before the first
    // execution.
    return static_cast<int>(impl_->row.size());
}

std::string Statement::fieldName(int index) const {
    return impl_->fieldNames.at(static_cast<std::size_t>(index));
}

// Ignores case and returns the first match, so when a join yields two columns called ID, the
// second can be reached only by its index. Returns -1 for an unknown name.
int Statement::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < impl_->fieldNames.size(); ++i) {
        const std::string& n = impl_->fieldNames[i];
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Value& Statement::field(int index) const {
    if (index < 0 || index >= fieldCount()) {
        throw Error("Field index out of range: " + std::to_string(index));
    }
    // A reference into the current row: the next fetch overwrites it, so copy a value that has to
    // last longer.
    return impl_->row[static_cast<std::size_t>(index)];
}

const Value& Statement::fieldByName(std::string_view name) const {
    const int i = fieldIndex(name);
    if (i < 0) {
        throw Error("Field not found: " + std::string(name));
    }
    return impl_->row[static_cast<std::size_t>(i)];
}

// Describes a column from the metadata read by prepare, so no execution is needed. `relation` and
// `field` are empty where the metadata names none, as for a computed expression.
ColumnInfo Statement::column(int index) const {
    if (index < 0 || index >= fieldCount()) {
        throw Error("Field index out of range: " + std::to_string(index));
    }
    const auto i = static_cast<unsigned>(index);
    const Slot& s = impl_->outSlots[i];
    fb::Status st;
    ColumnInfo c;
    c.name = impl_->fieldNames[i];
    const char* rel = impl_->outMeta->getRelation(&st, i);
    const char* fld = impl_->outMeta->getField(&st, i);
    c.relation = rel ? rel : "";
    c.field = fld ? fld : "";
    c.nullable = impl_->outMeta->isNullable(&st, i);
    using T = ColumnInfo::Type;
    switch (s.type) {
        // Firebird stores NUMERIC as a scaled integer, so only the scale tells it from a plain
        // one: a 32-bit slot is Integer with scale 0 and Numeric with scale -2.
        case SQL_SHORT:
        case SQL_LONG: c.type = s.scale < 0 ? T::Numeric : T::Integer; break;
        case SQL_INT64: c.type = s.scale < 0 ? T::Numeric : T::BigInt; break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: c.type = T::Float; break;
        case SQL_VARYING: c.type = T::String; break;
        case SQL_TEXT: c.type = T::FixedChar; break;
        case SQL_TYPE_DATE: c.type = T::Date; break;
        case SQL_TYPE_TIME: c.type = T::Time; break;
        case SQL_TIMESTAMP: c.type = T::Timestamp; break;
        case SQL_BLOB: c.type = s.subType == 1 ? T::Memo : T::Blob; break;
        case SQL_BOOLEAN: c.type = T::Boolean; break;
        default: c.type = T::Unknown; break;
    }
    // The sign is turned so that callers get a count of decimal places: -2 becomes 2. `size` is in
    // bytes, so a VARCHAR(10) read as UTF8 reports 40.
    c.scale = -s.scale;
    c.size = static_cast<int>(s.length);
    return c;
}

// Asks the server once after a run that opened no cursor and remembers the answer, which is why
// these fields are mutable. For a query, or before the first run, it returns -1 without asking.
std::int64_t Statement::rowsAffected() const {
    if (!impl_->affectedKnown && impl_->handle) {
        fb::Status st;
        impl_->affected = static_cast<std::int64_t>(impl_->handle->getAffectedRecords(&st));
        st.throwIfFailed();
        impl_->affectedKnown = true;
    }
    return impl_->affected;
}

}  // namespace zx::db
