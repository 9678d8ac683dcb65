#include "common/hash_registro.h"

#include "common/nucleo_cifra.h"
#include "platform/db/connection.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace zx {
namespace {

// The key the server-function module of this program's Firebird root uses.
QByteArray& chave_atual_hash() {
    static QByteArray chave = [] {
        const std::string raiz = db::firebirdRoot();
        const std::string c =
            raiz.empty() ? std::string(cifra::chave_hash_padrao)
                         : cifra::le_chave_hash(raiz + "/UDF/" + std::string(cifra::arquivo_chave_hash));
        return QByteArray(c.data(), static_cast<qsizetype>(c.size()));
    }();
    return chave;
}

std::string_view vista(const QByteArray& b) {
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QByteArray chave_hash_registro() {
    return chave_atual_hash();
}

void define_chave_hash_registro(const QByteArray& chave) {
    chave_atual_hash() = chave;
}

std::uint32_t calcula_crc32_texto(const QByteArray& texto) {
    return cifra::crc32(vista(texto));
}

QByteArray aplica_cifra_texto(const QByteArray& texto, std::uint32_t chave) {
    QByteArray r = texto;
    cifra::aplica_cifra(r.data(), static_cast<std::size_t>(r.size()), chave);
    return r;
}

QByteArray criptografa_texto(const QByteArray& chave, const QByteArray& texto) {
    return bytes(cifra::criptografa(vista(chave), vista(texto)));
}

QByteArray md5_texto(const QByteArray& texto) {
    const auto d = cifra::md5(vista(texto));
    return QByteArray(reinterpret_cast<const char*>(d.data()), 16);
}

QByteArray md5_arquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + caminho.toStdString());
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
    char bloco[4096];
    qint64 n = 0;
    while ((n = f.read(bloco, sizeof bloco)) > 0) {
        EVP_DigestUpdate(ctx.get(), bloco, static_cast<std::size_t>(n));
    }
    unsigned char d[16];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), d, &len);
    return QByteArray(reinterpret_cast<const char*>(d), 16);
}

QByteArray md5_hexadecimal(const QByteArray& digest) {
    cifra::Md5 d{};
    for (int i = 0; i < 16 && i < digest.size(); ++i) {
        d[static_cast<std::size_t>(i)] = static_cast<unsigned char>(digest[i]);
    }
    return bytes(cifra::md5_hexadecimal(d));
}

QByteArray gera_hash_registro(const QByteArray& texto) {
    return bytes(cifra::hash_registro(vista(chave_atual_hash()), vista(texto)));
}

}  // namespace zx
