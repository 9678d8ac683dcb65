#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zx::net {

class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A gzip member (RFC 1952) of the data.
std::string gzipCompress(std::string_view data);

// Inflates a gzip member, or a zlib stream when the gzip signature is absent. Raises
// CompressionError when the data is damaged or inflates past maxSize bytes.
std::string inflateBounded(std::string_view data, size_t maxSize);

}  // namespace zx::net
