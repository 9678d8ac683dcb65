#pragma once
// The keyed text transform, CRC-32 and MD5 over raw bytes. One implementation compiled into
// the program and into the server-function module, so that digests made on either side agree
// byte for byte. No Qt and no Firebird here: the module is loaded into the database engine.

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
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

// Throws nothing: a failing digest (no MD5 in the crypto library) gives all zeros. The
// algorithm is fetched once and each thread keeps its context: the engine calls this once per
// row, and a fetch per call would cost more than the digest of a short row.
inline Md5 md5(std::string_view bytes) {
    Md5 d{};
    static EVP_MD* const algoritmo = EVP_MD_fetch(nullptr, "MD5", nullptr);
    struct Contexto {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        ~Contexto() { EVP_MD_CTX_free(ctx); }
    };
    thread_local Contexto c;
    unsigned int n = 0;
    if (!algoritmo || !c.ctx || !EVP_DigestInit_ex2(c.ctx, algoritmo, nullptr) ||
        !EVP_DigestUpdate(c.ctx, bytes.data(), bytes.size()) ||
        !EVP_DigestFinal_ex(c.ctx, d.data(), &n)) {
        return Md5{};
    }
    return d;
}

inline std::string md5_hexadecimal(const Md5& d) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s(32, '0');
    for (std::size_t i = 0; i < d.size(); ++i) {
        s[2 * i] = hex[d[i] >> 4];
        s[2 * i + 1] = hex[d[i] & 0x0F];
    }
    return s;
}

// The row digest: the transform of the upper-case hexadecimal MD5 of the row text.
inline std::string hash_registro(std::string_view chave, std::string_view texto) {
    std::string s = md5_hexadecimal(md5(texto));
    aplica_cifra(s.data(), s.size(), crc32(chave));
    return s;
}

}  // namespace zx::cifra
