/*
 * Takes a surcharge on the coupon as a percent or as a value in reais. Leaving the percent field
 * works out the value from the document total, and btnokClick refuses a negative percent, then a
 * negative value, before handing both to devolve.
 */
#include "pos/umov_cupom_fiscal_acrescimo.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "platform/ui/formato.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zx {

Tfrmmov_cupom_fiscal_acrescimo::Tfrmmov_cupom_fiscal_acrescimo(TrocaPagamento troca, QWidget* pai)
    : JanelaValorCupom(QStringLiteral("frmmov_cupom_fiscal_acrescimo"),
                       QStringLiteral("Acréscimo do Cupom Fiscal"), QStringLiteral("Acréscimo  %"),
                       QStringLiteral("Acréscimo  R$"), std::move(troca),
                       &TrocaPagamento::percentual_acrescimo_cupom,
                       &TrocaPagamento::valor_acrescimo_cupom, 1, pai) {}

// On a total of 200.00, 5 percent gives 10.00, rounded to two places. Text that is no number
// empties the value instead of leaving the old one, and the total shown is refreshed either way.
void Tfrmmov_cupom_fiscal_acrescimo::edtpercentualExit() {
    const double base = troca_.valor_total_documento;
    const auto percentual = ui::leNumero(edtpercentual->text());
    if (!percentual) {
        edtvalor->clear();
    } else {
        edtvalor->setText(
            ui::formataNumero(arredonda_valor(*percentual / 100.0 * base, 2), 2, true));
    }
    mostra_total();
}

void Tfrmmov_cupom_fiscal_acrescimo::btnokClick() {
    const double percentual = le(edtpercentual);
    const double valor = le(edtvalor);
    if (percentual < 0) {
        edtpercentual->setFocus();
        mostra_mensagem(
            QStringLiteral("Percentual do Juros não pode ser Menor que Zero. Verifique..."), true);
    }
    if (valor < 0) {
        edtvalor->setFocus();
        mostra_mensagem(QStringLiteral("Valor do Juros não pode ser Menor que Zero. Verifique..."),
                        true);
    }
    devolve(percentual, valor);
}

}  // namespace zx
