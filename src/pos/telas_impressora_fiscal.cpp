/*
 * Registers the fiscal printer's programming windows by name. One template holds the shared
 * registration, and the public function calls it once per window class with that window's name and
 * title.
 */
#include "pos/telas_impressora_fiscal.h"

#include "app/registro_telas.h"
#include "pos/ufrmimpressora_fiscal_programa_aliquota.h"
#include "pos/ufrmimpressora_fiscal_programa_forma_pagamento.h"
#include "pos/ufrmimpressora_fiscal_programa_reducao_z_automatico.h"
#include "pos/ufrmimpressora_fiscal_programa_totalizador_nao_fiscal.h"

#include <memory>

namespace zx {
namespace {

// Janela must derive from QDialog and accept a parent QWidget. The class is fixed at compile time,
// so the lambda captures nothing. Titles go through fromUtf8 because they have accents: read as
// Latin-1, the two bytes of the í in Alíquota would become two characters. The names are plain
// ASCII, for which fromLatin1 is enough.
template <class Janela>
void registraTelaImpressora(const char* nome, const char* titulo) {
    registerScreen(
        QString::fromLatin1(nome), QString::fromUtf8(titulo),
        [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Janela>(pai); });
}

}  // namespace

void registra_telas_impressora_fiscal() {
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_aliquota>(
        "frmimpressora_fiscal_programa_aliquota", "Programa Alíquota Tributária");
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_forma_pagamento>(
        "frmimpressora_fiscal_programa_forma_pagamento", "Programa Forma de Pagamento");
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_forma_pagamento_CNFV>(
        "frmimpressora_fiscal_programa_forma_pagamento_CNFV",
        "Programa Forma de Pagamento do CNFV");
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_forma_pagamento_CNFNV>(
        "frmimpressora_fiscal_programa_forma_pagamento_CNFNV",
        "Programa Forma de Pagamento do CNFNV");
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal>(
        "frmimpressora_fiscal_programa_totalizador_nao_fiscal", "Programa Totalizador não Fiscal");
    registraTelaImpressora<Tfrmimpressora_fiscal_programa_reducao_z_automatico>(
        "frmimpressora_fiscal_programa_reducao_z_automatico",
        "Programa Emissão da Redução Z Automático");
}

}  // namespace zx
