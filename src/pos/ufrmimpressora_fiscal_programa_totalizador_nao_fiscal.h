/*
 * Declares the window that takes a totaliser's index and description. The overrides fill in the
 * base window's steps, indice() is shared by the check and the printer call, and the constructor
 * creates both fields.
 */
#pragma once
// Names a non-fiscal totaliser of the fiscal printer.

#include "pos/ufrmimpressora_fiscal_programa_base.h"

class QLineEdit;

namespace zx {

class Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal
    : public JanelaProgramaImpressoraFiscal {
    Q_OBJECT

public:
    explicit Tfrmimpressora_fiscal_programa_totalizador_nao_fiscal(QWidget* pai = nullptr);

protected:
    void limpa() override;
    void valida() override;
    QString pergunta() const override;
    void programa() override;
    QString sucesso() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    int indice() const;

    QLineEdit* edtindice_ = nullptr;
    QLineEdit* edtdescricao_ = nullptr;
};

}  // namespace zx
