/*
 * Keeps a percent, a discount and a net amount in step over a base taken from the record when the
 * dialog is built. Entering a discount field notes its value; leaving it recalculates the other
 * one and the net amount, but only when the value changed. Derived dialogs supply the captions and
 * the OK action, and end through devolve, which writes the figures into the record and confirms.
 */
#include "pos/dialogos/pagamento_valor_frente_caixa.h"

#include "common/arredondamento.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>
#include <tuple>
#include <utility>

namespace zx {
namespace pagamento_valor {

// A field's value as typed, nothing when it is no number; empty reads as 0.
std::optional<double> le_campo(const QLineEdit* campo) {
    return ui::leNumero(QStringLiteral("0") + campo->text().trimmed());
}

// Compared at two decimals because that is what the fields show: a stored 3.333 displayed as
// "3,33" counts as unchanged. Text that is no number always counts as changed.
bool mudou(const QLineEdit* campo, double entrada) {
    const std::optional<double> agora = le_campo(campo);
    return !agora || arredonda_valor(*agora, 2) != arredonda_valor(entrada, 2);
}

}  // namespace pagamento_valor

// base_ is read from troca_, since the parameter has already been moved into the base class by
// then.
JanelaPagamentoValorFrenteCaixa::JanelaPagamentoValorFrenteCaixa(const QString& nome_form,
                                                                 const QString& titulo,
                                                                 const Rotulos& rotulos,
                                                                 bool vendedor_primeiro,
                                                                 TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(nome_form, std::move(troca), pai),
      base_(troca_.valor_total_documento) {
    setWindowTitle(titulo);
    ao_mostrar([this] { FormShow(); }, true);
    grade_ = new QGridLayout;
    int linha = 0;
    // Controls join the tab order as they are made.
    const auto poe_vendedor = [this, &linha] {
        vendedor = new CampoVendedorFrenteCaixa(
            this, CampoVendedorFrenteCaixa::SemIdentificacao::Desabilita);
        vendedor->coloca(grade_, linha++);
    };
    if (vendedor_primeiro) {
        poe_vendedor();
    }
    const auto campo = [this, &linha](const char* nome, const char* rotulo_nome,
                                      const QString& rotulo, QLabel*& lbl) {
        QLineEdit* e = campo_numero(nome);
        lbl = new QLabel(rotulo, this);
        lbl->setObjectName(QLatin1String(rotulo_nome));
        lbl->setBuddy(e);
        grade_->addWidget(lbl, linha, 0);
        grade_->addWidget(e, linha++, 1);
        campo_valor(e);
        return e;
    };
    edtpercentual_desconto = campo("edtpercentual_desconto", "lblpercentual_desconto",
                                   rotulos.percentual, lblpercentual_desconto);
    edtvalor_desconto =
        campo("edtvalor_desconto", "lblvalor_desconto", rotulos.valor_desconto, lblvalor_desconto);
    edtvalor = campo("edtvalor", "lblvalor", rotulos.valor, lblvalor);
    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });
    // Made after the buttons, the seller follows them in the tab order although its row stands
    // above them.
    if (!vendedor_primeiro) {
        poe_vendedor();
    }
    monta_janela_frente_caixa(this, grade_, {btnok, btnsair});
}

// Grid rows count from 0, so the row count is the first row free for a derived dialog's own
// fields.
int JanelaPagamentoValorFrenteCaixa::proxima_linha() const {
    return grade_->rowCount();
}

// Text that is no number throws here and in desconto_digitado, while valor_digitado returns
// nothing and leaves the decision to its caller.
double JanelaPagamentoValorFrenteCaixa::percentual_digitado() const {
    return le_valor(edtpercentual_desconto->text());
}

double JanelaPagamentoValorFrenteCaixa::desconto_digitado() const {
    return le_valor(edtvalor_desconto->text());
}

std::optional<double> JanelaPagamentoValorFrenteCaixa::valor_digitado() const {
    return pagamento_valor::le_campo(edtvalor);
}

// The values shown also become the reference for mudou, so leaving a field untouched recalculates
// nothing. The net amount is not refreshed here.
void JanelaPagamentoValorFrenteCaixa::mostra_desconto(double percentual, double valor_desconto) {
    edtpercentual_desconto->setText(mostra_valor(percentual));
    edtvalor_desconto->setText(mostra_valor(valor_desconto));
    entrada_percentual_ = percentual;
    entrada_desconto_ = valor_desconto;
}

// A discount that cannot be read counts as 0: a base of 200.00 with 30,00 typed shows 170,00, and
// with unreadable text 200,00.
void JanelaPagamentoValorFrenteCaixa::mostra_valor_liquido() {
    const double desconto = pagamento_valor::le_campo(edtvalor_desconto).value_or(0.0);
    edtvalor->setText(mostra_valor(base_ - desconto));
}

// With a base of 9.99 and 10 typed, the discount of 0.999 rounds to 1.00, the percent is rewritten
// as 10,01 and the net amount becomes 8,99.
void JanelaPagamentoValorFrenteCaixa::edtpercentual_descontoExit() {
    if (!pagamento_valor::mudou(edtpercentual_desconto, entrada_percentual_)) {
        return;
    }
    const std::optional<double> percentual = pagamento_valor::le_campo(edtpercentual_desconto);
    // A base of 0 would be a divisor below, so both fields are emptied instead.
    if (!percentual || base_ == 0) {
        edtpercentual_desconto->clear();
        edtvalor_desconto->clear();
    } else {
        // The percent shown is the one the rounded amount really gives.
        const double desconto = arredonda_valor(*percentual / 100.0 * base_, 2);
        edtvalor_desconto->setText(mostra_valor(desconto));
        edtpercentual_desconto->setText(mostra_valor(100.0 - (base_ - desconto) / base_ * 100.0));
    }
    // The references are read back from the fields as rewritten, with an emptied field as 0, so
    // leaving again without typing changes nothing.
    entrada_percentual_ = pagamento_valor::le_campo(edtpercentual_desconto).value_or(0.0);
    entrada_desconto_ = pagamento_valor::le_campo(edtvalor_desconto).value_or(0.0);
    mostra_valor_liquido();
}

// The discount stays as typed and only the percent is derived: 50,00 on a base of 200.00 gives 100
// - 150 / 200 * 100 = 25,00.
void JanelaPagamentoValorFrenteCaixa::edtvalor_descontoExit() {
    if (!pagamento_valor::mudou(edtvalor_desconto, entrada_desconto_)) {
        return;
    }
    const std::optional<double> desconto = pagamento_valor::le_campo(edtvalor_desconto);
    if (!desconto || base_ == 0) {
        edtpercentual_desconto->clear();
    } else {
        edtpercentual_desconto->setText(mostra_valor(100.0 - (base_ - *desconto) / base_ * 100.0));
    }
    entrada_percentual_ = pagamento_valor::le_campo(edtpercentual_desconto).value_or(0.0);
    entrada_desconto_ = desconto.value_or(0.0);
    mostra_valor_liquido();
}

// Applies the leaving rule while the focus is still in the field, when no FocusOut has come yet. A
// number handled here is not recalculated by the later FocusOut, because the reference has already
// moved to it.
void JanelaPagamentoValorFrenteCaixa::sai_do_campo_focado() {
    if (focusWidget() == edtpercentual_desconto) {
        edtpercentual_descontoExit();
    } else if (focusWidget() == edtvalor_desconto) {
        edtvalor_descontoExit();
    }
}

void JanelaPagamentoValorFrenteCaixa::devolve(double valor) {
    troca_.valor_total_documento = valor;
    // Either reading can throw, and confirma comes last, so a text that is no number leaves the
    // dialog open and unconfirmed.
    troca_.percentual_desconto_item = percentual_digitado();
    troca_.total_desconto = desconto_digitado();
    confirma();
}

bool JanelaPagamentoValorFrenteCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    // Focus moves count only while the window is visible, and a message or lookup opening over it
    // does not count as leaving the field.
    if ((alvo == edtpercentual_desconto || alvo == edtvalor_desconto) &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
        troca_de_controle_frente_caixa(evento) && isVisible()) {
        const bool percentual = alvo == edtpercentual_desconto;
        if (evento->type() == QEvent::FocusIn) {
            (percentual ? entrada_percentual_ : entrada_desconto_) =
                pagamento_valor::le_campo(static_cast<QLineEdit*>(alvo)).value_or(0.0);
        } else {
            // Run through executa, as an action of the window, like the other handlers.
            executa([this, percentual] {
                percentual ? edtpercentual_descontoExit() : edtvalor_descontoExit();
            });
        }
    }
    // The event goes on to the base in every case, which still handles the window's keys and the
    // amount filter.
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
