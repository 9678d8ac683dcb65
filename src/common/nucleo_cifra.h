#pragma once
// The keyed text transform, CRC-32 and MD5 over raw bytes. One implementation compiled into
// the program and into the server-function module, so that digests made on either side agree
// byte for byte. No Qt and no Firebird here: the module is loaded into the database engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace zx::cifra {

// Multiplier of the transform. With the default row-hash key it gives m = 0x1C, so the
// printable ASCII and accented WIN1252 letters of row texts map to bytes that are neither NUL
// nor undefined in WIN1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D).
inline constexpr std::uint32_t multiplicador = 25;

// Row-hash key used when the settings name none.
inline constexpr std::string_view chave_hash_padrao = "zent2019x";

// The one row-hash key setting: the line "chave=..." of Udf.conf in the module's folder. The
// module reads it beside itself, the program in its Firebird root's UDF folder, so one file
// serves both. The default when the file or the line is missing.
inline constexpr std::string_view arquivo_chave_hash = "Udf.conf";
inline std::string le_chave_hash(const std::string& caminho) {
    std::ifstream in(caminho);
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') {
            linha.pop_back();
        }
        if (linha.rfind("chave=", 0) == 0 && linha.size() > 6) {
            return linha.substr(6);
        }
    }
    return std::string(chave_hash_padrao);
}

inline const std::array<std::uint32_t, 256>& tabela_crc32() {
    static const std::array<std::uint32_t, 256> tabela = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    return tabela;
}

inline std::uint32_t crc32(std::string_view bytes) {
    const auto& t = tabela_crc32();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c = t[(c ^ b) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// The byte that every text byte is subtracted from, for a key number. The engine calls the
// row hash once per row with the same key: the last key's byte is kept.
inline unsigned char deslocamento(std::uint32_t chave) {
    struct Ultimo {
        std::uint32_t chave = 0;
        unsigned char byte = 0;
        bool valido = false;
    };
    thread_local Ultimo u;
    if (!u.valido || u.chave != chave) {
        const std::uint32_t c = crc32(std::to_string(chave));
        u = {chave, static_cast<unsigned char>((multiplicador * c - 1u) & 0xFF), true};
    }
    return u.byte;
}

inline void aplica_cifra(char* dados, std::size_t tamanho, std::uint32_t chave) {
    const unsigned char m = deslocamento(chave);
    for (std::size_t i = 0; i < tamanho; ++i) {
        dados[i] = static_cast<char>(static_cast<unsigned char>(m - static_cast<unsigned char>(dados[i])));
    }
}

inline std::string aplica_cifra(std::string texto, std::uint32_t chave) {
    aplica_cifra(texto.data(), texto.size(), chave);
    return texto;
}

inline std::string criptografa(std::string_view chave, std::string_view texto) {
    return aplica_cifra(std::string(texto), crc32(chave));
}

using Md5 = std::array<unsigned char, 16>;

namespace detalhe {

// One of the 64 steps: round R's function of b, c, d, then the rotation, written out so that
// every constant is part of the instruction.
template <int R>
[[gnu::always_inline]] inline void passo_md5(std::uint32_t& a, std::uint32_t b, std::uint32_t c,
                                             std::uint32_t d, std::uint32_t m, std::uint32_t k, int s) {
    std::uint32_t f;
    if constexpr (R == 0) {
        f = d ^ (b & (c ^ d));
    } else if constexpr (R == 1) {
        f = c ^ (d & (b ^ c));
    } else if constexpr (R == 2) {
        f = b ^ c ^ d;
    } else {
        f = c ^ (b | ~d);
    }
    f += a + k + m;
    a = b + ((f << s) | (f >> (32 - s)));
}

inline void md5_bloco(std::uint32_t (&h)[4], const unsigned char* p) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<std::uint32_t>(p[4 * i]) | static_cast<std::uint32_t>(p[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(p[4 * i + 2]) << 16 | static_cast<std::uint32_t>(p[4 * i + 3]) << 24;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    passo_md5<0>(a, b, c, d, m[0], 0xd76aa478u, 7);
    passo_md5<0>(d, a, b, c, m[1], 0xe8c7b756u, 12);
    passo_md5<0>(c, d, a, b, m[2], 0x242070dbu, 17);
    passo_md5<0>(b, c, d, a, m[3], 0xc1bdceeeu, 22);
    passo_md5<0>(a, b, c, d, m[4], 0xf57c0fafu, 7);
    passo_md5<0>(d, a, b, c, m[5], 0x4787c62au, 12);
    passo_md5<0>(c, d, a, b, m[6], 0xa8304613u, 17);
    passo_md5<0>(b, c, d, a, m[7], 0xfd469501u, 22);
    passo_md5<0>(a, b, c, d, m[8], 0x698098d8u, 7);
    passo_md5<0>(d, a, b, c, m[9], 0x8b44f7afu, 12);
    passo_md5<0>(c, d, a, b, m[10], 0xffff5bb1u, 17);
    passo_md5<0>(b, c, d, a, m[11], 0x895cd7beu, 22);
    passo_md5<0>(a, b, c, d, m[12], 0x6b901122u, 7);
    passo_md5<0>(d, a, b, c, m[13], 0xfd987193u, 12);
    passo_md5<0>(c, d, a, b, m[14], 0xa679438eu, 17);
    passo_md5<0>(b, c, d, a, m[15], 0x49b40821u, 22);
    passo_md5<1>(a, b, c, d, m[1], 0xf61e2562u, 5);
    passo_md5<1>(d, a, b, c, m[6], 0xc040b340u, 9);
    passo_md5<1>(c, d, a, b, m[11], 0x265e5a51u, 14);
    passo_md5<1>(b, c, d, a, m[0], 0xe9b6c7aau, 20);
    passo_md5<1>(a, b, c, d, m[5], 0xd62f105du, 5);
    passo_md5<1>(d, a, b, c, m[10], 0x02441453u, 9);
    passo_md5<1>(c, d, a, b, m[15], 0xd8a1e681u, 14);
    passo_md5<1>(b, c, d, a, m[4], 0xe7d3fbc8u, 20);
    passo_md5<1>(a, b, c, d, m[9], 0x21e1cde6u, 5);
    passo_md5<1>(d, a, b, c, m[14], 0xc33707d6u, 9);
    passo_md5<1>(c, d, a, b, m[3], 0xf4d50d87u, 14);
    passo_md5<1>(b, c, d, a, m[8], 0x455a14edu, 20);
    passo_md5<1>(a, b, c, d, m[13], 0xa9e3e905u, 5);
    passo_md5<1>(d, a, b, c, m[2], 0xfcefa3f8u, 9);
    passo_md5<1>(c, d, a, b, m[7], 0x676f02d9u, 14);
    passo_md5<1>(b, c, d, a, m[12], 0x8d2a4c8au, 20);
    passo_md5<2>(a, b, c, d, m[5], 0xfffa3942u, 4);
    passo_md5<2>(d, a, b, c, m[8], 0x8771f681u, 11);
    passo_md5<2>(c, d, a, b, m[11], 0x6d9d6122u, 16);
    passo_md5<2>(b, c, d, a, m[14], 0xfde5380cu, 23);
    passo_md5<2>(a, b, c, d, m[1], 0xa4beea44u, 4);
    passo_md5<2>(d, a, b, c, m[4], 0x4bdecfa9u, 11);
    passo_md5<2>(c, d, a, b, m[7], 0xf6bb4b60u, 16);
    passo_md5<2>(b, c, d, a, m[10], 0xbebfbc70u, 23);
    passo_md5<2>(a, b, c, d, m[13], 0x289b7ec6u, 4);
    passo_md5<2>(d, a, b, c, m[0], 0xeaa127fau, 11);
    passo_md5<2>(c, d, a, b, m[3], 0xd4ef3085u, 16);
    passo_md5<2>(b, c, d, a, m[6], 0x04881d05u, 23);
    passo_md5<2>(a, b, c, d, m[9], 0xd9d4d039u, 4);
    passo_md5<2>(d, a, b, c, m[12], 0xe6db99e5u, 11);
    passo_md5<2>(c, d, a, b, m[15], 0x1fa27cf8u, 16);
    passo_md5<2>(b, c, d, a, m[2], 0xc4ac5665u, 23);
    passo_md5<3>(a, b, c, d, m[0], 0xf4292244u, 6);
    passo_md5<3>(d, a, b, c, m[7], 0x432aff97u, 10);
    passo_md5<3>(c, d, a, b, m[14], 0xab9423a7u, 15);
    passo_md5<3>(b, c, d, a, m[5], 0xfc93a039u, 21);
    passo_md5<3>(a, b, c, d, m[12], 0x655b59c3u, 6);
    passo_md5<3>(d, a, b, c, m[3], 0x8f0ccc92u, 10);
    passo_md5<3>(c, d, a, b, m[10], 0xffeff47du, 15);
    passo_md5<3>(b, c, d, a, m[1], 0x85845dd1u, 21);
    passo_md5<3>(a, b, c, d, m[8], 0x6fa87e4fu, 6);
    passo_md5<3>(d, a, b, c, m[15], 0xfe2ce6e0u, 10);
    passo_md5<3>(c, d, a, b, m[6], 0xa3014314u, 15);
    passo_md5<3>(b, c, d, a, m[13], 0x4e0811a1u, 21);
    passo_md5<3>(a, b, c, d, m[4], 0xf7537e82u, 6);
    passo_md5<3>(d, a, b, c, m[11], 0xbd3af235u, 10);
    passo_md5<3>(c, d, a, b, m[2], 0x2ad7d2bbu, 15);
    passo_md5<3>(b, c, d, a, m[9], 0xeb86d391u, 21);
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

}  // namespace detalhe

// MD5 (RFC 1321) computed here rather than through the crypto library's generic digest: the
// engine calls this once per row, and the library's set-up and finish of a digest cost more
// than the digest of a short row.
inline Md5 md5(std::string_view bytes) {
    std::uint32_t h[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 64; p += 64, n -= 64) {
        detalhe::md5_bloco(h, p);
    }
    // The tail, the 0x80 mark and the length in bits, in one or two blocks.
    unsigned char fim[128] = {};
    if (n > 0) {
        std::memcpy(fim, p, n);
    }
    fim[n] = 0x80;
    const std::size_t blocos = n < 56 ? 1 : 2;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i) {
        fim[64 * blocos - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    for (std::size_t b = 0; b < blocos; ++b) {
        detalhe::md5_bloco(h, fim + 64 * b);
    }
    Md5 d{};
    for (int i = 0; i < 16; ++i) {
        d[static_cast<std::size_t>(i)] = static_cast<unsigned char>(h[i / 4] >> (8 * (i % 4)));
    }
    return d;
}

// The 32 upper-case hexadecimal digits of a digest, into the caller's room.
inline void md5_hexadecimal(const Md5& d, char* saida) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < d.size(); ++i) {
        saida[2 * i] = hex[d[i] >> 4];
        saida[2 * i + 1] = hex[d[i] & 0x0F];
    }
}

inline std::string md5_hexadecimal(const Md5& d) {
    std::string s(32, '0');
    md5_hexadecimal(d, s.data());
    return s;
}

// The row digest: the transform of the upper-case hexadecimal MD5 of the row text. Into 32
// bytes of the caller's, with no allocation: the engine asks it once per row.
inline void hash_registro(std::string_view chave, std::string_view texto, char (&saida)[32]) {
    md5_hexadecimal(md5(texto), saida);
    aplica_cifra(saida, sizeof saida, crc32(chave));
}

inline std::string hash_registro(std::string_view chave, std::string_view texto) {
    char h[32];
    hash_registro(chave, texto, h);
    return std::string(h, sizeof h);
}

}  // namespace zx::cifra
