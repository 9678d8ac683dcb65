#pragma once

#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace zx {

// The main data module: the three connections of the main and audit databases, alive from
// start-up to the end of the run. Every window reads and writes through it.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Builds the connection settings and opens them (unless the till works off-line). A failure
    // is only recorded in `falha_conexao_servidor` / `erro_conexao_servidor`; the start-up
    // reports it.
    void DataModuleCreate();

    db::Connection Firebird;           // DADOS.FDB, the main path
    db::Connection Historico_Sistema;  // HISTORICO_SISTEMA.FDB, the audit trail
    db::Connection Relatorios;         // DADOS.FDB again, for reports
    db::Transaction trgeral;           // the reports' long read-committed transaction

    // In-memory grids the document windows type into: instalments, and sizes of a purchase
    // item (with a second cursor for scans).
    db::ClientDataSet cdstemp_vencimento_a_prazo;
    db::ClientDataSet tbtemp_it_nota_fiscal_compra_grade;
    db::ClientDataSet tbclone_temp_it_nota_fiscal_compra_grade;

private:
    void criaGradesTemporarias();
};

inline Tdm* dm = nullptr;

}  // namespace zx
