#pragma once
// The documents an invoice refers to (NF-e, CT-e, paper and producer invoices, fiscal coupons):
// the header's model decides the grid's columns and how each row is checked when posted; rows
// left empty go at once. Installed on the invoice's referenced-document rows and, when the
// window has them, on its grid and model edit.

#include <QObject>
#include <QString>

#include <functional>

class QTableView;
class QWidget;

namespace zx::db {
class Value;
}
namespace zx::ui {
class Janela;
}
namespace zx::forms {
struct DeclaracaoGradeMovimento;
}

namespace zx {

class NotaFiscalVenda;
class Tfrmmov_nota_fiscal_venda;

// The grid's columns for the model ("55" NF-e key, "57" CT-e key, "04" producer's invoice,
// "2D" coupon, other paper invoices), in the grid's column order.
void ajusta_colunas_nota_referenciada(QTableView* grade, const QString& modelo);

// The invoice window's grid of referenced documents: its columns, Delete's question by model,
// F3 and F4 on the state, a row started at the model's first column, and the paper models'
// rows ending at the state. `janela` is the
// window being built; the actions run only once it stands.
forms::DeclaracaoGradeMovimento declaracao_grade_referenciada(Tfrmmov_nota_fiscal_venda* janela);
// The grid's own Enter: it passes over the columns the model does not show, and from an empty
// last row it leaves the grid. Once, from the window's constructor.
void liga_grade_referenciada(Tfrmmov_nota_fiscal_venda& janela);

class ReferenciasNota : public QObject {
public:
    ReferenciasNota(QWidget* janela, NotaFiscalVenda& nf, std::function<bool()> editavel);

    // The model chosen or typed (both paths): written with its description, or both cleared.
    void aplicaModelo(const db::Value& codigo);
    // "Nota Fiscal de Produtor" ticked ("2") takes the producer's model "04".
    void notaProdutor(const QString& valor);
    // A key pasted into the grid: a new row takes its digits in groups of four.
    void colaChave(const QString& texto);

    // Year of the company's own invoice a return refers to (0: none).
    int ano_nota_referenciada = 0;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void instalaCampos();
    void novaLinha();
    void antesGravar();
    void aposGravar();
    QString modelo() const;

    QWidget* janela_;
    NotaFiscalVenda& nf_;
    std::function<bool()> editavel_;
    QTableView* grade_ = nullptr;
    bool agregado_ = false;
};

}  // namespace zx
