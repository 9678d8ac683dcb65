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
class QTableWidgetItem;
class QToolButton;

namespace zx {

class Tfrmmov_cupom_fiscal_condicao_pagamento_crediario : public JanelaPagamentoFrenteCaixa {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_condicao_pagamento_crediario(TrocaPagamento troca,
                                                               QWidget* parent = nullptr);

    // The customer block, read-only.
    QLineEdit* edtcliente;
    QLineEdit* edtnome;
    QLineEdit* edtendereco;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtestado;
    // "Saldo Disponível": shown only for a customer with a store-credit limit, on-line.
    QLabel* lblsaldo_disponivel;
    QLineEdit* edtsaldo_disponivel;
    QLineEdit* edtcondicao;
    QToolButton* sbcondicao;
    QLineEdit* edtdescricao_condicao;
    QLineEdit* edtvencimento;
    QLineEdit* edtparcelas;
    QLineEdit* edtjuros;
    QPushButton* btngerar;
    QPushButton* btngravar;
    QPushButton* btnlimpar;
    QPushButton* btnsair;
    // "Parc.", "Emissão", "Vencto", "Dias", "Valor"; the last three are typed.
    QTableWidget* grdparcelas;
    QLabel* lbltotal_crediario;
    QLabel* lbltotal_cupom;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Parcela {
        int condicao = 0;
        QString descricao;
        int parcela = 0;
        QDate emissao;
        QDate vencimento;
        double valor = 0;
    };
    void mostraCliente();
    void limpar();
    void confereCondicao();
    void consultaCondicao();
    void cadastraCondicao();
    // Fills code and description of a registered condition and locks the free fields; a code
    // not found empties both and frees them. Answers whether it was found.
    bool carregaCondicao(int codigo);
    void liberaCamposLivres(bool livres);
    void gerar();
    bool podeGerar(double taxa, const QString& recusa);
    void gerarLivre();
    void gerarCondicao();
    void gravar();
    void mostraParcelas();
    double total() const;
    QDate emissao() const;

    // The grid: the row being typed is posted (checked and kept) when the operator leaves it.
    bool naGrade(QObject* alvo) const;
    void grade_celula_alterada(QTableWidgetItem* item);
    void grade_celula_atual(int linha, int coluna, int linha_anterior);
    void grade_proxima_coluna();
    void grade_nova_linha();
    bool grade_posta_linha();
    void grade_cancela_linha();
    void grade_texto(int linha, int coluna, const QString& texto);

    int linha_editada_ = -1;  // the row typed and not yet posted; -1 for none
    bool linha_nova_ = false;
    bool preenchendo_ = false;
    std::vector<Parcela> parcelas_;
};

}  // namespace zx
