#pragma once
// The municipal NFS-e service: upload of a generated service invoice, query of an issued one and
// its cancellation, each a multipart form post (fields "login", "senha" and the file "f1") over
// HTTPS to the company's addresses, the server's certificate verified.
//
// Each routine works on the current row of the caller's list of invoices (columns of
// MOV_NOTA_FISCAL_VENDA with EMPRESA, SERIE, NUMERO), shows its own messages, writes the reply's
// columns into that row and posts it; applying the list's changes is the caller's. The buttons
// stay the caller's to disable.

#include <QString>

#include <functional>

namespace zx {
namespace db {
class ClientDataSet;
}  // namespace db

// Trusted authorities for the service's certificate (empty: the system's store), and the time
// allowed for one post.
inline QString arquivo_ca_nfse;
inline long tempo_limite_nfse_ms = 60000;

// The reply of the last post, and the value between "<tag>" and "</tag>" in it (empty without
// the tags).
inline QString resposta_nfse;
QString extrai_valor_tag_nfse(const QString& tag);

// The success text of the service's `codigo`.
inline const QString kSucessoNfse = QStringLiteral("00001 - Sucesso");

// PASSWORD_NFSE is stored sealed under the installation's key (common/segredos, `sela_segredo`);
// the password of a stored value, in either form (SegredoSemChave without the key).
QString decifra_senha_nfse(const QString& armazenada);

// True when the service accepted the upload ("NFSE Autorizada" written on the row).
bool envia_nfse(db::ClientDataSet& nota);
// Writes the query file, posts the query and saves the reply page (its "/datacenter" links made
// absolute) as the program's "Temp/Retorno_NFSE.html", which it opens; returns that path, empty
// when nothing came back. The row is not changed.
QString consulta_nfse(db::ClientDataSet& nota);
// Uploads the cancellation file written by gera_xml_nota_fiscal_eletronica(..., "NFSe", true);
// on acceptance writes "NFSE Cancelada", the reason and situation 2 on the row, then runs
// `exclui_cheques` (the received cheques of the invoice's titles). True when cancelled.
bool cancela_nfse(db::ClientDataSet& nota, const QString& motivo,
                  const std::function<void()>& exclui_cheques = {});

}  // namespace zx
