/*
 * Stores a column or parameter value in a variant and converts it on request to the type the
 * caller wants. type() derives the kind from the variant's index and the blob flag, and most
 * conversions branch on it. Null gives zero, false, an empty text or an invalid date, while a
 * conversion that makes no sense throws Error. Text is parsed by the local helpers, which ignore
 * surrounding spaces; asString() decodes what asBytes() produces.
 */
#include "platform/db/value.h"

#include "platform/db/error.h"
#include "platform/db/win1252.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zx::db {
namespace {

// Gives 1 for zero or negative n, so a scale of 0 divides by 1. The result fits 64 bits up to n =
// 18.
std::int64_t pow10Valor(int n) {
    std::int64_t p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

[[noreturn]] void badConversion(const char* to, const std::string& text) {
    throw Error("Conversion error: \"" + text + "\" is not a valid " + to);
}

// Strips spaces only, not tabs or line ends; text of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

double parseDouble(const std::string& text) {
    const std::string t = trimmed(text);
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // The whole text has to be consumed: "12,50" stops at the comma and is refused. The format
    // does not depend on the locale.
    if (ec != std::errc() || p != t.data() + t.size() || t.empty()) {
        badConversion("number", text);
    }
    return d;
}

std::int64_t parseInt(const std::string& text) {
    const std::string t = trimmed(text);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Whole numbers are taken here exactly, without a detour through double. "12.5" stops at the
    // point and falls through to parseDouble() and rounding, half away from zero, giving 13.
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) {
        return v;
    }
    return std::llround(parseDouble(text));
}

QDate parseDate(const std::string& text) {
    const QString t = QString::fromLatin1(trimmed(text));
    // Only the first ten characters count, so the text of a timestamp also yields its date. ISO is
    // tried first, then day before month: "05/03/2024" is 5 March.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) {
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    if (!d.isValid()) {
        badConversion("date", text);
    }
    return d;
}

QTime parseTime(const std::string& text) {
    const QTime t = QTime::fromString(QString::fromLatin1(trimmed(text)), Qt::ISODateWithMs);
    if (!t.isValid()) {
        badConversion("time", text);
    }
    return t;
}

QDateTime parseDateTime(const std::string& text) {
    const QString t = QString::fromLatin1(trimmed(text));
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Text that matches neither form is read as a date alone, at midnight; parseDate() throws if
    // that fails too.
    if (!dt.isValid()) {
        return QDateTime(parseDate(text), QTime(0, 0));
    }
    return dt;
}

}  // namespace

Value::Value(const QString& v) {
    // Starts at 0, so text that converts completely leaves unmapped_ at 0. A character that does
    // not fit is recorded here, not thrown.
    char32_t unmapped = 0;
    data_ = toWin1252(v, &unmapped);
    unmapped_ = unmapped;
}
// An invalid date leaves the variant empty, so the value is Null; the time and timestamp
// constructors below do the same.
Value::Value(const QDate& v) {
    if (v.isValid()) {
        data_ = v;
    }
}
Value::Value(const QTime& v) {
    if (v.isValid()) {
        data_ = v;
    }
}
Value::Value(const QDateTime& v) {
    if (v.isValid()) {
        data_ = v;
    }
}

// The digits and the scale are kept apart, so nothing is rounded: decimal(1250, -2) is 12.50. The
// scale must not be positive, because readers negate it to get the number of decimal places.
Value Value::decimal(std::int64_t unscaled, int scale) {
    Value v(unscaled);
    v.scale_ = static_cast<std::int16_t>(scale);
    return v;
}

Value Value::bytes(std::string raw) {
    // Sets the bytes directly, since building from a char pointer would decode them as UTF-8.
    Value v;
    v.data_ = std::move(raw);
    return v;
}

Value Value::blob(std::string raw) {
    Value v = bytes(std::move(raw));
    v.blob_ = true;
    return v;
}

Value::Type Value::type() const {
    // The numbers follow the order of the alternatives in data_; reordering or adding one there
    // means changing this switch. Text and blobs share index 3, and only blob_ tells them apart.
    switch (data_.index()) {
        case 0: return Type::Null;
        case 1: return Type::Integer;
        case 2: return Type::Double;
        case 3: return blob_ ? Type::Blob : Type::String;
        case 4: return Type::Date;
        case 5: return Type::Time;
        case 6: return Type::Timestamp;
        default: return Type::Boolean;
    }
}

std::int64_t Value::asInt64() const {
    switch (type()) {
        case Type::Null: return 0;
        case Type::Integer: {
            const auto i = std::get<std::int64_t>(data_);
            // Unscaled integers return directly, because a double cannot hold every integer above
            // 2^53.
            if (scale_ == 0) {
                return i;
            }
            // Rounds half away from zero: 1250 with scale -2 is 12.5 and gives 13, and -1250 gives
            // -13.
            return std::llround(static_cast<double>(i) / static_cast<double>(pow10Valor(-scale_)));
        }
        case Type::Double: return std::llround(std::get<double>(data_));
        case Type::Boolean: return std::get<bool>(data_) ? 1 : 0;
        case Type::String:
        case Type::Blob: return parseInt(std::get<std::string>(data_));
        default: throw Error("Conversion error: a date or time is not a number");
    }
}

int Value::asInteger() const {
    const std::int64_t v = asInt64();
    // Checked before narrowing, so 3000000000 throws instead of wrapping.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
        throw Error("Conversion error: " + std::to_string(v) + " does not fit an integer");
    }
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Null: return 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_)) /
                   static_cast<double>(pow10Valor(-scale_));
        case Type::Double: return std::get<double>(data_);
        case Type::Boolean: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::String:
        case Type::Blob: return parseDouble(std::get<std::string>(data_));
        default: throw Error("Conversion error: a date or time is not a number");
    }
}

bool Value::asBoolean() const {
    switch (type()) {
        case Type::Null: return false;
        case Type::Boolean: return std::get<bool>(data_);
        case Type::String: {
            const std::string t = trimmed(std::get<std::string>(data_));
            // Just these four spellings count as true, case included; other text is false rather
            // than an error. Blobs do not come here but go through asInt64(), which needs a
            // number.
            return t == "1" || t == "T" || t == "TRUE" || t == "true";
        }
        default: return asInt64() != 0;
    }
}

// Meant for Integer and Double values only; on another type std::get throws
// std::bad_variant_access. A Double gets the shortest digits that read back as the same number.
std::string Value::numberText() const {
    if (type() == Type::Double) {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(data_));
        return std::string(buf, p);
    }
    const std::int64_t i = std::get<std::int64_t>(data_);
    if (scale_ == 0) {
        return std::to_string(i);
    }
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing, as its magnitude
    // fits only the unsigned type. For -1250: -(-1249) is 1249, plus 1 is 1250.
    std::string digits = std::to_string(i < 0 ? -(i + 1) + 1ULL : static_cast<unsigned long long>(i));
    const std::size_t places = static_cast<std::size_t>(-scale_);
    // Pads with zeros until one digit is left before the point: 5 with two places becomes "005",
    // then "0.05". The sign is added last so that it does not count as a digit.
    if (digits.size() <= places) {
        digits.insert(0, places - digits.size() + 1, '0');
    }
    digits.insert(digits.size() - places, 1, '.');
    return (i < 0 ? "-" : "") + digits;
}

std::string Value::asBytes() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::String:
        case Type::Blob: return std::get<std::string>(data_);
        case Type::Integer:
        case Type::Double: return numberText();
        case Type::Boolean: return std::get<bool>(data_) ? "true" : "false";
        case Type::Date: return std::get<QDate>(data_).toString(Qt::ISODate).toStdString();
        case Type::Time: return std::get<QTime>(data_).toString(Qt::ISODateWithMs).toStdString();
        case Type::Timestamp:
            return std::get<QDateTime>(data_)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                .toStdString();
    }
    return {};
}

// The view points into this value's own string, so it must not be used after the value is changed
// or destroyed. Null and empty text look the same here.
std::string_view Value::textView() const {
    if (const auto* s = std::get_if<std::string>(&data_)) {
        return *s;
    }
    return {};
}

QString Value::asString() const {
    return fromWin1252(asBytes());
}

QDate Value::asDate() const {
    // A timestamp loses its time of day. Blobs are refused, although the number conversions do
    // parse them.
    switch (type()) {
        case Type::Null: return {};
        case Type::Date: return std::get<QDate>(data_);
        case Type::Timestamp: return std::get<QDateTime>(data_).date();
        case Type::String: return parseDate(std::get<std::string>(data_));
        default: throw Error("Conversion error: the value is not a date");
    }
}

QTime Value::asTime() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Time: return std::get<QTime>(data_);
        case Type::Timestamp: return std::get<QDateTime>(data_).time();
        case Type::String: return parseTime(std::get<std::string>(data_));
        default: throw Error("Conversion error: the value is not a time");
    }
}

QDateTime Value::asDateTime() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Timestamp: return std::get<QDateTime>(data_);
        // A plain date becomes midnight of that day, while a plain time has no day to go with and
        // throws.
        case Type::Date: return QDateTime(std::get<QDate>(data_), QTime(0, 0));
        case Type::String: return parseDateTime(std::get<std::string>(data_));
        default: throw Error("Conversion error: the value is not a date and time");
    }
}

bool Value::operator==(const Value& other) const {
    // Compares the stored form, not the numeric worth: 12.5 held as 125 with scale -1 differs from
    // 1250 with scale -2, and integer 1 from double 1.0. Two Nulls are equal, unlike in SQL.
    // Comparing unmapped_ separates texts whose different lost characters both became '?'.
    return data_ == other.data_ && scale_ == other.scale_ && blob_ == other.blob_ &&
           unmapped_ == other.unmapped_;
}

}  // namespace zx::db
