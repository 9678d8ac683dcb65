#pragma once
// "Ajuste do Total do Inventário": the percentages by which the editing window lowers or raises
// every line's quantity and average cost. They are handed over in the four values below, all 0
// when the dialog is left without "Ajustar".

#include "platform/ui/janela.h"

class QLineEdit;
class QPushButton;

namespace zx {

inline double percentual_desconto_quantidade_inventario = 0;
inline double percentual_acrescimo_quantidade_inventario = 0;
inline double percentual_desconto_custo_inventario = 0;
inline double percentual_acrescimo_custo_inventario = 0;

class Tfrmmov_inventario_alteracao_ajuste : public ui::Janela {
public:
    explicit Tfrmmov_inventario_alteracao_ajuste(QWidget* parent = nullptr);

    void btnajustarClick();
    void btnlimparClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QLineEdit* edtquantidade_desconto_ = nullptr;
    QLineEdit* edtquantidade_acrescimo_ = nullptr;
    QLineEdit* edtcusto_desconto_ = nullptr;
    QLineEdit* edtcusto_acrescimo_ = nullptr;
};

}  // namespace zx
