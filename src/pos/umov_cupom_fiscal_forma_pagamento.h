#pragma once
// "Formas de Pagamento": the payment of a coupon the receipt generator totalled and left open
// on the printer. The coupon total is split over cash, store credit, cheque, card and agreement,
// each through its dialog; the operator may identify the customer and the loyalty card, change
// the receipt discount and surcharge, redeem points and register a manually issued document.
// Every change stays in the till module's datasets (the coupon row in edit state) until the
// coupon is finished. Created without being shown (`mostra_forma_pagamento` cleared), it pays
// the whole total in cash and finishes at once.

#include "pos/dialogos/janela_frente_caixa.h"
#include "pos/documentos_vinculados_cupom.h"

#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zx {

class Tfrmmov_cupom_fiscal_forma_pagamento_cheque;
class Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef;

// What a finished coupon leaves for the screen's caller (besides the coupon row "Faturado"): the
// paid subtotal, the coupon's total and its agreement partner (CONVENIO).
inline double valor_pago_outras_formas = 0;
inline double valor_total_cupom_finalizado = 0;
inline int convenio_selecionado = 0;

class Tfrmmov_cupom_fiscal_forma_pagamento : public JanelaFrenteCaixa,
                                             public TelaDocumentosVinculados {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento(QWidget* pai = nullptr);
    ~Tfrmmov_cupom_fiscal_forma_pagamento() override;

    // The amounts paid with each form, in reais; the store credit carries the surcharge of its
    // instalment condition.
    double valor_dinheiro = 0;
    double valor_crediario = 0;
    double valor_cheque = 0;
    double valor_cartao = 0;
    double valor_convenio = 0;
    // The five summed, and the part of them that can give change (cash, cheque, card).
    double subtotal_pago = 0;
    double base_troco = 0;

    // What the screen and its dialogs hand each other.
    TrocaPagamento troca;

    // The payment forms ("&1 - Dinheiro" ...), each with its amount and its picture.
    QPushButton* lbldinheiro;
    QPushButton* lblcrediario;
    QPushButton* lblcheque;
    QPushButton* lblcartao;
    QPushButton* lblconvenio;
    QLabel* lblvalor_dinheiro;
    QLabel* lblvalor_crediario;
    QLabel* lblvalor_cheque;
    QLabel* lblvalor_cartao;
    QLabel* lblvalor_convenio;
    QToolButton* imgdinheiro;
    QToolButton* imgcrediario;
    QToolButton* imgcheque;
    QToolButton* imgcartao;
    QToolButton* imgconvenio;

    // The coupon's total, discount and surcharge (with their percents), remaining and change.
    QLabel* lbltotal_venda;
    QLabel* lblvalor_desconto;
    QLabel* lblpercentual_desconto;
    QLabel* lblvalor_acrescimo;
    QLabel* lblpercentual_acrescimo;
    // The plain discount and surcharge shown in place of the coupon's once finishing starts.
    QLabel* lbldesconto_final;
    QLabel* lblacrescimo_final;
    QLabel* lblrestante;
    QLabel* lbltroco;
    QLabel* lblsubtotal_pago;  // outside the visible area

    QLabel* lbldocumento_nao_fiscal;
    QLabel* lblmensagem_tef_operador;
    QCheckBox* cbconsultar_cheque_tef;
    QLabel* lblconsultar_cheque_tef;
    QLabel* lblconsulta_cartao_fidelidade;
    QLabel* lblidentifica_cartao_fidelidade;
    QLabel* lblresgate_pontuacao;

    QPushButton* lblfinalizar;
    QToolButton* imgfinalizar;
    QPushButton* lblvoltar;
    QToolButton* imgvoltar;
    QPushButton* btnfinalizar;  // outside the visible area: F12 and "F12 - Finalizar" reach it

    void FormShow();
    void btnfinalizarClick();

    void zera_formas_pagamento();
    void atualiza_totais();
    // True: the payment forms, "F12 - Finalizar", "ESC - Voltar" and the cheque-query box off.
    void habilita_formas_pagamento(bool bloquear);

    void paga_dinheiro();
    void paga_crediario();
    void paga_cheque();
    void paga_cartao();
    void paga_convenio();
    void identifica_cliente();
    void informa_desconto();
    void informa_acrescimo();
    void resgata_pontuacao();
    void consulta_cartao_fidelidade();
    void registra_documento_nao_fiscal();
    void alterna_consulta_cheque_tef();

    // The "Restante" label read back as a number.
    double valor_restante() const;

    // What finishing works out for the closing message and the vouchers.
    double valor_cheque_consulta = 0;
    double pontos_compra = 0;
    double pontos_compra_bloqueados = 0;
    double pontos_resgatados = 0;
    double saldo_disponivel_cartao = 0;
    double saldo_bloqueado_cartao = 0;

    // TEF applies to the card, or to the cheque query (never both).
    bool tef_cartao() const;
    bool tef_cheque() const;

    // While the linked documents print.
    void mostra_totais_fixos(double valor_juros, double valor_desconto) override;
    QLabel* rotulo_mensagem_operador() override;
    void habilita_formas_pagamento() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int resultado) override;

private:
    void monta();
    void abre_cupom();
    // The coupon's totals and its percents as the labels show them.
    void mostra_cupom();
    // The total rule after a change of discount or surcharge.
    void aplica_total_cupom();
    // Sets up the exchange for a payment form: the other four forms' sum and the balance.
    void prepara_troca(double outras_formas);
    double total_cupom() const;
    // The seller handed back, copied to the coupon when it is a seller; `desconto` (cash and
    // card) goes with it.
    void aplica_vendedor(const double* desconto);
    // The coupon's customer for a form that needs one: identified first when it is the consumer.
    int cliente_para_pagamento();
    // The receipt discount or surcharge through its dialog: `base`, the percent label and the
    // coupon's `coluna` handed in; confirmed, the value and percent come back and the total
    // follows. Answers whether it was confirmed.
    bool altera_valor_cupom(const std::function<TrocaPagamento(const TrocaPagamento&)>& dialogo,
                            double base, double TrocaPagamento::*percentual,
                            double TrocaPagamento::*valor_troca, const char* coluna,
                            QLabel* rotulo_percentual);
    void mostra_documento_nao_fiscal();
    // Totalling and the payment forms on the printer.
    void registra_pagamentos_impressora();
    // The coupon's approved TEF transaction undone.
    void cancela_transacao_tef();
    // The finishing steps before the printer: the coupon's fields, the loyalty points, TEF.
    void prepara_cupom_finalizacao();
    void calcula_pontos_fidelidade();
    void efetua_tef();
    void fecha_cupom_impressora();
    void gera_financeiro();
    // A failure once the payments reached the printer: TEF undone (unless `desfaz_tef` is
    // false), the coupon cancelled on the printer and, when that succeeded, marked cancelled in
    // the till without its payment rows; the screen closes and the operation aborts.
    [[noreturn]] void cancela_cupom_falha(bool desfaz_tef);
    CupomDocumentosVinculados documentos_cupom() const;
    void habilita_cartao_cheque();
    void encerra();

    QPointer<Tfrmmov_cupom_fiscal_forma_pagamento_cheque> dialogo_cheque_;
    QPointer<Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef> dialogo_cheque_tef_;
    bool encerrada_ = false;
    bool cupom_inexistente_ = false;
    bool preparada_ = false;
    int dia_fechamento_convenio_ = 0;
};

}  // namespace zx
