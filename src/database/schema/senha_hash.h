#pragma once

#include <QString>

namespace zx::schema {

// Stored form of a user password: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>",
// PBKDF2-HMAC-SHA256 with a random 16-byte salt. The text carries what verification needs.
QString geraHashSenha(const QString& senha, int iteracoes = 210000);

// True when the password matches the stored form; false for any other stored text
// (including a plaintext password left by an old database).
bool verificaSenha(const QString& senha, const QString& armazenado);

// A random password of the given length from letters and digits that are hard to confuse.
QString geraSenhaAleatoria(int tamanho = 16);

}  // namespace zx::schema
