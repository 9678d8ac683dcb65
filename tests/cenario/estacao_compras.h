#pragma once
// The purchasing clerk of the shared-server scenario: supplier NF-e files imported through the
// purchase window, and purchase invoices typed there with their payables laid out by the
// payment condition. Both bring the counter's products in.

#include "cenario/estacao.h"

#include <map>

namespace zx::test::cenario {

// The supplier whose invoices are typed, the issuer of the imported files, and the payment
// condition the typed ones are paid by.
inline constexpr int kFornecedorCompras = 30;
inline constexpr int kEmitenteXmlCompras = 40;
inline constexpr int kCondicaoCompras = 20;
inline constexpr const char* kNaturezaCompras = "1.102.01";

// What the clerk's windows need in the shared databases, written with the seed.
void semeiaCompras();
// The screens the purchasing windows open, once per workstation process.
void preparaCompras();

// One purchase: an invoice typed (and its due dates) on even steps, a supplier file imported on
// odd ones.
Passo passoCompras(int indice, std::mt19937& sorte);

}  // namespace zx::test::cenario
