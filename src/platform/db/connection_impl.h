#pragma once
// Shared between the files of this folder: the live handles behind the public classes.

#include "platform/db/connection.h"
#include "platform/db/fb.h"
#include "platform/db/transaction.h"

#include <set>

namespace zx::db {

class Statement;

struct Connection::Impl {
    ConnectionParams params;
    fb::IAttachment* attachment = nullptr;
    std::unique_ptr<Transaction> defaultTransaction;
    std::set<Transaction*> transactions;
    std::set<Statement*> statements;

    fb::IAttachment* requireAttachment() const;
};

struct Transaction::Impl {
    fb::ITransaction* handle = nullptr;
};

}  // namespace zx::db
