#pragma once
// Authorised supplier NF-e files for the purchase import: the example NF-e of the fiscal tests
// (issuer 11.222.333/0001-81 of São Paulo, recipient 11.444.777/0001-61), signed with the
// tests' certificate and wrapped with its authorisation protocol.

#include <QString>

#include <functional>
#include <string>

namespace zx::fiscal {
class TNFe;
}

namespace zx::test {

// The nfeProc text of a document of `itens` lines after `ajusta` (totals kept in step with
// the lines unless `ajusta` sets them itself); `protocolo` false leaves the protocol number out.
std::string nfe_fornecedor_autorizada(int itens, const std::function<void(fiscal::TNFe&)>& ajusta = {},
                                      bool protocolo = true);
// The access key of the last document made.
QString chave_ultima_nfe_fornecedor();
// Writes the text to `pasta`/`nome` and answers the path.
QString grava_nfe_fornecedor(const QString& pasta, const std::string& xml, const QString& nome);

}  // namespace zx::test
