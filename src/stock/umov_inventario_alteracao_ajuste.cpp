/*
 * Collects four percentages and hands them over through the globals declared in the header. Each
 * showing starts from zero, "Ajustar" turns the field texts into numbers, stores them and accepts,
 * and "Sair" zeroes the globals and rejects. Nothing is applied to an inventory line here: the
 * window that opened the dialog reads the globals once it has closed.
 */
#include "stock/umov_inventario_alteracao_ajuste.h"

#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "sales/botao_janela.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zx {

namespace ajuste_inventario {

// Shared by "Limpar" and "Sair", so the globals cannot keep the percentages of an earlier
// adjustment when the dialog is left by its button.
void zera_percentuais_inventario() {
    percentual_desconto_quantidade_inventario = 0;
    percentual_acrescimo_quantidade_inventario = 0;
    percentual_desconto_custo_inventario = 0;
    percentual_acrescimo_custo_inventario = 0;
}

}  // namespace ajuste_inventario

using ajuste_inventario::zera_percentuais_inventario;

Tfrmmov_inventario_alteracao_ajuste::Tfrmmov_inventario_alteracao_ajuste(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmmov_inventario_alteracao_ajuste"));
    setWindowTitle(QStringLiteral("Ajuste do Total do Inventário"));
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("% Desconto"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("% Acréscimo"), this), 0, 2);
    // The event filter set here is what brings a field's focus events to eventFilter; a field made
    // without it would not select its text on entry.
    const auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        return e;
    };
    edtquantidade_desconto_ = campo("edtquantidade_desconto");
    edtquantidade_acrescimo_ = campo("edtquantidade_acrescimo");
    edtcusto_desconto_ = campo("edtcusto_desconto");
    edtcusto_acrescimo_ = campo("edtcusto_acrescimo");
    grade->addWidget(new QLabel(QStringLiteral("Quantidade ===>"), this), 1, 0);
    grade->addWidget(edtquantidade_desconto_, 1, 1);
    grade->addWidget(edtquantidade_acrescimo_, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Custo Médio ==>"), this), 2, 0);
    grade->addWidget(edtcusto_desconto_, 2, 1);
    grade->addWidget(edtcusto_acrescimo_, 2, 2);
    layout->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao_janela(this, "btnajustar", QStringLiteral("Ajustar"), [this] { btnajustarClick(); }));
    botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
    botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] {
        zera_percentuais_inventario();
        reject();
    }));
    layout->addLayout(botoes);
    titulo_tela_atual = windowTitle();
}

// Clearing on show rather than in the constructor also covers a dialog object that is shown a
// second time.
void Tfrmmov_inventario_alteracao_ajuste::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    btnlimparClick();
}

bool Tfrmmov_inventario_alteracao_ajuste::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
            // The selection waits for the next turn of the event loop, because a mouse click that
            // brings the focus places the cursor after FocusIn and would undo it. The field is the
            // timer's context, so nothing runs if it is destroyed first.
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

void Tfrmmov_inventario_alteracao_ajuste::btnlimparClick() {
    zera_percentuais_inventario();
    for (QLineEdit* e : {edtquantidade_desconto_, edtquantidade_acrescimo_, edtcusto_desconto_, edtcusto_acrescimo_}) {
        e->setText(ui::formataNumero(0.0, 2));
    }
    edtquantidade_desconto_->setFocus();
}

void Tfrmmov_inventario_alteracao_ajuste::btnajustarClick() {
    // A field that is no number counts as 0.
    const auto le = [](QLineEdit* e) { return ui::leNumero(e->text().trimmed()).value_or(0.0); };
    // All four globals are written before accept(), so they are complete when the caller gets
    // control back. Typing 10 as the quantity discount and leaving the rest at zero hands over 10,
    // 0, 0 and 0.
    percentual_desconto_quantidade_inventario = le(edtquantidade_desconto_);
    percentual_acrescimo_quantidade_inventario = le(edtquantidade_acrescimo_);
    percentual_desconto_custo_inventario = le(edtcusto_desconto_);
    percentual_acrescimo_custo_inventario = le(edtcusto_acrescimo_);
    accept();
}

}  // namespace zx
