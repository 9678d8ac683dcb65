#pragma once

#include <exception>

namespace zx {

// The silent abort: the current action stops and nothing more is shown. Window event handlers
// catch it and return to the message loop.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace zx
