/*
 * Shows a small modal calculator that multiplies a typed whole quantity by fator_conversao_unidade
 * and hands the result back through globals. Each show runs FormShow, which withdraws any earlier
 * confirmation and refills the boxes from the caller's inputs. The event filter then feeds the
 * quantity box: it drops unwanted keys and recalculates when the focus leaves. OK recalculates
 * once more, checks both quantities and only then sets quantidade_item and confirmado. The boxes'
 * texts are the working state, so the figures used are the formatted ones the user sees.
 */
#include "sales/unidade_conversao.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx {
namespace {

QLineEdit* caixa(QWidget* pai, const char* nome, int largura, bool somenteLeitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setFixedWidth(largura);
    e->setReadOnly(somenteLeitura);
    if (somenteLeitura) {
        // Results and units are passed over by Tab and by mouse clicks, which leaves the quantity
        // as the only text box to stop in.
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// The label and the layout have no parent yet: the window takes ownership of both once the layout
// is added to the one installed on it.
QVBoxLayout* comRotulo(const QString& rotulo, QWidget* campo) {
    auto* v = new QVBoxLayout;
    v->addWidget(new QLabel(rotulo));
    v->addWidget(campo);
    return v;
}

}  // namespace

Tfrmmov_calcula_unidade_conversao_produto::Tfrmmov_calcula_unidade_conversao_produto(QWidget* pai)
    : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_calcula_unidade_conversao_produto"));
    setWindowTitle(QStringLiteral("Cálculo da Unidade de Conversão do Produto"));
    edtquantidade = caixa(this, "edtquantidade", 90, false);
    edtquantidade->setAlignment(Qt::AlignRight);
    edtunidade_conversao = caixa(this, "edtunidade_conversao", 40, true);
    edtquantidade_convertida = caixa(this, "edtquantidade_convertida", 90, true);
    edtquantidade_convertida->setAlignment(Qt::AlignRight);
    edtunidade_produto = caixa(this, "edtunidade_produto", 40, true);
    edtvalor = caixa(this, "edtvalor", 90, true);
    edtvalor->setAlignment(Qt::AlignRight);
    edttotal = caixa(this, "edttotal", 90, true);
    edttotal->setAlignment(Qt::AlignRight);
    btnok = new QPushButton(QStringLiteral("OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
    btnsair = new QPushButton(QStringLiteral("Sair"), this);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    // Qt makes buttons in a dialog auto-default, so Enter in the quantity box would press one of
    // them without this.
    for (QPushButton* b : {btnok, btnlimpar, btnsair}) {
        b->setAutoDefault(false);
    }

    auto* linha = new QHBoxLayout;
    linha->addLayout(comRotulo(QStringLiteral("Quantidade"), edtquantidade));
    linha->addLayout(comRotulo(QStringLiteral("UN"), edtunidade_conversao));
    linha->addLayout(comRotulo(QString(), new QLabel(QStringLiteral("="))));
    linha->addLayout(comRotulo(QStringLiteral("Quantidade"), edtquantidade_convertida));
    linha->addLayout(comRotulo(QStringLiteral("UN"), edtunidade_produto));
    linha->addLayout(comRotulo(QStringLiteral("Valor"), edtvalor));
    linha->addLayout(comRotulo(QStringLiteral("Total"), edttotal));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btnlimpar);
    botoes->addWidget(btnsair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addLayout(botoes);

    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    // The title is a global and is not put back here on closing, so a caller that relies on its
    // own title must set it again.
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_calcula_unidade_conversao_produto::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    executa([this] { FormShow(); });
}

// Resetting confirmado first means that leaving by "Sair" cannot pass on a confirmation from an
// earlier use.
void Tfrmmov_calcula_unidade_conversao_produto::FormShow() {
    confirmado = false;
    btnlimparClick();
}

void Tfrmmov_calcula_unidade_conversao_produto::btnlimparClick() {
    edtquantidade->clear();
    edtquantidade_convertida->clear();
    edttotal->clear();
    // Units and price come from the caller's globals on every clear, so "Limpar" empties only what
    // was typed and worked out.
    edtunidade_conversao->setText(unidade_medida_conversao);
    edtunidade_produto->setText(unidade_medida_produto);
    edtvalor->setText(ui::formataNumero(valor_servico, 2));
    edtquantidade->setFocus();
}

void Tfrmmov_calcula_unidade_conversao_produto::edtquantidadeExit() {
    const auto digitada = ui::leNumero(edtquantidade->text());
    // The price is read back from its box, which holds two places: a valor_servico of 1.234 enters
    // the total as 1.23.
    const auto valor = ui::leNumero(edtvalor->text());
    // An empty or unreadable quantity only blanks the results. No message is given here, so the
    // user can leave the field freely; the refusal waits for OK.
    if (!digitada || !valor) {
        edtquantidade_convertida->clear();
        edttotal->clear();
        return;
    }
    // For example, 3 boxes with a factor of 12 give 36 units, and at a price of 2.50 the total is
    // 90.00.
    edtquantidade_convertida->setText(ui::formataNumero(*digitada * fator_conversao_unidade, 3));
    // The total from the converted quantity as shown, three places.
    const double convertida = ui::leNumero(edtquantidade_convertida->text()).value_or(0.0);
    // With quantity 1, factor 0.3333 and price 100, the box shows 0.333 and the total is 33.30,
    // not 33.33, so the line adds up for the reader.
    edttotal->setText(ui::formataNumero(convertida * *valor, 2));
}

void Tfrmmov_calcula_unidade_conversao_produto::btnokClick() {
    // The converted quantity follows what is typed now, also when OK is reached without leaving
    // the field (Enter on the button, a click).
    edtquantidadeExit();
    const auto digitada = ui::leNumero(edtquantidade->text());
    // These checks have no return of their own: the call with true is relied on not to come back,
    // since the lines below dereference the value. Focus is set before it for the same reason.
    if (!digitada) {
        edtquantidade->setFocus();
        mostra_mensagem(QStringLiteral("Quantidade do Produto Inválido. Verifique..."), true);
    }
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negatives.
    if (!(*digitada > 0)) {
        edtquantidade->setFocus();
        mostra_mensagem(QStringLiteral("Quantidade do Produto não Informado. Verifique..."), true);
    }
    const auto convertida = ui::leNumero(edtquantidade_convertida->text());
    if (!convertida) {
        edtquantidade->setFocus();
        mostra_mensagem(QStringLiteral("Quantidade da Conversão do Produto Inválido. Verifique..."), true);
    }
    // A positive entry can still convert to zero: with the factor left at its default of 0, or
    // when 1 times 0.0004 is shown with three places.
    if (!(*convertida > 0)) {
        edtquantidade_convertida->setFocus();
        mostra_mensagem(QStringLiteral("Quantidade da Conversão do Produto não Informado. Verifique..."), true);
    }
    // The caller receives the three-place quantity on display, not the unrounded product. Both
    // globals are set before accept() ends the modal call, so they are ready when the caller
    // resumes.
    quantidade_item = *convertida;
    confirmado = true;
    accept();
}

bool Tfrmmov_calcula_unidade_conversao_produto::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtquantidade) {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const QString t = k->text();
            // Editing and navigation keys pass, and so do Ctrl shortcuts such as paste. The text
            // can therefore hold more than typed digits, and the number parsing at exit and on OK
            // has the last word.
            const bool controle = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                  k->key() == Qt::Key_Escape || k->key() == Qt::Key_Backspace ||
                                  k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                                  k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
                                  k->key() == Qt::Key_Right || k->key() == Qt::Key_Home ||
                                  k->key() == Qt::Key_End || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                                  (k->modifiers() & Qt::ControlModifier) || t.isEmpty();
            // Whole packages only: a character that is no digit is dropped.
            if (!controle && !(t.size() == 1 && t.at(0).isDigit())) {
                QApplication::beep();
                // Returning true consumes the key, so the box never sees it.
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            // The exit is only observed: the event still goes on to the base class, and the box
            // finishes losing focus as usual.
            executa([this] { edtquantidadeExit(); });
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

}  // namespace zx
