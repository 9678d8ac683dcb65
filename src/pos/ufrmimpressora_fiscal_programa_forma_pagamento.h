#pragma once
// Programs a payment form into the fiscal printer: of the fiscal coupon, of the linked
// non-fiscal voucher (CNFV) or of the unlinked one (CNFNV).

#include "pos/ufrmimpressora_fiscal_programa_base.h"

#include <functional>

class QGroupBox;
class QLineEdit;

namespace zx {

// The three payment-form dialogs: a description, its brand limits, the command it goes to.
class JanelaFormaPagamentoImpressora : public JanelaProgramaImpressoraFiscal {
    Q_OBJECT

public:
    struct Textos {
        QString tela, titulo, rotulo, nao_informado, pergunta, sucesso;
        std::vector<LimiteDescricaoImpressora> limites;
    };

protected:
    JanelaFormaPagamentoImpressora(QWidget* pai, Textos textos,
                                   std::function<void(const QString&)> comando);

    void limpa() override;
    void valida() override;
    QString pergunta() const override { return textos_.pergunta; }
    void programa() override;
    QString sucesso() const override { return textos_.sucesso; }

private:
    QString descricao() const;

    Textos textos_;
    std::function<void(const QString&)> comando_;
    QLineEdit* edtdescricao_ = nullptr;
};

class Tfrmimpressora_fiscal_programa_forma_pagamento : public JanelaFormaPagamentoImpressora {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_forma_pagamento(QWidget* pai = nullptr);

protected:
    void limpa() override;

private:
    QGroupBox* rgpermite_tef_ = nullptr;
};

class Tfrmimpressora_fiscal_programa_forma_pagamento_CNFV : public JanelaFormaPagamentoImpressora {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_forma_pagamento_CNFV(QWidget* pai = nullptr);
};

class Tfrmimpressora_fiscal_programa_forma_pagamento_CNFNV : public JanelaFormaPagamentoImpressora {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_forma_pagamento_CNFNV(QWidget* pai = nullptr);
};

}  // namespace zx
