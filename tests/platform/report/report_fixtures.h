#pragma once

#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QStringList>

#include <memory>
#include <ostream>

namespace zx::report::testing {

// Runs an outside checker and returns its standard output; fails the test when it fails.
QString runTool(const QString& program, const QStringList& args);

// pdftotext -layout of one page (0: all pages).
QString pdfText(const QString& pdf, int page = 0);
// A field of pdfinfo's report ("Pages", "Page size", "Title"...).
QString pdfInfo(const QString& pdf, const QString& key);

// A listing as the report windows print it: page header with the date, time and page
// number, column header, a group per customer with its total, the grand total, a footer rule.
struct Listing {
    std::unique_ptr<MemoryRowSource> rows;
    std::unique_ptr<Report> report;
    Job job;
};
// `rows` sales spread over `groups` customers, 1.50 each with the row number added in cents.
Listing makeListing(int rows, int groups);

QDateTime fixedClock();

}  // namespace zx::report::testing
