#include "platform/db/distributed_transaction.h"

#include "platform/db/connection_impl.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The service manager of the database's server (the embedded engine's own for a local file)
// and the database's name as that server knows it.
std::pair<std::string, std::string> servicoDoBanco(const std::string& banco) {
    // "host:path" or "host/port:path"; a local path starts with its folder (or a drive letter).
    const std::size_t dois_pontos = banco.find(':');
    if (dois_pontos != std::string::npos && dois_pontos > 1 && banco.front() != '/') {
        return {banco.substr(0, dois_pontos + 1) + "service_mgr", banco.substr(dois_pontos + 1)};
    }
    return {"service_mgr", banco};
}

// The engine's own repair of one prepared part, through the services API as gfix does it:
// committed or rolled back by the server, which checks the part is in limbo. False when the
// service could not be reached, refused, or reported an error after the repair (it names our
// own description an unknown item): the caller then looks through its attachment.
bool encerraPeloServico(const ConnectionParams& p, long long id, bool confirma) {
    fb::Status st;
    auto* spb = fb::util()->getXpbBuilder(&st, fb::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    if (st.failed()) {
        return false;
    }
    if (!p.user.empty()) {
        spb->insertString(&st, isc_spb_user_name, p.user.c_str());
    }
    if (!p.password.empty()) {
        spb->insertString(&st, isc_spb_password, p.password.c_str());
    }
    const auto [servico, nome] = servicoDoBanco(p.database);
    fb::IService* svc =
        st.failed() ? nullptr
                    : fb::provider()->attachServiceManager(
                          &st, servico.c_str(), spb->getBufferLength(&st), spb->getBuffer(&st));
    spb->dispose();
    if (st.failed() || svc == nullptr) {
        return false;
    }
    bool feito = false;
    auto* pedido = fb::util()->getXpbBuilder(&st, fb::IXpbBuilder::SPB_START, nullptr, 0);
    if (!st.failed()) {
        pedido->insertTag(&st, isc_action_svc_repair);
        pedido->insertString(&st, isc_spb_dbname, nome.c_str());
        if (id <= 0x7FFFFFFFLL) {
            pedido->insertInt(&st, confirma ? isc_spb_rpr_commit_trans : isc_spb_rpr_rollback_trans,
                              static_cast<int>(id));
        } else {
            pedido->insertBigInt(
                &st, confirma ? isc_spb_rpr_commit_trans_64 : isc_spb_rpr_rollback_trans_64, id);
        }
        if (!st.failed()) {
            svc->start(&st, pedido->getBufferLength(&st), pedido->getBuffer(&st));
        }
        pedido->dispose();
        // The repair runs on the server: its end is the end of its output.
        const unsigned char item = isc_info_svc_line;
        std::vector<unsigned char> buf(1024);
        for (int voltas = 0; !st.failed() && voltas < 1000; ++voltas) {
            svc->query(&st, 0, nullptr, 1, &item, static_cast<unsigned>(buf.size()), buf.data());
            if (st.failed()) {
                break;
            }
            if (buf[0] != isc_info_svc_line || (buf[1] | (buf[2] << 8)) == 0) {
                feito = true;
                break;
            }
        }
    }
    fb::Status fim;
    svc->detach(&fim);
    if (fim.failed()) {
        svc->release();
    }
    return feito;
}

void encerra(Connection& c, long long id, bool confirma) {
    // Settled by the engine's repair. The repair service then reports our own description as
    // an item it does not know, so its word is checked below: the attachment takes a part back
    // only while it is still in limbo.
    const bool servico = encerraPeloServico(c.params(), id, confirma);
    if (servico) {
        return;
    }
    auto* att = c.impl().requireAttachment();
    unsigned char numero[8];
    for (int i = 0; i < 8; ++i) {
        numero[i] =
            static_cast<unsigned char>((static_cast<unsigned long long>(id) >> (8 * i)) & 0xFF);
    }
    const unsigned tamanho = id > 0xFFFFFFFFLL ? 8 : 4;
    fb::Status st;
    fb::ITransaction* t = att->reconnectTransaction(&st, tamanho, numero);
    if (st.failed()) {
        try {
            st.raise();
        } catch (const Error& e) {
            // "transaction is not in limbo": the engine's repair settled it as asked.
            if (e.hasCode(isc_no_recon) && e.hasCode(isc_tra_state)) {
                return;
            }
            throw;
        }
    }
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

DistributedTransaction::DistributedTransaction(std::vector<Transaction*> parts)
    : parts_(std::move(parts)) {}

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

namespace {
std::function<bool(Connection&)>& manipuladorLimbo() {
    static std::function<bool(Connection&)> h;
    return h;
}
bool tratandoLimbo = false;
}  // namespace

void setLimboHandler(std::function<bool(Connection&)> handler) {
    manipuladorLimbo() = std::move(handler);
}

bool limboMet(Connection& connection) {
    if (!manipuladorLimbo() || tratandoLimbo) {
        return false;
    }
    tratandoLimbo = true;
    bool settled = false;
    try {
        settled = manipuladorLimbo()(connection);
    } catch (...) {
        // The reader's own error is the one reported; the next reader tries again.
    }
    tratandoLimbo = false;
    return settled;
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
