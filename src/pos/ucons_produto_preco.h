#pragma once
// "Consulta do Preço de Venda do Produto": a product's sale price and the total for a quantity
// typed or read from the till's serial scale (F2). Opened from the product lookup (F11).

#include "platform/os/balanca_serial.h"
#include "platform/ui/janela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zx {

class Tfrmcons_produto_preco : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmcons_produto_preco(QWidget* parent = nullptr);
    ~Tfrmcons_produto_preco() override;

    os::TZxBAL zxbalanca;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void FormShow();
    void edtprodutoExit();
    void edtquantidadeExit();
    void edtvalorExit();
    void le_balanca();
    void zxbalancaLePeso(double peso);

    // Fills the fields from a product found; `codigo` is what the product field shows.
    void mostra_produto(const QString& codigo, const QString& descricao, double preco);
    void calcula_total(bool trunca);
    bool trunca_venda() const;

    QLineEdit* edtproduto_;
    QLineEdit* edtdescricao_produto_;
    QLineEdit* edtquantidade_;
    QLineEdit* edtvalor_;
    QLineEdit* edttotal_;
    QPushButton* btnsair_;
    QLabel* imgfundo_;
    bool mostrada_ = false;
    bool saida_feita_ = false;  // the lookup already ran for the key that moves the focus
};

}  // namespace zx
