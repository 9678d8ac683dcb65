#pragma once
// The carrier's workstation role ("transporte"): a CT-e typed in its window, saved with its XML
// and sent from the CT-e list; then a manifest of that CT-e typed, saved with its XML, sent from
// the manifest list and closed there. Every workstation's CT-e and manifests go in the same
// series, so the workstations collide on the numbering and on the lists' sends.

#include "cenario/estacao.h"

namespace zx::test::cenario {

// The carrier (the company itself), its tractor, route and driver, the parties of every CT-e
// (the shipper sends to a shop in another town, a wholesaler pays), and the company's CT-e and
// MDF-e settings; written by the seed, in the scenario's process.
void semeiaTransporte();

// The transport screens and the CT-e and MDF-e components pointed at the scenario's authority,
// once per workstation.
void preparaTransporte();

// Even steps a CT-e, odd ones the manifest of the workstation's last CT-e, closed.
Passo passoTransporte(int indice, std::mt19937& sorte);

}  // namespace zx::test::cenario
