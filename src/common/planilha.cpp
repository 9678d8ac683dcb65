/*
 * Reads a spreadsheet or CSV file into a Planilha and shows it in a table view. le_planilha checks
 * the file and picks a reader by extension and content; the readers here hand their cells to a
 * MontaPlanilha, which enforces the limits and whose termina() lays them out as one dense block.
 * Each cell becomes display text on the way, with decimal comma and day/month/year dates. Failures
 * travel as ErroPlanilha thrown by falha, and carrega_planilha_grade turns them into a message.
 * The view's model then owns the sheet, and planilha_da_grade lends it out.
 */
#include "common/planilha.h"

#include "common/arquivo_limitado.h"
#include "common/mensagens.h"
#include "common/planilha_interno.h"
#include "platform/db/win1252.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QStringDecoder>
#include <QTableView>

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace zx {

// Takes the column first, while poe and tenta_por take the row first. Cells lie row after row:
// with 3 columns, column 1 of row 2 is at 2 * 3 + 1 = 7. The product is made in size_t so that it
// cannot overflow an int.
QString Planilha::celula(int coluna, int linha) const {
    if (coluna < 0 || linha < 0 || coluna >= colunas || linha >= linhas) {
        return {};
    }
    return celulas[static_cast<std::size_t>(linha) * static_cast<std::size_t>(colunas) +
                   static_cast<std::size_t>(coluna)];
}

namespace planilha_interno {

// Never returns. The readers carry on after a call to it as if the bad case were gone, so it must
// keep throwing.
void falha(const QString& arquivo, const QString& motivo) {
    throw ErroPlanilha((QStringLiteral("Não foi possível ler a planilha ") + arquivo +
                        QStringLiteral(": ") + motivo)
                           .toStdString());
}

QString motivo_linhas() {
    return QStringLiteral("planilha com mais de %1 linhas").arg(kLimiteLinhas);
}

QString motivo_celulas() {
    return QStringLiteral("planilha com mais de %1 células").arg(kLimiteCelulas);
}

QString motivo_texto_celula() {
    return QStringLiteral("célula com mais de %1 caracteres").arg(kLimiteTextoCelula);
}

// The throwing form of tenta_por, for callers with nothing to clean up by hand.
void MontaPlanilha::poe(int linha, int coluna, QString texto) {
    if (const QString motivo = tenta_por(linha, coluna, std::move(texto)); !motivo.isEmpty()) {
        falha(arquivo_, motivo);
    }
}

// Gives the reason for a refusal, or an empty text when the cell was taken. Row and column count
// from 0 and must not be negative.
QString MontaPlanilha::tenta_por(int linha, int coluna, QString texto) {
    // Empty cells are neither stored nor counted and do not stretch the sheet, so blank rows and
    // columns at its end vanish.
    if (texto.isEmpty()) {
        return {};
    }
    if (linha >= kLimiteLinhas) {
        return motivo_linhas();
    }
    if (texto.size() > kLimiteTextoCelula) {
        return motivo_texto_celula();
    }
    // Counts every text put, so a cell put twice counts twice.
    if (++postas_ > kLimiteCelulas) {
        return motivo_celulas();
    }
    linhas_ = std::max(linhas_, linha + 1);
    colunas_ = std::max(colunas_, coluna + 1);
    celulas_.push_back({linha, coluna, std::move(texto)});
    return {};
}

// Moves the texts out of the builder, which therefore serves for one sheet only. A sheet without
// any text still comes out as 1 by 1.
Planilha MontaPlanilha::termina() {
    Planilha p;
    p.linhas = std::max(linhas_, 1);
    p.colunas = std::max(colunas_, 1);
    // Few texts can still ask for a huge block: one at row 0, column 999 and one at row 9999,
    // column 0 need 10,000 * 1,000 = 10,000,000 places. The product is taken in 64 bits, before
    // anything is allocated.
    if (static_cast<std::int64_t>(p.linhas) * p.colunas > kLimiteCelulas) {
        falha(arquivo_, QStringLiteral("planilha grande demais (%1 linhas e %2 colunas)")
                            .arg(p.linhas)
                            .arg(p.colunas));
    }
    p.celulas.resize(static_cast<std::size_t>(p.linhas) * static_cast<std::size_t>(p.colunas));
    // Goes in the order the cells were put, so the last text for a place wins.
    for (Celula& c : celulas_) {
        if (c.linha < p.linhas && c.coluna < p.colunas) {
            p.celulas[static_cast<std::size_t>(c.linha) * static_cast<std::size_t>(p.colunas) +
                      static_cast<std::size_t>(c.coluna)] = std::move(c.texto);
        }
    }
    celulas_.clear();
    celulas_.shrink_to_fit();
    return p;
}

// Works on the decimal digits and the exponent separately, then places the comma itself, so the
// result does not depend on the locale. An infinite or NaN value gives an empty text, which leaves
// the cell blank.
QString texto_numero(double valor) {
    if (!std::isfinite(valor)) {
        return {};
    }
    if (valor == 0) {
        return QStringLiteral("0");
    }
    // Digits and exponent of the shortest form; past 15 significant digits, 15 of them rounded.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    auto e = s.find('e');
    // Position e counts the digits and, when there is more than one digit, the point, which is
    // taken off. 0.1 + 0.2 comes as 3.0000000000000004e-01, 17 digits, so it is redone with 1 + 14
    // digits.
    if (e - (e > 1 ? 1 : 0) > 15) {
        r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific,
                          14);
        s = std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
        e = s.find('e');
    }
    std::string digitos;
    for (char c : s.substr(0, e)) {
        if (c != '.') {
            digitos += c;
        }
    }
    // The rounded form is padded with zeros: 3.00000000000000 shrinks to the single digit 3 and
    // ends as "0,3".
    while (digitos.size() > 1 && digitos.back() == '0') {
        digitos.pop_back();
    }
    int expoente = 0;
    std::string_view exp = s.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (!exp.empty() && exp.front() == '+') {
        exp.remove_prefix(1);
    }
    std::from_chars(exp.data(), exp.data() + exp.size(), expoente);

    std::string saida = valor < 0 ? "-" : "";
    const int n = static_cast<int>(digitos.size());
    // Outside this range the number goes to scientific form: 1e15 gives "1E+15" and 0.000001 gives
    // "1E-06", while 0.00001 is still written out in full.
    if (expoente >= 15 || expoente < -5) {
        saida += digitos[0];
        if (n > 1) {
            saida += ',';
            saida.append(digitos, 1);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", expoente < 0 ? '-' : '+', std::abs(expoente));
        saida += ex;
    } else if (expoente >= 0) {
        // 1200 has digits "12" and exponent 3, so two zeros are added. 1234.5 has "12345" and
        // exponent 3, so four digits go before the comma: "1234,5".
        if (n <= expoente + 1) {
            saida += digitos;
            saida.append(static_cast<std::size_t>(expoente + 1 - n), '0');
        } else {
            saida.append(digitos, 0, static_cast<std::size_t>(expoente + 1));
            saida += ',';
            saida.append(digitos, static_cast<std::size_t>(expoente + 1));
        }
    } else {
        saida += "0,";
        // 0.05 has digit "5" and exponent -2: one zero after the comma, then the digit, "0,05".
        saida.append(static_cast<std::size_t>(-expoente - 1), '0');
        saida += digitos;
    }
    return QString::fromLatin1(saida.data(), static_cast<qsizetype>(saida.size()));
}

QString texto_hora(int segundos_do_dia) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", segundos_do_dia / 3600,
                  segundos_do_dia / 60 % 60, segundos_do_dia % 60);
    return QString::fromLatin1(buf);
}

// Midnight is taken as no time at all, so a date with 0 seconds shows the date alone.
QString texto_data_hora(int ano, int mes, int dia, int segundos_do_dia) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dia, mes, ano);
    const QString data = QString::fromLatin1(buf);
    return segundos_do_dia == 0 ? data : data + u' ' + texto_hora(segundos_do_dia);
}

// The whole part of the serial counts days and the fraction is the time of day: 1.5 in the 1900
// system is 01/01/1900 12:00:00. With so_hora, only day 0 gives a bare time; a serial of 1 or more
// still shows its date.
QString texto_data_serial(double serial, bool sistema_1904, bool so_hora) {
    auto dias = static_cast<std::int64_t>(std::floor(serial));
    auto segundos = static_cast<int>(std::llround((serial - static_cast<double>(dias)) * 86400.0));
    // Rounding to the second can fill the day: 1.999999 leaves 86399.91 seconds, rounded to 86400,
    // which must become day 2 at midnight and not 24:00:00.
    if (segundos >= 86400) {
        ++dias;
        segundos -= 86400;
    }
    if (so_hora && dias == 0) {
        return texto_hora(segundos);
    }
    if (!sistema_1904 && dias == 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        return texto_data_hora(1900, 2, 29, segundos);
    }
    QDate data;
    if (sistema_1904) {
        data = QDate(1904, 1, 1).addDays(dias);
    } else if (dias >= 1 && dias < 60) {
        data = QDate(1899, 12, 31).addDays(dias);
    } else {
        data = QDate(1899, 12, 30).addDays(dias);
    }
    return texto_data_hora(data.year(), data.month(), data.day(), segundos);
}

}  // namespace planilha_interno

namespace planilha_leitura {

using namespace planilha_interno;

// CSV: the separator is ";" unless the first line has none; a quoted field keeps separators,
// line breaks and doubled quotes.
Planilha le_csv(const QString& arquivo, QByteArray bytes) {
    // A view into bytes, not a copy, so bytes must stay untouched until the text is decoded.
    QByteArrayView corpo(bytes);
    if (corpo.startsWith("\xEF\xBB\xBF")) {
        corpo = corpo.sliced(3);
    }
    if (corpo.isEmpty()) {
        falha(arquivo, QStringLiteral("arquivo vazio"));
    }
    // A line past its limit is refused before the text is decoded and its cells held.
    {
        // Measures raw bytes between "\n" marks, without regard to quotes, so a break inside a
        // quoted field also starts a new count.
        qsizetype inicio = 0;
        int numero = 1;
        while (inicio <= corpo.size()) {
            qsizetype fim = corpo.indexOf('\n', inicio);
            if (fim < 0) {
                fim = corpo.size();
            }
            if (fim - inicio > kLimiteLinhaCsv) {
                falha(arquivo, QStringLiteral("linha %1 com mais de %2 caracteres")
                                   .arg(numero)
                                   .arg(kLimiteLinhaCsv));
            }
            inicio = fim + 1;
            ++numero;
        }
    }
    QString texto;
    {
        // One invalid sequence anywhere makes the whole file be read again as Windows-1252.
        // Stateless makes a sequence cut off at the end count as an error too, instead of being
        // kept for a next call.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        texto = utf8.decode(corpo);
        if (utf8.hasError()) {
            texto = db::fromWin1252(
                std::string_view(corpo.data(), static_cast<std::size_t>(corpo.size())));
        }
    }
    // The decoded text is all that is read from here on.
    corpo = {};
    bytes = QByteArray();
    const qsizetype fim_primeira = [&] {
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i] == u'\n' || texto[i] == u'\r') {
                return i;
            }
        }
        return texto.size();
    }();
    // A file of a single column has no ";" either and so is split at commas.
    const QChar separador = QStringView(texto).first(fim_primeira).contains(u';') ? u';' : u',';

    MontaPlanilha monta(arquivo);
    int linha = 0;
    int coluna = 0;
    QString campo;
    // Tells whether the current line has begun. "a;b" at the end of the file still needs its last
    // field put, while "a;b" followed by a break must not open another row.
    bool linha_aberta = false;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texto[i];
        // A quote opens a quoted field only while the field is empty; in ab"c it is plain text.
        // What follows the closing quote joins the same field, so "a"b reads as ab. A quote never
        // closed runs to the end of the file.
        if (c == u'"' && campo.isEmpty()) {
            // Quoted field: up to the lone closing quote.
            ++i;
            while (i < n) {
                if (texto[i] == u'"') {
                    // A doubled quote stands for one, so the four characters """" give a single
                    // quote mark.
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        campo += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += texto[i++];
                if (campo.size() > kLimiteTextoCelula) {
                    falha(arquivo, motivo_texto_celula());
                }
            }
            linha_aberta = true;
            continue;
        }
        if (c == separador) {
            monta.poe(linha, coluna, std::move(campo));
            // The text was moved away, and a moved-from string has no promised content, so it is
            // cleared before the next field.
            campo.clear();
            ++coluna;
            linha_aberta = true;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            monta.poe(linha, coluna, std::move(campo));
            campo.clear();
            ++linha;
            coluna = 0;
            linha_aberta = false;
            // CR LF is one break; taken as two, it would put a blank row after each line.
            i += (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ? 2 : 1;
            // Blank lines count as rows, but their empty texts leave tenta_por before its own row
            // check, so the limit is tested here as well.
            if (linha >= kLimiteLinhas) {
                falha(arquivo, motivo_linhas());
            }
            continue;
        }
        campo += c;
        linha_aberta = true;
        ++i;
        if (campo.size() > kLimiteTextoCelula) {
            falha(arquivo, motivo_texto_celula());
        }
    }
    if (linha_aberta) {
        monta.poe(linha, coluna, std::move(campo));
    }
    return monta.termina();
}

// Turns the ISO text FreeXL gives for dates and times into the same form as the other readers:
// "2024-03-05 14:30:00" becomes 52200 seconds of the day and then "05/03/2024 14:30:00". A text
// that does not fit the expected pattern is shown unchanged.
QString texto_freexl(const char* iso, bool com_data, bool com_hora) {
    // "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
    int ano = 0, mes = 0, dia = 0, h = 0, m = 0, s = 0;
    if (com_data && com_hora &&
        std::sscanf(iso, "%d-%d-%d %d:%d:%d", &ano, &mes, &dia, &h, &m, &s) == 6) {
        return texto_data_hora(ano, mes, dia, h * 3600 + m * 60 + s);
    }
    if (com_data && !com_hora && std::sscanf(iso, "%d-%d-%d", &ano, &mes, &dia) == 3) {
        return texto_data_hora(ano, mes, dia, 0);
    }
    if (!com_data && std::sscanf(iso, "%d:%d:%d", &h, &m, &s) == 3) {
        return texto_hora(h * 3600 + m * 60 + s);
    }
    return QString::fromUtf8(iso);
}

Planilha le_xls(const QString& arquivo) {
    // Closes the handle on every way out, since falha leaves the function by throwing.
    struct Fecha {
        const void* h = nullptr;
        ~Fecha() {
            if (h) {
                freexl_close(h);
            }
        }
    } xls;
    const int rc = freexl_open(QFile::encodeName(arquivo).constData(), &xls.h);
    if (rc == FREEXL_FILE_NOT_FOUND) {
        falha(arquivo, QStringLiteral("arquivo não encontrado"));
    }
    if (rc == FREEXL_INSUFFICIENT_MEMORY) {
        falha(arquivo, QStringLiteral("memória insuficiente"));
    }
    if (rc != FREEXL_OK) {
        falha(arquivo, QStringLiteral("arquivo não é uma planilha válida"));
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        falha(arquivo, QStringLiteral("planilha protegida por senha"));
    }
    // Only the first worksheet is read. It must be the active one before its dimensions or cells
    // are asked for.
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0 ||
        freexl_select_active_worksheet(xls.h, 0) != FREEXL_OK) {
        falha(arquivo, QStringLiteral("arquivo não é uma planilha válida"));
    }
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_worksheet_dimensions(xls.h, &linhas, &colunas) != FREEXL_OK) {
        falha(arquivo, QStringLiteral("arquivo não é uma planilha válida"));
    }
    if (static_cast<std::int64_t>(linhas) > kLimiteLinhas) {
        falha(arquivo, motivo_linhas());
    }
    // Checks the declared size before the loop: empty cells never reach the builder's count, yet
    // each would still be visited.
    if (static_cast<std::int64_t>(linhas) * colunas > kLimiteCelulas) {
        falha(arquivo, QStringLiteral("planilha grande demais (%1 linhas e %2 colunas)")
                           .arg(linhas)
                           .arg(colunas));
    }
    MontaPlanilha monta(arquivo);
    for (unsigned int l = 0; l < linhas; ++l) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(xls.h, l, c, &v) != FREEXL_OK) {
                falha(arquivo, QStringLiteral("arquivo não é uma planilha válida"));
            }
            QString texto;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    texto = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    texto = texto_numero(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    texto = QString::fromUtf8(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                    texto = texto_freexl(v.value.text_value, true, false);
                    break;
                case FREEXL_CELL_DATETIME:
                    texto = texto_freexl(v.value.text_value, true, true);
                    break;
                case FREEXL_CELL_TIME:
                    texto = texto_freexl(v.value.text_value, false, true);
                    break;
                // Cells of other types stay empty, and poe ignores them.
                default:
                    break;
            }
            monta.poe(static_cast<int>(l), c, std::move(texto));
        }
    }
    return monta.termina();
}

enum class Tipo { Xlsx, Xls, Csv, Nenhum };

// Looks only at the opening bytes; the longer mark has eight, which is why le_planilha reads
// eight. A shorter file simply matches neither.
Tipo tipo_pelo_conteudo(const QByteArray& inicio) {
    if (inicio.startsWith("PK\x03\x04")) {
        return Tipo::Xlsx;
    }
    if (inicio.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return Tipo::Xls;
    }
    return Tipo::Nenhum;
}

// The grid's view of a sheet: the cells read on demand, never copied into items, so a sheet of a
// million cells shows at once.
class ModeloPlanilha : public QAbstractTableModel {
public:
    ModeloPlanilha(Planilha planilha, QObject* pai)
        : QAbstractTableModel(pai), planilha_(std::move(planilha)) {}

    const Planilha& planilha() const { return planilha_; }

    // A table has no rows under a cell, so a valid parent gives 0, as Qt expects of a flat model.
    int rowCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : planilha_.linhas;
    }
    int columnCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : planilha_.colunas;
    }
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) {
            return {};
        }
        return planilha_.celula(indice.column(), indice.row());
    }
    // Without the editable flag the grid is read-only, even though data() answers the edit role.
    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // Columns lettered and rows numbered as in a spreadsheet program.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        if (papel != Qt::DisplayRole) {
            return {};
        }
        if (orientacao == Qt::Vertical) {
            return secao + 1;
        }
        QString letras;
        // Letters run without a zero, hence the n - 1 at each step: section 25 is Z, and section
        // 26 has n = 27, giving A, then n = 1 and another A, "AA".
        for (int n = secao + 1; n > 0; n = (n - 1) / 26) {
            letras.prepend(QChar(u'A' + (n - 1) % 26));
        }
        return letras;
    }

private:
    Planilha planilha_;
};

void poe_modelo(QTableView* grade, Planilha planilha) {
    // Both are fetched before setModel, which gives the view a new selection model, and deleted
    // only after it, when the view no longer uses them.
    QAbstractItemModel* anterior = grade->model();
    QItemSelectionModel* selecao = grade->selectionModel();
    grade->setModel(new ModeloPlanilha(std::move(planilha), grade));
    // The view owns neither the model it had nor that model's selection.
    delete selecao;
    // Only a model made here is deleted; one set by other code is left to its owner. References
    // taken earlier from planilha_da_grade end with it.
    if (dynamic_cast<ModeloPlanilha*>(anterior) != nullptr) {
        delete anterior;
    }
}

}  // namespace planilha_leitura

// Throws ErroPlanilha on every failure it detects. The cheap checks on existence, kind and size
// come first, so an oversized file is refused before it is opened.
Planilha le_planilha(const QString& arquivo) {
    using namespace planilha_interno;
    using planilha_leitura::Tipo;
    QFileInfo info(arquivo);
    if (!info.exists()) {
        falha(arquivo, QStringLiteral("arquivo não encontrado"));
    }
    if (!info.isFile()) {
        falha(arquivo, QStringLiteral("não é um arquivo"));
    }
    if (info.size() == 0) {
        falha(arquivo, QStringLiteral("arquivo vazio"));
    }
    if (info.size() > kLimiteArquivo) {
        falha(arquivo, QStringLiteral("arquivo com mais de ") + texto_tamanho(kLimiteArquivo));
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        falha(arquivo, QStringLiteral("arquivo não pode ser aberto (%1)").arg(f.errorString()));
    }
    const QString extensao = info.suffix().toLower();
    // The extension only separates workbooks from text: any other extension, or none, is read as
    // CSV.
    const bool planilha_excel = extensao == QStringLiteral("xlsx") ||
                                extensao == QStringLiteral("xlsm") ||
                                extensao == QStringLiteral("xls");
    if (planilha_excel) {
        // The content decides: an XLSX saved with the old extension (or the reverse) still reads.
        switch (planilha_leitura::tipo_pelo_conteudo(f.read(8))) {
            case Tipo::Xlsx:
                f.close();
                return le_xlsx(arquivo);
            case Tipo::Xls:
                f.close();
                return planilha_leitura::le_xls(arquivo);
            default:
                // The throw is what keeps an unrecognised workbook from running on into the CSV
                // reading below.
                falha(arquivo, QStringLiteral("arquivo não é uma planilha válida"));
        }
    }
    f.close();
    // The limit is applied again during the read, as the file may have grown since its size was
    // checked.
    ArquivoLido lido = le_arquivo_limitado(arquivo, kLimiteArquivo);
    if (lido.falha == ArquivoLido::Falha::GrandeDemais) {
        falha(arquivo, QStringLiteral("arquivo com mais de ") + texto_tamanho(kLimiteArquivo));
    }
    if (!lido.ok()) {
        falha(arquivo, QStringLiteral("erro de leitura (%1)").arg(lido.motivo()));
    }
    return planilha_leitura::le_csv(arquivo, std::move(lido.dados));
}

// After a failure the grid is given an empty sheet before the message appears, so data from the
// previous file does not stay on view as if it were the new one.
bool carrega_planilha_grade(QTableView* grade, const QString& arquivo) {
    Planilha planilha;
    QString erro;
    try {
        planilha = le_planilha(arquivo);
    } catch (const ErroPlanilha& e) {
        erro = QString::fromStdString(e.what());
    }
    planilha_leitura::poe_modelo(grade, std::move(planilha));
    if (!erro.isEmpty()) {
        mostra_mensagem(erro);
        return false;
    }
    return true;
}

// Lends the model's own sheet without copying it: the reference holds until another sheet is
// loaded or the grid is destroyed. A null grid, or one with another kind of model, gives a shared
// empty sheet.
const Planilha& planilha_da_grade(const QTableView* grade) {
    static const Planilha vazia;
    if (grade != nullptr) {
        if (auto* m = dynamic_cast<const planilha_leitura::ModeloPlanilha*>(grade->model())) {
            return m->planilha();
        }
    }
    return vazia;
}

}  // namespace zx
