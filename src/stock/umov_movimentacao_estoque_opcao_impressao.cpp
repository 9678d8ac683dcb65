/*
 * A small dialog that has the user pick cost or sale prices and leaves the answer as text in the
 * global opcao_impressao. The global is empty from construction until btnselecionarClick stores a
 * choice, and btnsair empties it again, so an empty text means nothing was chosen.
 */
#include "stock/umov_movimentacao_estoque_opcao_impressao.h"

#include "common/mensagens.h"
#include "common/uglobal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::estoque {

// Each text is both the caption of its radio button and the value stored as the answer, so
// rewording it changes both.
const QString Tfrmmov_movimentacao_estoque_opcao_impressao::kPrecoCusto =
    QStringLiteral("Listar o Preço de Custo dos Produtos");
const QString Tfrmmov_movimentacao_estoque_opcao_impressao::kPrecoVenda =
    QStringLiteral("Listar o Preço de Venda dos Produtos");

Tfrmmov_movimentacao_estoque_opcao_impressao::Tfrmmov_movimentacao_estoque_opcao_impressao(
    QWidget* pai)
    : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_movimentacao_estoque_opcao_impressao"));
    setWindowTitle(QStringLiteral("Opção de Impressão"));
    opcao_impressao.clear();
    auto* layout = new QVBoxLayout(this);
    rgopcao_ = new QGroupBox(QStringLiteral(" Opção "), this);
    rgopcao_->setObjectName(QStringLiteral("rgopcao"));
    auto* opcoes = new QVBoxLayout(rgopcao_);
    rbcusto_ = new QRadioButton(kPrecoCusto, rgopcao_);
    rbcusto_->setObjectName(QStringLiteral("rbpreco_custo"));
    rbvenda_ = new QRadioButton(kPrecoVenda, rgopcao_);
    rbvenda_->setObjectName(QStringLiteral("rbpreco_venda"));
    opcoes->addWidget(rbcusto_);
    opcoes->addWidget(rbvenda_);
    layout->addWidget(rgopcao_);
    auto* botoes = new QHBoxLayout;
    auto* btnselecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnselecionar->setObjectName(QStringLiteral("btnselecionar"));
    // Without auto-default, Enter does not press this button merely because the focus is near it.
    btnselecionar->setAutoDefault(false);
    auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    btnsair->setAutoDefault(false);
    botoes->addWidget(btnselecionar);
    botoes->addWidget(btnsair);
    layout->addLayout(botoes);
    connect(btnselecionar, &QPushButton::clicked, this,
            [this] { executa([this] { btnselecionarClick(); }); });
    connect(btnsair, &QPushButton::clicked, this, [this] {
        opcao_impressao.clear();
        reject();
    });
}

void Tfrmmov_movimentacao_estoque_opcao_impressao::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // Focus is not a choice: neither option starts checked.
    rbcusto_->setFocus();
}

void Tfrmmov_movimentacao_estoque_opcao_impressao::btnselecionarClick() {
    // With nothing checked the dialog stays open and opcao_impressao stays empty.
    if (!rbcusto_->isChecked() && !rbvenda_->isChecked()) {
        mostra_mensagem(QStringLiteral("Nenhum opção de impressão foi selecionada. Verifique..."));
        rbcusto_->setFocus();
        return;
    }
    // One option is checked by now, so not cost means sale. The text is stored before accept, so
    // it is in place when the dialog ends.
    opcao_impressao = rbcusto_->isChecked() ? kPrecoCusto : kPrecoVenda;
    accept();
}

}  // namespace zx::estoque
