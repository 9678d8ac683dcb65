#pragma once
// Switches the fiscal printer's automatic Reduction Z on or off.

#include "pos/ufrmimpressora_fiscal_programa_base.h"

class QGroupBox;

namespace zx {

class Tfrmimpressora_fiscal_programa_reducao_z_automatico : public JanelaProgramaImpressoraFiscal {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_reducao_z_automatico(QWidget* pai = nullptr);

protected:
    void limpa() override;
    QString pergunta() const override;
    void programa() override;
    QString sucesso() const override;
    void conclui() override;

private:
    QGroupBox* rgopcao_ = nullptr;
};

}  // namespace zx
