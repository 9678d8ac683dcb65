#pragma once
// The CNAB 400 return that banks 291, 320 and 353 read the same way: one procedure, and per bank
// the places of its file number, own number, charge and rejection reason, and its texts.

#include "finance/boletos/gbCobranca.h"

#include <functional>
#include <span>

namespace zx {

namespace cnab {
class Leitura;
}

namespace retorno291 {

// One code of the bank's occurrence table with the kind its own text says.
struct Ocorrencia {
    int codigo;
    TTipoOcorrencia tipo;
    const char* texto;
};

// One rejection reason of the bank's list.
struct Motivo {
    int codigo;
    const char* texto;
};

struct Banco {
    QString codigo, nome;
    int numero_arquivo_inicio, numero_arquivo_fim;  // header
    int nosso_numero;                               // detail, 8 positions
    int despesa_cobranca;                           // detail, 13 positions
    std::span<const Ocorrencia> ocorrencias;
    // Reads the rejection reason into the title where the bank sends one.
    std::function<void(const cnab::Leitura& detalhe, TgbTitulo& titulo)> motivo = {};
};

// LerRetorno: 240 characters recognised (nothing read), 400 read, any other length refused.
bool ler_retorno(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco);
// LerRetornoCNAB400.
bool ler_retorno_400(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco);

// The bank's text of a two-character code; empty for blanks, a code that is not a number or
// one the table lacks.
QString descricao(std::span<const Ocorrencia> tabela, const QString& codigo);
// The text of a reason code; empty for one the list lacks.
QString texto_motivo(std::span<const Motivo> motivos, int codigo);
std::vector<OcorrenciaBanco> tabela(std::span<const Ocorrencia> ocorrencias);

// Two characters as a number (blanks around the digits allowed); -1 for anything else.
int codigo_numerico(QStringView texto);

}  // namespace retorno291
}  // namespace zx
