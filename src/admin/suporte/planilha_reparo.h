#pragma once
// What the tools that read a supplier's, carrier's or marketplace's sheet share: numbers typed
// the Brazilian way (or not quite), the sheet row and column a refusal names, and the files they
// leave in the company's site folder for the marketplaces.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>

namespace zx {
struct Planilha;
}

namespace zx::admin::suporte {

// A number as people type it in a sheet: with both marks the point groups thousands and the
// comma is the decimal mark ("1.234,56"); with one of them alone, that one is the decimal mark
// ("12.5", "12,50"). Blanks around it and a leading minus are allowed; anything else (letters,
// a currency sign, two decimal marks, a thousands group that is not three digits) is nothing.
std::optional<double> le_numero_brasileiro(const QString& texto);

// A column as the spreadsheet program names it: 0 is "A", 25 "Z", 26 "AA".
QString letra_coluna(int coluna);

// A cell that stops a tool: "Linha 12, coluna F: valor inválido." The row is the sheet's own
// (grid row + 1), the column its letter.
class ErroCelula : public std::runtime_error {
public:
    ErroCelula(int linha_grade, int coluna, const QString& motivo = QStringLiteral("valor inválido"));
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The cell (0-based grid row and column) as a number. An empty cell gives `vazio` when one is
// given; an empty cell without it, or a cell that is no number, throws ErroCelula.
double numero_celula(const Planilha& planilha, int coluna, int linha,
                     std::optional<double> vazio = std::nullopt);

// A file left for the site or a marketplace in the company's DIRETORIO_ARQUIVO_SITE: every field
// followed by ";", lines ended by CR LF, WIN1252. Nothing reaches the final name before grava(),
// which writes under a temporary name and renames it over the file of that name.
class ArquivoSite {
public:
    // `nome` is the file's name inside the site folder.
    explicit ArquivoSite(QString nome);
    void linha(const QStringList& campos);
    // The full path written. Throws std::runtime_error with the system's message when the
    // folder is not set or cannot be made, or the file cannot be written; an earlier file of the
    // same name is then left as it was.
    QString grava() const;
    const std::string& bytes() const { return bytes_; }

private:
    QString nome_;
    std::string bytes_;
};

// The company's site folder with its trailing "/" (or the system's message as an exception when
// it is not configured or cannot be made).
QString pasta_arquivos_site();

}  // namespace zx::admin::suporte
