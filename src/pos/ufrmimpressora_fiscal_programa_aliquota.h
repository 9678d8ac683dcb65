#pragma once
// Programs a tax rate (ICMS or ISS) into the fiscal printer.

#include "pos/ufrmimpressora_fiscal_programa_base.h"

class QGroupBox;
class QLineEdit;

namespace zx {

class Tfrmimpressora_fiscal_programa_aliquota : public JanelaProgramaImpressoraFiscal {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_aliquota(QWidget* pai = nullptr);

protected:
    void limpa() override;
    void valida() override;
    QString pergunta() const override;
    void programa() override;
    QString sucesso() const override;

private:
    QLineEdit* edtaliquota_ = nullptr;
    QGroupBox* rgsituacao_ = nullptr;
    double aliquota_ = 0;
};

}  // namespace zx
