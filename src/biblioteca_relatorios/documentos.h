#pragma once
// The documents of the report library: titles (duplicates, promissory notes, booklets,
// text-mode boletos), the non-fiscal receipt, the renegotiation term, the person records and
// the sales invoice, each read from the database the program uses and laid out on the
// report engine.

#include <QString>

namespace zx::biblioteca {

enum class Saida { Visualizacao, TextoLpt1 };

enum class TipoTitulo { Duplicata, NotaPromissoria, Carne, Boleto };

struct ChaveTitulo {
    int empresa = 0;  // 0: the INI's company
    QString caixa;
    QString documento;
    int cliente = 0;
    int numero = 0;
    QString serie;
};

void imprime_titulos(TipoTitulo tipo, const ChaveTitulo& chave, Saida saida);
void imprime_comprovante(int cliente, int forma_pagamento, double valor_pago, double juros,
                         double desconto);
void imprime_termo_renegociacao(int numero, int cliente);
void imprime_ficha(int pessoa, bool cartao_fidelidade);
void imprime_nota(int empresa, int serie, int numero);

}  // namespace zx::biblioteca
