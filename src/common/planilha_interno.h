#pragma once
// What the spreadsheet readers share: the message of a file that cannot be read, the limits a
// hostile file meets, the sheet built from scattered cells and the cells' text forms.

#include "common/planilha.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace zx::planilha_interno {

// What a zip bomb meets first: every byte inflated from an XLSX counts.
inline constexpr std::uint64_t kLimiteBytes = 512ull * 1024 * 1024;
// The sheets the support tools take (supplier price lists, marketplace sheets) have a few
// hundred thousand rows of a few columns; a file past these is refused before its cells are
// held, so that no file takes a workstation's memory.
inline constexpr qint64 kLimiteArquivo = 64ll * 1024 * 1024;
inline constexpr int kLimiteLinhas = 500'000;
inline constexpr std::int64_t kLimiteCelulas = 3'000'000;
// A CSV line, and a cell's text (a spreadsheet program's own limit).
inline constexpr qsizetype kLimiteLinhaCsv = 64 * 1024;
inline constexpr qsizetype kLimiteTextoCelula = 32'767;
// A workbook's small parts (relationships, the workbook itself), read whole.
inline constexpr std::size_t kLimiteParteXlsx = 16 * 1024 * 1024;
// The largest sheet a spreadsheet program holds: references past it are no cell.
inline constexpr int kMaxLinhas = 1'048'576;
inline constexpr int kMaxColunas = 16'384;

// The reasons the limits give, as the message says them.
QString motivo_linhas();
QString motivo_celulas();
QString motivo_texto_celula();

[[noreturn]] void falha(const QString& arquivo, const QString& motivo);

// Cells in any order (a later one replaces an earlier one in the same place); an empty text is no
// value and does not count for the last used cell.
class MontaPlanilha {
public:
    explicit MontaPlanilha(const QString& arquivo) : arquivo_(arquivo) {}
    // 0-based. Past a limit the file is refused (ErroPlanilha).
    void poe(int linha, int coluna, QString texto);
    // The same, giving the reason instead of raising it (for readers inside a parser's
    // callbacks, which no exception may cross); empty when the cell was taken.
    QString tenta_por(int linha, int coluna, QString texto);
    // The sheet up to the last used cell; one empty cell when none holds a value, as a spreadsheet
    // program's last cell of an empty sheet is A1.
    Planilha termina();

private:
    struct Celula {
        int linha;
        int coluna;
        QString texto;
    };
    QString arquivo_;
    std::vector<Celula> celulas_;
    std::int64_t postas_ = 0;
    int linhas_ = 0;
    int colunas_ = 0;
};

// A General cell's number: decimal comma, no thousands mark, the shortest form that reads back
// as the same number, at most 15 significant digits.
QString texto_numero(double valor);

// A date serial (days since the workbook's epoch, the fraction the time of day) as
// "dd/mm/yyyy", with " hh:mm:ss" when it carries a time; `so_hora` for a time-only format gives
// "hh:mm:ss" when the serial has no day.
QString texto_data_serial(double serial, bool sistema_1904, bool so_hora);
// "hh:mm:ss".
QString texto_hora(int segundos_do_dia);
// Joins a date and a time of day the same way ("hh:mm:ss" of 00:00:00 left out).
QString texto_data_hora(int ano, int mes, int dia, int segundos_do_dia);

Planilha le_xlsx(const QString& arquivo);

}  // namespace zx::planilha_interno
