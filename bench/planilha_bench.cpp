// An XLSX of 100,000 rows and 10 columns (numbers, decimals, dates and texts, every text its own
// shared string) loaded into the support window's kind of grid and its first screen painted
// (target 3 s). Wall and process time of 5 runs.
#include "common/planilha.h"
#include "medidas.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace planilha_bench {

// Writes one workbook with libxlsxwriter, then loads it five times, each into a new grid that is
// painted off screen. Every load is checked by its dimensions and by three cells whose text
// follows from the formulas used in writing. A wrong grid is reported and counted but its time
// still enters the results, and the process then ends with code 1. There is no warm-up run.
constexpr int kLinhas = 100'000;
constexpr int kColunas = 10;

bool escreve(const QString& caminho) {
    lxw_workbook_options opcoes{};
    // With constant memory on, libxlsxwriter writes texts inside the cells; off, they go to the
    // shared string table, which the loading is meant to exercise.
    opcoes.constant_memory = LXW_FALSE;
    lxw_workbook* livro = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    lxw_format* data = workbook_add_format(livro);
    // A date is stored as a serial number, and only this format tells a reader to show it as a
    // date.
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Estoque");
    for (int l = 0; l < kLinhas; ++l) {
        const std::string n = std::to_string(l);
        worksheet_write_number(folha, l, 0, l + 1, nullptr);
        // Columns 1 and 8 have a different text in each row, while columns 3 and 6 repeat 7 and 50
        // values.
        worksheet_write_string(folha, l, 1, ("PRODUTO " + n + " DESCRIÇÃO").c_str(), nullptr);
        worksheet_write_number(folha, l, 2, (l % 1000) / 8.0, nullptr);
        worksheet_write_string(folha, l, 3, ("UN" + std::to_string(l % 7)).c_str(), nullptr);
        // The day stops at 28, so it exists in every month. Row 0 gives 01/01/2024, the value
        // checked after loading.
        lxw_datetime dt{2024, 1 + l % 12, 1 + l % 28, 0, 0, 0};
        worksheet_write_datetime(folha, l, 4, &dt, data);
        worksheet_write_number(folha, l, 5, 7891000000000.0 + l, nullptr);
        worksheet_write_string(folha, l, 6, ("Grupo " + std::to_string(l % 50)).c_str(), nullptr);
        worksheet_write_number(folha, l, 7, l * 0.37, nullptr);
        worksheet_write_string(folha, l, 8, ("Observação da linha " + n).c_str(), nullptr);
        worksheet_write_number(folha, l, 9, -l, nullptr);
    }
    // Closing is what assembles the file on disk and frees the workbook, so its result tells
    // whether there is an XLSX to load.
    return workbook_close(livro) == LXW_NO_ERROR;
}

}  // namespace planilha_bench

int main(int argc, char** argv) {
    using namespace planilha_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("estoque.xlsx"));
    const double t0 = bench::Parede();
    if (!escreve(caminho)) {
        std::fprintf(stderr, "the XLSX could not be written\n");
        return 1;
    }
    std::printf("Writing %d rows x %d columns: %.1f s, %lld bytes\n", kLinhas, kColunas,
                bench::Parede() - t0, static_cast<long long>(QFile(caminho).size()));

    int falhas = 0;
    std::vector<double> parede, cpu;
    for (int i = 0; i < 5; ++i) {
        QTableView grade;
        grade.resize(1024, 600);
        const double p0 = bench::Parede();
        const double c0 = bench::CpuProcesso();
        const bool ok = carrega_planilha_grade(&grade, caminho);
        grade.show();
        // grab renders the widget at once, without waiting for the event loop, so the painting
        // falls inside the timed span.
        grade.grab();
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        const Planilha& p = planilha_da_grade(&grade);
        // celula takes the column first, then the row, both from 0. The last row, 99999, holds
        // (99999 % 1000) / 8 = 124.875 in column 2, expected here with a decimal comma.
        if (!ok || grade.model()->rowCount() != kLinhas ||
            grade.model()->columnCount() != kColunas ||
            p.celula(2, kLinhas - 1) != QStringLiteral("124,875") ||
            p.celula(4, 0) != QStringLiteral("01/01/2024") ||
            p.celula(1, 99) != QStringLiteral("PRODUTO 99 DESCRIÇÃO")) {
            // The label is a spreadsheet address: column 2 is C, and row index 99999 is row
            // 100000.
            std::fprintf(stderr, "wrong grid: %d x %d, C%d = %s\n", grade.model()->rowCount(),
                         grade.model()->columnCount(), kLinhas,
                         qPrintable(p.celula(2, kLinhas - 1)));
            ++falhas;
        }
    }
    std::printf("XLSX of %d rows x %d columns into the grid, wall s: %s (target 3)\n", kLinhas,
                kColunas, bench::Texto(parede, "%.2f").c_str());
    std::printf("  process s: %s\n", bench::Texto(cpu, "%.2f").c_str());
    return falhas ? 1 : 0;
}
