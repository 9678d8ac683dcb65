#pragma once
// The marketplace price files: the new sale and promotion prices of a list of products, one
// file for B2W (a line per product and store) and one for CNova (a line per product).

#include <QString>

#include <vector>

class QDateTime;

namespace zx::produtos {

struct PrecoMarketplace {
    int produto = 0;
    double preco = 0.0;
    double promocao = 0.0;
};

struct ArquivosMarketplace {
    QString b2w;
    QString cnova;
};

// The two names in `pasta` (a trailing separator dropped) for the moments given: the folder,
// "alteracao_preco", the 14 digits ddmmyyyyhhnnss, then "B2W.csv" or "CNOVA.csv".
ArquivosMarketplace nomes_arquivos_marketplace(const QString& pasta, const QDateTime& b2w,
                                               const QDateTime& cnova);

// The files' contents: CR LF lines, prices rounded to two decimals as the save writes them.
QByteArray conteudo_b2w(const QString& cnpj, const std::vector<PrecoMarketplace>& precos);
QByteArray conteudo_cnova(const std::vector<PrecoMarketplace>& precos);

// Writes both files, each under a temporary name renamed when complete, so that a failure
// leaves neither (nor a part of one); throws std::runtime_error naming the file otherwise.
void grava_arquivos_marketplace(const ArquivosMarketplace& arquivos, const QString& cnpj,
                                const std::vector<PrecoMarketplace>& precos);

}  // namespace zx::produtos
