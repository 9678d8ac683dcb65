#include "common/salvamento.h"

#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace zx {

bool salva_alteracoes(db::Connection& principal, db::ClientDataSet& dataset) {
    return salva_alteracoes(principal, {&dataset});
}

bool salva_alteracoes(db::Connection& principal, std::initializer_list<db::ClientDataSet*> datasets) {
    int pendentes = 0;
    for (db::ClientDataSet* ds : datasets) {
        if (ds->state() == db::ClientDataSet::State::Edit || ds->state() == db::ClientDataSet::State::Insert) {
            ds->post();
        }
        pendentes += ds->changeCount();
    }
    if (pendentes == 0) {
        return true;
    }
    db::Transaction& tx = principal.defaultTransaction();
    tx.startIfNone();
    db::Connection* historico = conexao_historico_sistema();
    auto desfazAuditoria = [&] {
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
            if (erros == 0 && ds->changeCount() > 0) {
                erros += ds->applyUpdates(0);
            }
        }
    } catch (...) {
        tx.rollback();
        desfazAuditoria();
        throw;
    }
    if (erros > 0) {
        tx.rollback();
        desfazAuditoria();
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
            mostra_erro(e.message());
            if (historico->connected() && historico->inTransaction()) {
                historico->defaultTransaction().rollback();
            }
        }
    }
    return true;
}

void registra_tratamento_erro(db::ClientDataSet& dataset) {
    dataset.onReconcileError = [](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind) {
        mostra_erro(e.message());
        grava_log_erro_tabela(&ds, QString::fromStdString(ds.providerName()), e.message());
    };
}

}  // namespace zx
