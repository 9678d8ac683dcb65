#pragma once
// "Opção de Impressão" of a stock movement: the printout with cost or with sale prices. The
// chosen item's text is left in opcao_impressao (empty when the dialog is left).

#include "platform/ui/janela.h"

class QGroupBox;
class QRadioButton;
class QPushButton;

namespace zx::estoque {

class Tfrmmov_movimentacao_estoque_opcao_impressao : public ui::Janela {
public:
    static const QString kPrecoCusto;
    static const QString kPrecoVenda;

    explicit Tfrmmov_movimentacao_estoque_opcao_impressao(QWidget* pai = nullptr);

    void btnselecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* rgopcao_ = nullptr;
    QRadioButton* rbcusto_ = nullptr;
    QRadioButton* rbvenda_ = nullptr;
};

}  // namespace zx::estoque
