#pragma once
// A lookup read again on every use (a product, an operation nature, a state's rate): one
// prepared statement run in a long read-only transaction, its row copied into an in-memory
// dataset that callers read by field name. Reopening a provider-fed dataset for each invoice
// line would start and commit several transactions per line; this costs one fetch.

#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"

#include <map>
#include <memory>
#include <string>

namespace zx {
namespace db {
class Connection;
class Transaction;
}  // namespace db

class ConsultaRegistro {
public:
    // `transacao` should be read committed and read only: it stays open and sees every commit.
    ConsultaRegistro(db::Connection& conexao, db::Transaction& transacao);
    void setSql(std::string sql);
    db::Value& param(const std::string& nome) { return params_[nome]; }
    // Runs the query and leaves its first row (or none) in `destino`.
    void abre(db::ClientDataSet& destino);

private:
    db::Connection& conexao_;
    db::Transaction& transacao_;
    std::string sql_;
    std::map<std::string, db::Value> params_;
    std::unique_ptr<db::Statement> st_;
    db::ClientDataSet* definido_ = nullptr;
};

}  // namespace zx
