#pragma once
// Billing on the shared server: the boletos printed on the collecting account, the batches that
// send them to the bank and the bank returns that settle them, each read by every workstation
// (the second read of a file settles nothing). The seed, the workstation's steps and the checks
// of what they left.

#include "cenario/estacao.h"

#include <QString>

#include <random>

namespace zx::test::cenario {

inline constexpr int kClienteBoletos = 41;  // the customer whose boletos the billing clerk sends
inline constexpr int kContaCobranca = 2;    // the collecting account (bank 237, CNAB 400)

// The customer, the collecting account with its remittance folder under `pasta` and `boletos`
// printed titles of the customer (ZX_CENARIO_BOLETOS overrides the count).
void semeiaCobranca(const QString& pasta, int boletos = 40);

// Once per process: this workstation's own bank and work folders.
void preparaCobranca();
// A batch of one to three pending boletos sent, which the bank registers and answers with a
// return paying them ("remessa <lot>"), read at once when `le` ("remessa <lot> <titles
// settled>"); then two or three are sent where there are, and the bank keeps one to pay in the
// return the workstation's next reading of returns asks for. None pending: a return read
// instead.
Passo passoRemessa(std::mt19937& sorte, bool le);
// The bank's return paying what it kept back asked for, then every return file this workstation
// has not read yet imported and settled with "Baixar" ("retorno <files> <titles settled>"). Each
// file's read, here and in the batch's, is also timed on its own (a Parte "retorno <file>
// <settled>" where it settled, "releitura <file> 0" where another workstation had).
Passo passoRetorno(std::mt19937& sorte);

// Every remittance and return file judged by the independent reader: each boleto's own number
// sent once, each title of a return paid once with the amount the return carries, and titles
// no return paid left open. `em_voo`: workstations killed (a return may be left unread).
void confereCobranca(const QString& pasta, int em_voo = 0);
// What the returns settled, in cents: the payment rows of the boleto customer's titles, which
// confereCobranca holds against the return files.
qint64 centavosCobranca();

}  // namespace zx::test::cenario
