#pragma once

namespace zx::report {

// While one lives on this thread, Qt's PDF writer packs its streams at zlib's fastest level
// instead of its default: a long report's pages repeat a few operators, which the fastest
// level packs a little larger in a fraction of the time. Only default-level requests made
// meanwhile change; every other use of zlib gets what it asks for.
class FastPdfCompression {
public:
    FastPdfCompression();
    ~FastPdfCompression();
    FastPdfCompression(const FastPdfCompression&) = delete;
    FastPdfCompression& operator=(const FastPdfCompression&) = delete;

    static bool active();
};

}  // namespace zx::report
