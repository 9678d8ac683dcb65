#pragma once
// Another workstation's transaction holding rows, committed once a statement of this process is
// seen waiting on them: a save that waits for a row goes through, one that fails at once never
// shows up and is let go when it ends.

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zx::test {

// What counts as the other side having met the rows: a statement running (waiting on them,
// mostly), or one prepared at all, running or not, for a save that never waits on a row but
// tries again a moment later (it is running only for the instant it fails).
enum class Encontro { Rodando, Preparada };

// Whether a statement of an attachment other than `olho`'s, its text holding every piece of
// `contendo`, is running now, and has been for `ha_ms` at least (or, with `Preparada`, is
// there at all). A transaction of its own for each look: the monitoring tables hold still
// within one.
inline bool esperaAlheia(db::Connection& olho, const std::vector<std::string>& contendo, int ha_ms = 0,
                         Encontro encontro = Encontro::Rodando) {
    db::Transaction olhar(olho);
    olhar.start();
    std::string sql = "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION";
    if (encontro == Encontro::Rodando) {
        sql += " AND MON$STATE = 1";
    }
    if (ha_ms > 0) {
        sql += " AND MON$TIMESTAMP <= DATEADD(-" + std::to_string(ha_ms) + " MILLISECOND TO LOCALTIMESTAMP)";
    }
    for (std::size_t i = 0; i < contendo.size(); ++i) {
        sql += " AND MON$SQL_TEXT CONTAINING :T" + std::to_string(i);
    }
    db::Statement m(olho, sql, &olhar);
    for (std::size_t i = 0; i < contendo.size(); ++i) {
        m.param("T" + std::to_string(i)) = contendo[i].c_str();
    }
    m.execute();
    const bool esperando = m.next() && m.field(0).asInteger() > 0;
    m.close();
    olhar.commit();
    return esperando;
}

class EsperaAlheia {
public:
    // `alheia` runs on `outra` and holds its rows; `contendo`, pieces of the waiting statement's
    // text. With `ha_ms`, only a statement running that long counts: a check that something
    // never waits must not take a claim that fails at once, caught running on a busy machine,
    // for a wait. With `Preparada`, the other side's statement prepared is enough.
    EsperaAlheia(db::Connection& outra, db::Transaction& alheia, std::vector<std::string> contendo, int ha_ms = 0,
                 Encontro encontro = Encontro::Rodando)
        : outra_(outra), alheia_(alheia), contendo_(std::move(contendo)), ha_ms_(ha_ms), encontro_(encontro),
          libera_([this] { vigia(); }) {}
    ~EsperaAlheia() { termina(); }
    EsperaAlheia(const EsperaAlheia&) = delete;
    EsperaAlheia& operator=(const EsperaAlheia&) = delete;

    // Called once the save returned: the other transaction is committed by then.
    void termina() {
        pronto_ = true;
        if (libera_.joinable()) {
            libera_.join();
        }
    }
    // Whether the save was seen waiting before the other committed.
    bool viuEspera() const { return viu_; }

private:
    void vigia() {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!pronto_ && std::chrono::steady_clock::now() < fim) {
            if (esperaAlheia(outra_, contendo_, ha_ms_, encontro_)) {
                viu_ = true;
                break;
            }
        }
        alheia_.commit();
    }

    db::Connection& outra_;
    db::Transaction& alheia_;
    std::vector<std::string> contendo_;
    int ha_ms_ = 0;
    Encontro encontro_ = Encontro::Rodando;
    std::atomic<bool> pronto_{false};
    std::atomic<bool> viu_{false};
    std::thread libera_;
};

}  // namespace zx::test
