#pragma once
// The checks after a day on the shared server, each a routine of its own so the scenario, its
// faults and the benchmark run the same ones. They read the data module's databases (dm) and
// fail the running test through gtest's EXPECT, naming the row at fault.

#include "cenario/cenario.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zx::test::cenario {

// `em_voo`: the saves of killed workstations that may have committed without telling it (one
// per workstation killed); 0 when every workstation ended by itself.
//
// Sales invoices: each series numbered 1 to its highest without a gap nor a repeat, and the
// numbers those the workstations were told they saved (and at most `em_voo` more).
void confereNumeracaoNotas(const QStringList& informados, int em_voo = 0);
// Transfers: stored once each, every one with its two statement lines (one out of the origin, one
// into the destination, both of its value); their values those told (at most `em_voo` more).
void confereTransferencias(const QStringList& informados, int em_voo = 0);
// Every account's SALDO equals the sum of its lines and every line's running balance is right.
void confereSaldosContas();
// Every receivable's and payable's balance is its value less its payments and discounts; the
// receivables' payment rows add up to what the workstations were told they settled (in cents),
// with at most `em_voo` settlements more.
void confereTitulos(qint64 centavos_baixados, int em_voo = 0);
// Every shared product's stock equals its seeded stock moved by the authorised or billed sales
// invoices' lines.
void confereEstoque(const std::map<int, double>& inicial);
// The audit database holds one row per change: one "Inclusão" per stored invoice and transfer.
void confereAuditoria();
// gfix -v -full finds nothing wrong in the database file `arquivo` (through the server).
void confereIntegridade(const QString& arquivo);

// Billing (the boleto batches and bank returns, by the independent reader) and payables.
void confereEscritorio(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo = 0);

// All of them on what a run left; the data module is detached before gfix.
void confereTudo(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo = 0);

}  // namespace zx::test::cenario
