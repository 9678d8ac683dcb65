#pragma once
// "Condição de Pagamento no Crediário": the store-credit instalments of a coupon, from a
// registered payment condition or freely (first due date, count, monthly interest). Writes
// nothing: it hands the instalments and the surcharge they add back to the payment screen.

#include "pos/dialogos/janela_frente_caixa.h"

#include <QDate>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zx {

class Tfrmmov_cupom_fiscal_condicao_pagamento_crediario : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_condicao_pagamento_crediario(TrocaPagamento troca,
                                                               QWidget* parent = nullptr);

    QLabel* lblcliente;
    QLineEdit* edtcondicao;
    QLineEdit* edtdescricao_condicao;
    QLineEdit* edtvencimento;
    QLineEdit* edtparcelas;
    QLineEdit* edtjuros;
    QPushButton* btngerar;
    QPushButton* btngravar;
    QPushButton* btnlimpar;
    QPushButton* btnsair;
    QTableWidget* grdparcelas;
    QLabel* lbltotal_crediario;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Parcela {
        int condicao = 0;
        QString descricao;
        QDate vencimento;
        double valor = 0;
    };
    void limpar();
    void confereCondicao();
    void gerar();
    bool podeGerar(double taxa, const QString& recusa);
    void gerarLivre();
    void gerarCondicao();
    void gravar();
    void mostraParcelas();
    double total() const;
    QDate emissao() const;

    std::vector<Parcela> parcelas_;
    bool mostrada_ = false;
};

}  // namespace zx
