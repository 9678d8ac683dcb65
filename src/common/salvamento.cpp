#include "common/salvamento.h"

#include "common/erros_banco.h"
#include "common/historico.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"

namespace zx {

bool salva_alteracoes(db::Connection& principal, db::ClientDataSet& dataset) {
    return salva_alteracoes(principal, std::vector<db::ClientDataSet*>{&dataset});
}

bool salva_alteracoes(db::Connection& principal, const std::vector<db::ClientDataSet*>& datasets) {
    bool pendente = false;
    for (db::ClientDataSet* ds : datasets) {
        if (!ds->active()) {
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
    tx.startIfNone();
    db::Connection* historico = conexao_historico_sistema();
    // Each apply clears its own change log; a later refusal must find every change pending again.
    std::vector<db::ClientDataSet::ChangeLogSnapshot> registros;
    for (db::ClientDataSet* ds : datasets) {
        registros.push_back(ds->active() ? ds->snapshotChangeLog() : db::ClientDataSet::ChangeLogSnapshot{});
    }
    auto desfaz = [&] {
        tx.rollback();
        for (std::size_t i = 0; i < datasets.size(); ++i) {
            if (datasets[i]->active()) {
                datasets[i]->restoreChangeLog(registros[i]);
            }
        }
        // No audit row of a rolled-back change may ever be stored.
        if (historico && historico->inTransaction()) {
            historico->defaultTransaction().rollback();
        }
        if (historico) {
            cdshistorico_sistema().cancelUpdates();
        }
    };
    int erros = 0;
    try {
        for (db::ClientDataSet* ds : datasets) {
            if (ds->active() && ds->changeCount() > 0) {
                erros += ds->applyUpdates(0);
                if (erros > 0) {
                    break;
                }
            }
        }
    } catch (...) {
        desfaz();
        throw;
    }
    if (erros > 0) {
        desfaz();
        return false;
    }
    tx.commit();
    if (historico && cdshistorico_sistema().changeCount() > 0) {
        try {
            // Applying allows no error; a refused audit row is shown by the audit dataset itself.
            if (cdshistorico_sistema().applyUpdates(0) == 0) {
                historico->defaultTransaction().commit();
            } else if (historico->inTransaction()) {
                historico->defaultTransaction().rollback();
            }
        } catch (const db::Error& e) {
            // The main changes are saved; the audit rows wait for the next save.
            trata_erro_banco(e, historico, QStringLiteral("HISTORICO_SISTEMA"));
            if (historico->connected() && historico->inTransaction()) {
                historico->defaultTransaction().rollback();
            }
        }
    }
    return true;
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
