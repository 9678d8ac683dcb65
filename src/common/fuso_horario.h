#pragma once
// The process's time zone, set once at start-up by the program, the tests and the benchmarks.

#include <cstdlib>

namespace zx {

// Without TZ, every local-time conversion makes the C library look at /etc/localtime again: one
// stat per timestamp fetched. The zone is read once; a change needs a restart.
inline void fixa_fuso_horario() {
    const char* tz = std::getenv("TZ");
    if (!tz || !*tz) {
        setenv("TZ", ":/etc/localtime", 1);
    }
}

}  // namespace zx
