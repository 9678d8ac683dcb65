/*
 * Lets the operator set the quantity and discount of one coupon item, and answers in the record
 * the caller passed by reference. Leaving the quantity or the percent recomputes the value,
 * leaving the value recomputes the percent, and both ways end in recalcula_total. valor_desconto_
 * carries the unrounded discount between these steps, and "OK" stores it rounded, not the text of
 * the value field. Nothing but confirmado changes in the caller's record until the checks have
 * passed.
 */
#include "pos/umov_cupom_fiscal_desconto_produto.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/umov_cupom_fiscal_desconto.h"
#include "sales/rotinas_venda.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

#include <cmath>
#include <tuple>

namespace zx {
namespace {

// Every figure is read as fixed point with four places before any computation.
double desconto_produto_le(QLineEdit* campo) {
    return arredonda_valor(ui::leNumero(campo->text()).value_or(0.0), 4);
}

}  // namespace

Tfrmmov_cupom_fiscal_desconto_produto::Tfrmmov_cupom_fiscal_desconto_produto(
    TrocaDescontoProduto& troca, QWidget* pai)
    : JanelaFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_desconto_produto"), pai),
      troca_(troca) {
    setWindowTitle(QStringLiteral("Desconto do Produto"));
    // Cleared here, so closing the dialog in any way other than "OK" leaves the caller without an
    // answer.
    troca_.confirmado = false;
    ao_mostrar([this] { FormShow(); });
    edtquantidade = campo_numero("edtquantidade");
    edtvalor_unitario = campo_numero("edtvalor_unitario");
    edtvalor_unitario->setReadOnly(true);
    edtvalor_unitario->setEnabled(false);
    edtpercentual = campo_numero("edtpercentual");
    edtvalor = campo_numero("edtvalor");
    edttotal = campo_numero("edttotal");
    edttotal->setReadOnly(true);
    for (QLineEdit* e : {edtquantidade, edtpercentual, edtvalor}) {
        campo_valor(e);
    }
    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });
    auto* grade = new QGridLayout;
    poe_linhas_frente_caixa(grade, 0,
                            {{QStringLiteral("Quantidade "), edtquantidade},
                             {QStringLiteral("Valor "), edtvalor_unitario},
                             {QStringLiteral(" Desconto  %"), edtpercentual},
                             {QStringLiteral("Desconto R$"), edtvalor},
                             {QStringLiteral("Total "), edttotal}});
    monta_janela_frente_caixa(this, grade, {btnok, btnsair});
}

void Tfrmmov_cupom_fiscal_desconto_produto::FormShow() {
    edtquantidade->setText(ui::formataNumero(troca_.quantidade_item, 3, true));
    edtvalor_unitario->setText(ui::formataNumero(troca_.valor_unitario, 2, true));
    // A discount already in the record is not shown: the dialog starts with none, unless the
    // product's quantity table gives one in the call below.
    edtpercentual->clear();
    edtvalor->clear();
    recalcula_percentual();
    edtquantidade->setFocus();
}

void Tfrmmov_cupom_fiscal_desconto_produto::recalcula_percentual() {
    // Unlocked first, because the table branch below locks them again when it applies.
    edtpercentual->setEnabled(true);
    edtvalor->setEnabled(true);
    // A negative percent counts as 0 here while its text stays in the field, so btnokClick can
    // still refuse it.
    double percentual = std::max(0.0, desconto_produto_le(edtpercentual));
    const double quantidade = desconto_produto_le(edtquantidade);
    if (verifica_preco_por_quantidade(troca_.produto_selecionado)) {
        percentual = obtem_percentual_desconto_quantidade(troca_.produto_selecionado, quantidade);
        edtpercentual->setText(ui::formataNumero(percentual, 2, true));
        edtpercentual->setEnabled(false);
        edtvalor->setEnabled(false);
    }
    // Price 3.33, quantity 1.5 and 7 % give 0.34965, shown as 0.35; the total takes the unrounded
    // figure: 4.995 - 0.34965 = 4.64535, shown as 4.65 when it is rounded.
    valor_desconto_ = desconto_produto_le(edtvalor_unitario) * quantidade * percentual / 100.0;
    edtvalor->setText(ui::formataNumero(valor_desconto_, 2, true));
    recalcula_total();
}

void Tfrmmov_cupom_fiscal_desconto_produto::recalcula_valor() {
    const double valor = std::max(0.0, desconto_produto_le(edtvalor));
    valor_desconto_ = valor;
    const double bruto =
        desconto_produto_le(edtvalor_unitario) * desconto_produto_le(edtquantidade);
    // The value typed is kept as the discount and the percent only follows it: 3.00 on a gross
    // amount of 20.00 gives 100 - 17 / 20 * 100 = 15 %. A gross amount of 0 clears the percent,
    // since nothing can be divided by it.
    if (bruto > 0) {
        edtpercentual->setText(ui::formataNumero(
            arredonda_valor(100.0 - (bruto - valor) / bruto * 100.0, 2), 2, true));
    } else {
        edtpercentual->clear();
    }
    recalcula_total();
}

void Tfrmmov_cupom_fiscal_desconto_produto::recalcula_total() {
    const double total =
        desconto_produto_le(edtvalor_unitario) * desconto_produto_le(edtquantidade) -
        valor_desconto_;
    // With this switch on, the unrounded total goes to formata_valor_duas_casas as it is, without
    // arredonda_valor.
    if (liga_empresa_frente_caixa("UTILIZA_TRUNCAMENTO_VENDA")) {
        edttotal->setText(formata_valor_duas_casas(total));
    } else {
        edttotal->setText(ui::formataNumero(arredonda_valor(total, 2), 2, true));
    }
}

void Tfrmmov_cupom_fiscal_desconto_produto::btnokClick() {
    const double quantidade = desconto_produto_le(edtquantidade);
    const double percentual = desconto_produto_le(edtpercentual);
    const double valor = desconto_produto_le(edtvalor);
    if (quantidade <= 0) {
        edtquantidade->setFocus();
        mostra_mensagem(QStringLiteral("Quantidade do Produto não Informado. Verifique..."), true);
    }
    if (percentual < 0) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual do Desconto não pode ser Menor que Zero. Verifique..."),
            true);
    }
    if (percentual >= 100) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual de Desconto não pode ser Maior que 100 %. Verifique..."),
            true);
    }
    if (valor < 0) {
        edtvalor->setFocus();
        mostra_mensagem(
            QStringLiteral("Valor do Desconto não pode ser Menor que Zero. Verifique..."), true);
    }
    if (liga_empresa_frente_caixa("UTILIZA_LIMITE_DESCONTO_VENDA")) {
        const double limite = numero_empresa_frente_caixa("PERCENTUAL_LIMITE_DESCONTO");
        // The && asks for the password only when the percent, at three places, is above the limit:
        // 5.0004 against 5 asks nothing.
        if (arredonda_valor(limite, 3) < arredonda_valor(percentual, 3) &&
            !autoriza_desconto_frente_caixa()) {
            // Without consent the item is given up: the dialog closes with no answer.
            reject();
            return;
        }
    }
    // The record keeps three places for the quantity and the percent but cents for the discount;
    // confirmado is set only after the figures are in.
    troca_.quantidade_item = arredonda_valor(quantidade, 3);
    troca_.valor_desconto_item = arredonda_valor(valor_desconto_, 2);
    troca_.percentual_desconto_item = arredonda_valor(percentual, 3);
    troca_.confirmado = true;
    accept();
}

bool Tfrmmov_cupom_fiscal_desconto_produto::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (alvo == edtquantidade || alvo == edtpercentual) {
            executa([this] { recalcula_percentual(); });
        } else if (alvo == edtvalor) {
            executa([this] { recalcula_valor(); });
        }
    }
    return JanelaFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
