#pragma once

#include <memory>
#include <span>

namespace zx::fiscal {
class TNFe;

// A complete, valid layout 4.00 NF-e (model 55) from SP to SP with `itens` goods items under
// CST 00, and a placeholder signature so that the document validates against the schema.
std::unique_ptr<TNFe> NFeExemplo(int itens = 1);
// Adds one goods item (CST 00, PIS/COFINS 01) and keeps the totals in step.
void AdicionaItemExemplo(TNFe& nfe);
// Recomputes vProd, vBC, vICMS, vPIS, vCOFINS and vNF from the items and the payment.
void AtualizaTotaisExemplo(TNFe& nfe);

// One document of the table: the example adjusted to reach one group or tax variant.
struct CasoExemplo {
    const char* nome;
    void (*ajusta)(TNFe&);
};
// Documents that together reach every group and tax variant the writer has; each is valid
// in layout 4.00 as built.
std::span<const CasoExemplo> CasosExemplo();
// Sets the layout version and turns what a document of the table holds into what that older
// layout can carry (4.00 leaves it unchanged).
void AdaptaLayout(TNFe& nfe, double versao);

}  // namespace zx::fiscal
