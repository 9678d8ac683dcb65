/*
 * Turns a list of marketplace prices into two semicolon-separated texts and writes them to disk as
 * a pair. Prices are first rounded to two decimals by emCentavos, then laid out by linhasB2w, in
 * cents and once per store, and by linhasCnova, in currency units and once per product. The
 * content functions return those same bytes without touching the disk. When saving, both temporary
 * files are filled before either is committed, so the order of the steps in
 * grava_arquivos_marketplace matters.
 */
#include "registrations/produtos/marketplace_arquivos.h"

#include "app/tributos_item_nota.h"
#include "platform/ui/formato.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

namespace zx::produtos {

namespace {

// The order here is the order of a product's lines in the B2W file. The factor 3 in linhasB2w's
// reserve is the length of this list.
const char* const kLojasB2w[] = {"LOJASAMERICANAS", "SUBMARINO", "SHOPTIME"};

// Day first, down to the second: 5 March 2024 at 14:07:09 gives 05032024140709. Two exports to one
// folder within the same second share a name, and the later one replaces the earlier.
QString carimboMarketplace(const QDateTime& momento) {
    return momento.toString(QStringLiteral("ddMMyyyyhhmmss"));
}

// A price as the save leaves it: two decimals, half away from zero.
double centavosMarketplace(double preco) {
    return std::isfinite(preco) ? arredonda_valor(preco, 2) : 0.0;
}

// The shortest decimal form, a decimal comma and no trailing zeros ("19,9", "1990", "0").
QByteArray geralMarketplace(double valor) {
    // The comparison also catches negative zero, which would otherwise keep its sign.
    return ui::formataNumero(valor == 0.0 ? 0.0 : valor, QString()).toLatin1();
}

// Leaves the file open and uncommitted. The final name appears at commit, and a QSaveFile
// destroyed before that discards its temporary file. A short write counts as a failure.
void gravaMarketplace(QSaveFile& f, const QString& nome, const QByteArray& conteudo) {
    f.setFileName(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()).toStdString());
    }
}

}  // namespace

ArquivosMarketplace nomes_arquivos_marketplace(const QString& pasta, const QDateTime& b2w,
                                               const QDateTime& cnova) {
    QString base = pasta.trimmed();
    while (base.endsWith(u'/') || base.endsWith(u'\\')) {
        base.chop(1);
    }
    base += QStringLiteral("/alteracao_preco");
    return {base + carimboMarketplace(b2w) + QStringLiteral("B2W.csv"),
            base + carimboMarketplace(cnova) + QStringLiteral("CNOVA.csv")};
}

namespace {

// The prices as the save leaves them, rounded once for both files.
std::vector<PrecoMarketplace> emCentavos(const std::vector<PrecoMarketplace>& precos) {
    std::vector<PrecoMarketplace> r;
    r.reserve(precos.size());
    for (const PrecoMarketplace& p : precos) {
        r.push_back({p.produto, centavosMarketplace(p.preco), centavosMarketplace(p.promocao)});
    }
    return r;
}

// Punctuation in the company number is dropped, so "12.345/0001" becomes "123450001".
QByteArray linhasB2w(const QString& cnpj, const std::vector<PrecoMarketplace>& precos) {
    QByteArray empresa;
    for (QChar c : cnpj) {
        if (c.isDigit()) {
            empresa += static_cast<char>(c.unicode());
        }
    }
    QByteArray saida;
    saida.reserve(static_cast<qsizetype>(precos.size()) * 3 * (empresa.size() + 40));
    for (const PrecoMarketplace& p : precos) {
        // The part shared by a product's three lines is built once. Prices go out in cents, so
        // 19.90 is written as "1990".
        const QByteArray meio = ';' + QByteArray::number(p.produto) + ';' + geralMarketplace(p.preco * 100.0) +
                                ';' + geralMarketplace(p.promocao * 100.0) + ';';
        for (const char* loja : kLojasB2w) {
            saida += empresa;
            saida += meio;
            saida += loja;
            saida += "\r\n";
        }
    }
    return saida;
}

// Here prices stay in currency units with a decimal comma, so 19.90 is written as "19,9".
QByteArray linhasCnova(const std::vector<PrecoMarketplace>& precos) {
    QByteArray saida;
    saida.reserve(static_cast<qsizetype>(precos.size()) * 24);
    for (const PrecoMarketplace& p : precos) {
        saida += QByteArray::number(p.produto) + ';' + geralMarketplace(p.preco) + ';' +
                 geralMarketplace(p.promocao) + ";\r\n";
    }
    return saida;
}

}  // namespace

QByteArray conteudo_b2w(const QString& cnpj, const std::vector<PrecoMarketplace>& precos) {
    return linhasB2w(cnpj, emCentavos(precos));
}

QByteArray conteudo_cnova(const std::vector<PrecoMarketplace>& precos) {
    return linhasCnova(emCentavos(precos));
}

void grava_arquivos_marketplace(const ArquivosMarketplace& arquivos, const QString& cnpj,
                                const std::vector<PrecoMarketplace>& precos) {
    const std::vector<PrecoMarketplace> centavos = emCentavos(precos);
    QSaveFile b2w;
    QSaveFile cnova;
    // Both writes come before the first commit. If either throws, the two destructors drop the
    // temporary files and the folder is as it was.
    gravaMarketplace(b2w, arquivos.b2w, linhasB2w(cnpj, centavos));
    gravaMarketplace(cnova, arquivos.cnova, linhasCnova(centavos));
    if (!b2w.commit()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivos.b2w, b2w.errorString())
                                     .toStdString());
    }
    if (!cnova.commit()) {
        // Both or neither: the B2W file alone would publish half an export.
        QFile::remove(arquivos.b2w);
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivos.cnova, cnova.errorString())
                                     .toStdString());
    }
}

}  // namespace zx::produtos
