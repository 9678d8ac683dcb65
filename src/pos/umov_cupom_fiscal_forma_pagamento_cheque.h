#pragma once
// "Informações do Cheque" with a grid: the holder and any number of cheques typed in rows, each
// row checked as it is stored; "Gravar" hands them to the payment screen. Used unless the till
// checks cheques through TEF.

#include "pos/dialogos/dialogo_cheque_frente_caixa.h"

class QLineEdit;
class QTableView;

namespace zx {
namespace ui {
class GradeItens;
class ModeloGrade;
}  // namespace ui

class Tfrmmov_cupom_fiscal_forma_pagamento_cheque : public DialogoChequeFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_forma_pagamento_cheque(TrocaPagamento troca = {},
                                                         QWidget* pai = nullptr);

    QTableView* dbgcheques;
    QLineEdit* edttotal;

    // The cheques typed so far (the grid's rows).
    db::ClientDataSet& cheques() const { return *cheques_; }

protected:
    void limpa_cheques() override;
    void gravar() override;
    QWidget* apos_cliente() override;
    bool tecla_propria(int tecla) override;

private:
    void liga_campos();
    bool tecla_grade(int tecla, Qt::KeyboardModifiers mods);
    void confere_linha(db::ClientDataSet& ds);
    [[noreturn]] void recusa_linha(db::ClientDataSet& ds, const QString& mensagem);
    void consulta_banco_linha();
    void propoe_valor();
    void tira_linha(int seq);
    double total() const;
    void mostra_total();
    db::ClientDataSet& linha_em_edicao();
    int coluna_atual() const;

    LinhasTroca cheques_;
    ui::ModeloGrade* modelo_;
    ui::GradeItens* itens_;
};

}  // namespace zx
