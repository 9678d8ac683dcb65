#pragma once
// What the spreadsheet readers share: the message of a file that cannot be read, the limits a
// hostile file meets, the sheet built from scattered cells and the cells' text forms.

#include "common/planilha.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zx::planilha_interno {

// More than any sheet a repair takes; what a zip bomb or a huge cell reference would reach first.
inline constexpr std::uint64_t kLimiteBytes = 512ull * 1024 * 1024;
inline constexpr std::int64_t kLimiteCelulas = 20'000'000;
// The largest sheet a spreadsheet program holds.
inline constexpr int kMaxLinhas = 1'048'576;
inline constexpr int kMaxColunas = 16'384;

[[noreturn]] void falha(const QString& arquivo, const QString& motivo);

// Cells in any order (a later one replaces an earlier one in the same place); an empty text is no
// value and does not count for the last used cell.
class MontaPlanilha {
public:
    explicit MontaPlanilha(const QString& arquivo) : arquivo_(arquivo) {}
    // 0-based.
    void poe(int linha, int coluna, QString texto);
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
