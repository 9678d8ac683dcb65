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
    : JanelaPagamentoFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_acrescimo"), std::move(troca),
                                 pai) {
    setWindowTitle(QStringLiteral("Acréscimo do Cupom Fiscal"));
    const auto c = desconto_cupom::monta(*this, QStringLiteral("Acréscimo  %"),
                                         QStringLiteral("Acréscimo  R$"), [this] { btnokClick(); });
    edtpercentual = c.percentual;
    edtvalor = c.valor;
    edttotal = c.total;
    btnok = c.ok;
    btnsair = c.sair;
}

void Tfrmmov_cupom_fiscal_acrescimo::showEvent(QShowEvent* evento) {
    JanelaFrenteCaixa::showEvent(evento);
    if (!preparada_) {
        preparada_ = true;
        executa([this] { FormShow(); });
    }
}

void Tfrmmov_cupom_fiscal_acrescimo::FormShow() {
    edttotal->setText(ui::formataNumero(troca_.valor_total_documento, 2, true));
    edtpercentual->setText(ui::formataNumero(troca_.percentual_acrescimo_cupom, 2, true));
    edtvalor->setText(ui::formataNumero(troca_.valor_acrescimo_cupom, 2, true));
    edtpercentual->setFocus();
}

void Tfrmmov_cupom_fiscal_acrescimo::edtpercentualExit() {
    const double base = troca_.valor_total_documento;
    const auto percentual = ui::leNumero(edtpercentual->text());
    if (!percentual) {
        edtvalor->clear();
    } else {
        edtvalor->setText(
            ui::formataNumero(arredonda_valor(*percentual / 100.0 * base, 2), 2, true));
    }
    edttotal->setText(ui::formataNumero(base + desconto_cupom::le(edtvalor), 2, true));
}

void Tfrmmov_cupom_fiscal_acrescimo::edtvalorExit() {
    const double base = troca_.valor_total_documento;
    const auto valor = ui::leNumero(edtvalor->text());
    if (!valor || base == 0) {
        edtpercentual->clear();
    } else {
        edtpercentual->setText(
            ui::formataNumero(arredonda_valor(*valor / base * 100.0, 2), 2, true));
    }
    edttotal->setText(ui::formataNumero(base + desconto_cupom::le(edtvalor), 2, true));
}

void Tfrmmov_cupom_fiscal_acrescimo::btnokClick() {
    const double percentual = desconto_cupom::le(edtpercentual);
    const double valor = desconto_cupom::le(edtvalor);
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
    troca_.valor_acrescimo_cupom = valor;
    troca_.percentual_acrescimo_cupom = percentual;
    confirma();
}

bool Tfrmmov_cupom_fiscal_acrescimo::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtpercentual || alvo == edtvalor) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        if (evento->type() == QEvent::FocusOut) {
            executa(
                [this, campo] { campo == edtpercentual ? edtpercentualExit() : edtvalorExit(); });
        }
    }
    return JanelaFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
