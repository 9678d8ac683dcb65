#pragma once
// The quantity typed in a product's packaging unit (boxes, packs) turned into the unit the
// item is sold in, by the barcode's conversion factor. The invoice's barcode entry and the
// service-order closings open it the same way: they set the hand-over values below, show the
// dialog modally and read `confirmado` and `quantidade_item` back.

#include "platform/ui/janela.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace zx {

// Inputs, set by the caller just before the dialog is created.
inline QString unidade_medida_conversao;  // the packaging unit the user types in
inline QString unidade_medida_produto;    // the item's unit of the result
inline double fator_conversao_unidade = 0;  // item units per packaging unit
inline double valor_servico = 0;            // unit price per item unit, shown only
// Output: the converted quantity when `confirmado` (common/uglobal.h) is true.
inline double quantidade_item = 0;

class Tfrmmov_calcula_unidade_conversao_produto : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_calcula_unidade_conversao_produto(QWidget* pai = nullptr);

    QLineEdit* edtquantidade;           // typed, in the packaging unit
    QLineEdit* edtunidade_conversao;
    QLineEdit* edtquantidade_convertida;
    QLineEdit* edtunidade_produto;
    QLineEdit* edtvalor;
    QLineEdit* edttotal;
    QPushButton* btnok;
    QPushButton* btnlimpar;
    QPushButton* btnsair;

    void FormShow();
    void btnlimparClick();
    void edtquantidadeExit();
    void btnokClick();

protected:
    void showEvent(QShowEvent* evento) override;
    // The window filters every event of the program (key preview): the typed quantity's keys
    // and its exit are taken there.
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

}  // namespace zx
