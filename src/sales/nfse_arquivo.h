#pragma once

#include <QString>
// The municipal NFS-e file of the invoice open in Tdm.cdsnota_fiscal_venda (the generation's
// NFS-e branch).

namespace zx {

bool gera_arquivo_nfse(int empresa, int numero, bool cancelamento);

}  // namespace zx

namespace zx {

// Creates diretorio_servidor/NFSe and the company's folder; false, after the message, when one
// cannot be made.
bool cria_pastas_nfse(int empresa);
// Writes the XML text in ISO-8859-1 through libxml2, parsed first: an ill-formed text raises and
// writes nothing.
void grava_xml_iso(const QString& texto, const QString& arquivo);

}  // namespace zx
