#pragma once
// What the payment screen and its dialogs exchange: the screen hands a copy of this record to
// each dialog, and the dialog returns it with its answer.

#include "platform/db/clientdataset.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zx {

// An in-memory row set that copies as a value: a copy holds the same rows, apart from the
// original, so a dialog left with Esc changes nothing of its caller's rows.
class LinhasTroca {
public:
    explicit LinhasTroca(std::unique_ptr<db::ClientDataSet> linhas);
    LinhasTroca(const LinhasTroca& outra);
    LinhasTroca& operator=(const LinhasTroca& outra);
    LinhasTroca(LinhasTroca&&) noexcept = default;
    LinhasTroca& operator=(LinhasTroca&&) noexcept = default;

    db::ClientDataSet* operator->() const { return linhas_.get(); }
    db::ClientDataSet& operator*() const { return *linhas_; }

private:
    std::unique_ptr<db::ClientDataSet> linhas_;
};

struct TrocaPagamento {
    TrocaPagamento();

    // In: the amount proposed to the dialog; out: the amount it accepted.
    double valor_total_documento = 0;
    // In: the coupon total minus the amounts of the other four payment forms.
    double valor_saldo = 0;
    // In: the sum of the other four forms; after finishing, the paid subtotal.
    double valor_pago_outras_formas = 0;
    // The receipt's discount as a percent and as an amount.
    double percentual_desconto_item = 0;
    double valor_desconto_item = 0;
    // The receipt discount amount of the cash and card dialogs.
    double total_desconto = 0;
    double percentual_acrescimo_cupom = 0;
    double valor_acrescimo_cupom = 0;
    // Surcharge of the chosen instalment condition.
    double valor_acrescimo_crediario = 0;
    int quantidade_parcelas_crediario = 0;
    // One row per store-credit instalment, filled by the store-credit dialogs.
    LinhasTroca cds_parcelas_crediario;
    // One row per cheque, filled by the cheque dialogs.
    LinhasTroca cds_cheques_pagamento;
    // 4 credit and 5 debit (Cielo), 9 credit and 10 debit (Convcard), 6 meal voucher, 7 SCCARD.
    int tipo_cartao_pagamento = 0;
    // "Cartao Credito", "Cartao Debito", "Vale Alimentacao" or "Cartao SCCARD".
    QString descricao_cartao_selecionado;
    int quantidade_parcelas_cartao = 1;
    // The company's payment-form code and the printer's description of the chosen card kind.
    int cartao_selecionado = 0;
    QString forma_pagamento_ecf;
    // Due date of the agreement title.
    QDate vencimento_convenio;
    int convenio_selecionado = 0;  // the customer's agreement (CLI_CONVENIO)
    int cliente_selecionado = 0;
    // The sale's seller; the cash, card and customer dialogs may change it.
    int vendedor_selecionado = 0;
    // 0: no loyalty card.
    int numero_cartao_fidelidade = 0;
    // The customer was asked for by the loyalty card (F9) rather than by code (F11).
    bool identifica_cartao_fidelidade = false;
    // Appended to the coupon's OBSERVACAO when it is finished.
    QString observacao_adicional_cupom;
    // The coupon's EMISSAO, for the store-credit and cheque dialogs.
    QString data_emissao_documento;
    // A manually issued document.
    QString serie_documento_nao_fiscal;
    int numero_documento_nao_fiscal = 0;
    // Set by a dialog that ends with OK.
    bool confirmado = false;
};

// Empty in-memory row sets with the columns the dialogs fill.
std::unique_ptr<db::ClientDataSet> cria_parcelas_crediario();
std::unique_ptr<db::ClientDataSet> cria_cheques_pagamento();

}  // namespace zx
