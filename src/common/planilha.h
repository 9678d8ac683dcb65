#pragma once
// Spreadsheets read without a spreadsheet program: the first worksheet of an XLSX (in the
// workbook's order), an XLS, or a CSV (";" or, when the first line has none, ","; quoted
// fields; UTF-8 with or without BOM, else WIN1252). Cells come as a spreadsheet program shows
// them on a Brazilian workstation: numbers with the decimal comma and no thousands mark
// ("12,5"), date cells "dd/mm/yyyy" (with " hh:mm:ss" when they carry a time), text as written.

#include <QString>

#include <stdexcept>
#include <vector>

class QTableView;

namespace zx {

// The sheet up to its last used cell; a read beyond it is empty.
struct Planilha {
    int linhas = 0;
    int colunas = 0;
    std::vector<QString> celulas;  // row by row
    // 0-based, as the grid counts (column, row).
    QString celula(int coluna, int linha) const;
};

// A file that cannot be read: "Não foi possível ler a planilha <file>" and the reason.
class ErroPlanilha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first worksheet of the file, by its extension (.xlsx, .xls, .csv; any other is tried as
// CSV). Throws ErroPlanilha.
Planilha le_planilha(const QString& arquivo);

// Loads the file's first worksheet into the grid, sized to its last used cell. A file that
// cannot be read shows the system's message and answers false, the grid emptied.
bool carrega_planilha_grade(QTableView* grade, const QString& arquivo);
// The sheet a grid shows after carrega_planilha_grade (empty when none was loaded).
const Planilha& planilha_da_grade(const QTableView* grade);

}  // namespace zx
