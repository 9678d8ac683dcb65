#pragma once
// The products' fiscal classification changed in bulk: every product of a line, group or
// subgroup given one NCM code, or each product given its own codes by a semicolon-separated
// file (WIN1252, decimal comma whatever the locale).

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace zx::produtos {

// A file that cannot be read; the text names the line.
class ErroClassificacaoFiscal : public std::runtime_error {
public:
    explicit ErroClassificacaoFiscal(const QString& mensagem);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// One product line of the file, upper case, each text cut to its column's width.
struct LinhaClassificacaoFiscal {
    int linha = 0;  // 1-based line of the file
    int produto = 0;
    QString ncm;  // without its dots
    QString cest;
    std::optional<double> aliquota_icms;  // none when the field is empty
    QString tributo_icms, tributo_pis, tributo_cofins;  // as read
};

// The lines after the heading up to the first empty one. Every field must be followed by its
// ";" (a field without one reads empty). Throws ErroClassificacaoFiscal when the file cannot be
// opened, a product code is no whole number or a rate no number, so nothing of a bad file is
// taken.
std::vector<LinhaClassificacaoFiscal> le_arquivo_classificacao_fiscal(const QString& caminho);

// The tax codes as stored: ICMS in three digits ("0" gives "000"), PIS and COFINS in two.
QString codigo_tributo_icms(const QString& lido);
QString codigo_tributo_pis_cofins(const QString& lido);

void registra_tela_classificacao_fiscal();

}  // namespace zx::produtos
