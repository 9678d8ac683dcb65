#pragma once
// What a coupon paid on the payment screen leaves in the till database besides the coupon: one
// receivable title per payment part (settled at once when the part is already paid), one
// received-cheque record per cheque and one payment row per payment form; and the coupon's
// discount and surcharge spread over its sold items.

#include <QDate>
#include <QString>

namespace zx {

namespace db {
class ClientDataSet;
}

struct TrocaPagamento;

// Everything the payment records are made of: the document values finishing sets, the
// screen's amounts and choices, and the coupon head's values.
struct EntradaFinanceiroCupom {
    // The document: "CF", the coupon's NUMERO and ANO, its EMISSAO, customer and seller,
    // "CUPOM FISCAL Nº " + its NUMERO_CUPOM_FISCAL and its OBSERVACAO.
    QString tipo_documento = QStringLiteral("CF");
    int numero_documento = 0;
    QString serie_documento;
    // The next title's PARCELA; out: one after the last title written.
    int parcela_titulo = 1;
    QDate data_emissao_documento;
    int cliente_selecionado = 0;
    int vendedor_selecionado = 0;
    QString historico_titulo;
    QString observacao_documento;

    // The coupon head: names shown on the titles, the total, the printer's coupon number and
    // the loyalty card with its percent (0: no loyalty points).
    QString nome_cliente;
    QString nome_vendedor;
    double total_cupom_fiscal = 0;
    int numero_cupom_fiscal = 0;
    int numero_cartao_fidelidade = 0;
    double percentual_cartao_fidelidade = 0;

    // The screen's amounts. In: as typed; out: cash, cheque and card less the change given.
    double valor_dinheiro = 0;
    double valor_crediario = 0;
    double valor_cheque = 0;
    double valor_cartao = 0;
    double valor_convenio = 0;
    // The screen's amount labels: what was handed over in cash, cheques, card and agreement.
    double recebido_dinheiro = 0;
    double recebido_cheque = 0;
    double recebido_cartao = 0;
    double recebido_convenio = 0;

    // The card: its kind (the payment row's condition), its name ("Cartao Debito" falls due
    // at once), instalments, the company's payment-form code of it and the printer's name.
    int tipo_cartao_pagamento = 0;
    QString descricao_cartao_selecionado;
    int quantidade_parcelas_cartao = 0;
    int cartao_selecionado = 0;
    QString forma_pagamento_ecf;
    // The cheques and the store-credit instalments of the payment (rows of
    // cria_cheques_pagamento / cria_parcelas_crediario); null: none.
    db::ClientDataSet* cds_cheques_pagamento = nullptr;
    db::ClientDataSet* cds_parcelas_crediario = nullptr;
    // The agreement partner and the agreement title's due date.
    int convenio_selecionado = 0;
    QDate vencimento_convenio;
};

// The document and head values from the till's current coupon row (cdscupom_fiscal), and the
// card, cheques, store credit and agreement from the payment screen's exchange record; the
// five amounts and their labels are the screen's own and stay 0.
EntradaFinanceiroCupom monta_entrada_financeiro_cupom(db::ClientDataSet& cupom,
                                                      const TrocaPagamento& troca);

// The change taken from the cash, then the cheques, then the card (each reduced in `entrada`);
// answers the change given.
double desconta_troco_cupom(EntradaFinanceiroCupom& entrada);

// Appends the coupon's titles, settlements, cheques and payment rows to the till data
// module's datasets (cdscontas_receber, cdsit_contas_receber, cdscheque_recebido,
// cdscupom_fiscal_condicao_pagto; the current coupon row gives the payment rows their key),
// each row posted and nothing applied: grava_cupom_fiscal saves them with the coupon in one
// transaction. The settings are the till company's and the till's own rows. Answers the change.
// A row that cannot be made (a required setting or cheque column missing) throws, and none of
// the rows of this call is left in the datasets; `entrada` stays as it came.
double gera_financeiro_cupom(EntradaFinanceiroCupom& entrada);

// A coupon's surcharge and discount spread over its "Faturado" items (VALOR_JUROS_RATEADO,
// VALOR_DESCONTO_RATEADO, three places) in proportion to each item's TOTAL over `base` (the
// coupon's product plus service totals); what rounding leaves goes to the first sold item.
// Every item of `itens` is edited and posted, not applied.
struct RateioCupom {
    double valor_juros = 0;
    double valor_desconto = 0;
    double base = 0;
};
void rateia_desconto_acrescimo_cupom(db::ClientDataSet& itens, const RateioCupom& rateio);
// The same for the till's current coupon, when it has a surcharge or a discount: its items
// (cdsit_cupom_fiscal) are opened by the coupon's key unless they hold unsaved changes. Only
// once the coupon is totalled (CUPOM_FISCAL_TOTALIZADO "2"): before that the data module adds
// every item posted to the coupon's totals.
void rateia_desconto_acrescimo_cupom();

}  // namespace zx
