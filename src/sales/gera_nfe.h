#pragma once
// A saved sales invoice turned into its electronic document: the NF-e or NFC-e filled into the
// fiscal component's list, signed and validated; or the municipal NFS-e file.

#include <QString>

namespace zx {

// The fingerprint of the program's files that the taxpayer text of every NF-e begins with.
inline QString md5_paf;

// The municipal XML text of the last NFS-e generation (the invoice window stores it in
// ARQUIVO_XML_NFE).
inline QString xml_nfse;

// `modelo`: "NFe", "NFCe" or "NFSe". `cancelamento` only matters for "NFSe": it writes the
// cancellation file, whose reason is read from `texto_retorno`. False when the invoice is not
// found or the NFS-e folder cannot be made (the message was shown); errors of the database, the
// signature or the schema validation propagate to the caller.
bool gera_xml_nota_fiscal_eletronica(int empresa, int serie, int numero, const QString& modelo,
                                     bool cancelamento = false);

// The NFS-e folder of a company (diretorio_servidor + "/NFSe/Empresa_" + three digits) and the
// files kept there for an invoice: "" the invoice, "_cancelamento" and "_cons".
QString pasta_nfse(int empresa);
QString arquivo_nfse(int empresa, int numero, const QString& sufixo = {});

}  // namespace zx
