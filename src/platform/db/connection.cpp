#include "platform/db/connection.h"

#include "platform/db/connection_impl.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

namespace zx::db {

bool buscaIcuNaPastaCarregada();  // busca_icu.cpp

namespace {

std::string programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : exe.parent_path().string();
}

std::string g_root;
std::atomic<long> g_attachments{0};
std::atomic<long> g_ddl{0};
std::mutex g_connectionsMutex;
std::set<Connection::Impl*> g_connections;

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
    if (p.forcedWrites) {
        dpb->insertInt(&st, isc_dpb_force_write, *p.forcedWrites ? 1 : 0);
    }
    st.throwIfFailed();
    return dpb;
}

}  // namespace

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
    std::vector<IdleHandle> gone;
    {
        std::lock_guard lock(handlesMutex);
        gone.swap(idleHandles);
    }
}

void dropIdleHandlesEverywhere() {
    std::lock_guard lock(g_connectionsMutex);
    for (Connection::Impl* c : g_connections) {
        c->dropIdleHandles();
    }
}

void Connection::Impl::checkCatalog() {
    const long run = g_ddl;
    if (catalogRun != run) {
        tableMeta.clear();
        relations.clear();
        relationsRead = false;
        idleReads.clear();
        dropIdleHandles();
        catalogRun = run;
    }
}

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
    if (!st->prepared() || catalog != catalogRun) {
        return;
    }
    st->close();
    // A handful of windows' reads; beyond that the server keeps fewer handles open.
    constexpr std::size_t kMaxIdleReads = 64;
    if (idleReads.size() >= kMaxIdleReads) {
        idleReads.erase(idleReads.begin());
    }
    idleReads.emplace(std::make_pair(sql, tx), std::move(st));
}

void Connection::Impl::attach() {
    fb::Status st;
    auto* dpb = attachParams(params, st);
    auto* att = fb::provider()->attachDatabase(&st, params.database.c_str(),
                                               dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    st.throwIfFailed();
    ++g_attachments;
    attachment = att;
    attachOnUse = false;
    catalogRun = -1;
    attachedWith = params;
    if (onAttach) {
        onAttach();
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
    impl_->idleReads.clear();
    impl_->dropIdleHandles();
    releaseWork();
    fb::Status st;
    impl_->attachment->detach(&st);
    if (st.failed()) {
        // Detaching a broken link fails; the handle is gone either way.
        st.reset();
        impl_->attachment->release();
    }
    impl_->attachment = nullptr;
}

bool Connection::connected() const {
    return impl_->attachment != nullptr || impl_->attachOnUse;
}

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

void Connection::releaseWork() {
    std::set<Statement*> kept;
    for (const auto& [texto, st] : impl_->idleReads) {
        kept.insert(st.get());
    }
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
    st.setParamCheck(false);
    st.prepare(sql);
    st.execute();
}

std::string Connection::engineVersion() {
    Statement st(*this, "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE");
    st.execute();
    st.next();
    return st.field(0).asBytes();
}

namespace {

fb::IAttachment* createFile(const ConnectionParams& params, int pageSize,
                            std::string_view defaultCharset) {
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
    auto* att = impl_->requireAttachment();
    impl_->idleReads.clear();
    impl_->dropIdleHandles();
    for (Statement* s : std::set<Statement*>(impl_->statements)) {
        s->invalidate();
    }
    for (Transaction* t : std::set<Transaction*>(impl_->transactions)) {
        t->release();
    }
    fb::Status st;
    att->dropDatabase(&st);
    st.throwIfFailed();
    impl_->attachment = nullptr;
}

}  // namespace zx::db
