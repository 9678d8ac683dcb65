#pragma once
// The documents printed after a coupon was closed on the printer and saved "Faturado": the TEF
// voucher and the confirmation of its transaction, the loyalty redemption voucher, the
// store-credit and agreement vouchers and the customer's cheques. Each document of the fiscal
// printer is recorded as a till coupon row of its own, referring to the coupon's COO. Every
// printer step is repeated while the operator answers the printer's retry question with yes.

#include <QString>

class QLabel;

namespace zx {
namespace db {
class ClientDataSet;
}

// What the payment screen hands over once the coupon is saved.
struct CupomDocumentosVinculados {
    // The coupon's NUMERO_CUPOM_FISCAL (its COO), trimmed.
    QString numero_cupom_fiscal;
    // The coupon head's values.
    int cliente = 0;
    QString nome_cliente;
    QString endereco_cliente;
    QString bairro_cliente;
    QString cidade_cliente;
    QString estado_cliente;
    QString cnpj_cpf_cliente;
    QString documento;         // DOCUMENTO of the source document ("NF", "OS", ...)
    int numero_documento = 0;  // NUMERO_DOCUMENTO
    double valor_juros = 0;
    double valor_desconto = 0;
    bool resgate_cartao_fidelidade = false;  // RESGATE_CARTAO_FIDELIDADE "2"
    // The payment.
    double valor_crediario = 0;
    double valor_convenio = 0;
    double valor_cheque_consulta = 0;
    // The discount taken as redeemed loyalty points.
    double valor_desconto_item = 0;
    double pontos_resgatados = 0;
    double saldo_disponivel_cartao = 0;
    double saldo_bloqueado_cartao = 0;
    // Which TEF applied to the coupon (at most one).
    bool tef_cartao = false;
    bool tef_cheque = false;
    // A dedicated TEF's complementary amount, in hundredths added to the approved amount.
    QString valor_complementar_tef;
    // The customer's agreement: NOME_CONVENIO and its CON_DIA_FECHAMENTO_CONVENIO.
    QString nome_convenio;
    int dia_fechamento_convenio = 0;
    // The payment's cheques (the exchange record's cds_cheques_pagamento); may be null.
    db::ClientDataSet* cheques_pagamento = nullptr;
};

// The coupon head's part of the input, read from the saved coupon row the data set stands on;
// the payment, loyalty, TEF and agreement-day values stay the caller's.
CupomDocumentosVinculados le_cupom_documentos_vinculados(db::ClientDataSet& cupom);

// The card amount the TEF transaction approved, in reais; `valor_complementar` is a dedicated
// manager's complementary hundredths.
double valor_aprovado_cartao_tef(const QString& valor_complementar);

// What these routines ask of the payment screen.
class TelaDocumentosVinculados {
public:
    virtual ~TelaDocumentosVinculados() = default;
    // While the TEF voucher prints, the data-aware total, surcharge and discount are hidden and
    // two plain labels show the surcharge and the discount.
    virtual void mostra_totais_fixos(double valor_juros, double valor_desconto) = 0;
    // Where the TEF layer writes its operator messages; may be null.
    virtual QLabel* rotulo_mensagem_operador() = 0;
    // The screen's payment buttons enabled again.
    virtual void habilita_formas_pagamento() = 0;
};

enum class FimDocumentosVinculados {
    // Every document due was printed (cheques declined or skipped count as done).
    Concluidos,
    // A printer failure ended the chain; the documents already recorded stay.
    Interrompidos,
    // The TEF voucher could not be printed and is not printed again: the transaction was undone
    // and the coupon, the printer's last document, cancelled on the printer. The caller keeps
    // the coupon row "Cancelado"; nothing after the voucher was printed.
    CupomCancelado,
    // As above, but the printer refused to cancel the coupon: the transaction is undone while
    // the coupon stands on the printer.
    CupomNaoCancelado,
};

// The whole chain, in order: TEF voucher and confirmation, the printer out of TEF mode, the
// redemption voucher, the store-credit and agreement vouchers, the cheques, the printer out of
// TEF mode again.
FimDocumentosVinculados imprime_documentos_vinculados_cupom(const CupomDocumentosVinculados& cupom,
                                                            TelaDocumentosVinculados& tela);

// The TEF voucher with its second copy as a management report, then the transaction's
// confirmation; a dedicated-TEF cheque query without voucher is only confirmed. With
// `como_relatorio` the voucher goes straight to a management report (a sale completed after the
// till stopped, when a linked voucher can no longer follow its coupon).
FimDocumentosVinculados imprime_comprovante_tef_cupom(const CupomDocumentosVinculados& cupom,
                                                      TelaDocumentosVinculados& tela,
                                                      bool como_relatorio = false);
// False when a printer failure ends the chain.
bool imprime_comprovante_resgate_cupom(const CupomDocumentosVinculados& cupom);
bool imprime_comprovantes_crediario_convenio_cupom(const CupomDocumentosVinculados& cupom);
void imprime_cheques_cupom(const CupomDocumentosVinculados& cupom);

// Undoes the coupon's approved TEF transaction (nothing when no TEF applied). True when the
// operator was told "Transação não Efetuada. Favor Reter o Cupom.".
bool cancela_transacao_tef(const CupomDocumentosVinculados& cupom, TelaDocumentosVinculados& tela);

// Into the current coupon row: the printer layer's counters of the document just printed (those
// above 0) and, for a TEF voucher, its credit-voucher counter and the Cappta texts (those not
// blank).
void preenche_contadores_comprovante(db::ClientDataSet& cupom, bool comprovante_tef);

// The printed document recorded as a new "Faturado" row of the till's coupons, with the
// printer layer's COO, times and counters; `comprovante_tef` adds the Cappta texts.
void grava_documento_vinculado_cupom(const QString& numero_cupom_fiscal, bool comprovante_tef);

}  // namespace zx
