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

// Display forms, each of the text's digits: the access key in 11 groups of 4 separated by
// blanks (groups past the digits empty, their blanks kept); CEP "01.234-567"; NCM "8471.30.12"
// ("8471X" with 4 digits, "-" and the rest past 8); CEST "01.001.00"; phone "(11)2222-3333".
QString formata_chave_acesso(const QString& chave);
QString formata_cep(const QString& cep);
QString formata_ncm(const QString& ncm);
QString formata_cest(const QString& cest);
QString formata_telefone(const QString& telefone);
// The vehicle-plate edit mask.
QString obtem_mascara_placa();
// The sale-price display mask for the company's QTDE_CASA_DECIMAL_PRECO_VENDA ("2" to "6").
QString obtem_mascara_preco_venda(const QString& casas_decimais);

// "NÃO CONTRIBUINTE" for a CPF, "ISENTO" for an exempt IE, else "CONTRIBUINTE".
QString obtem_tipo_contribuinte(const QString& cnpj_cpf_formatado, const QString& ie);
QString obtem_ie_destinatario(const QString& tipo_contribuinte, const QString& ie);

// Parts of an NF-e access key (read by its digits only).
QString extrai_cnpj_chave_acesso(const QString& chave, bool formatado);
int extrai_serie_chave_acesso(const QString& chave);
int extrai_numero_chave_acesso(const QString& chave);

}  // namespace zx
