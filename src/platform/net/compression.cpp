/*
 * Packs bytes into gzip with one deflate call and unpacks gzip or zlib data in chunks under a size
 * limit. Both functions work in memory, keep no state between calls and turn zlib failures into
 * CompressionError, ending the zlib stream before they throw.
 */
#include "platform/net/compression.h"

#include <zlib.h>

namespace zx::net {

std::string gzipCompress(std::string_view data) {
    z_stream z{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CompressionError("gzip could not start");
    // Sized for the worst case, so that a single Z_FINISH call can reach the end; the bound
    // depends on the settings, so it is asked after deflateInit2.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int r = deflate(&z, Z_FINISH);
    size_t written = out.size() - z.avail_out;
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw CompressionError("gzip failed");
    out.resize(written);
    return out;
}

std::string inflateBounded(std::string_view data, size_t maxSize) {
    bool gzip = data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0x1F &&
                static_cast<unsigned char>(data[1]) == 0x8B &&
                static_cast<unsigned char>(data[2]) == 0x08;
    z_stream z{};
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK)
        throw CompressionError("inflate could not start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) {
            inflateEnd(&z);
            throw CompressionError("compressed data damaged");
        }
        size_t n = sizeof buffer - z.avail_out;
        // Checked before appending, so the result never passes the limit: with maxSize 20000, a
        // first chunk of 16384 fits and a second full one (32768) throws. Exactly maxSize bytes
        // are accepted.
        if (out.size() + n > maxSize) {
            inflateEnd(&z);
            throw CompressionError("inflated data larger than " + std::to_string(maxSize) +
                                   " bytes");
        }
        out.append(buffer, n);
        // The input ran out before the end marker and gave no output.
        if (r == Z_OK && n == 0 && z.avail_in == 0) {
            inflateEnd(&z);
            throw CompressionError("compressed data cut short");
        }
    }
    inflateEnd(&z);
    return out;
}

}  // namespace zx::net
