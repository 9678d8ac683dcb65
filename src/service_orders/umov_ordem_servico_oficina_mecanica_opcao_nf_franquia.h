#pragma once
// "Opção da Nota Fiscal de Franquia": how the customer's franchise of an insurance claim with
// products and services is invoiced (products only, services only, or both with the shares the
// user may move between them). It works on the run's franchise values and sets `confirmado`;
// it cannot be closed before "Selecionar" accepted the values.

#include "platform/ui/janela.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zx::ordem_servico {

struct FranquiaNota;

class Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia : public ui::Janela {
    Q_OBJECT

public:
    Tfrmmov_ordem_servico_oficina_mecanica_opcao_nf_franquia(FranquiaNota& franquia,
                                                             QWidget* pai = nullptr);

    void btnselecionarClick();
    void rgopcaoClick();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    int opcao() const;
    // The field read as "0" followed by its text; false when that is no number above 0 (after
    // telling the user and focusing the field).
    bool le_valor(QLineEdit* campo, const QString& mensagem, double& valor);
    // The typed amount against the whole franchise; false after the mismatch message.
    bool confere(double informado, const QString& titulo, const QString& rotulo, QLineEdit* campo);

    FranquiaNota& franquia_;
    QGroupBox* rgopcao_ = nullptr;
    QRadioButton* opcoes_[3] = {nullptr, nullptr, nullptr};
    QLabel* lblvalor_franquia_produto_ = nullptr;
    QLabel* lblvalor_franquia_servico_ = nullptr;
    QLineEdit* edtvalor_franquia_produto_ = nullptr;
    QLineEdit* edtvalor_franquia_servico_ = nullptr;
    QPushButton* btnselecionar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
};

}  // namespace zx::ordem_servico
