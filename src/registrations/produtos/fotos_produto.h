#pragma once
// Where a product's photos lie: under the server folder, Foto/Produto/Produto_cc_code/, one
// file per photo named after its sequence in two digits. The registration writes them there;
// the reports read them back.

#include <QString>

namespace zx::produtos {

QString pasta_fotos_produto(int empresa, const QString& produto);
// The file of the photo `seq` with that extension (".jpg", or ".bmp" for older photos).
QString arquivo_foto_produto(int empresa, const QString& produto, int seq,
                             const QString& extensao = QStringLiteral(".jpg"));

}  // namespace zx::produtos
