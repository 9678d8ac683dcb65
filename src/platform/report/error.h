#pragma once

#include <stdexcept>

class QString;

namespace zx::report {

// A report that cannot be produced; what() holds the user's message in UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const;
};

// The data held no row: the caller shows the message instead of a blank page.
class EmptyReport : public Error {
public:
    EmptyReport();
};

}  // namespace zx::report
