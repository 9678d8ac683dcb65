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

// The issuer's IE, valid in São Paulo.
inline const char* const kIeEmitenteNFeFornecedor = "111222330446";

// The nfeProc text of a document of `itens` lines after `ajusta` (totals kept in step with
// the lines unless `ajusta` sets them itself); `protocolo` false leaves the protocol number out.
// `certificado` names another PFX of the tests' certificates (outra.pfx signs for
// 11.444.777/0001-61) for a document of that issuer.
std::string nfe_fornecedor_autorizada(int itens, const std::function<void(fiscal::TNFe&)>& ajusta = {},
                                      bool protocolo = true, const std::string& certificado = {});
// The access key of the last document made.
QString chave_ultima_nfe_fornecedor();
// What the import of these documents needs beside the purchase fixture: the city and state,
// the freight and payment codes, the Simples Nacional code 102 converted to ICMS 090, the
// entry nature crediting PIS, the recipient's data as the document gives them and the supplier
// codes P1, P2 (products 31, 32) and P3 (31) of the issuer 40.
void prepara_importacao_nfe_fornecedor(const std::function<void(const std::string&)>& executa);
// The issuer as person 40 with the document's data, its supplier flag as given.
void emitente_nfe_fornecedor(const std::function<void(const std::string&)>& executa, const char* tipo_fornecedor);
// The company's columns for these imports (SPED on, São Paulo, PIS and COFINS rates, no mirror
// registration, no barcode-first search).
inline const char* const kEmpresaImportacaoNFe =
    "GERA_SPED_FISCAL = '2', ESTADO = 'SP', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, GRAVA_ESPELHO_XML_COMPRA = '1', "
    "XML_PESQUISA_CODIGO_BARRA = '1', PESQUISA_GRADE_DESCRICAO = '1'";
// Writes the text to `pasta`/`nome` and answers the path.
QString grava_nfe_fornecedor(const QString& pasta, const std::string& xml, const QString& nome);

}  // namespace zx::test
