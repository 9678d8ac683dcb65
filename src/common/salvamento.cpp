#include "common/salvamento.h"

#include "common/erros_banco.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zx {

namespace {

// The save in the way has ended by now, or soon will (its rows were waited for, or met held):
// start again soon, at a random point so that two workstations that met do not meet again.
void aguarda_tentativa(int tentativa) {
    const int teto = std::min(5 << std::min(tentativa, 4), 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + QRandomGenerator::global()->bounded(teto)));
}

}  // namespace

bool espera_esgotada(const db::Error& e, int espera) {
    return e.elapsed() >= std::chrono::seconds(espera - 1);
}

void trava_em_ordem(db::Connection& banco, const char* sql, int empresa, std::vector<int> codigos,
                    db::Transaction* tx, int segundos) {
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    codigos.erase(codigos.begin(), std::upper_bound(codigos.begin(), codigos.end(), 0));
    if (codigos.empty()) {
        return;
    }
    db::Statement st(banco, sql, tx);
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    for (const int codigo : codigos) {
        for (int tentativa = 1;; ++tentativa) {
            try {
                st.param("EMPRESA") = empresa;
                st.param("CADASTRO") = codigo;
                st.execute();
                while (st.active() && st.next()) {
                }
                st.close();
                break;
            } catch (const db::Error& e) {
                // The statement failed alone: the transaction and what it holds stand.
                if (!e.isLockConflict() || std::chrono::steady_clock::now() >= fim) {
                    throw;
                }
            }
            aguarda_tentativa(tentativa);
        }
    }
}

void trava_produtos(db::Connection& banco, int empresa, std::vector<int> codigos, db::Transaction* tx) {
    trava_em_ordem(banco, R"sql(SELECT CADASTRO FROM CAD_PRODUTO
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO WITH LOCK)sql",
                   empresa, std::move(codigos), tx);
}

OpcoesGravacao::OpcoesGravacao(db::Transaction& tx, int espera) : tx_(tx), originais_(tx.options()) {
    if (espera > 0) {
        db::TransactionOptions o = originais_;
        o.wait = true;
        o.lockTimeout = espera;
        tx_.setOptions(o);
    }
}

OpcoesGravacao::~OpcoesGravacao() {
    tx_.setOptions(originais_);
}

bool salva_alteracoes(db::Connection& principal, db::ClientDataSet& dataset) {
    return salva_alteracoes(principal, std::vector<db::ClientDataSet*>{&dataset});
}

bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets) {
    return salva_alteracoes(principal, datasets, RepeticaoGravacao{1}, EtapasGravacao{});
}

bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets,
                      const RepeticaoGravacao& repeticao) {
    return salva_alteracoes(principal, datasets, repeticao, EtapasGravacao{});
}

namespace {

// Another workstation took the number read, or held a row this save writes: a fresh attempt
// may well pass. A row changed since it was read fails every attempt alike.
bool concorrencia(const db::Error& e, const RepeticaoGravacao& r, const db::ClientDataSet* dataset) {
    return (e.isLockConflict() && !e.isChangedRow()) ||
           (r.chave_lida && e.isUniqueViolation() && (!r.numerado || !dataset || dataset == r.numerado));
}

// Whether the transaction that held the row through the whole wait is running a statement: then
// it is working, or waiting itself, maybe for a row this save holds. The engine leaves waits with
// a time limit out of its deadlock scan, so two saves waiting on each other both wait it out, and
// the first to give up frees the other: a fresh attempt goes through once that one ends. A holder
// that runs nothing (a row left held, a workstation that hangs) keeps it, and the save gives up.
// A key another save stored and has not committed comes back as the key's refusal, naming no
// holder: then any statement running on another attachment may be it. The monitoring tables show
// a plain user only his own attachments: another user's holder counts as running nothing.
bool titular_em_atividade(db::Connection& c, const db::Error& e) {
    const std::vector<std::string> numero = e.arguments(db::gds::concurrent_transaction);
    try {
        db::Transaction olhar(c);
        olhar.start();
        db::Statement st(c,
                         numero.empty() ? "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                          "MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                                        : "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                          "MON$TRANSACTION_ID = :TRANSACAO",
                         &olhar);
        if (!numero.empty()) {
            st.param("TRANSACAO") = static_cast<std::int64_t>(std::stoll(numero.front()));
        }
        st.execute();
        const bool ativo = st.next() && st.field(0).asInteger() > 0;
        st.close();
        olhar.commit();
        return ativo;
    } catch (const std::exception&) {
        return false;  // no look at the holder: the wait tells as before
    }
}

// A holder found running nothing may be the other half of two saves that waited on each other:
// their waits end on the same clock second, and each finds the other no longer waiting. That one
// rolls back within moments of its wait's end, as this save has by now, and a fresh attempt goes
// through. So the holder's transaction is looked at for up to a second (the engine's own
// granularity): ended, or running a statement again, the save runs again; still there and idle,
// it keeps the row and the save gives up. To a plain user another user's holder never shows: one
// not found is taken as ended only by a user who sees every attachment, or once it was seen.
bool titular_encerrado(db::Connection& c, const db::Error& e) {
    const std::vector<std::string> numero = e.arguments(db::gds::concurrent_transaction);
    if (numero.empty()) {
        return false;
    }
    try {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        bool visto = false;
        for (;;) {
            db::Transaction olhar(c);
            olhar.start();
            db::Statement st(c,
                             R"(SELECT (SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :TRANSACAO),
                                       (SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1
                                           AND MON$TRANSACTION_ID = :TRANSACAO),
                                       (SELECT COUNT(*) FROM MON$DATABASE WHERE CURRENT_USER IN ('SYSDBA', MON$OWNER)
                                           OR CURRENT_ROLE = 'RDB$ADMIN')
                                FROM RDB$DATABASE)",
                             &olhar);
            st.param("TRANSACAO") = static_cast<std::int64_t>(std::stoll(numero.front()));
            st.execute();
            const bool ha = st.next();
            const bool existe = ha && st.field(0).asInteger() > 0;
            const bool ativo = ha && st.field(1).asInteger() > 0;
            const bool ve_todos = ha && st.field(2).asInteger() > 0;
            st.close();
            olhar.commit();
            if (!ha || (!existe && !ve_todos && !visto)) {
                return false;
            }
            if (!existe || ativo) {
                return true;
            }
            visto = true;
            if (std::chrono::steady_clock::now() >= limite) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } catch (const std::exception&) {
        return false;  // no look at the holder: the wait tells as before
    }
}

// The contended save gave up: the system's message, the engine's text in the error log.
void conta_conflito(const QString& tabela, const db::Error& e) {
    grava_log_erro_tabela(nullptr, tabela, e.message());
    mostra_mensagem(mensagem_conflito_gravacao(tabela));
}

// The first row the database refused in an attempt, kept quiet while attempts remain.
struct Recusa {
    std::optional<db::Error> erro;
    db::ClientDataSet* dataset = nullptr;
    db::UpdateKind tipo = db::UpdateKind::Modify;
};

// Swaps the datasets' reconcile handlers for one that only notes the refusal; puts them back.
class SilenciaRecusas {
public:
    SilenciaRecusas(const std::vector<db::ClientDataSet*>& datasets, Recusa& recusa) {
        for (db::ClientDataSet* ds : datasets) {
            if (!ds) {
                continue;
            }
            originais_.emplace_back(ds, ds->onReconcileError);
            ds->onReconcileError = [&recusa](db::ClientDataSet& d, const db::Error& e, db::UpdateKind tipo) {
                if (!recusa.erro) {
                    recusa = {e, &d, tipo};
                }
            };
        }
    }
    ~SilenciaRecusas() {
        for (auto& [ds, original] : originais_) {
            ds->onReconcileError = std::move(original);
        }
    }
    SilenciaRecusas(const SilenciaRecusas&) = delete;
    SilenciaRecusas& operator=(const SilenciaRecusas&) = delete;

    // The handler the window gave the dataset.
    const std::function<void(db::ClientDataSet&, const db::Error&, db::UpdateKind)>* original(
        const db::ClientDataSet* ds) const {
        for (const auto& [d, o] : originais_) {
            if (d == ds) {
                return &o;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<db::ClientDataSet*, std::function<void(db::ClientDataSet&, const db::Error&, db::UpdateKind)>>>
        originais_;
};

QString tabela_dataset(const db::ClientDataSet& ds) {
    const db::Provider* p = ds.provider();
    return QString::fromStdString(p ? p->updateTableName() : ds.providerName());
}

// The record being saved: the first dataset given.
QString tabela_registro(const std::vector<db::ClientDataSet*>& datasets) {
    for (const db::ClientDataSet* ds : datasets) {
        if (ds && ds->active()) {
            return tabela_dataset(*ds);
        }
    }
    return {};
}

}  // namespace

bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets,
                      const RepeticaoGravacao& repeticao, const EtapasGravacao& etapas) {
    bool pendente = false;
    for (db::ClientDataSet* ds : datasets) {
        if (!ds || !ds->active()) {
            continue;
        }
        if (ds->state() == db::ClientDataSet::State::Edit || ds->state() == db::ClientDataSet::State::Insert) {
            ds->post();
        }
        pendente = pendente || ds->changeCount() > 0;
    }
    if (!pendente) {
        return true;
    }
    db::Transaction& tx = principal.defaultTransaction();
    db::Connection* historico = conexao_historico_sistema();
    // Each apply clears its own change log; a later refusal must find every change pending again.
    std::vector<db::ClientDataSet::ChangeLogSnapshot> registros;
    for (db::ClientDataSet* ds : datasets) {
        registros.push_back(ds && ds->active() ? ds->snapshotChangeLog() : db::ClientDataSet::ChangeLogSnapshot{});
    }
    auto desfaz = [&] {
        tx.rollback();
        for (std::size_t i = 0; i < datasets.size(); ++i) {
            if (datasets[i] && datasets[i]->active()) {
                datasets[i]->restoreChangeLog(registros[i]);
            }
        }
        // No audit row of a rolled-back change may ever be stored.
        if (historico && historico->inTransaction()) {
            historico->defaultTransaction().rollback();
        }
        if (historico) {
            descarta_historico_pendente();
        }
    };
    const int tentativas = std::max(1, repeticao.tentativas);
    const bool repete = tentativas > 1;
    // Waiting for the other save's commit, rather than failing at once, lets the next attempt
    // read what it stored.
    const OpcoesGravacao opcoes(tx, repete ? repeticao.espera : 0);
    const auto inicio = std::chrono::steady_clock::now();
    bool chave_esperada = false;  // a whole wait on a key has been waited out once
    for (int tentativa = 1;; ++tentativa) {
        // Once this attempt fails: none is left, or the refused call waited the whole wait for
        // its row (espera_esgotada). A slow attempt whose rows came free in time goes on: on a
        // busy server a save may take longer than one wait. Decided before the rollback, which
        // frees a holder waiting on this save's rows; a holder found idle is looked at again
        // after it.
        enum class Decisao { Repete, Desiste, OlhaTitular };
        const auto decide = [&](const db::Error& e) {
            const auto agora = std::chrono::steady_clock::now();
            if (tentativa >= tentativas || agora - inicio >= std::chrono::seconds(repeticao.segundos)) {
                return Decisao::Desiste;
            }
            if (repeticao.espera > 1 && espera_esgotada(e, repeticao.espera) &&
                !titular_em_atividade(principal, e)) {
                return Decisao::OlhaTitular;
            }
            return Decisao::Repete;
        };
        // After the rollback. A key's refusal names no holder to look at: the save that stored it
        // may still be committing on a slow server, and then a fresh attempt reads past it; a
        // second whole wait on a key tells the holder keeps it.
        const auto desiste = [&](Decisao d, const db::Error& e) {
            if (d == Decisao::OlhaTitular && e.arguments(db::gds::concurrent_transaction).empty() &&
                !chave_esperada) {
                chave_esperada = true;
                return false;
            }
            return d == Decisao::Desiste || (d == Decisao::OlhaTitular && !titular_encerrado(principal, e));
        };
        Recusa recusa;
        std::optional<SilenciaRecusas> silencio;
        if (repete) {
            silencio.emplace(datasets, recusa);
        }
        int erros = 0;
        try {
            tx.startIfNone();
            for (std::size_t i = 0; i < datasets.size() && erros == 0; ++i) {
                db::ClientDataSet* ds = datasets[i];
                if (!ds || !ds->active()) {
                    continue;
                }
                if (etapas.antesAplicar) {
                    etapas.antesAplicar(i);
                }
                if (ds->changeCount() > 0) {
                    erros += ds->applyUpdates(0);
                }
                if (erros == 0 && etapas.depoisAplicar) {
                    etapas.depoisAplicar(i);
                }
            }
            if (erros == 0 && etapas.antesConfirmar) {
                etapas.antesConfirmar();
                // A window that wrote into this transaction and committed it has ended the save.
                if (!tx.active()) {
                    return true;
                }
            }
            const bool auditoria =
                erros == 0 && historico && historico != &principal && cdshistorico_sistema().changeCount() > 0;
            if (auditoria) {
                // Applying allows no error; a refused audit row is shown by the audit dataset itself.
                historico->defaultTransaction().startIfNone();
                erros += cdshistorico_sistema().applyUpdates(0);
            }
            if (erros == 0) {
                if (!auditoria) {
                    tx.commit();
                } else if (!db::DistributedTransaction({&tx, &historico->defaultTransaction()}).commit()) {
                    // The main database committed; the next start commits the audit rows left prepared.
                    grava_log_erro_tabela(nullptr, QStringLiteral("HISTORICO_SISTEMA"),
                                          QStringLiteral("Histórico preparado e não confirmado: será confirmado "
                                                         "na próxima entrada no sistema."));
                }
                return true;
            }
        } catch (const db::Error& e) {
            const bool concorrente = repete && concorrencia(e, repeticao, nullptr);
            const Decisao decisao = concorrente ? decide(e) : Decisao::Desiste;
            desfaz();
            if (concorrente) {
                if (!desiste(decisao, e)) {
                    aguarda_tentativa(tentativa);
                    continue;
                }
                conta_conflito(tabela_registro(datasets), e);
                return false;
            }
            throw;
        } catch (...) {
            desfaz();
            throw;
        }
        const bool concorrente = silencio && recusa.erro && concorrencia(*recusa.erro, repeticao, recusa.dataset);
        const Decisao decisao = concorrente ? decide(*recusa.erro) : Decisao::Desiste;
        desfaz();
        if (!silencio || !recusa.erro) {
            return false;  // told already by the window's own handler
        }
        if (!concorrente) {
            // Told as the window always tells it.
            const auto* original = silencio->original(recusa.dataset);
            const bool trata = original && *original;
            const Recusa r = recusa;
            silencio.reset();
            if (trata) {
                r.dataset->onReconcileError(*r.dataset, *r.erro, r.tipo);
            }
            return false;
        }
        if (!desiste(decisao, *recusa.erro)) {
            aguarda_tentativa(tentativa);
            continue;
        }
        conta_conflito(tabela_dataset(*recusa.dataset), *recusa.erro);
        return false;
    }
}

void registra_tratamento_erro(db::ClientDataSet& dataset, const QString& tabela) {
    dataset.onReconcileError = [tabela](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind tipo) {
        db::Provider* p = ds.provider();
        const QString escrita = !tabela.isEmpty() ? tabela : tabela_dataset(ds);
        trata_erro_banco(e, p ? &p->connection() : nullptr, escrita, tipo == db::UpdateKind::Delete);
    };
}

std::unique_ptr<db::Transaction> reserva_para_envio(db::Connection& c, const char* tabela, int empresa, int serie,
                                                    int numero, const QString& status, bool ausente_livre) {
    auto tx = std::make_unique<db::Transaction>(c);
    tx->start();
    db::Statement st(c,
                     std::string("SELECT STATUS FROM ") + tabela +
                         " WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO WITH LOCK",
                     tx.get());
    st.param("EMPRESA") = empresa;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    bool livre = false;
    try {
        st.execute();
        livre = st.next() ? st.field(0).asString() == status : ausente_livre;
    } catch (const db::Error& e) {
        if (!e.isLockConflict()) {
            throw;
        }
        // Held by another workstation's send or save.
    }
    st.close();
    if (!livre) {
        return nullptr;
    }
    return tx;
}

}  // namespace zx
