#pragma once
// A sale document printed as a fiscal coupon on the till's printer. The invoice window stands
// below the point of sale, so it reaches the receipt generator through this entry, which the
// point of sale fills at start-up.

#include <QString>

#include <functional>
#include <vector>

namespace zx {

// One line as the receipt generator takes it.
struct ItemCupomDocumento {
    int codigo = 0;
    QString codigo_barra;
    QString descricao;
    QString referencia;
    QString unidade;
    QString tributo_icms;
    QString pis_cofins;
    QString tipo;  // "Produto" or "Prestação de Serviço"
    QString indicador_calculo;
    QString mercadoria_manufaturada;
    double valor_unitario = 0;
    double quantidade = 0;
    double percentual_desconto = 0;
    double aliquota_icms = 0;
    double preco_custo = 0;
    double custo_medio = 0;
};

struct DocumentoCupom {
    QString tipo_documento;  // "NF", "OS"
    QString serie;
    int numero = 0;
    int cliente = 0;
    int vendedor = 0;
    double valor_total = 0;
    QString observacao;
    bool mostra_forma_pagamento = false;
    std::vector<ItemCupomDocumento> itens;
    double valor_desconto = 0;
    double valor_acrescimo = 0;
};

// The coupon's key and numbers as the document records them.
struct CupomDocumento {
    bool faturado = false;   // recorded and paid: only then does the document link it
    bool existente = false;  // the document already had it; nothing was printed
    QString caixa;
    int ano = 0;
    int numero = 0;
    int numero_cupom_fiscal = 0;           // COO
    int numero_contador_cupom_fiscal = 0;  // CCF of the coupon
};

// Prints the document as a coupon, or hands back the "Faturado" coupon it already has.
inline std::function<CupomDocumento(const DocumentoCupom&)> emite_cupom_fiscal_documento;

}  // namespace zx
