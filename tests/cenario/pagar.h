#pragma once
// Payables on the shared server: the company's purchases owed to the supplier, paid at the
// payables desk in cash and with company cheques, a little at a time, by every workstation on
// the same titles.

#include "cenario/estacao.h"

#include <random>

namespace zx::test::cenario {

inline constexpr int kFornecedorPagar = 30;        // the supplier the desk pays
inline constexpr double kValorTituloPagar = 500;   // each seeded payable's value
inline constexpr int kMaiorPagamentoCentavos = 1500;  // the most one payment pays

// `titulos` payables of the supplier due today, `cheques` customers' cheques pending in the safe
// (ZX_CENARIO_CHEQUES_COFRE where given), and the desk's screens open to the administrator.
void semeiaPagar(int titulos = 30, int cheques = 40);
inline constexpr int kContaCheque = 2;  // the bank account the company's cheques draw on
inline constexpr int kDiasCheque = 10;  // the days a cheque runs
inline constexpr int kPrimeiroChequeCliente = 8001;  // the number of the first customer's cheque in the safe

// A title chosen in the desk's grid, marked and paid from the popup, in turn: in cash
// ("pagamento <cents>"), with a new company cheque ("cheque <cents>") and with a customer's
// cheque from the safe passed on ("repasse <cents>").
Passo passoPagar(int indice, std::mt19937& sorte);
// The payables' payment rows add up to the payments the workstations were told were made (at
// most `em_voo` payments more), and every payable's balance is its value less its rows. Every
// company cheque issued once, pending, dated today and due in kDiasCheque days, and paying
// payables its whole value; as many as the workstations were told (at most `em_voo` more).
// Every customer's cheque of the safe either pending and untouched, or passed on to the supplier
// today paying payables its whole value; as many passed on as told (at most `em_voo` more).
void conferePagamentos(qint64 centavos_pagos, int cheques, int repasses, int em_voo = 0);

}  // namespace zx::test::cenario
