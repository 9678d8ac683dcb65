#pragma once
// Shared between the files of this folder: the live handles behind the public classes.

#include "platform/db/connection.h"
#include "platform/db/fb.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zx::db {

struct Connection::Impl {
    ConnectionParams params;
    fb::IAttachment* attachment = nullptr;
    ConnectionParams attachedWith;  // the params the attachment was made with
    bool attachOnUse = false;  // connectOnFirstUse: attach in requireAttachment
    std::function<void()> onAttach;
    std::unique_ptr<Transaction> defaultTransaction;
    std::set<Transaction*> transactions;
    std::set<Statement*> statements;

    // What providers learn of the catalogue (a table's columns and key, which relations are
    // tables), read once per attachment: every window opens providers on the same tables.
    struct TableMeta {
        std::set<std::string> columns, keys;
    };
    std::map<std::string, TableMeta> tableMeta;
    std::set<std::string> relations;
    bool relationsRead = false;
    // What Connection::keepCatalogueAnswer keeps, by question.
    std::map<std::string, std::string> catalogueAnswers;
    long catalogRun = -1;
    // Forgets what was learnt when DDL ran in this process since (or on a new attachment).
    void checkCatalog();

    // Reads the providers are done with, kept prepared for the next window that opens the same
    // text (preparing a read of many joins costs more than running it). Each is held by one
    // provider at a time.
    std::multimap<std::pair<std::string, Transaction*>, std::unique_ptr<Statement>> idleReads;
    std::unique_ptr<Statement> takeRead(const std::string& sql, Transaction* tx);
    // `catalog` is the catalogue run it was prepared under.
    void keepRead(const std::string& sql, Transaction* tx, long catalog, std::unique_ptr<Statement> st);

    // Prepared handles of statements that ended, by text, for the next statement of the same
    // text on this attachment: windows and lookups run the same few hundred texts again and
    // again, and each preparation is a round trip and a compilation on the server. Forgotten
    // with the attachment and when DDL runs in this process (statement.cpp).
    struct ImplDeleter {
        void operator()(Statement::Impl* impl) const;
    };
    struct IdleHandle {
        std::string sql;
        bool paramCheck = true;
        unsigned long used = 0;
        std::unique_ptr<Statement::Impl, ImplDeleter> impl;
    };
    std::vector<IdleHandle> idleHandles;
    unsigned long handleUses = 0;
    // The texts of the reads and writes statements took a handle for, first used first, for
    // Connection::textsUsed (guarded by handlesMutex too).
    std::vector<std::string> textsUsed;
    std::set<std::string> textsSeen;
    // Another thread's DDL frees them too (dropIdleHandlesEverywhere).
    std::mutex handlesMutex;
    void dropIdleHandles();

    fb::IAttachment* requireAttachment();
    void attach();
};

// Counts the DDL statements this process has run, on any attachment.
void noteDdl();
long ddlRun();
// Frees every connection's idle handles in this process: a kept handle holds its tables in use,
// and the server refuses to drop or change a table in use.
void dropIdleHandlesEverywhere();

struct Transaction::Impl {
    fb::ITransaction* handle = nullptr;
    bool ranDdl = false;  // the catalogue changes for others when this commits
};

}  // namespace zx::db
