#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zx::report {

// What the report engine reads its rows from. A dataset adapts to this by forwarding to its
// cursor; the engine rewinds once per pass (the page count needs a layout pass first).
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual void rewind() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;

    virtual QStringList fieldNames() const = 0;
    virtual bool hasField(const QString& name) const = 0;
    // The current row's value; an invalid QVariant for NULL. Unknown names throw Error.
    virtual QVariant value(const QString& name) const = 0;
    // The value as the user reads it; the default formats dates dd/MM/yyyy.
    virtual QString text(const QString& name) const;

    // A source that keeps the rows it has passed tells where its cursor stands (any number
    // valueAt takes back; -1, the default, when it keeps none) and reads such a row again: a
    // group footer then reads its group's last row there instead of a copy of it.
    virtual qsizetype position() const { return -1; }
    virtual QVariant valueAt(qsizetype position, const QString& name) const;
};

// A value as the user reads it: dates dd/MM/yyyy, times hh:mm:ss, NULL as empty.
QString displayText(const QVariant& value);

// Rows held in memory, for tests and for windows that compute their result in code.
class MemoryRowSource : public RowSource {
public:
    explicit MemoryRowSource(QStringList fields);

    void append(std::vector<QVariant> row);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    void rewind() override { pos_ = 0; }
    bool eof() const override { return pos_ >= rows_.size(); }
    void next() override;
    QStringList fieldNames() const override { return fields_; }
    bool hasField(const QString& name) const override { return fields_.contains(name); }
    QVariant value(const QString& name) const override;

private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    std::size_t pos_ = 0;
};

}  // namespace zx::report
