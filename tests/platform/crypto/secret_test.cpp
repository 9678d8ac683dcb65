#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"

namespace zx::crypto {
namespace {

namespace fs = std::filesystem;

TEST(Segredo, SealedTextOpensOnlyWithItsKeyAndUnaltered) {
    std::string chave = randomBytes(32);
    std::string selado = sealText(chave, "senha do certificado");
    EXPECT_TRUE(isSealed(selado));
    EXPECT_EQ(selado.find("senha"), std::string::npos);
    EXPECT_EQ(openText(chave, selado), "senha do certificado");
    // A fresh nonce each time: equal secrets do not give equal texts.
    EXPECT_NE(sealText(chave, "senha do certificado"), selado);
    EXPECT_THROW(openText(randomBytes(32), selado), CryptoError);

    std::string alterado = selado;
    alterado[alterado.size() - 3] = alterado[alterado.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_THROW(openText(chave, alterado), CryptoError);
    EXPECT_THROW(openText(chave, "texto simples"), CryptoError);
    EXPECT_EQ(openText(chave, sealText(chave, "")), "");
}

TEST(Segredo, KeyFileIsCreatedForItsOwnerOnlyAndReadBack) {
    QTemporaryDir dir;
    std::string arquivo = dir.path().toStdString() + "/conf/chave.bin";
    std::string chave = readOrCreateKeyFile(arquivo);
    EXPECT_EQ(chave.size(), 32u);
    auto perms = fs::status(arquivo).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(readOrCreateKeyFile(arquivo), chave);

    fs::permissions(arquivo, fs::perms::others_read, fs::perm_options::add);
    EXPECT_THROW(readOrCreateKeyFile(arquivo), CryptoError);
}

// A missing key file is an error for the reader, which never makes one.
TEST(Segredo, KeyFileReaderNeverCreatesTheFile) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/UDF/segredos.chave";
    try {
        readKeyFile(arquivo);
        ADD_FAILURE() << "read a key that is not there";
    } catch (const CryptoError& e) {
        EXPECT_EQ(e.code(), CryptoError::Code::FileNotFound);
        EXPECT_NE(std::string(e.what()).find(arquivo), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(arquivo));
    EXPECT_FALSE(fs::exists(fs::path(arquivo).parent_path()));
}

// Several creators at once (programs starting together on the machine holding the database)
// all end with the one key that landed, never a half-written or second one.
TEST(Segredo, CreatorsAtOnceAllGetTheOneKey) {
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/segredos.chave";
    constexpr int kCriadores = 8;
    std::vector<std::string> chaves(kCriadores);
    std::vector<std::string> falhas(kCriadores);
    std::vector<std::thread> criadores;
    for (int i = 0; i < kCriadores; ++i) {
        criadores.emplace_back([&, i] {
            try {
                chaves[i] = readOrCreateKeyFile(arquivo);
            } catch (const std::exception& e) {
                falhas[i] = e.what();
            }
        });
    }
    for (std::thread& t : criadores) {
        t.join();
    }
    for (int i = 0; i < kCriadores; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(falhas[i], "");
        EXPECT_EQ(chaves[i], readKeyFile(arquivo));
    }
    // Nothing of the work left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zx::crypto
