// Spreadsheets read without a spreadsheet program: the same cells in the same places from every
// format, the texts a spreadsheet program shows on a Brazilian workstation, and each broken file
// refused with the system's message and an empty grid.

#include "common/planilha.h"
#include "common/planilha_interno.h"
#include "platform/db/win1252.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <xlsxwriter.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zx {
namespace planilha_teste {

// Tells which members of Celula hold the value. Data and DataHora are kept apart for the writers,
// which give the two different number formats.
enum class Tipo { Texto, Numero, Data, DataHora };

// One table drives both the writers and the checks. Places count from 0, so {1, 2} is cell C2.
// Only the members that belong to tipo are written to a file, and esperado is what the reader must
// give back: C2 is written as the number 12.5 and expected as "12,5".
struct Celula {
    int linha;
    int coluna;
    Tipo tipo;
    const char* texto;                         // Texto
    double numero;                             // Numero
    int ano, mes, dia, hora, minuto, segundo;  // Data, DataHora
    const char* esperado;                      // as the grid shows it
};

// The first worksheet of every fixture (gera_xls.pl writes the same cells): B3, D4 and E4 empty.
const Celula kCelulas[] = {
    {0, 0, Tipo::Texto, "Código", 0, 0, 0, 0, 0, 0, 0, "Código"},
    {0, 1, Tipo::Texto, "Descrição", 0, 0, 0, 0, 0, 0, 0, "Descrição"},
    {0, 2, Tipo::Texto, "Preço", 0, 0, 0, 0, 0, 0, 0, "Preço"},
    {0, 3, Tipo::Texto, "Data", 0, 0, 0, 0, 0, 0, 0, "Data"},
    {0, 4, Tipo::Texto, "Quantidade", 0, 0, 0, 0, 0, 0, 0, "Quantidade"},
    {1, 0, Tipo::Numero, nullptr, 1, 0, 0, 0, 0, 0, 0, "1"},
    {1, 1, Tipo::Texto, "Ação com acentuação", 0, 0, 0, 0, 0, 0, 0, "Ação com acentuação"},
    {1, 2, Tipo::Numero, nullptr, 12.5, 0, 0, 0, 0, 0, 0, "12,5"},
    {1, 3, Tipo::Data, nullptr, 0, 2024, 3, 5, 0, 0, 0, "05/03/2024"},
    {1, 4, Tipo::Numero, nullptr, 3, 0, 0, 0, 0, 0, 0, "3"},
    {2, 0, Tipo::Numero, nullptr, 2, 0, 0, 0, 0, 0, 0, "2"},
    {2, 2, Tipo::Numero, nullptr, 0.1, 0, 0, 0, 0, 0, 0, "0,1"},
    {2, 3, Tipo::DataHora, nullptr, 0, 2024, 3, 5, 10, 30, 15, "05/03/2024 10:30:15"},
    {2, 4, Tipo::Numero, nullptr, -7.25, 0, 0, 0, 0, 0, 0, "-7,25"},
    {3, 0, Tipo::Numero, nullptr, 1234567.89, 0, 0, 0, 0, 0, 0, "1234567,89"},
    {3, 1, Tipo::Texto, "Caixa \"grande\"; 2ª linha\nfim", 0, 0, 0, 0, 0, 0, 0,
     "Caixa \"grande\"; 2ª linha\nfim"},
    {3, 2, Tipo::Numero, nullptr, 1.0 / 3, 0, 0, 0, 0, 0, 0, "0,333333333333333"},
};
// These must follow kCelulas: they bound the loops that write the files and are the size expected
// of each sheet, so a cell added outside 4 by 5 needs them raised.
constexpr int kLinhas = 4;
constexpr int kColunas = 5;

QString pasta_fixtures() {
    // The variable names the source tree; without it the fixtures are looked for under the current
    // folder.
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    return QString::fromUtf8(dir ? dir : ".") + QStringLiteral("/tests/fixtures/planilhas/");
}

QString esperado(int linha, int coluna) {
    for (const Celula& c : kCelulas) {
        if (c.linha == linha && c.coluna == coluna) {
            return QString::fromUtf8(c.esperado);
        }
    }
    // A place without an entry is expected empty, so the loops also check that B3, D4 and E4 hold
    // nothing, instead of skipping them.
    return {};
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    // A failed ASSERT leaves only this function: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
}

// The test's cells through libxlsxwriter: shared strings, or inline strings in its constant
// memory mode; the second worksheet holds a cell far from the first one's last.
void escreve_xlsx(const QString& caminho, bool textos_em_linha) {
    lxw_workbook_options opcoes{};
    // In constant memory mode the library writes a row out as soon as a later one begins, so cells
    // must arrive in row order. kCelulas is sorted by row for that reason too.
    opcoes.constant_memory = textos_em_linha ? LXW_TRUE : LXW_FALSE;
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &opcoes);
    ASSERT_NE(livro, nullptr);
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* data_hora = workbook_add_format(livro);
    format_set_num_format(data_hora, "dd/mm/yyyy hh:mm:ss");
    // The order of creation is the order of the worksheets: this one is the first, the one to be
    // read.
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Dados");
    lxw_worksheet* outra = workbook_add_worksheet(livro, "Outra");
    for (const Celula& c : kCelulas) {
        // The date members are 0 for texts and numbers; dt is used only in the two date branches.
        lxw_datetime dt{c.ano, c.mes, c.dia, c.hora, c.minuto, static_cast<double>(c.segundo)};
        switch (c.tipo) {
            case Tipo::Texto:
                worksheet_write_string(folha, c.linha, c.coluna, c.texto, nullptr);
                break;
            case Tipo::Numero:
                worksheet_write_number(folha, c.linha, c.coluna, c.numero, nullptr);
                break;
            case Tipo::Data:
                worksheet_write_datetime(folha, c.linha, c.coluna, &dt, data);
                break;
            case Tipo::DataHora:
                worksheet_write_datetime(folha, c.linha, c.coluna, &dt, data_hora);
                break;
        }
    }
    // Row 9, column 7 is H10: a reader that took this worksheet, or joined the two, would report
    // 10 rows and 8 columns instead of 4 and 5.
    worksheet_write_string(outra, 9, 7, "não é lida", nullptr);
    // Closing is what writes the file and frees the workbook. The results of the single writes are
    // not looked at, so this is where a failure shows.
    ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);
}

using Partes = std::vector<std::pair<std::string, std::string>>;

// A ZIP written entry by entry, for the sheets no writer library makes: `gerador`, when given,
// streams one more entry of `tamanho` bytes without holding it.
void escreve_zip(const QString& caminho, const Partes& partes, const std::string& nome_gerado = {},
                 std::int64_t tamanho = 0, const std::function<void(archive*)>& gerador = {}) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // The lightest compression, because some tests send hundreds of megabytes through here.
    archive_write_set_options(a, "zip:compression-level=1");
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(caminho).constData()), ARCHIVE_OK);
    // The size is declared before the data, so what follows has to add up to exactly n bytes. For
    // a generated entry this means that gerador must write precisely tamanho bytes.
    auto entrada = [&](const std::string& nome, std::int64_t n) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, nome.c_str());
        archive_entry_set_size(e, n);
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_entry_free(e);
    };
    for (const auto& [nome, conteudo] : partes) {
        entrada(nome, static_cast<std::int64_t>(conteudo.size()));
        archive_write_data(a, conteudo.data(), conteudo.size());
    }
    // The generated entry comes after the listed ones and is written piece by piece, so its size
    // does not cost the test memory.
    if (gerador) {
        entrada(nome_gerado, tamanho);
        gerador(a);
    }
    // Closing writes the ZIP's central directory, without which the archive cannot be read as a
    // whole.
    archive_write_close(a);
    archive_write_free(a);
}

const char* const kNsPlanilha = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kNsRelacao =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The hand-written sheet's styles: 1 a custom date, 2 a custom date and time, 3 a built-in number.
const char* const kEstilos =
    R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/><numFmt numFmtId="165" formatCode="[$-416]dd/mm/yyyy\ hh:mm:ss"/></numFmts><cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs><cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="4"/></cellXfs>)";

// The workbook around a first worksheet's XML, as a spreadsheet program lays it out: the
// workbook lists "Dados" (sheet2.xml) before "Outra" (sheet1.xml), which comes first in the ZIP.
Partes pasta_xlsx(const std::string& folha, bool sistema_1904,
                  const std::string& estilos = kEstilos) {
    const std::string ns = kNsPlanilha;
    const std::string nsr = kNsRelacao;
    // The sheet's own entry must stay last: the tests with huge sheets remove it with pop_back and
    // stream another under the same name. To find the first worksheet a reader has to go from the
    // workbook's first sheet to rId2 and on to its target, since neither the file's number nor its
    // place in the ZIP tells. The targets come in both forms, relative (worksheets/sheet1.xml) and
    // from the root (/xl/worksheets/sheet2.xml).
    return {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
             nsr + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns=")" + ns +
             R"("><sheetData><row r="10"><c r="H10" t="inlineStr"><is><t>não é lida</t></is></c></row></sheetData></worksheet>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns=")" + ns + R"(" xmlns:r=")" +
             nsr + R"("><workbookPr date1904=")" + (sistema_1904 ? "1" : "0") +
             R"("/><sheets><sheet name="Dados" sheetId="2" r:id="rId2"/><sheet name="Outra" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
             nsr + R"(/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type=")" +
             nsr +
             R"(/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type=")" +
             nsr + R"(/styles" Target="styles.xml"/></Relationships>)"},
        {"xl/styles.xml", R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns=")" + ns +
                              "\">" + estilos + "</styleSheet>"},
        {"xl/worksheets/sheet2.xml", folha},
    };
}

// The test's cells as a spreadsheet program might store them: inline strings cut into runs with a
// phonetic run, date serials in the workbook's system with a custom date format, cells after the
// first of a row without their reference.
std::string folha_escrita_a_mao(bool sistema_1904) {
    // Day 0 of each system. Starting at 30 December 1899 makes up for the 29 February 1900 that
    // the 1900 system counts though it never was, so dates from March 1900 on come out right:
    // 05/03/2024 is 45356 here and 43894 from 1904, 1462 days less.
    const QDate epoca = sistema_1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    std::string xml =
        std::string(
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns=")") +
        kNsPlanilha + R"("><dimension ref="A1:E4"/><sheetData>)";
    for (int l = 0; l < kLinhas; ++l) {
        xml += "<row r=\"" + std::to_string(l + 1) + "\">";
        int proxima = 0;
        for (const Celula& c : kCelulas) {
            if (c.linha != l) {
                continue;
            }
            // A cell that follows directly on the one before it, or opens the row in column A,
            // gets no reference and has to be placed by counting. After a gap the reference is
            // needed: in row 3 column B is empty, so C3 is written with r="C3" and D3 again
            // without.
            const std::string ref =
                c.coluna == proxima
                    ? std::string()
                    : " r=\"" + std::string(1, char('A' + c.coluna)) + std::to_string(l + 1) + "\"";
            proxima = c.coluna + 1;
            if (c.tipo == Tipo::Texto) {
                const std::string t = QString::fromUtf8(c.texto).toHtmlEscaped().toStdString();
                // The text is cut at its first blank into two runs, the blank opening the second:
                // "Ação" and " com acentuação". A reader has to join the runs without trimming
                // them, and leave out the phonetic run that follows. A text without a blank gets
                // an empty second run.
                const std::size_t meio = t.find(' ') == std::string::npos ? t.size() : t.find(' ');
                xml += "<c" + ref +
                       " t=\"inlineStr\"><is><r><rPr><b/></rPr><t xml:space=\"preserve\">" +
                       t.substr(0, meio) + "</t></r><r><t xml:space=\"preserve\">" +
                       t.substr(meio) +
                       "</t></r><rPh sb=\"0\" eb=\"1\"><t>fonético</t></rPh></is></c>";
            } else if (c.tipo == Tipo::Numero) {
                char buf[40];
                // 17 significant digits bring back the very same double, so any rounding seen in
                // the result is the reader's own.
                std::snprintf(buf, sizeof buf, "%.17g", c.numero);
                // Style numbers count the cellXfs entries from 0, so 3 is the built-in number
                // format 4. The styles also hold one xf under cellStyleXfs; a reader that counted
                // it as well would be one place off and show this number with the date and time
                // format.
                xml += "<c" + ref + " s=\"3\"><v>" + buf + "</v></c>";
            } else {
                // Whole days since the epoch plus the part of the day: 10:30:15 is 37815 seconds,
                // which over 86400 is about 0.43767.
                const double serial =
                    static_cast<double>(epoca.daysTo(QDate(c.ano, c.mes, c.dia))) +
                    (c.hora * 3600 + c.minuto * 60 + c.segundo) / 86400.0;
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", serial);
                xml += "<c" + ref + (c.tipo == Tipo::Data ? " s=\"1\"" : " s=\"2\"") + "><v>" +
                       buf + "</v></c>";
            }
        }
        xml += "</row>";
    }
    // A styled cell with no value does not move the last used cell.
    xml += R"(<row r="9"><c r="J9" s="1"/></row></sheetData></worksheet>)";
    return xml;
}

// The test's cells as a CSV: every place of the grid, a field quoted when it holds the separator,
// a quote or a line break.
QByteArray csv(char separador, bool bom, bool win1252) {
    QString texto;
    for (int l = 0; l < kLinhas; ++l) {
        for (int c = 0; c < kColunas; ++c) {
            QString campo = esperado(l, c);
            // The text of B4 needs quotes for its own quotes and line break under either
            // separator; "12,5" needs them only when the comma separates.
            if (campo.contains(QLatin1Char(separador)) || campo.contains(u'"') ||
                campo.contains(u'\n')) {
                // Quotes inside are doubled first and the outer pair is added after, or the outer
                // pair would be doubled too.
                campo = u'"' + campo.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            }
            texto += (c > 0 ? QString(QLatin1Char(separador)) : QString()) + campo;
        }
        texto += QStringLiteral("\r\n");
    }
    // The byte order mark is put in front of whatever bytes were made; the calls below ask for it
    // with UTF-8 only.
    QByteArray bytes = win1252 ? QByteArray::fromStdString(db::toWin1252(texto)) : texto.toUtf8();
    return bom ? QByteArray("\xEF\xBB\xBF") + bytes : bytes;
}

class PlanilhaTest : public ::testing::Test {
protected:
    QString arquivo(const char* nome) const { return dir_.filePath(QString::fromUtf8(nome)); }
    // A folder for each test, removed with everything in it when the fixture goes.
    QTemporaryDir dir_;
};

struct Formato {
    const char* nome;
    // Run only when the loop reaches the format, so a failure while preparing the file is reported
    // under that format's name.
    std::function<QString()> prepara;
};

TEST_F(PlanilhaTest, EveryFormatGivesTheSameCellsInTheSamePlaces) {
    auto gravado = [this](const char* nome, QByteArray bytes) {
        const QString c = arquivo(nome);
        grava(c, bytes);
        return c;
    };
    auto zip = [this](const char* nome, bool sistema_1904) {
        const QString c = arquivo(nome);
        // The flag goes to both sides: to the sheet, whose serials are counted from that epoch,
        // and to the workbook, which tells the reader which epoch it is. Set on one side only,
        // each date would be 1462 days off.
        escreve_zip(c, pasta_xlsx(folha_escrita_a_mao(sistema_1904), sistema_1904));
        return c;
    };
    const Formato formatos[] = {
        {"xlsx shared strings",
         [this]() {
             const QString c = arquivo("compartilhados.xlsx");
             escreve_xlsx(c, false);
             return c;
         }},
        {"xlsx inline strings",
         [this]() {
             const QString c = arquivo("em_linha.xlsx");
             escreve_xlsx(c, true);
             return c;
         }},
        {"xlsx by hand, 1900", [&]() { return zip("mao_1900.xlsx", false); }},
        {"xlsx by hand, 1904", [&]() { return zip("mao_1904.xlsx", true); }},
        {"xls", []() { return pasta_fixtures() + QStringLiteral("dados.xls"); }},
        {"xls 1904", []() { return pasta_fixtures() + QStringLiteral("dados_1904.xls"); }},
        {"csv ;", [&]() { return gravado("ponto_virgula.csv", csv(';', false, false)); }},
        {"csv ; with BOM", [&]() { return gravado("bom.csv", csv(';', true, false)); }},
        {"csv ; WIN1252", [&]() { return gravado("win1252.csv", csv(';', false, true)); }},
        {"csv ,", [&]() { return gravado("virgula.csv", csv(',', false, false)); }},
        {"txt , with BOM", [&]() { return gravado("virgula.txt", csv(',', true, false)); }},
    };
    for (const Formato& f : formatos) {
        SCOPED_TRACE(f.nome);
        const QString caminho = f.prepara();
        Planilha p;
        ASSERT_NO_THROW(p = le_planilha(caminho));
        // Checked with ASSERT, since comparing cells of a grid of another size would only repeat
        // the same failure.
        ASSERT_EQ(p.linhas, kLinhas);
        ASSERT_EQ(p.colunas, kColunas);
        for (int l = 0; l < kLinhas; ++l) {
            for (int c = 0; c < kColunas; ++c) {
                // Planilha::celula takes the column first, esperado the row first.
                EXPECT_EQ(p.celula(c, l), esperado(l, c)) << "row " << l << " column " << c;
            }
        }
        // Places past the last column or row, and negative ones, read as empty, so callers need
        // not check the bounds.
        EXPECT_EQ(p.celula(kColunas, 0), QString());
        EXPECT_EQ(p.celula(0, kLinhas), QString());
        EXPECT_EQ(p.celula(-1, 0), QString());
    }
}

// One XLSX cell each: its type, its number format (built-in by id, or custom) and what it holds.
struct CasoCelulaXlsx {
    // The cell's t attribute; nullptr leaves the attribute out, which in this format means a
    // number.
    const char* tipo;
    // Used only when formato is nullptr; a custom code gets an id of its own in the test.
    int formato_embutido;
    const char* formato;  // custom format code (id 164 on), or nullptr
    const char* conteudo;
    const char* esperado;
};

// The number format decides only whether a value is a date; its layout is not followed, so
// "mmm/yyyy" still gives the full date. Letters in quotes or in a colour such as [Red] do not make
// one. The time comes from the fraction: 45356.25 is six in the morning, and 0.0125 of a day is 18
// minutes, shown as 00:18:00 even under "mm:ss". An error value and a formula without a stored
// result read as empty.
const CasoCelulaXlsx kCasosXlsx[] = {
    {nullptr, 14, nullptr, "<v>45356</v>", "05/03/2024"},
    {nullptr, 22, nullptr, "<v>45356.5</v>", "05/03/2024 12:00:00"},
    {nullptr, 20, nullptr, "<v>0.75</v>", "18:00:00"},
    {nullptr, 4, nullptr, "<v>1234.5</v>", "1234,5"},
    {nullptr, 0, nullptr, "<v>1.5E-3</v>", "0,0015"},
    {"n", 0, "0.00\" dias\"", "<v>3</v>", "3"},
    {nullptr, 0, "[Red]#,##0.00;[Blue]-#,##0.00", "<v>-2.5</v>", "-2,5"},
    {nullptr, 0, "dd/mm/yy\\ \"às\"\\ hh:mm", "<v>45356.25</v>", "05/03/2024 06:00:00"},
    {nullptr, 0, "mmm/yyyy", "<v>45356</v>", "05/03/2024"},
    {nullptr, 0, "mm:ss", "<v>0.0125</v>", "00:18:00"},
    {nullptr, 0, "[$-416]d\\-mmm\\-yy;@", "<v>45356</v>", "05/03/2024"},
    {"b", 0, nullptr, "<v>1</v>", "VERDADEIRO"},
    {"b", 0, nullptr, "<v>0</v>", "FALSO"},
    {"e", 0, nullptr, "<v>#DIV/0!</v>", ""},
    {"str", 0, nullptr, "<f>A1&amp;\"x\"</f><v>texto da fórmula</v>", "texto da fórmula"},
    {nullptr, 0, nullptr, "<f>1+1</f>", ""},
    {"d", 0, nullptr, "<v>2024-03-05T10:30:00</v>", "05/03/2024 10:30:00"},
    {"inlineStr", 0, nullptr, "<is><t>A &amp; B &#233; &lt;c&gt;</t></is>", "A & B é <c>"},
    {"inlineStr", 0, nullptr, "<is><t xml:space=\"preserve\">  com espaços  </t></is>",
     "  com espaços  "},
};

TEST_F(PlanilhaTest, AnXlsxCellShowsByItsTypeAndNumberFormat) {
    std::string formatos;
    // Style 0 is the general one, so case i uses style i + 1 and stands in row i + 1.
    std::string xfs = "<xf numFmtId=\"0\"/>";
    std::string linhas;
    int proximo_formato = 164;
    int n_formatos = 0;
    for (std::size_t i = 0; i < std::size(kCasosXlsx); ++i) {
        const CasoCelulaXlsx& c = kCasosXlsx[i];
        int id = c.formato_embutido;
        if (c.formato != nullptr) {
            // Custom ids start at 164 and go up by one for each case that brings a code; the
            // numbers below belong to built-in formats.
            id = proximo_formato++;
            ++n_formatos;
            formatos += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" +
                        QString::fromUtf8(c.formato).toHtmlEscaped().toStdString() + "\"/>";
        }
        xfs += "<xf numFmtId=\"" + std::to_string(id) + "\"/>";
        const std::string r = std::to_string(i + 1);
        linhas += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + std::to_string(i + 1) + "\"" +
                  (c.tipo ? std::string(" t=\"") + c.tipo + "\"" : std::string()) + ">" +
                  c.conteudo + "</c>";
        // Column AB of the first row: references past Z.
        linhas += i == 0 ? R"(<c r="AB1" t="inlineStr"><is><t>AB</t></is></c></row>)" : "</row>";
    }
    const std::string estilos = "<numFmts count=\"" + std::to_string(n_formatos) + "\">" +
                                formatos + "</numFmts><cellXfs count=\"" +
                                std::to_string(std::size(kCasosXlsx) + 1) + "\">" + xfs +
                                "</cellXfs>";
    const QString caminho = arquivo("tipos.xlsx");
    escreve_zip(caminho, pasta_xlsx(std::string("<worksheet xmlns=\"") + kNsPlanilha +
                                        "\"><sheetData>" + linhas + "</sheetData></worksheet>",
                                    false, estilos));
    const Planilha p = le_planilha(caminho);
    EXPECT_EQ(p.linhas, static_cast<int>(std::size(kCasosXlsx)));
    // AB is 1 x 26 + 2 = 28 counted from 1, so its index is 27. This single cell widens the grid
    // for every row.
    EXPECT_EQ(p.colunas, 28);
    EXPECT_EQ(p.celula(27, 0), QStringLiteral("AB"));
    for (std::size_t i = 0; i < std::size(kCasosXlsx); ++i) {
        SCOPED_TRACE(kCasosXlsx[i].conteudo);
        EXPECT_EQ(p.celula(0, static_cast<int>(i)), QString::fromUtf8(kCasosXlsx[i].esperado));
    }
}

TEST_F(PlanilhaTest, ASheetWhoseLastCellIsA1HasOneRowAndOneColumn) {
    const QString xlsx = arquivo("a1.xlsx");
    {
        lxw_workbook* livro = workbook_new(QFile::encodeName(xlsx).constData());
        worksheet_write_string(workbook_add_worksheet(livro, "Dados"), 0, 0, "só A1", nullptr);
        ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);
    }
    const QString csv_a1 = arquivo("a1.csv");
    // The same single cell followed by separators and a line of separators alone: empty places at
    // the right and at the bottom do not count towards the size. There is no byte order mark, so
    // the two bytes of ó have to be recognised as UTF-8 by themselves.
    grava(csv_a1, QByteArray("s\xC3\xB3 A1;;\r\n;;\r\n"));
    // The same text from each of the three kinds of file, so that they agree on where a sheet
    // ends.
    for (const QString& caminho : {xlsx, pasta_fixtures() + QStringLiteral("a1.xls"), csv_a1}) {
        SCOPED_TRACE(caminho.toStdString());
        const Planilha p = le_planilha(caminho);
        EXPECT_EQ(p.linhas, 1);
        EXPECT_EQ(p.colunas, 1);
        EXPECT_EQ(p.celula(0, 0), QStringLiteral("só A1"));
        EXPECT_EQ(p.celula(1, 0), QString());
        EXPECT_EQ(p.celula(0, 1), QString());
    }
}

TEST_F(PlanilhaTest, ACsvTakesItsSeparatorFromTheFirstLineAndKeepsQuotedFieldsWhole) {
    const struct {
        const char* nome;
        const char* bytes;
        int linhas;
        int colunas;
        // Must hold linhas x colunas entries, because the loop below indexes that many; a place
        // missing at the end of a short row is written as "".
        std::vector<const char*> celulas;  // row by row
    } casos[] = {
        {"no ; in the first line", "a,b\n1;2,3\n", 2, 2, {"a", "b", "1;2", "3"}},
        {"; in the first line", "a;b,c\n1;2\n", 2, 2, {"a", "b,c", "1", "2"}},
        {"quoted line break and quotes",
         "x;\"linha 1\r\nlinha \"\"2\"\"\";y\n",
         1,
         3,
         {"x", "linha 1\r\nlinha \"2\"", "y"}},
        {"lone CR line ends", "a;b\rc;d\r", 2, 2, {"a", "b", "c", "d"}},
        {"trailing separators and blank lines", "a;;\n;;\n\n", 1, 1, {"a"}},
        {"a last line without its end", "a;b\nc", 2, 2, {"a", "b", "c", ""}},
        {"WIN1252", "Pre\xE7o;Descri\xE7\xE3o\n", 1, 2, {"Preço", "Descrição"}},
        {"UTF-8 with BOM", "\xEF\xBB\xBFPre\xC3\xA7o,\"1,5\"\n", 1, 2, {"Preço", "1,5"}},
    };
    // Without a semicolon in its first line a file is split at commas throughout, so the "1;2" of
    // the second line stays one field. A quoted field runs on over a line end, and a doubled quote
    // in it stands for one. The byte \xE7 followed by a plain letter cannot be UTF-8, which is
    // what gives the WIN1252 case away.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = arquivo("caso.csv");
        grava(caminho, QByteArray(c.bytes));
        const Planilha p = le_planilha(caminho);
        ASSERT_EQ(p.linhas, c.linhas);
        ASSERT_EQ(p.colunas, c.colunas);
        for (int i = 0; i < c.linhas * c.colunas; ++i) {
            // Row by row: with two columns, entry 3 is column 1 of row 1.
            EXPECT_EQ(p.celula(i % c.colunas, i / c.colunas), QString::fromUtf8(c.celulas[i]))
                << "cell " << i;
        }
    }
}

TEST(PlanilhaTextos, NumbersShowAsAGeneralCellOnABrazilianWorkstation) {
    // At most 15 significant digits are shown: 0.1 + 0.2, stored as slightly more than 0.3, gives
    // 0,3, and minus zero loses its sign. A whole number of 15 digits is still written out, 1E+15
    // is the first in scientific form. On the small side 0,00001 is written out and 0.0000012 is
    // not, and the exponent has at least two digits.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {12.5, "12,5"},
        {100, "100"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1234567.891, "1234567,891"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1,23456789012346E+18"},
        {0.00001, "0,00001"},
        {0.0000012, "1,2E-06"},
        {2.0 / 3, "0,666666666666667"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(planilha_interno::texto_numero(c.valor), QString::fromLatin1(c.texto));
    }
}

TEST(PlanilhaTextos, DateSerialsCountFromTheWorkbooksEpoch) {
    const struct {
        double serial;
        bool sistema_1904;
        // Set when the number format holds a time alone. The date is then left out as long as the
        // serial has no whole day: 0.4375 gives 10:30:00, but 1.5 still shows its date.
        bool so_hora;
        const char* texto;
    } casos[] = {
        {45356, false, false, "05/03/2024"},
        {45356.4375, false, false, "05/03/2024 10:30:00"},
        {45356.99999999, false, false, "06/03/2024"},
        {43894, true, false, "05/03/2024"},
        {1, false, false, "01/01/1900"},
        {59, false, false, "28/02/1900"},
        // The 1900 system's day that never was, and the days after it one behind.
        {60, false, false, "29/02/1900"},
        {61, false, false, "01/03/1900"},
        {0.4375, false, true, "10:30:00"},
        {1.5, false, true, "01/01/1900 12:00:00"},
    };
    // Times are rounded to the second before the date is settled: 45356.99999999 is less than a
    // hundredth of a second short of midnight, so it becomes the next day with no time shown.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(planilha_interno::texto_data_serial(c.serial, c.sistema_1904, c.so_hora),
                  QString::fromLatin1(c.texto));
    }
}

TEST_F(PlanilhaTest, TheGridShowsTheSheetReadOnly) {
    const QString caminho = arquivo("grade.xlsx");
    escreve_xlsx(caminho, false);
    QTableView grade;
    ASSERT_TRUE(carrega_planilha_grade(&grade, caminho));
    // A sheet that can be read is loaded without any message.
    EXPECT_TRUE(test::messages().shown.empty());
    const QAbstractItemModel* m = grade.model();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), kLinhas);
    ASSERT_EQ(m->columnCount(), kColunas);
    for (int l = 0; l < kLinhas; ++l) {
        for (int c = 0; c < kColunas; ++c) {
            // The model is asked by row and then column, as Qt does, unlike Planilha::celula.
            EXPECT_EQ(m->index(l, c).data().toString(), esperado(l, c))
                << "row " << l << " column " << c;
            EXPECT_FALSE(m->flags(m->index(l, c)) & Qt::ItemIsEditable);
        }
    }
    // The headers look like a spreadsheet's: index 2 is column C across and row 3 down.
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("C"));
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    // The sheet can be had back from the grid, with the same texts; column 2, row 1 is C2.
    EXPECT_EQ(planilha_da_grade(&grade).celula(2, 1), QStringLiteral("12,5"));

    // Another sheet replaces the first.
    ASSERT_TRUE(carrega_planilha_grade(&grade, pasta_fixtures() + QStringLiteral("a1.xls")));
    // The model is asked of the grid again and not through m, since the second load may have put
    // another one in its place.
    EXPECT_EQ(grade.model()->rowCount(), 1);
    EXPECT_EQ(grade.model()->columnCount(), 1);
    EXPECT_EQ(grade.model()->index(0, 0).data().toString(), QStringLiteral("só A1"));
}

struct Quebrado {
    const char* nome;
    // Only the reason: the fixed beginning of the message and the file's path are added where it
    // is compared.
    const char* motivo;
    std::function<QString()> prepara;
};

TEST_F(PlanilhaTest, ABrokenFileGivesTheMessageAndAnEmptyGrid) {
    const QString fixtures = pasta_fixtures();
    const Quebrado casos[] = {
        {"missing", "arquivo não encontrado", [this]() { return arquivo("nao_existe.xlsx"); }},
        {"empty xlsx", "arquivo vazio", [&]() { return fixtures + QStringLiteral("vazio.xlsx"); }},
        {"empty csv", "arquivo vazio",
         [this]() {
             const QString c = arquivo("vazio.csv");
             grava(c, {});
             return c;
         }},
        {"text named xlsx", "arquivo não é uma planilha válida",
         [&]() { return fixtures + QStringLiteral("texto.xlsx"); }},
        {"truncated zip", "arquivo danificado ou incompleto",
         [&]() { return fixtures + QStringLiteral("truncado.xlsx"); }},
        {"truncated xls", "arquivo não é uma planilha válida",
         [&]() { return fixtures + QStringLiteral("truncado.xls"); }},
        {"zip without a workbook", "arquivo não é uma planilha válida",
         [this]() {
             const QString c = arquivo("sem_pasta.xlsx");
             escreve_zip(c, {{"leia-me.txt", "nada aqui"}});
             return c;
         }},
        {"entities in a DTD", "arquivo não é uma planilha válida",
         [this]() {
             const QString c = arquivo("entidades.xlsx");
             // Each entity is ten times the one before: a has 10 characters, b 100, and so on to j
             // with 10 to the 10th. Expanded, the one cell that uses &j; would take some 10 GB out
             // of a file of a few hundred bytes, so the sheet has to be refused and not unfolded.
             std::string folha =
                 R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa">)";
             for (char e = 'b'; e <= 'j'; ++e) {
                 std::string corpo;
                 for (int i = 0; i < 10; ++i) {
                     corpo += std::string("&") + char(e - 1) + ";";
                 }
                 folha += std::string("<!ENTITY ") + e + " \"" + corpo + "\">";
             }
             folha += std::string("]><worksheet xmlns=\"") + kNsPlanilha +
                      "\"><sheetData><row r=\"1\"><c r=\"A1\" "
                      "t=\"inlineStr\"><is><t>&j;</t></is></c></row></sheetData></worksheet>";
             escreve_zip(c, pasta_xlsx(folha, false));
             return c;
         }},
        {"shared string out of range", "arquivo não é uma planilha válida",
         [this]() {
             const QString c = arquivo("indice.xlsx");
             // The workbook made by pasta_xlsx has no shared strings at all, so index 7 points at
             // nothing.
             escreve_zip(c, pasta_xlsx(std::string("<worksheet xmlns=\"") + kNsPlanilha +
                                           "\"><sheetData><row r=\"1\"><c r=\"A1\" "
                                           "t=\"s\"><v>7</v></c></row></sheetData></worksheet>",
                                       false));
             return c;
         }},
        {"zip bomb", "conteúdo descompactado passa de 512 MB",
         [this]() {
             const QString c = arquivo("bomba.xlsx");
             const std::string inicio =
                 std::string("<worksheet xmlns=\"") + kNsPlanilha + "\"><sheetData>";
             const std::string fim = "</sheetData></worksheet>";
             const std::string espacos(1 << 20, ' ');
             // 600 blocks of 1 MB of blanks pass the 512 MB allowed once unpacked, yet compress to
             // a small file: the file's own size gives no warning.
             const std::int64_t blocos = 600;
             Partes partes = pasta_xlsx({}, false);
             // Takes out the empty sheet2.xml, so that the streamed entry is the only one with
             // that name.
             partes.pop_back();
             escreve_zip(c, partes, "xl/worksheets/sheet2.xml",
                         static_cast<std::int64_t>(inicio.size() + fim.size()) + blocos * (1 << 20),
                         [&](archive* a) {
                             archive_write_data(a, inicio.data(), inicio.size());
                             for (std::int64_t i = 0; i < blocos; ++i) {
                                 archive_write_data(a, espacos.data(), espacos.size());
                             }
                             archive_write_data(a, fim.data(), fim.size());
                         });
             return c;
         }},
    };
    for (const Quebrado& q : casos) {
        SCOPED_TRACE(q.nome);
        test::messages().shown.clear();
        const QString caminho = q.prepara();
        QTableView grade;
        // A good sheet is loaded first; the grid found empty afterwards then shows that a refusal
        // clears what was there, and does not merely leave a new grid blank.
        ASSERT_TRUE(carrega_planilha_grade(&grade, pasta_fixtures() + QStringLiteral("dados.xls")));
        ASSERT_EQ(grade.model()->rowCount(), kLinhas);

        EXPECT_FALSE(carrega_planilha_grade(&grade, caminho));
        // The list was emptied before both loads, so exactly one message means that the good sheet
        // gave none and the refusal was told once.
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(test::messages().shown[0].text,
                  QStringLiteral("Não foi possível ler a planilha ") + caminho +
                      QStringLiteral(": ") + QString::fromUtf8(q.motivo));
        EXPECT_EQ(grade.model()->rowCount(), 0);
        EXPECT_EQ(grade.model()->columnCount(), 0);
        EXPECT_EQ(planilha_da_grade(&grade).linhas, 0);
        // The reader itself throws; it is carrega_planilha_grade that turns the exception into a
        // message, an empty grid and false.
        EXPECT_THROW(le_planilha(caminho), ErroPlanilha);
    }
}

// The reader alone in a child process: what it printed, how it ended and its peak memory.
struct Medida {
    // The child's exit code: 0 for a sheet taken, 1 for a refusal, 2 for another exception, 3 for
    // wrong arguments. It stays -1 when the child did not start or was ended by a signal.
    int saida = -1;
    QString texto;
    long pico_mb = 0;
};

// The reading is done in a child because a process's peak memory never goes down: measured here,
// it would include whatever the earlier tests had used.
Medida mede_leitura(const QString& arquivo, const QString& saida) {
    Medida m;
    // The program is looked for beside the test's own executable, so both have to be built into
    // the same folder.
    const QByteArray programa =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/zx_le_planilha_medida"));
    const QByteArray alvo = QFile::encodeName(arquivo);
    const QByteArray destino = QFile::encodeName(saida);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Descriptor 1 is the child's standard output. O_TRUNC empties what the previous case left, as
    // the cases share one file name.
    posix_spawn_file_actions_addopen(&acoes, 1, destino.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn wants pointers to non-const char but does not change the strings; the byte
    // arrays they point into must live until the call is made.
    char* argv[] = {const_cast<char*>(programa.constData()), const_cast<char*>(alvo.constData()), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno.
    const int r = posix_spawn(&pid, programa.constData(), &acoes, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acoes);
    EXPECT_EQ(r, 0) << programa.constData();
    if (r != 0) {
        return m;
    }
    int estado = 0;
    rusage uso{};
    // wait4 hands over the use of this one child; figures for all children together would keep the
    // largest peak of the cases before.
    EXPECT_EQ(wait4(pid, &estado, 0, &uso), pid);
    // The exit code has a meaning only when the child ended by itself, hence the question first.
    m.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    // Linux gives ru_maxrss in kilobytes.
    m.pico_mb = uso.ru_maxrss / 1024;
    QFile f(saida);
    if (f.open(QIODevice::ReadOnly)) {
        m.texto = QString::fromUtf8(f.readAll()).trimmed();
    }
    return m;
}

// A file written by parts (`partes` times `parte`), so that a large one costs the test nothing
// to hold.
void grava_repetido(const QString& caminho, const QByteArray& inicio, const QByteArray& parte,
                    std::int64_t partes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inicio);
    QByteArray bloco;
    // As many whole parts as fit in 1 MB, and at least one: 262144 for the 4 bytes of "1;2\n". The
    // inner max keeps an empty part from dividing by zero.
    const std::int64_t por_bloco = std::max<std::int64_t>(1, (1 << 20) / std::max<qsizetype>(1, parte.size()));
    for (std::int64_t i = 0; i < por_bloco; ++i) {
        bloco += parte;
    }
    for (std::int64_t feitas = 0; feitas < partes; feitas += por_bloco) {
        // The last block is cut to what is left: 5,000,000 parts in blocks of 262144 are 19 full
        // blocks and one of 19264.
        const std::int64_t n = std::min(por_bloco, partes - feitas);
        f.write(bloco.constData(), n * parte.size());
    }
}

// Every hostile sheet is refused with the system's message before its cells take the memory,
// and the largest sheet taken fits in the same bound: the reader's peak in a process of its own
// stays under it.
TEST_F(PlanilhaTest, NoSheetTakesTheWorkstationsMemory) {
    // Far below the 3 GB of address space that the child allows itself, so a reader that uses too
    // much but still finishes fails here.
    constexpr long kLimiteMemoriaMb = 512;
    // The rows repeat one text and carry no number of their own, so the reader has to count them.
    // The sheet is streamed and never held by the test.
    const auto celulas_xlsx = [this](const char* nome, const std::string& linha, std::int64_t linhas) {
        const QString c = arquivo(nome);
        const std::string inicio = std::string("<worksheet xmlns=\"") + kNsPlanilha + "\"><sheetData>";
        const std::string fim = "</sheetData></worksheet>";
        Partes partes = pasta_xlsx({}, false);
        partes.pop_back();
        escreve_zip(c, partes, "xl/worksheets/sheet2.xml",
                    static_cast<std::int64_t>(inicio.size() + fim.size() + linha.size() * linhas),
                    [&](archive* a) {
                        archive_write_data(a, inicio.data(), inicio.size());
                        for (std::int64_t i = 0; i < linhas; ++i) {
                            archive_write_data(a, linha.data(), linha.size());
                        }
                        archive_write_data(a, fim.data(), fim.size());
                    });
        return c;
    };
    struct Caso {
        const char* nome;
        std::function<QString()> prepara;
        // The ending decides how it is read: a text ending in "colunas" is the size of a sheet
        // taken, anything else is a refusal.
        QString resultado;  // the refusal's reason, or the size of the sheet taken
    };
    const Caso casos[] = {
        {"a one-line CSV of 200 MB",
         [this] {
             const QString c = arquivo("linha_unica.csv");
             grava_repetido(c, {}, QByteArray(1024, 'x'), 200 * 1024);
             return c;
         },
         QStringLiteral("arquivo com mais de 64 MB")},
        {"a one-line CSV of 60 MB",
         [this] {
             const QString c = arquivo("linha_longa.csv");
             // 60 MB stays under the 64 MB allowed for the file, so it is the length of the line
             // that must stop the reading.
             grava_repetido(c, {}, QByteArray(1024, 'x'), 60 * 1024);
             return c;
         },
         QStringLiteral("linha 1 com mais de 65536 caracteres")},
        {"a 20 MB CSV of 5 million rows",
         [this] {
             const QString c = arquivo("linhas.csv");
             // Only 20 MB with short lines, so that neither file size nor line length is reached
             // before the number of rows.
             grava_repetido(c, {}, "1;2\n", 5'000'000);
             return c;
         },
         QStringLiteral("planilha com mais de 500000 linhas")},
        {"a CSV cell of 1 million characters across lines",
         [this] {
             const QString c = arquivo("celula.csv");
             // The quote opened at the start is never closed, so all the lines belong to one cell.
             // Each is far below the limit for a line, and the cell passes 32767 characters in its
             // 33rd line of 1001.
             grava_repetido(c, "\"", QByteArray(1000, 'y') + '\n', 1000);
             return c;
         },
         QStringLiteral("célula com mais de 32767 caracteres")},
        {"an xlsx of 4 million cells",
         [&] {
             std::string linha = "<row>";
             for (int i = 0; i < 10; ++i) {
                 linha += "<c><v>1</v></c>";
             }
             // 400,000 rows of 10 cells: the rows stay under their own limit of 500,000, so the
             // 3,000,000 cells are what is exceeded.
             return celulas_xlsx("celulas.xlsx", linha + "</row>", 400'000);
         },
         QStringLiteral("planilha com mais de 3000000 células")},
        {"an xlsx of 600 thousand rows",
         [&] { return celulas_xlsx("muitas_linhas.xlsx", "<row><c><v>1</v></c></row>", 600'000); },
         QStringLiteral("planilha com mais de 500000 linhas")},
        {"an xlsx cell of 1 million characters",
         [&] {
             return celulas_xlsx("celula.xlsx",
                                 "<row><c t=\"inlineStr\"><is><t>" + std::string(1'000'000, 'z') +
                                     "</t></is></c></row>",
                                 1);
         },
         QStringLiteral("célula com mais de 32767 caracteres")},
        {"an xlsx of two cells spanning a huge grid",
         [&] {
             // XFD is column 24 x 676 + 6 x 26 + 4 = 16384. With two cells and an allowed number
             // of rows only the area gives it away: 400,000 x 16384 is over 6.5 thousand million
             // places, which must be refused before a grid of that size is set up.
             return celulas_xlsx("grade.xlsx",
                                 "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                 "<row r=\"400000\"><c r=\"XFD400000\"><v>1</v></c></row>",
                                 1);
         },
         QStringLiteral("planilha grande demais (400000 linhas e 16384 colunas)")},
        {"the largest CSV taken: 499999 rows of 6 cells",
         [this] {
             const QString c = arquivo("maior.csv");
             // One row under the limit of 500,000, and 2,999,994 cells, just under 3,000,000: the
             // largest sheet that both limits let through at six columns. At 59 bytes a row the
             // file is about 30 MB.
             grava_repetido(c, {}, "PRODUTO-0001;12,50;7891234567890;Descrição;UN;fornecedor\n", 499'999);
             return c;
         },
         QStringLiteral("499999 linhas, 6 colunas")},
        {"the largest xlsx taken: 499999 rows of 6 cells",
         [&] {
             // The same size as the CSV above, with half of the cells as inline texts; it shows
             // that unpacking and parsing the XML also fit in the bound.
             return celulas_xlsx("maior.xlsx",
                                 "<row><c t=\"inlineStr\"><is><t>PRODUTO-0001</t></is></c><c><v>12.5</v></c>"
                                 "<c><v>7891234567890</v></c><c t=\"inlineStr\"><is><t>Descrição</t></is></c>"
                                 "<c t=\"inlineStr\"><is><t>UN</t></is></c><c><v>3</v></c></row>",
                                 499'999);
         },
         QStringLiteral("499999 linhas, 6 colunas")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = c.prepara();
        const Medida m = mede_leitura(caminho, arquivo("saida.txt"));
        // The refusal of the huge grid ends in "colunas)", with the bracket, and so is not
        // mistaken for a sheet taken.
        const bool tomado = c.resultado.endsWith(QStringLiteral("colunas"));
        EXPECT_EQ(m.saida, tomado ? 0 : 1) << m.texto.toStdString();
        // The child prints the exception's text, which is already the whole message with the
        // file's path in it.
        EXPECT_EQ(m.texto, tomado ? c.resultado
                                  : QStringLiteral("Não foi possível ler a planilha ") + caminho +
                                        QStringLiteral(": ") + c.resultado);
        EXPECT_LT(m.pico_mb, kLimiteMemoriaMb);
        // Removed at once, not with the folder at the end, so that files of up to 200 MB do not
        // pile up on the disk.
        QFile::remove(caminho);
    }
}

}  // namespace planilha_teste
}  // namespace zx
