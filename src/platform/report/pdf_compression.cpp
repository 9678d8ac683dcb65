#include "platform/report/pdf_compression.h"

#include <zlib.h>

namespace zx::report {
namespace pdf_compression {

thread_local int depth = 0;

}  // namespace pdf_compression

FastPdfCompression::FastPdfCompression() {
    ++pdf_compression::depth;
}

FastPdfCompression::~FastPdfCompression() {
    --pdf_compression::depth;
}

bool FastPdfCompression::active() {
    return pdf_compression::depth > 0;
}

}  // namespace zx::report

// Qt's PDF writer opens each stream with deflateInit at the default level and has no setting
// for another. The program's own definition comes before zlib's when symbols are bound, so
// this one stands in for it: zlib's (its default window and memory level), with the fastest
// level while a FastPdfCompression lives.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int stream_size) {
    if (level == Z_DEFAULT_COMPRESSION && zx::report::FastPdfCompression::active()) {
        level = Z_BEST_SPEED;
    }
    return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL >= 8 ? 8 : MAX_MEM_LEVEL,
                         Z_DEFAULT_STRATEGY, version, stream_size);
}
