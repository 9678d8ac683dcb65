#pragma once
// Bank 001's return files, CNAB 240 and CNAB 400, read into a collection's titles. Banks 085 and
// 756 read the same layouts; they differ only in the bank code the header must carry and the
// name their message gives.

#include "finance/boletos/gbCobranca.h"

namespace zx {

// The bank whose return is read: the code the file header must carry ("001", "085") and the
// name of the refusal "Este não é um retorno de cobrança do banco %s - %s".
struct BancoRetorno001 {
    QString codigo;
    QString nome;
};

// Clears Titulos, sets LayoutArquivo from the first line's length and appends one title per
// detail; raises ErroBoleto with the line named on anything it cannot read.
bool ler_retorno_001(TgbCobranca& cobranca, const QStringList& linhas, const BancoRetorno001& banco);
bool ler_retorno_cnab240_001(TgbCobranca& cobranca, const QStringList& linhas,
                             const BancoRetorno001& banco);
bool ler_retorno_cnab400_001(TgbCobranca& cobranca, const QStringList& linhas,
                             const BancoRetorno001& banco);

// The bank's text for an occurrence code ("06" gives "06-Liquidação Normal" in CNAB 400).
QString descricao_ocorrencia_001(const QString& codigo, TLayoutArquivo layout);
// The texts of the reason codes (each two-digit code described, joined as the reader stores them).
QString descricao_motivo_rejeicao_001(const QString& ocorrencia, const QString& motivo,
                                      TLayoutArquivo layout);
// The kind the library gives an occurrence code of a return file.
TTipoOcorrencia tipo_ocorrencia_retorno_001(const QString& codigo, TLayoutArquivo layout);
// Every occurrence code of both layouts with its kind and text.
std::vector<OcorrenciaBanco> tabela_ocorrencias_001();

}  // namespace zx
