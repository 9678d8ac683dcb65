#pragma once
// "Consulta dos Cupons Fiscais Emitidos": one document the till's fiscal printer issued (sale,
// card voucher, non-fiscal voucher, management report...) with its items, payments and TEF
// voucher texts; steps through a till's documents of a year, prints a copy of a sale, opens its
// instalments, and hands a Cappta card voucher to the administrative window. It writes nothing.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace zx {

namespace report {
class Report;
class RowSource;
}  // namespace report

class Tfrmmov_cupom_fiscal_consulta : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_cupom_fiscal_consulta(QWidget* parent = nullptr);
    ~Tfrmmov_cupom_fiscal_consulta() override;

    void btnlimparClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void sbconsultaClick();
    void btnimprimirClick();
    void btnvencimentoClick();
    void btncancelar_transacaoClick();

    // The copy's page for the document shown (company, customer, items, totals, payments).
    std::unique_ptr<report::Report> relatorio_copia();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void FormShow();
    void abre(const QString& evento, int numero);
    void aposAbrir();
    void edtnumeroExit();
    // Reopens the document shown by its number: false (after the message and "Limpar") when none.
    bool reabre(const QString& mensagem);
    void abre_funcoes_cappta(const QString& controle, bool cancelamento);
    // The control number of the card voucher that paid the sale shown (empty: none).
    QString controle_comprovante_venda();
    QString caixa() const;
    int ano() const;

    db::Provider prvcupom_fiscal_;
    db::Provider prvit_cupom_fiscal_;
    db::Provider prvcondicao_pagto_;
    db::ClientDataSet cdscupom_fiscal_;
    db::ClientDataSet cdsit_cupom_fiscal_;
    db::ClientDataSet cdscupom_fiscal_condicao_pagto_;

    QLineEdit* edtcaixa_ = nullptr;
    QLineEdit* edtano_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QToolButton* sbconsulta_ = nullptr;
    QPushButton* btnAnterior_ = nullptr;
    QPushButton* btnProximo_ = nullptr;
    QLabel* lblstatus_ = nullptr;
    QLabel* lbltipo_documento_ = nullptr;
    QWidget* pnlprodutos_ = nullptr;
    QWidget* pnlcomprovante_ = nullptr;
    QTableView* dbgrid_itens_ = nullptr;
    QTableView* dbgrid_condicao_pagamento_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnvencimento_ = nullptr;
    QPushButton* btncancelar_transacao_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    std::unique_ptr<report::RowSource> source_;  // the copy's items
};

}  // namespace zx
