#pragma once

#include <memory>

namespace zx::fiscal {
class TNFe;

// A complete, valid layout 4.00 NF-e (model 55) from SP to SP with `itens` goods items under
// CST 00, and a placeholder signature so that the document validates against the schema.
std::unique_ptr<TNFe> NFeExemplo(int itens = 1);
// Adds one goods item (CST 00, PIS/COFINS 01) and keeps the totals in step.
void AdicionaItemExemplo(TNFe& nfe);
// Recomputes vProd, vBC, vICMS, vPIS, vCOFINS and vNF from the items and the payment.
void AtualizaTotaisExemplo(TNFe& nfe);

}  // namespace zx::fiscal
