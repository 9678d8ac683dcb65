#pragma once
// The CNAB 400 return that banks 291, 320 and 353 read the same way: one procedure, and per bank
// the places of its file number, own number, charge and rejection reason, and its texts.

#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/gbCobranca.h"

#include <functional>
#include <span>

namespace zx {

namespace retorno291 {

struct Banco {
    QString codigo, nome;
    int numero_arquivo_inicio, numero_arquivo_fim;  // header
    int nosso_numero;                               // detail, 8 positions
    int despesa_cobranca;                           // detail, 13 positions
    std::span<const cnab::Ocorrencia> ocorrencias;
    // Reads the rejection reason into the title where the bank sends one.
    std::function<void(const cnab::Leitura& detalhe, TgbTitulo& titulo)> motivo = {};
};

// LerRetorno: 240 characters recognised (nothing read), 400 read, any other length refused.
bool ler_retorno(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco);
// LerRetornoCNAB400.
bool ler_retorno_400(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco);

}  // namespace retorno291
}  // namespace zx
