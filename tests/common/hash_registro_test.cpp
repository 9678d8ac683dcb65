#include "common/hash_registro.h"

#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <openssl/evp.h>

namespace zx {
namespace {

TEST(HashRegistro, Crc32AndMd5MatchTheStandardCheckValues) {
    EXPECT_EQ(calcula_crc32_texto(""), 0u);
    EXPECT_EQ(calcula_crc32_texto("abc"), 0x352441C2u);
    EXPECT_EQ(calcula_crc32_texto("123456789"), 0xCBF43926u);
    struct Caso {
        const char* texto;
        const char* md5;
    } const casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(md5_hexadecimal(md5_texto(c.texto)), c.md5);
    }
    const QString arquivo = QString::fromStdString(test::tempDir()) + "/md5.txt";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10000, 'x'));
    f.close();
    EXPECT_EQ(md5_arquivo(arquivo), md5_texto(QByteArray(10000, 'x')));
    EXPECT_THROW(md5_arquivo(arquivo + ".nao"), std::runtime_error);
    // Every length around the block and padding edges, against the crypto library's digest.
    for (int n = 0; n <= 300; ++n) {
        SCOPED_TRACE(n);
        QByteArray texto(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i) {
            texto[i] = static_cast<char>((i * 131 + n * 7) & 0xFF);
        }
        unsigned char d[16];
        unsigned int len = 0;
        ASSERT_EQ(EVP_Digest(texto.constData(), static_cast<std::size_t>(n), d, &len, EVP_md5(), nullptr), 1);
        EXPECT_EQ(md5_texto(texto), QByteArray(reinterpret_cast<const char*>(d), 16));
    }
}

TEST(HashRegistro, TransformIsItsOwnInverseAndKeepsTextBytesDefined) {
    const QByteArray entradas[] = {"", "0", "abc", "0123456789ABCDEF", QByteArray("\x00\xFF\x1C", 3),
                                   "Conta Corrente Ação \xC7\xC3O"};
    const QByteArray chaves[] = {"", chave_hash_registro(), "outra chave"};
    for (const QByteArray& chave : chaves) {
        for (const QByteArray& e : entradas) {
            SCOPED_TRACE((chave + " / " + e.toHex()).toStdString());
            const QByteArray t = criptografa_texto(chave, e);
            EXPECT_EQ(t.size(), e.size());
            EXPECT_EQ(criptografa_texto(chave, t), e);
        }
    }
    // An empty key: k = 0, so the transform is the one of the number 0.
    EXPECT_EQ(criptografa_texto("", "abc"), aplica_cifra_texto("abc", 0));
    EXPECT_NE(criptografa_texto("a", "abc"), criptografa_texto("b", "abc"));
    // With the row-hash key, printable and accented WIN1252 text never becomes NUL or an
    // undefined byte, so digests and enciphered texts survive CSTRING and WIN1252 columns.
    QByteArray texto;
    for (int b = 0x20; b <= 0x7E; ++b) texto += char(b);
    for (int b = 0xC0; b <= 0xFF; ++b) texto += char(b);
    for (char c : criptografa_texto(chave_hash_registro(), texto)) {
        const unsigned char u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u != 0 && u != 0x81 && u != 0x8D && u != 0x8F && u != 0x90 && u != 0x9D) << int(u);
    }
    EXPECT_EQ(gera_hash_registro("abc").size(), 32);
}

}  // namespace
}  // namespace zx
