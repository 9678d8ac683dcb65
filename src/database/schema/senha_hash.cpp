/*
 * Turns passwords into a self-describing text for storage and checks typed passwords against it.
 * Hashing draws a new salt and derives the key; verification reads salt and iteration count back
 * from the stored text, derives again and compares. Both go through the same derivation, so a
 * change there invalidates every stored password.
 */
#include "database/schema/senha_hash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace zx::schema {
namespace {

constexpr char prefixo[] = "pbkdf2-sha256";
constexpr int tamanhoSal = 16;
// Applies to new hashes only; verification takes the length from the stored hash.
constexpr int tamanhoHash = 32;

// Throws when the generator fails, so the zero-filled buffer never passes for a salt or a
// password.
QByteArray aleatorios(int n) {
    QByteArray b(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), n) != 1) {
        throw std::runtime_error("No random bytes available");
    }
    return b;
}

QByteArray deriva(const QString& senha, const QByteArray& sal, int iteracoes, int tamanho) {
    const QByteArray s = senha.toUtf8();
    QByteArray out(tamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(s.constData(), static_cast<int>(s.size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()),
                          static_cast<int>(sal.size()), iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char*>(out.data())) != 1) {
        throw std::runtime_error("Password hashing failed");
    }
    return out;
}

}  // namespace

QString geraHashSenha(const QString& senha, int iteracoes) {
    if (iteracoes < 1) {
        throw std::invalid_argument("iterations must be positive");
    }
    const QByteArray sal = aleatorios(tamanhoSal);
    const QByteArray hash = deriva(senha, sal, iteracoes, tamanhoHash);
    // Base64 has no '$', so splitting on it gives back exactly these four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(prefixo))
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verificaSenha(const QString& senha, const QString& armazenado) {
    const QStringList partes = armazenado.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != QLatin1String(prefixo)) {
        return false;
    }
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // an absurd count in a tampered row must not stall the login
    if (!ok || iteracoes < 1 || iteracoes > 10'000'000) {
        return false;
    }
    const auto decodificaBase64 = [](const QString& s, QByteArray& out) {
        auto r =
            QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        out = r.decoded;
        // An empty hash must be refused here: comparing zero bytes would succeed for whatever
        // password was typed.
        return r.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !out.isEmpty();
    };
    QByteArray sal;
    QByteArray esperado;
    if (!decodificaBase64(partes[2], sal) || !decodificaBase64(partes[3], esperado)) {
        return false;
    }
    const QByteArray obtido = deriva(senha, sal, iteracoes, static_cast<int>(esperado.size()));
    // CRYPTO_memcmp takes the same time wherever the first difference lies.
    return CRYPTO_memcmp(obtido.constData(), esperado.constData(),
                         static_cast<size_t>(esperado.size())) == 0;
}

// Draws batches of random bytes until the text is full, since some bytes are rejected; a length of
// zero or less gives an empty string.
QString geraSenhaAleatoria(int tamanho) {
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    constexpr int n = sizeof(alfabeto) - 1;
    QString s;
    while (s.size() < tamanho) {
        for (char b : aleatorios(tamanho)) {
            const auto v = static_cast<unsigned char>(b);
            // rejection keeps every character equally likely
            if (v < 256 - (256 % n) && s.size() < tamanho) {
                s += QLatin1Char(alfabeto[v % n]);
            }
        }
    }
    return s;
}

}  // namespace zx::schema
