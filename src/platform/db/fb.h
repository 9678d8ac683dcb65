#pragma once
// Firebird client interface, private to this folder.

#include <firebird/Interface.h>

#include <string>

namespace zx::db::fb {

using namespace Firebird;

IMaster* master();
IUtil* util();
IProvider* provider();

// Status holder for one call sequence; throw_if() turns an error into zx::db::Error.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    CheckStatusWrapper* operator&() { return &wrapper_; }
    bool failed() const;
    void throwIfFailed();
    [[noreturn]] void raise();
    void reset() { wrapper_.init(); }

private:
    IStatus* status_;
    CheckStatusWrapper wrapper_;
};

}  // namespace zx::db::fb
