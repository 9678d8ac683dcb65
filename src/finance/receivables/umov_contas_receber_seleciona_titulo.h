#pragma once
// The customer's pending titles to gather into a new debt ("frmmov_contas_receber_seleciona_titulo").
// "Selecionar" hands back the marked titles' keys here, for the renegotiation and the closing to
// read with parameters, together with the login state's `valor_saldo`, `confirmado`, the
// calculation date and rate, and a WHERE text on the alias R made of our own fragments.

#include <QString>

#include <vector>

namespace zx {

struct ChaveTituloReceber {
    int empresa = 0;
    QString caixa;
    QString documento;
    int cliente = 0;
    int numero = 0;
    QString serie;
    int parcela = 0;

    bool operator==(const ChaveTituloReceber&) const = default;
};

// The titles marked at the last "Selecionar" (cleared when the window opens).
inline std::vector<ChaveTituloReceber> titulos_selecionados;

// " WHERE (((R.EMPRESA = 1)   AND (R.CAIXA = 'NF')... ))" picking exactly these titles; empty
// when there are none. Numbers are written from their values, texts quoted with their quotes
// doubled, so nothing typed by a user reaches it.
QString monta_filtro_titulos_selecionados(const std::vector<ChaveTituloReceber>& titulos);

// The selection window, the filter, the future-date interest and the due-date list.
void registra_telas_titulos_cliente();

}  // namespace zx
