#pragma once

#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::db {
class Connection;
class Statement;
}  // namespace zx::db

namespace zx::forms {

// A stored row held with SELECT ... WITH LOCK in a transaction of its own, from "Alterar" until
// it is released (or the holder goes away). While held, its statement is the session's
// qryregistro, so a refused update releases it too.
class TravaRegistro {
public:
    using Chaves = std::vector<std::pair<std::string, db::Value>>;

    explicit TravaRegistro(db::Connection& banco);
    ~TravaRegistro();
    TravaRegistro(const TravaRegistro&) = delete;
    TravaRegistro& operator=(const TravaRegistro&) = delete;

    // Locks the row of `tabela` whose columns equal `chaves`, releasing any row held before.
    // Another attachment's lock throws its db::Error with nothing held. True when the row exists.
    bool trava(const std::string& tabela, const Chaves& chaves);
    void libera();
    bool travado() const { return bloqueio_ != nullptr; }

private:
    db::Connection& banco_;
    db::Transaction transacao_;
    std::unique_ptr<db::Statement> bloqueio_;
};

}  // namespace zx::forms
