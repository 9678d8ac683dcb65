#pragma once
// The goods received for industrialisation (purchase invoices of nature 1.901.01), each with
// the company's sales invoices that cite it by its NF-e key.

namespace zx {

void registra_tela_relatorio_remessa_industrializacao();

}  // namespace zx
