#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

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

}  // namespace
}  // namespace zx::crypto
