/*
 * Turns cell values into the text a report prints, and keeps an in-memory table that can be walked
 * row by row. The base text() fetches through the virtual value() and formats with displayText(),
 * so a source that supplies only values gets the same date and time layout. MemoryRowSource reads
 * at one cursor: append() fills the table, next() advances and value() finds the column by name in
 * the current row.
 */
#include "platform/report/row_source.h"

#include "platform/report/error.h"

#include <QDate>
#include <QDateTime>

namespace zx::report {

QString RowSource::text(const QString& name) const {
    return displayText(value(name));
}

// Throws unless overridden, so a source whose position() returns anything but -1 must override
// this too.
QVariant RowSource::valueAt(qsizetype, const QString& name) const {
    throw Error(QStringLiteral("Os dados do relatório não voltam a uma linha: %1").arg(name));
}

namespace row_source_detail {

// A date of four-digit year written by hand: a report writes one on row after row, and Qt
// reads its format text again every time. Other years (and invalid dates) go Qt's way.
QString dateText(const QDate& d) {
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1000 || year > 9999) {
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Each division isolates one digit: for 2024, year / 1000 is 2, year / 100 % 10 is 0, year /
    // 10 % 10 is 2 and year % 10 is 4.
    const char16_t text[10] = {char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),
                               u'/',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10),
                               u'/',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    // The array has no terminator, so the length is passed.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace row_source_detail

QString displayText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate:
            return row_source_detail::dateText(v.toDate());
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        default:
            return v.toString();
    }
}

MemoryRowSource::MemoryRowSource(QStringList fields) : fields_(std::move(fields)) {}

void MemoryRowSource::append(std::vector<QVariant> row) {
    // value() indexes a row by column without a check of its own and relies on this one.
    if (row.size() != static_cast<std::size_t>(fields_.size())) {
        throw Error(QStringLiteral("Linha com %1 valores para %2 campos")
                        .arg(row.size())
                        .arg(fields_.size()));
    }
    rows_.push_back(std::move(row));
}

void MemoryRowSource::next() {
    if (pos_ < rows_.size()) {
        ++pos_;
    }
}

QVariant MemoryRowSource::value(const QString& name) const {
    // The name is checked before the cursor, so an unknown field throws even past the last row.
    const qsizetype col = fields_.indexOf(name);
    if (col < 0) {
        throw Error(QStringLiteral("Campo não encontrado: %1").arg(name));
    }
    if (pos_ >= rows_.size()) {
        return {};
    }
    return rows_[pos_][static_cast<std::size_t>(col)];
}

}  // namespace zx::report
