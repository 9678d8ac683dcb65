#pragma once
// The purchase invoice header's code fields (sender, recipient, nature, carrier, model, accounts,
// situation, freight modality, payment indicator, fiscal observation, the freight bill's ICMS
// code), its number and series, and the layout of each document kind. The window reaches them
// through partes_nota_compra.h; the imports call what is declared here as well.

#include <QString>

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// The kinds of incoming document, as stored in TIPO_NOTA_FISCAL.
inline const char* const kTiposNotaCompra[] = {"Compra", "Conhecimento de Frete", "Energia Elétrica", "Serviço"};

// The supplier's NF-e and the carrier's CT-e imports, offered after model 55 or 57 is written.
void importa_xml_fornecedor_compra(Tfrmmov_nota_fiscal_compra& janela);
void importa_xml_transportadora_compra(Tfrmmov_nota_fiscal_compra& janela);

// The tab of referenced documents shown only when the invoice's nature cites other documents.
void mostra_aba_referenciada_compra(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
