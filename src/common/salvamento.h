#pragma once

#include "platform/db/transaction.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class Error;
}  // namespace db

// A save whose number is MAX + 1 read inside it, or that writes rows other workstations write
// too (stock, digests): its transaction waits for another save holding a row it needs (up to
// `espera` seconds per row) and, when that save stored the same number first or changed the
// row, the whole save runs again with a fresh read, quietly, up to `tentativas` times and for
// `segundos` at most, or until a row is still held when its wait runs out by a transaction that
// runs nothing and is still there a moment after this save's rollback (an `espera` of 2 or more:
// the engine's wait may end a second early); only the last refusal is told to the user.
struct RepeticaoGravacao {
    int tentativas = 100;
    int segundos = 60;
    int espera = 10;
    // The dataset whose number is read in the save: a key refusal elsewhere (a line's key
    // stored by hand) is no race and is told at once. Null: any key refusal is retried.
    const db::ClientDataSet* numerado = nullptr;
    // False where no number is read in the save (typed by the user, or taken when the record
    // was opened): a key refusal is told at once, as a fresh attempt would store the same key;
    // only a row another save holds is waited for and the save run again.
    bool chave_lida = true;
};

// Steps of a window's own around the apply, run inside the save's transaction on every attempt.
struct EtapasGravacao {
    std::function<void(std::size_t)> antesAplicar;   // before dataset i (open) is applied
    std::function<void(std::size_t)> depoisAplicar;  // once it applied without error
    std::function<void()> antesConfirmar;            // just before the commit; a throw undoes all
};

// The save every window follows: post the row, apply the change log on the main connection
// (in its transaction, started when none is open) allowing no error, apply the audit rows the
// change produced, and commit both databases as one (two-phase commit: after a crash, the
// next start keeps both or neither). A refused row, main or audit, rolls back both, drops the
// queued audit rows and leaves every change pending. Without an audit database only the main
// one is committed. True when the changes were committed.
bool salva_alteracoes(db::Connection& principal, db::ClientDataSet& dataset);
// The same over several datasets applied in order in one transaction (header, then its
// lines...; null entries are skipped): any refused row rolls back all of them and every change
// stays pending in every dataset, so the user can correct and save again.
bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets);
bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets,
                      const RepeticaoGravacao& repeticao);
bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets,
                      const RepeticaoGravacao& repeticao, const EtapasGravacao& etapas);

// Whether a call refused for a held row waited out the whole `espera` (seconds) for it, rather
// than meeting a holder that ended in time. The engine tells a lock timeout as it tells an update
// conflict, and counts the wait in whole seconds of the clock, so it ends up to a second early.
bool espera_esgotada(const db::Error& e, int espera);

// Holds the rows a save is about to write (`sql`: a statement on one row, by :EMPRESA and
// :CADASTRO, an UPDATE of a column to itself or a SELECT ... WITH LOCK), lowest code first,
// each once, codes of 0 or less skipped: two saves of the same rows met in different orders
// then wait for one another's commit, instead of each holding one row and waiting on the other
// until the lock wait runs out. With `segundos`, for a save that cannot simply run again (it
// holds rows it read under lock): a row another save holds is asked for again, the rows already
// held kept, until that save ends or `segundos` pass; then the conflict is thrown as met.
void trava_em_ordem(db::Connection& banco, const char* sql, int empresa, std::vector<int> codigos,
                    db::Transaction* tx, int segundos = 0);

// The products' rows, held that way (SELECT ... WITH LOCK: no update trigger of the product runs).
void trava_produtos(db::Connection& banco, int empresa, std::vector<int> codigos, db::Transaction* tx);

// The transaction started while this lives waits up to `espera` seconds for a row another
// save holds (none: fails at once, as by default); the options are put back at the end.
class OpcoesGravacao {
public:
    OpcoesGravacao(db::Transaction& tx, int espera);
    ~OpcoesGravacao();
    OpcoesGravacao(const OpcoesGravacao&) = delete;
    OpcoesGravacao& operator=(const OpcoesGravacao&) = delete;

private:
    db::Transaction& tx_;
    db::TransactionOptions originais_;
};

// Claims one document row (key EMPRESA, SERIE, NUMERO) for this workstation's send: its lock,
// taken without waiting in a transaction of its own, keeps other workstations sending the same
// list at the same time from sending it too, and lasts as long as that transaction (committed
// with the row's write, else rolled back when it goes, or when the process dies). Null when
// another workstation holds the row or its STATUS is no longer `status`: it is theirs to send. A
// row gone meanwhile is claimed only with `ausente_livre` (its write then tells it was not found).
std::unique_ptr<db::Transaction> reserva_para_envio(db::Connection& c, const char* tabela, int empresa, int serie,
                                                    int numero, const QString& status, bool ausente_livre);

// The usual reaction to a refused row: the system's message naming the record, and the
// engine's text in the error log under the table written (`tabela`, else the provider's).
void registra_tratamento_erro(db::ClientDataSet& dataset, const QString& tabela = {});

}  // namespace zx
