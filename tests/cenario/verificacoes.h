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
// Purchases: each invoice stored once, whole (its lines launched into the stock), a typed one
// with the payment condition's payables adding up to its total; the entries those the
// workstations were told they typed (entry numbers) or imported (access keys), and at most
// `em_voo` more.
void confereCompras(const QStringList& digitadas, const QStringList& importadas, int em_voo = 0);
// What the launched purchase lines brought into the product's stock.
double entradasCompras(int produto);
// Service orders: each opened once as its own first version, told ones stored (at most `em_voo`
// more), none left closed and unbilled; each billed one ("<order> <invoice>") "Faturada" with its
// parts on that invoice alone, whose total is the order's and whose two receivables add up to it
// (their balances are confereTitulos'); every shared product's committed stock what the open
// orders' live parts hold.
void confereOrdens(const QStringList& abertas, const QStringList& faturadas, int em_voo = 0);
// The sales invoices the workshop's billing saved, for the numbering.
QStringList notasOficina(const std::vector<Estacao>& estacoes);
// gfix -v -full finds nothing wrong in the database file `arquivo` (through the server); after a
// server stopped under its writers, the engine's page warnings alone are allowed.
void confereIntegridade(const QString& arquivo, bool servidor_parado = false);

// Every sales invoice sent to the authority and authorised, each under its own key: its stored
// XML (the NF-e with the authority's protocol) valid against the authority's schema, its
// signature verified by xmlsec1, its protocol stored in the row. With `pendentes` an invoice may
// also still be generated and waiting (the authority refused or was slow), its signed NF-e
// valid and without protocol; at most `em_voo` saved and not yet generated.
// `sem_envio`: invoice numbers saved to stay waiting (the workshop's).
void confereNFe(bool pendentes = false, int em_voo = 0, const QStringList& sem_envio = {});

// The carrier's CT-e and manifests: each series numbered 1 to its highest without a gap nor a
// repeat, the numbers those told (at most `em_voo` more); every CT-e authorised with its
// protocol, every manifest authorised and closed with both protocols, each stored XML valid
// against the authority's schema and its signature verified by xmlsec1. `pendentes` as above.
void confereCTe(const QStringList& informados, bool pendentes = false, int em_voo = 0);
void confereMDFe(const QStringList& informados, bool pendentes = false, int em_voo = 0);
// Point of sale: each till's coupons on the server against its printer's memory and its TEF
// manager's ledger, and against what the workstations were told (`informados`: "<till> <year>
// <number> <COO> <total in cents>"); numbered once; nothing left on the tills.
void confereCupons(const SimuladoresPdv* pdv, const QStringList& informados, int em_voo = 0);
// Each report the manager was told printed opens as a PDF with its title and pages.
void confereRelatorios(const QStringList& informados);
// The stock the server's paid counter coupons took, out of `estoque` (by product).
void movimentoCupons(std::map<int, double>& estoque);
// Billing (the boleto batches and bank returns, by the independent reader) and payables.
void confereEscritorio(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo = 0);

// The manager's SPED stock files (`informados`: "<inventory> <file>"), each accepted by the
// independent reader, its block H the stored inventory's lines adding up to its total, every
// product with stock once; an unmoved product at its seeded balance (`semeado`, by product), a
// shared one within what the day can have left.
void confereSped(const QStringList& informados, const std::map<int, double>& semeado);
// Every stock-controlled product's balance when the seed was written.
const std::map<int, double>& estoqueInicialSped();

// All of them on what a run left; the data module is detached before gfix.
void confereTudo(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo = 0);

}  // namespace zx::test::cenario
