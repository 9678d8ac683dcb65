#pragma once
// Row digests and the keyed text transform, byte for byte the same as the database's
// UDF_GERA_HASH_MD5 and UDF_GERA_CRIPTOGRAFIA. Texts are WIN1252 bytes here.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zx {

// The row-hash key in use: the one the server-function module reads (Udf.conf of the private
// Firebird root's UDF folder), or the built-in default.
QByteArray chave_hash_registro();
void define_chave_hash_registro(const QByteArray& chave);

std::uint32_t calcula_crc32_texto(const QByteArray& texto);
QByteArray aplica_cifra_texto(const QByteArray& texto, std::uint32_t chave);
QByteArray criptografa_texto(const QByteArray& chave, const QByteArray& texto);
QByteArray md5_texto(const QByteArray& texto);
// Throws std::runtime_error when the file cannot be read.
QByteArray md5_arquivo(const QString& caminho);
QByteArray md5_hexadecimal(const QByteArray& digest);
// 32 bytes: the transform, with the row-hash key, of the hexadecimal MD5 of the text.
QByteArray gera_hash_registro(const QByteArray& texto);

}  // namespace zx
