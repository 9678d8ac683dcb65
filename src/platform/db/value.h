#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zx::db {

// One column or parameter value. Text is kept as the database's WIN1252 bytes, exactly;
// asString() decodes it, asBytes() gives the bytes untouched.
class Value {
public:
    enum class Type { Null, Integer, Double, String, Blob, Date, Time, Timestamp, Boolean };

    Value() = default;
    Value(int v) : data_(std::int64_t{v}) {}
    Value(std::int64_t v) : data_(v) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(const QString& v);
    Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(const QDate& v);
    Value(const QTime& v);
    Value(const QDateTime& v);

    // An exact decimal: unscaled * 10^scale (scale <= 0), as NUMERIC and DECIMAL columns hold it.
    static Value decimal(std::int64_t unscaled, int scale);
    // Raw WIN1252 (or binary) bytes for a text column.
    static Value bytes(std::string raw);
    // Contents of a BLOB column.
    static Value blob(std::string raw);

    Type type() const;
    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    int scale() const { return scale_; }
    // Text given as a QString holding a character WIN1252 has not: the first such character
    // (its bytes hold '?' in its place), else 0. Statements and saves refuse such values.
    char32_t unmapped() const { return unmapped_; }
    // An exact decimal's digits without the decimal point (for scale -2, 12.50 gives 1250).
    std::int64_t asInt64Unscaled() const { return std::get<std::int64_t>(data_); }

    int asInteger() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    bool asBoolean() const;
    QString asString() const;
    std::string asBytes() const;
    // The bytes of a text or blob value without a copy (empty for other types).
    std::string_view textView() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;

    // Exact text of a number without locale ("12.50" for NUMERIC(15,2) 12.5).
    std::string numberText() const;

    void clear() { data_ = std::monostate{}; scale_ = 0; blob_ = false; unmapped_ = 0; }

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, QDate, QTime, QDateTime, bool>
        data_;
    std::int16_t scale_ = 0;  // for the integer alternative
    bool blob_ = false;       // for the string alternative
    char32_t unmapped_ = 0;   // for the string alternative
};

}  // namespace zx::db
