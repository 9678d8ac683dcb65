#pragma once
// "Informações do Crediário": the part of a coupon the customer takes on store credit, within
// what the customer's limit leaves (beyond it only with an administrator's password), split into
// monthly instalments that go back to the payment screen. Writes nothing.

#include "pos/dialogos/janela_credito_cliente.h"

#include <QDate>

#include <memory>
#include <vector>

namespace zx {

namespace db {
class ClientDataSet;
}

class Tfrmmov_cupom_fiscal_forma_pagamento_crediario : public JanelaCreditoCliente {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_crediario(TrocaPagamento troca,
                                                            QWidget* parent = nullptr);

    QLabel* lblparcelas;
    QLineEdit* edtparcelas;

protected:
    double limite_cliente() const override;
    double divida_cliente() override;
    void preenche_cliente() override;
    void btnokClick() override;

private:
    // Due dates of `parcelas` instalments: the first on the customer's fixed day when there is
    // one, else 30 days from today; each next one on that first day of the following month (its
    // last day when shorter).
    static std::vector<QDate> vencimentos(bool dia_fixo, int dia, int parcelas);
    // `valor` in `parcelas` instalments rounded to cents, the last taking what the division lost.
    static std::vector<double> valores(double valor, int parcelas);
    void confere_limite(double valor);
    std::unique_ptr<db::ClientDataSet> parcelas(double valor, int quantidade) const;
};

}  // namespace zx
