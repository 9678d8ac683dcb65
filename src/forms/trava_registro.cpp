/*
 * Holds one row lock at a time by keeping a locking SELECT and its transaction open; rolling back
 * gives the lock up.
 */
#include "forms/trava_registro.h"

#include "common/log_erro.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace zx::forms {

TravaRegistro::TravaRegistro(db::Connection& banco) : banco_(banco), transacao_(banco) {}

TravaRegistro::~TravaRegistro() {
    libera();
}

bool TravaRegistro::trava(const std::string& tabela, const Chaves& chaves) {
    libera();
    std::string filtro;
    for (const auto& [coluna, valor] : chaves) {
        // Keys A and B give " WHERE A = :A AND B = :B". Names become SQL text and values are
        // bound; `chaves` must not be empty, since back() is read below.
        filtro += (filtro.empty() ? " WHERE " : " AND ") + coluna + " = :" + coluna;
    }
    try {
        transacao_.startIfNone();
        bloqueio_ = std::make_unique<db::Statement>(
            banco_, "SELECT " + chaves.back().first + " FROM " + tabela + filtro + " WITH LOCK", &transacao_);
        for (const auto& [coluna, valor] : chaves) {
            bloqueio_->param(coluna) = valor;
        }
        bloqueio_->execute();
        const bool achou = bloqueio_->next();
        qryregistro = bloqueio_.get();
        return achou;
    } catch (const db::Error&) {
        libera();
        throw;
    }
}

void TravaRegistro::libera() {
    // Cleared before the statement is destroyed, or the global would dangle; left alone when it
    // points to another statement.
    if (qryregistro != nullptr && qryregistro == bloqueio_.get()) {
        qryregistro = nullptr;
    }
    bloqueio_.reset();
    if (transacao_.active()) {
        transacao_.rollback();
    }
}

}  // namespace zx::forms
