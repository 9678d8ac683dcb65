#pragma once
// "Condição de Pagamento" of a purchase: the document's total laid out as instalments on credit,
// money from an account, the company's own cheques, customers' cheques passed on to the creditor
// and the BNDES card, then written together. The opener fills the document hand-over
// (tipo_documento, fornecedor_selecionado, numero_documento, serie_documento and the fields of
// sales/repasse_titulos.h) and opens "frmmov_contas_pagar_condicao_pagamento" by name.

#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"

#include <QDate>
#include <QString>

#include <vector>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zx::ui {
class GradeItens;
class ModeloGrade;
}  // namespace zx::ui

namespace zx {

// Raised by expense openers: the titles are provisions. Cleared when the window closes.
inline bool titulo_provisao = false;

// The values of a condition's rows over `total`: each percentage of it to two decimals (cut to
// whole units when `inteiro`), what the cutting left going to the last row.
std::vector<double> valores_condicao(double total, const std::vector<double>& percentuais, bool inteiro);
// Due dates falling on `dia` of each month from the month after `emissao` (the month's last day
// when it is shorter).
std::vector<QDate> vencimentos_mensais_dia(const QDate& emissao, int dia, int parcelas);

}  // namespace zx

namespace zx::pagar {

class Tfrmmov_contas_pagar_condicao_pagamento : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_condicao_pagamento(QWidget* pai = nullptr);
    ~Tfrmmov_contas_pagar_condicao_pagamento() override;

    // Set while nothing is to be asked on closing.
    bool gravado = false;

    db::ClientDataSet tbtemp_vencimento_a_prazo;
    db::ClientDataSet tbtemp_cheque_emitido;
    db::ClientDataSet tbtemp_cheque_recebido;
    db::ClientDataSet tbtemp_vencimento_cartao_bndes;

protected:
    void reject() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // A code box read with a leading "0": blank is code 0, unknown.
    static int codigo(const QLineEdit* e);
    // The code box in its layout with its lookup button, which runs F4's lookup on it.
    QWidget* comConsulta(QLineEdit* codigo, const char* botao);
    void montaTabelas();
    void montaParcelas(db::ClientDataSet& ds);
    void montaTela();
    void abre();
    bool documentoTemTitulos();
    void limpa();
    void atualizaTotais();
    void focaAba(int aba);
    int consulta(const QString& tela, const QString& descricao, const QString& filtro);
    void teclaConsulta(bool cadastro);
    bool celulaEm(QTableView* grade, ui::ModeloGrade* modelo, const char* campo) const;
    void teclaContaCheque(bool cadastro);
    void teclaChequeCliente(bool cadastro);
    void leCondicao(bool enter);
    bool leConta(QLineEdit* codigo, QLineEdit* descricao);
    void leInstrucao();
    void leFornecedorBndes();
    void totalManual(QLineEdit* parcelas, QLineEdit* valor, QLineEdit* total);
    [[noreturn]] void recusaLinha(db::ClientDataSet& ds, const QString& mensagem);
    void confereParcela(db::ClientDataSet& ds);
    // Own cheques: the typed account, the pair looked up (`rigoroso` on storing the row).
    void contaChequeDigitada(const QString& texto);
    void confereChequeEmitido(bool rigoroso);
    // Customer cheques: the row filled from the registered cheque of its identity.
    bool leChequeRecebido();
    void confereChequeRecebido();
    void removeLinhasSemCadastro(db::ClientDataSet& ds, const char* campo);
    void btngerarClick();
    void btngerarBndesClick();
    void btngravarClick();
    void grava();

    QDate emissao_;
    double total_documento_ = 0;
    int fornecedor_ = 0;
    int numero_ = 0;
    QString nome_fornecedor_;
    bool usa_bndes_ = false;

    QTabWidget* pc_ = nullptr;
    QLineEdit *edtinstrucao_cobranca_ = nullptr, *edtdescricao_instrucao_cobranca_ = nullptr,
              *edtobservacao_ = nullptr;
    QLineEdit *edtcondicao_pagamento_ = nullptr, *edtdescricao_condicao_pagamento_ = nullptr,
              *edtvencimento_a_prazo_ = nullptr, *edtparcelas_a_prazo_ = nullptr,
              *edtvalor_parcela_a_prazo_ = nullptr, *edttotal_a_prazo_01_ = nullptr;
    QLineEdit *edtconta_dinheiro_ = nullptr, *edtdescricao_conta_dinheiro_ = nullptr,
              *edtvalor_dinheiro_ = nullptr;
    QLineEdit *edtfornecedor_cartao_bndes_ = nullptr, *edtnome_fornecedor_cartao_bndes_ = nullptr,
              *edtconta_cartao_bndes_ = nullptr, *edtdescricao_conta_cartao_bndes_ = nullptr,
              *edtparcelas_cartao_bndes_ = nullptr, *edtvalor_parcela_cartao_bndes_ = nullptr,
              *edttotal_cartao_bndes_ = nullptr;
    QLineEdit *edttotal_a_prazo_ = nullptr, *edttotal_cheque_emitido_ = nullptr,
              *edttotal_cheque_recebido_ = nullptr, *edttotal_vencimento_cartao_bndes_ = nullptr;
    QPushButton *btngerar_a_prazo_ = nullptr, *btngerar_cartao_bndes_ = nullptr, *btngravar_ = nullptr;
    QTableView *dbvencimento_a_prazo_ = nullptr, *dbcheque_emitido_ = nullptr, *dbcheque_recebido_ = nullptr,
               *dbvencimento_cartao_bndes_ = nullptr;
    ui::ModeloGrade *modelo_a_prazo_ = nullptr, *modelo_cheque_emitido_ = nullptr,
                    *modelo_cheque_recebido_ = nullptr, *modelo_bndes_ = nullptr;
};

void registra_tela_condicao_pagamento_pagar();

}  // namespace zx::pagar
