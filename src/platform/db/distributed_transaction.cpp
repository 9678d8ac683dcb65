#include "platform/db/distributed_transaction.h"

#include "platform/db/connection_impl.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

namespace zx::db {
namespace {

// What the description of a part starts with; then the number of parts and each part's number
// in its own database, in commit order.
constexpr const char* kMarca = "ZX2PC";

std::string descricao(const std::vector<long long>& ids) {
    std::string d = kMarca;
    d += ' ' + std::to_string(ids.size());
    for (long long id : ids) {
        d += ' ' + std::to_string(id);
    }
    return d;
}

// The part numbers a description names; empty when it is not one of ours.
std::vector<long long> lePartes(const std::string& texto) {
    std::istringstream in(texto);
    std::string marca;
    std::size_t n = 0;
    if (!(in >> marca >> n) || marca != kMarca || n == 0 || n > 16) {
        return {};
    }
    std::vector<long long> ids(n);
    for (auto& id : ids) {
        if (!(in >> id)) {
            return {};
        }
    }
    return ids;
}

void mataSe(const char* momento) {
    const char* v = std::getenv("ZX_TEST_KILL_2PC");
    if (v && std::strcmp(v, momento) == 0) {
        std::raise(SIGKILL);
    }
}

// The prepared transactions of the database whose attachment is gone (isc_info_limbo): the
// engine waits for one still held by a live attachment to end rather than list it.
std::set<long long> emLimbo(Connection& c) {
    auto* att = c.impl().requireAttachment();
    const unsigned char item = isc_info_limbo;
    // The wire protocol carries the length in 16 bits.
    std::vector<unsigned char> buf(32000);
    fb::Status st;
    att->getInfo(&st, 1, &item, static_cast<unsigned>(buf.size()), buf.data());
    st.throwIfFailed();
    std::set<long long> ids;
    std::size_t pos = 0;
    while (pos + 3 <= buf.size()) {
        const unsigned char codigo = buf[pos];
        if (codigo == isc_info_end || codigo == isc_info_truncated) {
            break;
        }
        const std::size_t tamanho = buf[pos + 1] | (buf[pos + 2] << 8);
        pos += 3;
        if (pos + tamanho > buf.size()) {
            break;
        }
        if (codigo == isc_info_limbo) {
            long long id = 0;
            for (std::size_t i = 0; i < tamanho && i < 8; ++i) {
                id |= static_cast<long long>(buf[pos + i]) << (8 * i);
            }
            ids.insert(id);
        }
        pos += tamanho;
    }
    return ids;
}

std::string descricaoGravada(Connection& c, long long id) {
    Statement st(c,
                 "SELECT CAST(RDB$TRANSACTION_DESCRIPTION AS VARCHAR(1000) CHARACTER SET OCTETS) "
                 "FROM RDB$TRANSACTIONS WHERE RDB$TRANSACTION_ID = ?");
    st.param(0) = Value(static_cast<std::int64_t>(id));
    st.execute();
    std::string d = st.next() ? st.field(0).asBytes() : std::string();
    st.close();
    return d;
}

void encerra(Connection& c, long long id, bool confirma) {
    auto* att = c.impl().requireAttachment();
    unsigned char numero[8];
    for (int i = 0; i < 8; ++i) {
        numero[i] = static_cast<unsigned char>((static_cast<unsigned long long>(id) >> (8 * i)) & 0xFF);
    }
    const unsigned tamanho = id > 0xFFFFFFFFLL ? 8 : 4;
    fb::Status st;
    fb::ITransaction* t = att->reconnectTransaction(&st, tamanho, numero);
    st.throwIfFailed();
    if (confirma) {
        t->commit(&st);
    } else {
        t->rollback(&st);
    }
    if (st.failed()) {
        t->release();
        st.raise();
    }
}

}  // namespace

DistributedTransaction::DistributedTransaction(std::vector<Transaction*> parts) : parts_(std::move(parts)) {}

bool DistributedTransaction::commit() {
    std::vector<long long> ids;
    for (Transaction* t : parts_) {
        ids.push_back(t->id());
    }
    const std::string d = descricao(ids);
    // Later parts first: the rule that settles limbo reads a first part no longer prepared as
    // committed, so it must stay prepared until no later part is.
    const auto desfaz = [this] {
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            try {
                (*it)->rollback();
            } catch (const Error&) {
                // Gone with its attachment: a prepared part is settled at the next start.
            }
        }
    };
    try {
        for (Transaction* t : parts_) {
            t->prepare(d);
        }
        mataSe("prepared");
        parts_.front()->commit();
    } catch (...) {
        desfaz();
        throw;
    }
    mataSe("first-commit");
    bool todas = true;
    for (std::size_t i = 1; i < parts_.size(); ++i) {
        try {
            parts_[i]->commit();
        } catch (const Error&) {
            // Committed elsewhere already: leave it prepared (never roll it back) for the next
            // start to commit.
            auto& impl = parts_[i]->impl();
            if (impl.handle) {
                impl.handle->release();
                impl.handle = nullptr;
            }
            todas = false;
        }
    }
    return todas;
}

bool hasLimbo(Connection& connection) {
    for (long long id : emLimbo(connection)) {
        if (!lePartes(descricaoGravada(connection, id)).empty()) {
            return true;
        }
    }
    return false;
}

LimboOutcome resolveLimbo(const std::vector<Connection*>& connections) {
    LimboOutcome r;
    const std::size_t n = connections.size();
    if (n == 0) {
        return r;
    }
    std::vector<std::set<long long>> limbo(n);
    for (std::size_t k = 0; k < n; ++k) {
        limbo[k] = emLimbo(*connections[k]);
    }
    struct Parte {
        std::size_t conexao;
        long long id;
        bool confirma;
    };
    std::vector<Parte> partes;
    for (std::size_t k = 0; k < n; ++k) {
        for (long long id : limbo[k]) {
            const std::vector<long long> ids = lePartes(descricaoGravada(*connections[k], id));
            if (ids.size() != n || ids[k] != id) {
                continue;  // another program's, or another set of databases
            }
            partes.push_back({k, id, k > 0 && !limbo[0].count(ids[0])});
        }
    }
    for (const Parte& p : partes) {
        if (p.confirma) {
            encerra(*connections[p.conexao], p.id, true);
            ++r.committed;
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        for (const Parte& p : partes) {
            if (!p.confirma && p.conexao == k) {
                encerra(*connections[k], p.id, false);
                ++r.rolledBack;
            }
        }
    }
    return r;
}

}  // namespace zx::db
