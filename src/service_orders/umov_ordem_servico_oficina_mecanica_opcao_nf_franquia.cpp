/*
 * Lets the user choose how the franchise amount of a service order goes onto a product invoice, a
 * service invoice or both, and writes the choice into the caller's FranquiaNota. Checking a radio
 * button runs rgopcaoClick, which refills the two amount fields from the stored shares and shows
 * or hides them. Selecionar reads the visible fields, compares their sum with the stored total
 * and, when they agree, sets the invoice flags and confirmado before accepting. Until then done
 * refuses to end the window, so showEvent brings confirmado down at each new opening.
 */
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_nf_franquia.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "sales/botao_janela.h"
#include "service_orders/faturamento_ordem_servico.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace zx::ordem_servico {
namespace opcao_nf_franquia {

QString dinheiro(double valor) {
    return ui::formataNumero(valor, QStringLiteral(",0.00"));
}

}  // namespace opcao_nf_franquia

// Keeps a reference to the caller's franquia, not a copy, so that object must outlive the window.
// No item is checked in here, because checking one runs rgopcaoClick, which uses the edits and
// labels created further down.
Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::
    Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia(FranquiaNota& franquia, QWidget* pai)
    : ui::Janela(pai), franquia_(franquia) {
    setObjectName(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia"));
    setWindowTitle(QStringLiteral("Opção da Nota Fiscal de Franquia "));
    titulo_tela_atual = windowTitle();

    rgopcao_ = new QGroupBox(QStringLiteral(" Selecine a Opção da Nota Fiscal de Franquia "), this);
    rgopcao_->setObjectName(QStringLiteral("rgopcao"));
    auto* itens = new QVBoxLayout(rgopcao_);
    const QString rotulos[] = {
        QStringLiteral("Gerar Somente Nota Fiscal de Produto"),
        QStringLiteral("Gerar Somente Nota Fiscal de Serviço"),
        QStringLiteral("Gerar Nota Fiscal de Produto e Nota Fiscal de Serviço")};
    // Index i stands for option i + 1 as opcao() reports it, so the order of rotulos has to match
    // the cases in btnselecionarClick.
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(rotulos[i], rgopcao_);
        item->setObjectName(QStringLiteral("rgopcao_%1").arg(i));
        // The group is one stop of the tab order, at its chosen item.
        item->setFocusPolicy(Qt::NoFocus);
        // A change of choice toggles two items: the old one gives up its focus policy, the new one
        // takes it and refreshes the amounts. Testing marcado keeps that to one refresh per
        // change.
        connect(item, &QRadioButton::toggled, item, [this, item](bool marcado) {
            item->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::NoFocus);
            if (marcado) {
                rgopcaoClick();
            }
        });
        itens->addWidget(item);
        opcoes_[i] = item;
    }

    // Builds an amount field and hands its label back through the reference, since rgopcaoClick
    // must hide the two together. mid(3) cuts the "edt" prefix, so "edtvalor_franquia_produto"
    // gives the label name "lblvalor_franquia_produto".
    const auto campo = [this](const char* nome, const QString& rotulo, QLabel*& etiqueta) {
        auto* e = campo_janela(this, nome);
        e->setAlignment(Qt::AlignRight);
        etiqueta = new QLabel(rotulo, this);
        etiqueta->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome).mid(3));
        etiqueta->setBuddy(e);
        return e;
    };
    edtvalor_franquia_produto_ =
        campo("edtvalor_franquia_produto", QStringLiteral("Franquia Produto"),
              lblvalor_franquia_produto_);
    edtvalor_franquia_servico_ =
        campo("edtvalor_franquia_servico", QStringLiteral("Franquia Serviço"),
              lblvalor_franquia_servico_);
    auto* valores = new QGridLayout;
    valores->addWidget(lblvalor_franquia_produto_, 0, 0);
    valores->addWidget(edtvalor_franquia_produto_, 1, 0);
    valores->addWidget(lblvalor_franquia_servico_, 0, 1);
    valores->addWidget(edtvalor_franquia_servico_, 1, 1);

    btnselecionar_ = botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"),
                                  [this] { btnselecionarClick(); });
    btnsair_ = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgopcao_);
    layout->addLayout(valores);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnselecionar_);
    botoes->addWidget(btnsair_);
    layout->addLayout(botoes);
}

void Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Going on would discard the chosen option and the amounts typed so far.
    if (evento->spontaneous()) {
        return;
    }
    confirmado = false;
    // setChecked on an item that is already checked emits no toggled signal, so reopening with the
    // third option still chosen needs the direct call to refill the fields. Otherwise the signal
    // does it.
    if (opcoes_[2]->isChecked()) {
        rgopcaoClick();
    } else {
        opcoes_[2]->setChecked(true);
    }
    opcoes_[2]->setFocus();
}

// Gives the 1-based number of the checked item, or 0 when none is checked; on 0 btnselecionarClick
// returns without touching anything.
int Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::opcao() const {
    for (int i = 0; i < 3; ++i) {
        if (opcoes_[i]->isChecked()) {
            return i + 1;
        }
    }
    return 0;
}

// Refills both fields from the stored shares, so amounts typed under another option are lost on a
// change. With 100 for products and 50 for services, option 1 shows 150 in the product field and
// hides the service one, option 2 does the reverse, and option 3 shows 100 and 50.
void Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::rgopcaoClick() {
    using opcao_nf_franquia::dinheiro;
    const double inteira = franquia_.valor_franquia_produto + franquia_.valor_franquia_servico;
    const int o = opcao();
    edtvalor_franquia_produto_->setText(
        dinheiro(o == 1 ? inteira : franquia_.valor_franquia_produto));
    edtvalor_franquia_servico_->setText(
        dinheiro(o == 2 ? inteira : franquia_.valor_franquia_servico));
    for (QWidget* w : {static_cast<QWidget*>(edtvalor_franquia_produto_),
                       static_cast<QWidget*>(lblvalor_franquia_produto_)}) {
        w->setVisible(o != 2);
    }
    for (QWidget* w : {static_cast<QWidget*>(edtvalor_franquia_servico_),
                       static_cast<QWidget*>(lblvalor_franquia_servico_)}) {
        w->setVisible(o != 1);
    }
}

bool Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::le_valor(QLineEdit* campo,
                                                                        const QString& mensagem,
                                                                        double& valor) {
    // The leading "0" makes a blank field read as zero, which the next test refuses. valor is
    // written on success alone and receives the number as read, without centavos.
    const std::optional<double> lido = ui::leNumero(QStringLiteral("0") + campo->text().trimmed());
    if (!lido || centavos(*lido) <= 0) {
        mostra_mensagem(mensagem);
        campo->setFocus();
        return false;
    }
    valor = *lido;
    return true;
}

bool Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::confere(double informado,
                                                                       const QString& titulo,
                                                                       const QString& rotulo,
                                                                       QLineEdit* campo) {
    using opcao_nf_franquia::dinheiro;
    // Both sides pass through centavos before the ==, as a sum of two doubles can differ in its
    // last bits from the same amount typed by hand.
    const double inteira =
        centavos(franquia_.valor_franquia_produto + franquia_.valor_franquia_servico);
    if (centavos(informado) == inteira) {
        return true;
    }
    // The difference is typed minus stored: 140 against a franchise of 150 shows -10, so a
    // negative figure means too little was entered.
    mostra_mensagem(
        titulo + QStringLiteral(" não Confere com o Valor da Franquia na Ordem de Serviço\r\r") +
        rotulo + QStringLiteral(" ==>  ") + dinheiro(informado) +
        QStringLiteral("\rValor da Franquia na Ordem de Serviço  ==>  ") + dinheiro(inteira) +
        QStringLiteral("\rDiferença ==>  ") + dinheiro(informado - inteira));
    campo->setFocus();
    return false;
}

void Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::btnselecionarClick() {
    const QString produto_invalido =
        QStringLiteral("Valor da Franquia do Produto não Informado ou Inválido. Verifique...");
    const QString servico_invalido =
        QStringLiteral("Valor da Franquia do Serviço não Informado ou Inválido. Verifique...");
    double produto = 0;
    double servico = 0;
    switch (opcao()) {
        // Options 1 and 2 check their single visible field against the whole franchise and raise
        // one flag; the stored shares stay as they were.
        case 1:
            if (!le_valor(edtvalor_franquia_produto_, produto_invalido, produto) ||
                !confere(produto, QStringLiteral("O Valor da Franquia do Produto Informado"),
                         QStringLiteral("Valor da Franquia do Produto Informado"),
                         edtvalor_franquia_produto_)) {
                return;
            }
            franquia_.gera_nota_franquia_produto = true;
            break;
        case 2:
            if (!le_valor(edtvalor_franquia_servico_, servico_invalido, servico) ||
                !confere(servico, QStringLiteral("O Valor da Franquia do Serviço Informado"),
                         QStringLiteral("Valor da Franquia do Serviço Informado"),
                         edtvalor_franquia_servico_)) {
                return;
            }
            franquia_.gera_nota_franquia_servico = true;
            break;
        case 3:
            // The || chain stops at the first failure, so the user gets one message at a time.
            // With a franchise of 150, 120 and 30 pass, while 120 and 20 are refused.
            if (!le_valor(edtvalor_franquia_produto_, produto_invalido, produto) ||
                !le_valor(edtvalor_franquia_servico_, servico_invalido, servico) ||
                !confere(produto + servico, QStringLiteral("O Valor da Franquia Informado"),
                         QStringLiteral("Valor da Franquia Informado"),
                         edtvalor_franquia_produto_)) {
                return;
            }
            // Stored after confere has agreed, because confere adds up these same two fields;
            // writing a share earlier would move the total it compares with.
            franquia_.valor_franquia_produto = produto;
            franquia_.valor_franquia_servico = servico;
            franquia_.gera_nota_franquia_produto = true;
            franquia_.gera_nota_franquia_servico = true;
            break;
        default:
            return;
    }
    // Must come before accept(), which ends in done(), and done() turns back while confirmado is
    // false.
    confirmado = true;
    accept();
}

// In a QDialog, accept, reject and a close request arrive here. Returning without the base call
// leaves the window open.
void Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia::done(int resultado) {
    if (!confirmado) {
        mostra_mensagem(QStringLiteral(
            "Os Dados da Franquia da Nota Fiscal não foram Confirmados. Verifique..."));
        return;
    }
    ui::Janela::done(resultado);
}

}  // namespace zx::ordem_servico
