/*
 * Asks whether a receipt is printed alone or with the titles paid, and hands the answer back
 * through the global opcao_impressao. The constructor empties that global, and btnselecionarClick
 * fills it just before accepting, so a caller reads it after the dialog closes. The dialog is
 * reached by its registered screen name.
 */
#include "finance/receivables/umov_recibo_opcao_impressao.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace zx::receber {
namespace {

const QString kTelaOpcaoRecibo = QStringLiteral("frmmov_recibo_opcao_impressao");

class Tfrmmov_recibo_opcao_impressao : public ui::Janela {
public:
    explicit Tfrmmov_recibo_opcao_impressao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTelaOpcaoRecibo);
        setWindowTitle(QStringLiteral("Opção de Impressão"));
        // Emptied at construction, so Sair or closing the window leaves no answer, and one from an
        // earlier print cannot be taken for a new one.
        opcao_impressao.clear();
        auto* layout = new QVBoxLayout(this);
        rgopcao_ = new QGroupBox(QStringLiteral(" Opção "), this);
        rgopcao_->setObjectName(QStringLiteral("rgopcao"));
        auto* itens = new QVBoxLayout(rgopcao_);
        rbrecibo_ = new QRadioButton(QStringLiteral("Imprimir somente o Recibo"), rgopcao_);
        rbrecibo_->setObjectName(QStringLiteral("rbrecibo"));
        rbtitulos_ = new QRadioButton(QStringLiteral("Imprimir o Recibo e os Títulos Pagos"), rgopcao_);
        rbtitulos_->setObjectName(QStringLiteral("rbrecibo_titulos"));
        itens->addWidget(rbrecibo_);
        itens->addWidget(rbtitulos_);
        layout->addWidget(rgopcao_);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"), [this] { btnselecionarClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        titulo_tela_atual = windowTitle();
    }

    void btnselecionarClick() {
        // Neither button starts checked, so the user must choose; without a choice the dialog
        // stays open.
        if (!rbrecibo_->isChecked() && !rbtitulos_->isChecked()) {
            mostra_mensagem(QStringLiteral("Nenhum opção de impressão foi selecionada. Verifique..."));
            rbrecibo_->setFocus();
            return;
        }
        // These values are written without the accent the captions have ("Titulos"), so code
        // comparing them must use this spelling. After the check above, an unchecked rbrecibo_
        // means rbtitulos_ is checked.
        opcao_impressao = rbrecibo_->isChecked() ? QStringLiteral("Recibo sem Titulos") : QStringLiteral("Recibo com Titulos");
        accept();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        rbrecibo_->setFocus();
    }

private:
    QGroupBox* rgopcao_ = nullptr;
    QRadioButton* rbrecibo_ = nullptr;
    QRadioButton* rbtitulos_ = nullptr;
};

}  // namespace

void registra_tela_recibo_opcao_impressao() {
    registerScreen(kTelaOpcaoRecibo, QStringLiteral("Opção de Impressão"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_recibo_opcao_impressao>(pai);
    });
}

}  // namespace zx::receber
