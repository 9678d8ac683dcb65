/*
 * Drives one database transaction at a time through an engine handle that is null while nothing is
 * active; the state checks test that handle. start() turns the options into a parameter block and
 * stores the handle. commit() and rollback() end the work and clear it, while the retaining
 * variants keep it for further work. Engine errors arrive in a status object and are thrown,
 * except in the destructor and release(), which drop them.
 */
#include "platform/db/transaction.h"

#include "platform/db/connection_impl.h"
#include "platform/db/error.h"

#include <vector>

namespace zx::db {

Transaction::Transaction(Connection& connection, TransactionOptions options)
    : connection_(connection), options_(options), impl_(std::make_unique<Impl>()) {
    // Registers the object with its connection, without starting anything; the destructor takes it
    // out again, so the set holds no dead pointers.
    connection_.impl().transactions.insert(this);
}

Transaction::~Transaction() {
    // A failed rollback must not throw out of a destructor, so the handle is just released
    // instead.
    if (impl_->handle) {
        fb::Status st;
        impl_->handle->rollback(&st);
        if (st.failed()) {
            impl_->handle->release();
        }
        impl_->handle = nullptr;
    }
    // Once orphaned, connection_ refers to an object that is gone and must not be touched.
    if (!orphaned_) {
        connection_.impl().transactions.erase(this);
    }
}

void Transaction::setOptions(const TransactionOptions& options) {
    // Read only by start(), so a running transaction keeps the options it began with.
    options_ = options;
}

void Transaction::start() {
    if (orphaned_) {
        throw Error("The transaction's connection no longer exists");
    }
    if (impl_->handle) {
        throw Error("A transaction is already active");
    }
    auto* att = connection_.impl().requireAttachment();
    std::vector<unsigned char> tpb{isc_tpb_version3};
    switch (options_.isolation) {
        case Isolation::ReadCommitted:
            tpb.push_back(isc_tpb_read_committed);
            tpb.push_back(options_.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            break;
        case Isolation::Snapshot: tpb.push_back(isc_tpb_concurrency); break;
        case Isolation::Consistency: tpb.push_back(isc_tpb_consistency); break;
    }
    tpb.push_back(options_.readOnly ? isc_tpb_read : isc_tpb_write);
    tpb.push_back(options_.wait ? isc_tpb_wait : isc_tpb_nowait);
    if (options_.ignoreLimbo) {
        tpb.push_back(isc_tpb_ignore_limbo);
    }
    // The timeout goes out only with wait and a positive value, as a length byte of 4 and then
    // four bytes, lowest first: 300 becomes 2C 01 00 00 in hex.
    if (options_.wait && options_.lockTimeout > 0) {
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        const auto t = static_cast<unsigned>(options_.lockTimeout);
        for (int i = 0; i < 4; ++i) {
            tpb.push_back(static_cast<unsigned char>((t >> (8 * i)) & 0xFF));
        }
    }
    fb::Status st;
    auto* handle = att->startTransaction(&st, static_cast<unsigned>(tpb.size()), tpb.data());
    st.throwIfFailed();
    // Stored only after the check, so a failed start leaves the object inactive.
    impl_->handle = handle;
}

void Transaction::startIfNone() {
    if (!impl_->handle) {
        start();
    }
}

bool Transaction::active() const {
    return impl_->handle != nullptr;
}

void Transaction::commit() {
    if (!impl_->handle) {
        throw Error("No transaction is active");
    }
    fb::Status st;
    impl_->handle->commit(&st);
    // Throws before the handle is cleared: after a failed commit the transaction still counts as
    // active and can be rolled back.
    st.throwIfFailed();
    impl_->handle = nullptr;
    // DDL is reported only once its commit has succeeded, and the flag is reset so that the next
    // commit does not report it again.
    if (impl_->ranDdl) {
        impl_->ranDdl = false;
        noteDdl();
    }
}

void Transaction::commitRetaining() {
    if (!impl_->handle) {
        throw Error("No transaction is active");
    }
    fb::Status st;
    impl_->handle->commitRetaining(&st);
    st.throwIfFailed();
    if (impl_->ranDdl) {
        impl_->ranDdl = false;
        noteDdl();
    }
}

void Transaction::rollback() {
    // Rolling back with nothing active is a no-op, whereas commit() throws.
    if (!impl_->handle) {
        return;
    }
    fb::Status st;
    impl_->handle->rollback(&st);
    if (st.failed()) {
        // A rollback that fails leaves nothing to retry: the server drops the transaction
        // with the attachment.
        impl_->handle->release();
        impl_->handle = nullptr;
        st.raise();
    }
    impl_->handle = nullptr;
}

void Transaction::rollbackRetaining() {
    if (!impl_->handle) {
        return;
    }
    fb::Status st;
    impl_->handle->rollbackRetaining(&st);
    // The handle stays, so active() remains true afterwards.
    st.throwIfFailed();
}

void Transaction::prepare(const std::string& description) {
    if (!impl_->handle) {
        throw Error("No transaction is active");
    }
    fb::Status st;
    impl_->handle->prepare(&st, static_cast<unsigned>(description.size()),
                           reinterpret_cast<const unsigned char*>(description.data()));
    st.throwIfFailed();
}

long long Transaction::id() const {
    if (!impl_->handle) {
        throw Error("No transaction is active");
    }
    const unsigned char item = isc_info_tra_id;
    unsigned char buffer[32] = {};
    fb::Status st;
    impl_->handle->getInfo(&st, 1, &item, sizeof buffer, buffer);
    st.throwIfFailed();
    if (buffer[0] != isc_info_tra_id) {
        throw Error("The engine did not give the transaction's number");
    }
    // The reply is the item byte, a two-byte length and the number, both lowest byte first: value
    // bytes 01 02 00 00 give 513. At most eight bytes are taken, which fits long long.
    const unsigned length = buffer[1] | (buffer[2] << 8);
    long long id = 0;
    for (unsigned i = 0; i < length && i < 8; ++i) {
        id |= static_cast<long long>(buffer[3 + i]) << (8 * i);
    }
    return id;
}

void Transaction::release() {
    if (impl_->handle) {
        fb::Status st;
        impl_->handle->rollback(&st);
        if (st.failed()) {
            impl_->handle->release();
        }
        impl_->handle = nullptr;
    }
}

}  // namespace zx::db
