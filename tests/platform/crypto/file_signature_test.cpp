// Detached file signatures made by openssl's own signer, judged by the verifier: the signed
// bytes with the signer's key pass; a changed byte, a shorter file, another key, an empty or
// foreign signature, and keys of a kind or size not taken do not.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/file_signature.h"

namespace zx::crypto {
namespace assinatura_arquivo_teste {

using teste::Chaves;
using teste::LePem;

std::string Conteudo() {
    std::string s;
    for (int i = 0; i < 600000; ++i)
        s += static_cast<char>((i * 7919) % 251);
    return s;
}

// The two signatures made up front serve several cases. The first two cases show each passing with
// its own key, so a later refusal comes from the one thing that case changes.
TEST(AssinaturaArquivo, OnlyTheSignersKeyOverTheVeryBytesPasses) {
    const std::string dados = Conteudo();
    const auto& k = Chaves();
    const std::string sig_ec = teste::AssinaComOpenssl(dados, k.fabricante.privada);
    const std::string sig_rsa = teste::AssinaComOpenssl(dados, k.rsa.privada);
    std::string alterado = dados;
    // Flipping the lowest bit alters the byte whatever its value, and the size stays the same.
    alterado[300001] = static_cast<char>(alterado[300001] ^ 0x01);
    struct Caso {
        const char* nome;
        std::string arquivo;
        std::string assinatura;
        std::string chave;
        FileSignatureCheck esperado;
    };
    // Invalid means the key was usable but the signature does not match; BadKey means the key
    // itself is turned down. The RSA-1024 case carries a signature really made with that key,
    // which leaves the key as the reason.
    const Caso casos[] = {
        {"EC key", dados, sig_ec, LePem(k.fabricante.publica), FileSignatureCheck::Valid},
        {"RSA-2048 key", dados, sig_rsa, LePem(k.rsa.publica), FileSignatureCheck::Valid},
        {"one byte changed", alterado, sig_ec, LePem(k.fabricante.publica),
         FileSignatureCheck::Invalid},
        {"last byte cut", dados.substr(0, dados.size() - 1), sig_ec,
         LePem(k.fabricante.publica), FileSignatureCheck::Invalid},
        {"another key", dados, teste::AssinaComOpenssl(dados, k.outra.privada),
         LePem(k.fabricante.publica), FileSignatureCheck::Invalid},
        {"RSA signature under the EC key", dados, sig_rsa, LePem(k.fabricante.publica),
         FileSignatureCheck::Invalid},
        {"no signature", dados, "", LePem(k.fabricante.publica), FileSignatureCheck::Invalid},
        {"RSA-1024 key", dados, teste::AssinaComOpenssl(dados, k.rsa_curta.privada),
         LePem(k.rsa_curta.publica), FileSignatureCheck::BadKey},
        {"no key", dados, sig_ec, "not a key", FileSignatureCheck::BadKey},
        {"a private key as the key", dados, sig_ec, LePem(k.fabricante.privada),
         FileSignatureCheck::BadKey},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string caminho = dir.path().toStdString() + "/pacote";
        // The stream is a temporary, closed at the end of this statement, so the verifier reads a
        // complete file. The path is reused, and starting it over matters for the cut text: an old
        // last byte left in place would make it whole again.
        std::ofstream(caminho, std::ios::binary | std::ios::trunc) << c.arquivo;
        std::string motivo;
        // The results are compared as int so that a mismatch prints numbers; the reason is shown
        // on failure.
        EXPECT_EQ(static_cast<int>(verifyFileSignature(caminho, c.assinatura, c.chave, &motivo)),
                  static_cast<int>(c.esperado))
            << motivo;
    }
    // Key and signature are good here, so the missing file alone decides the result. The call also
    // shows that the reason argument may be left out.
    EXPECT_EQ(static_cast<int>(verifyFileSignature(dir.path().toStdString() + "/nao_existe",
                                                   sig_ec, LePem(k.fabricante.publica))),
              static_cast<int>(FileSignatureCheck::Unreadable));
}

}  // namespace assinatura_arquivo_teste
}  // namespace zx::crypto
