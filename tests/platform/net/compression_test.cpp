// gzip and zlib streams as the authority sends them, and the bound on what they inflate to.
#include <gtest/gtest.h>

#include <zlib.h>

#include "platform/net/compression.h"

namespace zx::net {
namespace {

std::string Zlib(const std::string& dados) {
    uLongf tamanho = compressBound(static_cast<uLong>(dados.size()));
    std::string saida(tamanho, '\0');
    compress(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
             reinterpret_cast<const Bytef*>(dados.data()), static_cast<uLong>(dados.size()));
    saida.resize(tamanho);
    return saida;
}

TEST(Compressao, GzipMemberAndPlainZlibStreamBothInflate) {
    const std::string texto = "<resNFe versao=\"1.01\">" + std::string(5000, 'a') + "</resNFe>";
    std::string gz = gzipCompress(texto);
    ASSERT_GE(gz.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8B);
    EXPECT_EQ(inflateBounded(gz, 1 << 20), texto);
    EXPECT_EQ(inflateBounded(Zlib(texto), 1 << 20), texto);
}

TEST(Compressao, InflatingPastTheBoundOrDamagedDataIsRefused) {
    // A small member that inflates to 10 MB: refused at the bound, not read whole.
    std::string bomba = gzipCompress(std::string(10 * 1024 * 1024, '\0'));
    EXPECT_LT(bomba.size(), 20000u);
    EXPECT_THROW(inflateBounded(bomba, 1024 * 1024), CompressionError);
    EXPECT_EQ(inflateBounded(bomba, 10 * 1024 * 1024).size(), 10u * 1024 * 1024);

    std::string gz = gzipCompress("documento");
    EXPECT_THROW(inflateBounded(gz.substr(0, gz.size() / 2), 1024), CompressionError);
    EXPECT_THROW(inflateBounded("isto nao e compactado", 1024), CompressionError);
}

}  // namespace
}  // namespace zx::net
