#pragma once
// The municipal NFS-e file of the invoice open in Tdm.cdsnota_fiscal_venda (the generation's
// NFS-e branch).

namespace zx {

bool gera_arquivo_nfse(int empresa, int numero, bool cancelamento);

}  // namespace zx

namespace zx {

// Creates diretorio_servidor/NFSe and the company's folder; false, after the message, when one
// cannot be made.
bool cria_pastas_nfse(int empresa);

}  // namespace zx
