#pragma once
// The fiscal catalogues: tax situation codes, legislation texts, IPI framing codes, operation
// natures, tax regimes and fiscal entry observations.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::cadastros_fiscais {

// The five tax situation tables (ICMS, IPI, PIS, COFINS, CSOSN), one pair of windows each.
std::vector<catalogos::Membro> membros_tributos();
catalogos::Membro membro_regime_tributario();
catalogos::Membro membro_legislacao();
catalogos::Membro membro_cenq();
catalogos::Membro membro_observacao_fiscal();
catalogos::Membro membro_natureza_operacao();
// Document models and situations, and the NF-e and SPED freight and payment indicators.
catalogos::Membro membro_modelo_documento_fiscal();
std::vector<catalogos::Membro> membros_documentos_fiscais();
catalogos::Membro membro_cest();
// The state lookup (the system's state picker) and the routes with their states.
catalogos::Membro membro_aliquota_icms_estado();
catalogos::Membro membro_rota();
// NCM classifications with their per-state rates.
catalogos::Membro membro_classificacao_fiscal();

// Every fiscal member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::cadastros_fiscais
