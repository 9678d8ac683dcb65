/*
 * Opens, creates, drops and closes Firebird attachments for a connection, and keeps the
 * process-wide settings the engine needs before it starts. An attach fixes the lock folder first,
 * then calls the engine, on a thread of its own when a local database is opened under a time
 * bound. Each connection caches catalogue answers and prepared reads, and a shared count of DDL
 * runs tells it when they are stale. Closing goes in a fixed order: cached reads and handles,
 * statements, transactions, then the attachment itself.
 */
#include "platform/db/connection.h"

#include "platform/db/connection_impl.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QString>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace zx::db {

bool buscaIcuNaPastaCarregada();  // busca_icu.cpp

namespace {

std::string programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty string, which the caller turns into the candidate
    // /firebird.
    return ec ? std::string{} : exe.parent_path().string();
}

std::string g_root;
std::mutex g_lockMutex;
std::string g_lockFolder;  // fixed once, before the engine's first local open
// Counts successful attaches and database creations; it never goes down, so it is not the number
// open now.
std::atomic<long> g_attachments{0};
std::atomic<long> g_attachBoundMs{-1};  // -1: not read yet
std::atomic<bool> g_attachAbandoned{false};
// A generation number: connections compare it with the run their caches were filled under.
std::atomic<long> g_ddl{0};
std::mutex g_connectionsMutex;
std::set<Connection::Impl*> g_connections;

// Builds the parameter block for an attach or a creation; the caller must dispose of it. Empty
// strings are left out, not sent as empty values.
fb::IXpbBuilder* attachParams(const ConnectionParams& p, fb::Status& st) {
    auto* dpb = fb::util()->getXpbBuilder(&st, fb::IXpbBuilder::DPB, nullptr, 0);
    st.throwIfFailed();
    if (!p.user.empty()) {
        dpb->insertString(&st, isc_dpb_user_name, p.user.c_str());
    }
    if (!p.password.empty()) {
        dpb->insertString(&st, isc_dpb_password, p.password.c_str());
    }
    if (!p.role.empty()) {
        dpb->insertString(&st, isc_dpb_sql_role_name, p.role.c_str());
    }
    if (!p.charset.empty()) {
        dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.c_str());
    }
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect);
    // Three states: on, off, or unset, which sends nothing and leaves the database's own setting
    // alone.
    if (p.forcedWrites) {
        dpb->insertInt(&st, isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
    }
    st.throwIfFailed();
    return dpb;
}

}  // namespace

// Settles the engine's root once per process. ZX_FIREBIRD_ROOT wins and is taken without looking
// for a firebird.conf; then comes the firebird folder beside the program, then the root FIREBIRD
// names, both only if they hold that file.
void initFirebirdRoot() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const char* forced = std::getenv("ZX_FIREBIRD_ROOT"); forced && *forced) {
            g_root = forced;
        } else {
            const std::string candidate = programFolder() + "/firebird";
            if (std::filesystem::exists(candidate + "/firebird.conf")) {
                g_root = candidate;
            } else if (const char* engine = std::getenv("FIREBIRD");
                       engine && *engine && std::filesystem::exists(std::string(engine) + "/firebird.conf")) {
                // A copy of the program started elsewhere runs the engine FIREBIRD names: its
                // installation's key and row-hash settings are that root's, not a new folder's.
                // Named through a link, the engine would not find its character sets.
                std::error_code ec;
                const auto real = std::filesystem::canonical(engine, ec);
                g_root = ec ? std::string(engine) : real.string();
            }
        }
        // With no root found, FIREBIRD stays as it was and firebirdRoot answers an empty string.
        if (!g_root.empty()) {
            ::setenv("FIREBIRD", g_root.c_str(), 1);
        }
        buscaIcuNaPastaCarregada();
    });
}

std::string firebirdRoot() {
    initFirebirdRoot();
    return g_root;
}

// Gives the lock folder beside a local database file, or an empty string for a server's database.
// "/data/a:b.fdb" starts with a slash and is local in spite of its colon; "srv:/data/a.fdb" is
// not.
std::string lockFolderOf(const std::string& database) {
    // "host:path", "host/port:path", "inet://..." and the like reach a server: no local engine.
    // A local path here is absolute or has no colon, as the client library reads it.
    if (database.empty() || (database.front() != '/' && database.find(':') != std::string::npos)) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(database, ec);
    if (ec) {
        return {};
    }
    // Resolving links makes two names of one file give the same folder. The weak form also accepts
    // a file that does not exist yet, as when a database is being created.
    const auto real = std::filesystem::weakly_canonical(file, ec);
    if (!ec) {
        file = real;
    }
    return (file.parent_path() / kLockFolderName).string();
}

// The first folder found serves the whole process: a database opened later from another directory
// gets the same one.
std::string defineLockFolder(const std::string& database) {
    std::lock_guard lock(g_lockMutex);
    if (!g_lockFolder.empty()) {
        return g_lockFolder;
    }
    // A process started by one of ours shares its lock folder: they open the same files.
    if (const char* inherited = std::getenv(kLockFolderVariable); inherited && *inherited) {
        g_lockFolder = inherited;
    } else {
        g_lockFolder = lockFolderOf(database);
    }
    // Nothing is fixed by a server's database, so a later local open can still choose the folder.
    if (g_lockFolder.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(g_lockFolder, ec);
    ::setenv("FIREBIRD_LOCK", g_lockFolder.c_str(), 1);
    ::setenv(kLockFolderVariable, g_lockFolder.c_str(), 1);
    return g_lockFolder;
}

std::string lockFolder() {
    std::lock_guard lock(g_lockMutex);
    return g_lockFolder;
}

// The way to the attachment for code that needs one: it attaches now if connectOnFirstUse was
// called, and throws if the connection is closed. The connection keeps ownership of what is
// returned.
fb::IAttachment* Connection::Impl::requireAttachment() {
    if (!attachment && attachOnUse) {
        attach();
    }
    if (!attachment) {
        throw Error("The database connection is closed", {gds::bad_db_handle});
    }
    return attachment;
}

Connection::Connection() : impl_(std::make_unique<Impl>()) {
    impl_->defaultTransaction = std::make_unique<Transaction>(*this);
    std::lock_guard lock(g_connectionsMutex);
    g_connections.insert(impl_.get());
}

Connection::Connection(ConnectionParams params) : Connection() {
    impl_->params = std::move(params);
}

Connection::~Connection() {
    {
        // Leaving the set first, under its mutex, waits for a running dropIdleHandlesEverywhere
        // and keeps later ones away from an Impl being torn down.
        std::lock_guard lock(g_connectionsMutex);
        g_connections.erase(impl_.get());
    }
    disconnect();
    impl_->defaultTransaction.reset();
    // Objects that outlive their connection must not reach back into it.
    for (Statement* s : impl_->statements) {
        s->orphan();
    }
    for (Transaction* t : impl_->transactions) {
        t->orphaned_ = true;
    }
}

// An open attachment is not touched: the new values serve the next attach, and until then
// answers() is false if a parameter it compares differs.
void Connection::setParams(ConnectionParams params) {
    impl_->params = std::move(params);
}

const ConnectionParams& Connection::params() const {
    return impl_->params;
}

void noteDdl() {
    ++g_ddl;
}

long ddlRun() {
    return g_ddl;
}

void Connection::Impl::dropIdleHandles() {
    // The handles are swapped out under the lock and destroyed when this vector goes out of scope,
    // after the lock is released.
    std::vector<IdleHandle> gone;
    {
        std::lock_guard lock(handlesMutex);
        gone.swap(idleHandles);
    }
}

// Takes the set's mutex and then each connection's handlesMutex; taking them in the opposite order
// elsewhere could deadlock.
void dropIdleHandlesEverywhere() {
    std::lock_guard lock(g_connectionsMutex);
    for (Connection::Impl* c : g_connections) {
        c->dropIdleHandles();
    }
}

// Empties everything learnt from the catalogue once DDL has run since it was read: with catalogRun
// at 4 and the count at 5, all goes and catalogRun becomes 5. It runs before each use of those
// caches.
void Connection::Impl::checkCatalog() {
    // Read once, so DDL counted while the caches are being emptied still differs at the next
    // check.
    const long run = g_ddl;
    if (catalogRun != run) {
        tableMeta.clear();
        relations.clear();
        relationsRead = false;
        catalogueAnswers.clear();
        idleReads.clear();
        dropIdleHandles();
        catalogRun = run;
    }
}

// Hands over an idle prepared statement for this text and transaction, or null if there is none.
// The entry leaves the cache, so two callers cannot share one statement.
std::unique_ptr<Statement> Connection::Impl::takeRead(const std::string& sql, Transaction* tx) {
    checkCatalog();
    const auto it = idleReads.find({sql, tx});
    if (it == idleReads.end()) {
        return nullptr;
    }
    auto st = std::move(it->second);
    idleReads.erase(it);
    return st->prepared() ? std::move(st) : nullptr;
}

void Connection::Impl::keepRead(const std::string& sql, Transaction* tx, long catalog,
                                std::unique_ptr<Statement> st) {
    checkCatalog();
    // A statement that belongs to another catalogue run than the current one is destroyed here,
    // not kept.
    if (!st->prepared() || catalog != catalogRun) {
        return;
    }
    st->close();
    // A handful of windows' reads; beyond that the server keeps fewer handles open.
    constexpr std::size_t kMaxIdleReads = 64;
    if (idleReads.size() >= kMaxIdleReads) {
        // Drops the first entry in the container's order, which is not necessarily the oldest.
        idleReads.erase(idleReads.begin());
    }
    idleReads.emplace(std::make_pair(sql, tx), std::move(st));
}

namespace {

// Attaches on the calling thread and waits as long as the engine takes; the caller owns the
// result.
fb::IAttachment* attachNow(const ConnectionParams& params) {
    fb::Status st;
    auto* dpb = attachParams(params, st);
    auto* att = fb::provider()->attachDatabase(&st, params.database.c_str(),
                                               dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    st.throwIfFailed();
    return att;
}

// One attach on a thread of its own, so that the caller can stop waiting: what it brings back
// after the caller gave up is let go there.
struct AttachRun {
    // Guards the fields below. Under it, either the thread sets finished or the waiting caller
    // sets abandoned, never both, so the attachment has exactly one owner.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    fb::IAttachment* attachment = nullptr;
    std::exception_ptr error;
};

// A local open waits at most the bound for the engine's locks; one that waits on a lock another
// process of the same files left held would otherwise never return.
fb::IAttachment* attachBounded(const ConnectionParams& params) {
    const std::string lock = lockFolder();
    // A bound of zero or less turns the limit off.
    const long bound = attachBound().count();
    // A server's database waits on the network's own bounds, not on this machine's locks.
    if (lock.empty() || bound <= 0 || lockFolderOf(params.database).empty()) {
        return attachNow(params);
    }
    // Shared by both sides, because the thread may outlive this call; params is copied into it for
    // the same reason.
    auto run = std::make_shared<AttachRun>();
    std::thread([run, params] {
        fb::IAttachment* att = nullptr;
        std::exception_ptr error;
        try {
            att = attachNow(params);
        } catch (...) {
            // An exception must not leave the thread, which would end the process; it is carried
            // to the caller instead.
            error = std::current_exception();
        }
        std::lock_guard guard(run->mutex);
        if (run->abandoned) {
            if (att) {
                fb::Status st;
                att->detach(&st);
            }
            return;
        }
        run->attachment = att;
        run->error = error;
        run->finished = true;
        run->done.notify_all();
    }).detach();
    std::unique_lock guard(run->mutex);
    // The predicate covers a thread that finished before the wait began, as well as spurious
    // wake-ups.
    if (!run->done.wait_for(guard, std::chrono::milliseconds(bound), [&] { return run->finished; })) {
        run->abandoned = true;
        g_attachAbandoned = true;
        // Error texts are the engine's bytes, in its character set.
        throw Error(toWin1252(QString::fromStdString(attachStalledMessage(params.database, lock, bound))),
                    {kAttachStalled});
    }
    if (run->error) {
        std::rethrow_exception(run->error);
    }
    return run->attachment;
}

}  // namespace

// Reads the limit from the environment on first use, 60000 ms by default. "5000" gives five
// seconds and "0" no limit, while "5s" or "-1" is not accepted and leaves the default.
std::chrono::milliseconds attachBound() {
    long v = g_attachBoundMs;
    if (v < 0) {
        v = 60000;
        if (const char* e = std::getenv("ZX_LIMITE_ABERTURA_BANCO_MS"); e && *e) {
            char* fim = nullptr;
            const long lido = std::strtol(e, &fim, 10);
            if (fim && *fim == '\0' && lido >= 0) {
                v = lido;
            }
        }
        g_attachBoundMs = v;
    }
    return std::chrono::milliseconds(v);
}

// A negative bound is the "not read yet" mark, so it makes the next attachBound read the
// environment again.
void setAttachBound(std::chrono::milliseconds bound) {
    g_attachBoundMs = static_cast<long>(bound.count());
}

// Once true it stays true for the life of the process, even if the late attach ends and is let go.
bool attachAbandoned() {
    return g_attachAbandoned;
}

std::string attachStalledMessage(const std::string& database, const std::string& lock, long boundMs) {
    // Rounded up to whole seconds: 1500 ms is shown as 2.
    const std::string segundos = std::to_string((boundMs + 999) / 1000);
    return "O Banco de Dados " + database + " não abriu em " + segundos +
           " segundos: o Firebird desta pasta de dados está à espera de um bloqueio que outro programa "
           "deixou preso (um programa travado ou fechado à força) na pasta de bloqueios " + lock +
           ".\r\rFeche todos os programas do Zentorix que usam esta pasta de dados e abra o sistema "
           "novamente. Se o problema continuar com todos eles fechados, apague a pasta " + lock +
           " (o Firebird a refaz) ou reinicie o computador.";
}

void Connection::Impl::attach() {
    // Must come before the attach, since the engine takes its lock folder from the environment at
    // its first local open.
    defineLockFolder(params.database);
    // If this throws, nothing below has changed: attachOnUse is still set and the next use tries
    // again.
    fb::IAttachment* att = attachBounded(params);
    ++g_attachments;
    attachment = att;
    attachOnUse = false;
    // No DDL count is ever -1, so the first checkCatalog after an attach empties whatever an
    // earlier attachment left.
    catalogRun = -1;
    attachedWith = params;
    // Runs last, with the attachment in place, so the callback can already use the connection.
    if (onAttach) {
        onAttach();
    }
}

// The pointer leads into the cache and lasts only until the cache is next emptied, so copy the
// text to keep it.
const std::string* Connection::catalogueAnswer(const std::string& question) {
    impl_->checkCatalog();
    const auto it = impl_->catalogueAnswers.find(question);
    return impl_->attachment && it != impl_->catalogueAnswers.end() ? &it->second : nullptr;
}

void Connection::keepCatalogueAnswer(const std::string& question, std::string answer) {
    impl_->checkCatalog();
    if (impl_->attachment) {
        impl_->catalogueAnswers[question] = std::move(answer);
    }
}

void Connection::setOnAttach(std::function<void()> f) {
    impl_->onAttach = std::move(f);
}

void Connection::connect() {
    if (impl_->attachment) {
        return;
    }
    impl_->attach();
}

// From here connected() is true although nothing has been attached; a wrong path or password shows
// only at the first use.
void Connection::connectOnFirstUse() {
    if (!impl_->attachment) {
        impl_->attachOnUse = true;
    }
}

void Connection::disconnect() {
    impl_->attachOnUse = false;
    if (!impl_->attachment) {
        return;
    }
    // Idle reads go first: releaseWork spares whatever is still in that cache, and nothing
    // prepared may outlast the attachment.
    impl_->idleReads.clear();
    impl_->dropIdleHandles();
    releaseWork();
    fb::Status st;
    impl_->attachment->detach(&st);
    if (st.failed()) {
        // Detaching a broken link fails; the handle is gone either way.
        st.reset();
        // A successful detach gives up the interface itself; only after a failure is it released
        // here.
        impl_->attachment->release();
    }
    impl_->attachment = nullptr;
}

bool Connection::connected() const {
    return impl_->attachment != nullptr || impl_->attachOnUse;
}

// True only if the open attachment was made with the present parameters and the server replies to
// a ping. forcedWrites is not compared. A false answer closes nothing.
bool Connection::answers() {
    const ConnectionParams& a = impl_->attachedWith;
    const ConnectionParams& p = impl_->params;
    if (!impl_->attachment || a.database != p.database || a.user != p.user || a.password != p.password ||
        a.role != p.role || a.charset != p.charset || a.dialect != p.dialect) {
        return false;
    }
    fb::Status st;
    impl_->attachment->ping(&st);
    return !st.failed();
}

// Ends the open work while keeping the attachment and the idle prepared reads.
void Connection::releaseWork() {
    std::set<Statement*> kept;
    for (const auto& [texto, st] : impl_->idleReads) {
        kept.insert(st.get());
    }
    // Loops over a copy, so that a change to the registered set during the calls cannot break the
    // iteration; the transactions below are handled alike.
    for (Statement* s : std::set<Statement*>(impl_->statements)) {
        if (!kept.count(s)) {
            s->invalidate();
        }
    }
    for (Transaction* t : std::set<Transaction*>(impl_->transactions)) {
        t->release();
    }
}

Transaction& Connection::defaultTransaction() {
    return *impl_->defaultTransaction;
}

bool Connection::inTransaction() const {
    return impl_->defaultTransaction->active();
}

Transaction* Connection::openTransaction() {
    return inTransaction() ? impl_->defaultTransaction.get() : nullptr;
}

void Connection::execute(std::string_view sql) {
    Statement st(*this, sql);
    st.execute();
}

void Connection::executeImmediate(std::string_view sql, Transaction* transaction) {
    Statement st(*this, transaction);
    // Set before prepare, so the text is prepared with parameter checking already off.
    st.setParamCheck(false);
    st.prepare(sql);
    st.execute();
}

std::string Connection::engineVersion() {
    Statement st(*this, "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE");
    st.execute();
    // RDB$DATABASE holds a single row, so one step is enough.
    st.next();
    return st.field(0).asBytes();
}

namespace {

// Creates the file and returns it attached, owned by the caller. defaultCharset becomes the
// database's own character set, while params.charset is that of this connection. The time bound
// for attaches does not apply here.
fb::IAttachment* createFile(const ConnectionParams& params, int pageSize,
                            std::string_view defaultCharset) {
    defineLockFolder(params.database);
    fb::Status st;
    auto* dpb = attachParams(params, st);
    dpb->insertInt(&st, isc_dpb_page_size, pageSize);
    if (!defaultCharset.empty()) {
        dpb->insertString(&st, isc_dpb_set_db_charset, std::string(defaultCharset).c_str());
    }
    st.throwIfFailed();
    auto* att = fb::provider()->createDatabase(&st, params.database.c_str(),
                                               dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    st.throwIfFailed();
    ++g_attachments;
    return att;
}

}  // namespace

void Connection::createDatabase(const ConnectionParams& params, int pageSize,
                                std::string_view defaultCharset) {
    fb::Status st;
    auto* att = createFile(params, pageSize, defaultCharset);
    att->detach(&st);
    st.throwIfFailed();
}

// Unlike the static createDatabase, stays attached to the new database. The onAttach callback is
// not called.
void Connection::create(int pageSize, std::string_view defaultCharset) {
    if (impl_->attachment) {
        throw Error("The connection is open: it cannot create a database");
    }
    impl_->attachment = createFile(impl_->params, pageSize, defaultCharset);
    impl_->attachOnUse = false;
    impl_->catalogRun = -1;
    impl_->attachedWith = impl_->params;
}

long attachmentsMade() {
    return g_attachments.load();
}

void Connection::dropDatabase() {
    // Attaches first if the connection was waiting for its first use, since the engine drops a
    // database through an open attachment.
    auto* att = impl_->requireAttachment();
    impl_->idleReads.clear();
    impl_->dropIdleHandles();
    // Every statement is invalidated, with none spared as in releaseWork.
    for (Statement* s : std::set<Statement*>(impl_->statements)) {
        s->invalidate();
    }
    for (Transaction* t : std::set<Transaction*>(impl_->transactions)) {
        t->release();
    }
    fb::Status st;
    att->dropDatabase(&st);
    st.throwIfFailed();
    // Reached only when the drop succeeded; after a failure the connection still holds its
    // attachment.
    impl_->attachment = nullptr;
}

}  // namespace zx::db
