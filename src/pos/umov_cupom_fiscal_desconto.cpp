/*
 * Lets the operator give a discount on the whole coupon as a percent or as a value, and holds the
 * discount checks that other till dialogs call too. The base class works on its own copy of the
 * payment record: FormShow fills the fields from it, leaving one field recomputes the other and
 * the total, and "OK" checks both figures before devolve writes them back and confirms. The checks
 * count on mostra_mensagem with true as its last argument to stop the action, so no return follows
 * them.
 */
#include "pos/umov_cupom_fiscal_desconto.h"

#include "app/sessao.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/usenha_prevencao_frente_caixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include <tuple>
#include <utility>

namespace zx {

// The two member pointers choose which percent and value of the record the dialog edits, so one
// class serves different pairs; sinal is the factor the value gets in the total, -1 for a
// discount.
JanelaValorCupom::JanelaValorCupom(const QString& nome_form, const QString& titulo,
                                   const QString& rotuloPercentual, const QString& rotuloValor,
                                   TrocaPagamento troca, double TrocaPagamento::*percentual,
                                   double TrocaPagamento::*valor, double sinal, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(nome_form, std::move(troca), pai),
      percentual_(percentual),
      valor_(valor),
      sinal_(sinal) {
    setWindowTitle(titulo);
    ao_mostrar([this] { FormShow(); });
    edtpercentual = campo_numero("edtpercentual");
    edtvalor = campo_numero("edtvalor");
    edttotal = campo_numero("edttotal");
    edttotal->setReadOnly(true);
    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });
    auto* grade = new QGridLayout;
    poe_linhas_frente_caixa(grade, 0,
                            {{rotuloPercentual, edtpercentual},
                             {rotuloValor, edtvalor},
                             {QStringLiteral("Total "), edttotal}});
    monta_janela_frente_caixa(this, grade, {btnok, btnsair});
    campo_valor(edtpercentual);
    campo_valor(edtvalor);
}

double JanelaValorCupom::le(QLineEdit* campo) {
    return ui::leNumero(campo->text()).value_or(0.0);
}

void JanelaValorCupom::FormShow() {
    edttotal->setText(ui::formataNumero(troca_.valor_total_documento, 2, true));
    edtpercentual->setText(ui::formataNumero(troca_.*percentual_, 2, true));
    edtvalor->setText(ui::formataNumero(troca_.*valor_, 2, true));
    edtpercentual->setFocus();
}

// A blank or unreadable value, or a base of 0, clears the percent and avoids a division by zero.
// Otherwise 15.00 over a base of 200.00 shows 7.50 %. The value typed is left as it is.
void JanelaValorCupom::edtvalorExit() {
    const double base = troca_.valor_total_documento;
    const auto valor = ui::leNumero(edtvalor->text());
    if (!valor || base == 0) {
        edtpercentual->clear();
    } else {
        edtpercentual->setText(
            ui::formataNumero(arredonda_valor(*valor / base * 100.0, 2), 2, true));
    }
    mostra_total();
}

// With a base of 100.00, a value of 10.00 and sinal_ -1 the total shows 90.00; a blank value
// counts as 0 and shows the base itself.
void JanelaValorCupom::mostra_total() {
    edttotal->setText(
        ui::formataNumero(troca_.valor_total_documento + sinal_ * le(edtvalor), 2, true));
}

void JanelaValorCupom::devolve(double percentual, double valor) {
    troca_.*percentual_ = percentual;
    troca_.*valor_ = valor;
    confirma();
}

bool JanelaValorCupom::eventFilter(QObject* alvo, QEvent* evento) {
    if ((alvo == edtpercentual || alvo == edtvalor) && evento->type() == QEvent::FocusOut) {
        executa([this, alvo] { alvo == edtpercentual ? edtpercentualExit() : edtvalorExit(); });
    }
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

bool autoriza_desconto_frente_caixa() {
    // The flag is shared by the program, so a consent left from an earlier request is wiped before
    // the password is asked for.
    senha_prevencao_confirmada = false;
    return pede_senha_prevencao_frente_caixa();
}

Tfrmmov_cupom_fiscal_desconto::Tfrmmov_cupom_fiscal_desconto(TrocaPagamento troca, QWidget* pai)
    : JanelaValorCupom(QStringLiteral("frmmov_cupom_fiscal_desconto"),
                       QStringLiteral("Desconto do Cupom Fiscal"), QStringLiteral("Desconto  %"),
                       QStringLiteral("Desconto  R$"), std::move(troca),
                       &TrocaPagamento::percentual_desconto_item,
                       &TrocaPagamento::valor_desconto_item, -1, pai) {}

// A base of 10.01 and 33.33 % give 3.336, rounded to 3.34, and the percent field then changes to
// 33.37. Without a percent or a base both fields are cleared and the total falls back to the base.
void Tfrmmov_cupom_fiscal_desconto::edtpercentualExit() {
    const double base = troca_.valor_total_documento;
    const auto percentual = ui::leNumero(edtpercentual->text());
    if (!percentual || base == 0) {
        edtpercentual->clear();
        edtvalor->clear();
    } else {
        // The percent shown is the one the rounded value really gives.
        const double valor = arredonda_valor(*percentual / 100.0 * base, 2);
        edtvalor->setText(ui::formataNumero(valor, 2, true));
        edtpercentual->setText(
            ui::formataNumero(arredonda_valor(valor / base * 100.0, 2), 2, true));
    }
    mostra_total();
}

bool desconto_permitido_frente_caixa(double percentual, int cliente) {
    if (!liga_empresa_frente_caixa("UTILIZA_LIMITE_DESCONTO_VENDA")) {
        return true;
    }
    double limite = numero_empresa_frente_caixa("PERCENTUAL_LIMITE_DESCONTO");
    if (liga_empresa_frente_caixa("USA_DESCONTO_CLIENTE_VENDA")) {
        db::Statement st(
            obtem_conexao_frente_caixa(),
            "SELECT CLI_PERCENTUAL_DESCONTO_VENDA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = cliente;
        st.execute();
        const double do_cliente = st.next() && !st.field(0).isNull() ? st.field(0).asDouble() : 0.0;
        // A customer's own percent replaces the company's limit whether it is higher or lower; 0,
        // null or an unknown customer keeps the company's.
        if (do_cliente > 0) {
            limite = do_cliente;
        }
    }
    // Both sides are rounded to two places, so 5.004 % passes a limit of 5 %, while 5.01 % brings
    // the message and the password.
    if (arredonda_valor(limite, 2) >= arredonda_valor(percentual, 2)) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral("Percentual de Desconto Máximo na Venda Atingido. Verifique com o "
                       "Administrador do Sistema..."));
    return autoriza_desconto_frente_caixa();
}

void recusa_desconto_integral(double percentual, double desconto, double base, QWidget* campo) {
    // A value equal to the base is caught even when the percent shown stands below 100.
    if (percentual >= 100 || (desconto > 0 && desconto >= base)) {
        campo->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual de Desconto deve ser Menor que 100 %. Verifique..."), true);
    }
}

void Tfrmmov_cupom_fiscal_desconto::btnokClick() {
    const double percentual = le(edtpercentual);
    const double valor = le(edtvalor);
    if (percentual < 0) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual do Desconto não pode ser Menor que Zero. Verifique..."),
            true);
    }
    recusa_desconto_integral(percentual, valor, troca_.valor_total_documento, edtpercentual);
    if (valor < 0) {
        edtvalor->setFocus();
        mostra_mensagem(
            QStringLiteral("Valor do Desconto não pode ser Menor que Zero. Verifique..."), true);
    }
    // The limit comes last because it may ask for a password, which makes sense only for figures
    // already accepted. A refusal leaves the dialog open with the focus on the percent.
    if (!desconto_permitido_frente_caixa(percentual, troca_.cliente_selecionado)) {
        edtpercentual->setFocus();
        return;
    }
    devolve(percentual, valor);
}

}  // namespace zx
