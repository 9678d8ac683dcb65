#pragma once
// "Consulta da Situação Financeira do Cliente": before a sale on credit the caller asks whether
// the customer may go on buying. Blocks, overdue titles and debit limits are checked; with
// nothing against the customer the window closes by itself answering "ok" in texto_retorno.
// Works on the main database only.

#include "platform/ui/janela.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace zx {

// Raised by a till coupon that opens the window (cleared by the caller afterwards).
inline bool situacao_financeira_no_cupom = false;

class Tfrmcons_situacao_financeira_cliente : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmcons_situacao_financeira_cliente(QWidget* parent = nullptr);

    // Customer header.
    QLineEdit* edtnome;
    QLineEdit* edtfantasia;
    QLineEdit* edtfone_01;
    QLineEdit* edtfax;
    QLineEdit* edtendereco;
    QLineEdit* edtcidade;
    QLineEdit* edtcnpj_cpf;

    QTabWidget* pgcprincipal;
    QTableWidget* grdcontas_receber;
    QTableWidget* grdcheques;
    QPlainTextEdit* memmotivo;
    QRadioButton* rbpendentes;
    QRadioButton* rbpagos;
    QRadioButton* rbtodos;
    // Totals of the receivables tab.
    QLabel* lbljuros;  // current interest of the titles listed
    QLabel* lbltaxa_juros;
    QLabel* lbldata_calculo_juros;
    QLabel* lbltotal_titulos;
    QLabel* lblvalor_pago;
    QLabel* lbljuros_pago;
    QLabel* lbldescontos;
    QLabel* lblatraso;
    QLabel* lblsaldo;
    QLabel* lbllimite_crediario;
    QLabel* lbllimite_cheque;
    QLabel* lbltotal_cheques;
    QPushButton* btncontinuar;
    QPushButton* btncancelar;

    // The restriction lines found when the window showed.
    QStringList restricoes() const { return restricoes_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void analisa();
    bool carregaCliente();
    void ordena(QTableWidget* grade, int coluna);
    void carregaTitulos();
    void carregaCheques();
    void continuar();
    void encerraComOk();

    QStringList restricoes_;
    QString nome_;
    double limite_crediario_ = 0;
    double limite_cheque_ = 0;
    int ordem_titulos_ = 4;  // the due date until a column title is clicked
    int ordem_cheques_ = -1;
    QButtonGroup* filtros_ = nullptr;
    bool analisado_ = false;
    bool bloqueado_crediario_ = false;
    bool bloqueado_cheque_ = false;
    bool regra_dias_ = false;
    int dias_regra_ = 0;
    bool atrasado_ = false;
    double taxa_ = 0;
    double divida_aberta_ = 0;
    double total_vencido_ = 0;
    double juros_total_ = 0;
};

}  // namespace zx
