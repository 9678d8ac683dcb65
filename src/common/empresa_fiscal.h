#pragma once
// Small answers about fiscal identifiers and the edition the program runs as.

#include <QString>

namespace zx {

// The carrier edition's name, which start-up stores in `edicao_sistema`.
inline const QString edicao_cargas = QStringLiteral("Cargas");
bool verifica_edicao_cargas();

// Digits only.
QString somente_numeros(const QString& texto);
// "12345678000195" -> "12.345.678/0001-95"; other lengths are returned as given.
QString formata_cnpj(const QString& numeros);

// The system's six-digit CFOP form: "5102" -> "5.102.01", "510205" -> "5.102.05",
// "0102" -> "0.102.00"; empty for an empty text.
QString formata_cfop(const QString& cfop);

// "NÃO CONTRIBUINTE" for a CPF, "ISENTO" for an exempt IE, else "CONTRIBUINTE".
QString obtem_tipo_contribuinte(const QString& cnpj_cpf_formatado, const QString& ie);
QString obtem_ie_destinatario(const QString& tipo_contribuinte, const QString& ie);

// Parts of an NF-e access key (read by its digits only).
QString extrai_cnpj_chave_acesso(const QString& chave, bool formatado);
int extrai_serie_chave_acesso(const QString& chave);
int extrai_numero_chave_acesso(const QString& chave);

}  // namespace zx
