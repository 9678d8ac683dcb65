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
#include "platform/db/transaction.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace zx {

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

QString mensagem_gravacao_concorrente(const QString& tabela) {
    return QStringLiteral("Não foi Possível Gravar o Registro de ") + nome_registro_tabela(tabela) +
           QStringLiteral(": outros Usuários do Sistema estavam Gravando ao mesmo Tempo. Tente Gravar Novamente...");
}

namespace {

// Another workstation took the number read, or held a row this save writes: a fresh attempt
// may well pass.
bool concorrencia(const db::Error& e) {
    return e.isUniqueViolation() || e.isLockConflict();
}

// The other save usually commits within milliseconds: wait a little longer each time, at a
// random point so that two waiting workstations do not meet again.
void aguarda_tentativa(int tentativa) {
    const int teto = std::min(10 << std::min(tentativa, 5), 320);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + QRandomGenerator::global()->bounded(teto)));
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
    for (int tentativa = 1;; ++tentativa) {
        const bool ultima = tentativa >= tentativas;
        Recusa recusa;
        std::optional<SilenciaRecusas> silencio;
        if (tentativas > 1) {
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
            desfaz();
            if (!ultima && concorrencia(e)) {
                aguarda_tentativa(tentativa);
                continue;
            }
            throw;
        } catch (...) {
            desfaz();
            throw;
        }
        desfaz();
        if (!silencio || !recusa.erro) {
            return false;  // told already by the window's own handler
        }
        if (!concorrencia(*recusa.erro)) {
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
        if (!ultima) {
            aguarda_tentativa(tentativa);
            continue;
        }
        const QString tabela = tabela_dataset(*recusa.dataset);
        grava_log_erro_tabela(nullptr, tabela, recusa.erro->message());
        mostra_mensagem(mensagem_gravacao_concorrente(tabela));
        return false;
    }
}

void registra_tratamento_erro(db::ClientDataSet& dataset, const QString& tabela) {
    dataset.onReconcileError = [tabela](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind tipo) {
        db::Provider* p = ds.provider();
        const QString escrita =
            !tabela.isEmpty() ? tabela : QString::fromStdString(p ? p->updateTableName() : ds.providerName());
        trata_erro_banco(e, p ? &p->connection() : nullptr, escrita, tipo == db::UpdateKind::Delete);
    };
}

}  // namespace zx
