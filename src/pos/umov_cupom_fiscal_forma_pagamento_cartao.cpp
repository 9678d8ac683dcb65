/*
 * Takes the card part of a coupon's payment: a value with optional discount and seller, plus a
 * number of instalments when the company setting asks for it. The base window supplies the value
 * and discount fields, and this class adds the instalment row and the card's own limits. FormShow
 * fills the fields from the exchange `troca_`; btnokClick checks them in turn and writes seller,
 * instalments and value back for the payment screen.
 */
#include "pos/umov_cupom_fiscal_forma_pagamento_cartao.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/dialogos/empresa_frente_caixa.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zx {

Tfrmmov_cupom_fiscal_forma_pagamento_cartao::Tfrmmov_cupom_fiscal_forma_pagamento_cartao(
    TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoValorFrenteCaixa(
          QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cartao"),
          QStringLiteral("Pagamento com Cartão"),
          {QStringLiteral("Desconto % "), QStringLiteral("Desconto R$ "), QStringLiteral("Valor ")},
          true, std::move(troca), pai) {
    edtquantidade_parcelas = campo_numero("edtquantidade_parcelas");
    lblquantidade_parcelas = new QLabel(QStringLiteral("Qtde Parcelas "), this);
    lblquantidade_parcelas->setObjectName(QStringLiteral("lblquantidade_parcelas"));
    lblquantidade_parcelas->setBuddy(edtquantidade_parcelas);
    const int linha = proxima_linha();
    grade()->addWidget(lblquantidade_parcelas, linha, 0);
    grade()->addWidget(edtquantidade_parcelas, linha, 1);
    campo_valor(edtquantidade_parcelas);
    // Qt tabs in creation order by default, and this field is created after the base window's;
    // these two calls place it between the value and OK.
    setTabOrder(edtvalor, edtquantidade_parcelas);
    setTabOrder(edtquantidade_parcelas, btnok);
    // Read once here, so the field's visibility in FormShow and the checks in btnokClick follow
    // the same setting.
    digita_parcelas_ = liga_empresa_frente_caixa("DIGITA_QUANTIDADE_PARCELAS_TEF");
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cartao::FormShow() {
    setWindowTitle(titulo_tela_atual + QStringLiteral(" - ") + texto_retorno);
    edtvalor->setText(mostra_valor(base()));
    edtquantidade_parcelas->setText(QStringLiteral("1"));
    lblquantidade_parcelas->setVisible(digita_parcelas_);
    edtquantidade_parcelas->setVisible(digita_parcelas_);
    mostra_desconto(0, 0);
    // The discount percent takes the focus only when `mostra` answers false.
    if (!vendedor->mostra(troca_.vendedor_selecionado)) {
        edtpercentual_desconto->setFocus();
        edtpercentual_desconto->selectAll();
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cartao::btnokClick() {
    sai_do_campo_focado();
    // Held in a local until every check has passed.
    const int codigo_vendedor = vendedor->confere(troca_.vendedor_selecionado);
    const std::optional<double> valor = valor_digitado();
    // The lines below dereference `valor`, so they rely on this message call not returning.
    if (!valor) {
        edtvalor->setFocus();
        mostra_mensagem(QStringLiteral("Valor Pago no Cartão Inválido. Verifique..."), true);
    }
    // The card may go R$ 10,00 beyond what is left; the excess is change.
    const double limite = troca_.valor_saldo + 10.0;
    // Both sides are rounded to cents before comparing, so binary residue can't refuse an exact
    // limit. With 50,00 left, 60,00 passes and 60,01 is refused. Zero skips the check.
    if (*valor > 0 && arredonda_valor(*valor, 2) > arredonda_valor(limite, 2)) {
        edtvalor->setFocus();
        mostra_mensagem(
            troca_.valor_saldo <= 0
                ? QStringLiteral("Não há Saldo Disponível no Pagamento com Cartão. Verifique...")
                : QStringLiteral("O Valor Pago no Cartão não Pode ser Maior que R$  ") +
                      mostra_valor(limite) + QStringLiteral(". Verifique..."),
            true);
    }
    int parcelas = 1;
    // With the setting off, the count stays 1 and none of these checks run. With it on, 0,05 in 10
    // instalments gives 0,005 each, cut to 0,00, and is refused.
    if (digita_parcelas_) {
        bool numero = false;
        parcelas = edtquantidade_parcelas->text().trimmed().toInt(&numero);
        // Focused before the checks, so any refusal leaves the operator in this field.
        edtquantidade_parcelas->setFocus();
        if (!numero || parcelas < 1) {
            mostra_mensagem(
                QStringLiteral("Quantidade de Parcelas no Cartão Inválido. Verifique..."), true);
        }
        if (parcelas > 10) {
            mostra_mensagem(
                QStringLiteral("Quantidade de Parcelas não pode ser Maior que 10. Verifique..."),
                true);
        }
        // Each instalment, cut to the cent, must still be worth something.
        if (*valor > 0 && trunca_valor(*valor / parcelas) <= 0) {
            mostra_mensagem(QStringLiteral("A Quantidade de Parcelas não pode ser Maior que ") +
                                QString::number(parcelas) + QStringLiteral(". Verifique..."),
                            true);
        }
    }
    // Written only now, so a refused entry leaves the exchange's seller and instalment count as
    // they were.
    troca_.vendedor_selecionado = codigo_vendedor;
    troca_.quantidade_parcelas_cartao = parcelas;
    devolve(*valor);
}

bool Tfrmmov_cupom_fiscal_forma_pagamento_cartao::eventFilter(QObject* alvo, QEvent* evento) {
    // The instalments are whole: the comma (and the "." typed for it) is refused.
    if (alvo == edtquantidade_parcelas && evento->type() == QEvent::KeyPress) {
        // Only typed keys are caught here; other text that isn't a whole number is refused by
        // `toInt` in btnokClick.
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        if (texto == QStringLiteral(",") || texto == QStringLiteral(".")) {
            if (aviso_tecla_recusada) {
                aviso_tecla_recusada();
            }
            return true;
        }
    }
    return JanelaPagamentoValorFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
