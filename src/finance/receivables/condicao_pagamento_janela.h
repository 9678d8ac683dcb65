#pragma once
// The payment-condition window's class, shared by its own units (entry, generation, saving).

#include "finance/receivables/condicao_pagamento_comum.h"
#include "platform/db/clientdataset.h"
#include "platform/db/value.h"
#include "platform/ui/janela.h"

#include <QDate>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zx::ui {
class GradeItens;
class ModeloGrade;
}  // namespace zx::ui

namespace zx::condicao_pagamento {

inline constexpr const char* kTela = "frmmov_contas_receber_condicao_pagamento";
// Conditions below this code belong to the till, not to store credit.
inline constexpr int kPrimeiraCondicaoCrediario = 20;

struct Cliente {
    QString nome, endereco, bairro, cep, cnpj_cpf, ie_rg, fone, celular;
    db::Value cidade;
    double limite_crediario = 0;
    double limite_cheque = 0;
};

class Janela : public ui::Janela {
public:
    explicit Janela(QWidget* pai);
    ~Janela() override;

    // Set while nothing is to be asked on closing.
    bool gravado = false;

    db::ClientDataSet tbtemp_crediario;
    db::ClientDataSet tbtemp_cheque_recebido;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTabelas();
    void montaTela();
    void abre();
    // The document of the hand-over whose titles this window lays out.
    financeiro::DocumentoTitulos documentoDosTitulos() const;
    bool documentoTemTitulos();
    void leCliente();
    QString nomeBanco(int banco);
    void limpa();
    void atualizaTotais();
    void focaAba(int aba);
    int consulta(const QString& tela, const QString& descricao, const QString& filtro);
    void teclaConsulta(bool cadastro);
    // The row's VALOR, when 0, takes what the total still lacks; with nothing lacking the
    // focus goes on to `seguinte`.
    void sugereValor(db::ClientDataSet& ds, QWidget* seguinte);
    bool leConta(QLineEdit* codigo, QLineEdit* descricao, bool somenteCaixaCofre);
    void leCondicao(bool enter);
    void vencimentoDigitado(db::ClientDataSet& ds, db::Field& f, const QString& texto,
                            const QString& invalida, const QString& anterior);
    void diasDigitados(db::ClientDataSet& ds, const QString& texto);
    [[noreturn]] void recusaLinha(db::ClientDataSet& ds, const QString& mensagem);
    void confereParcela(db::ClientDataSet& ds);
    void confereCheque(db::ClientDataSet& ds);
    bool chequeCadastrado(int banco, const QString& agencia, const QString& conta, int numero);
    bool fechamentoPermitido();

    // "Gerar" (condicao_pagamento_gerar.cpp).
    void btngerarClick();
    double valorDinheiro();
    bool contaDinheiroExiste();
    // "Gravar" (condicao_pagamento_gravacao.cpp): true once the save reached the database.
    void btngravarClick();
    bool grava();

    QDate emissao_;
    double total_documento_ = 0;
    Cliente cliente_;

    QTabWidget* abas_ = nullptr;
    QLineEdit *edtconta_dinheiro_ = nullptr, *edtdescricao_conta_dinheiro_ = nullptr,
              *edtvalor_dinheiro_ = nullptr;
    QLineEdit *edtconta_cheque_ = nullptr, *edtdescricao_conta_cheque_ = nullptr,
              *edttotal_cheque_ = nullptr, *edtsaldo_disponivel_cheque_ = nullptr;
    QLineEdit *edtcondicao_pagamento_ = nullptr, *edtdescricao_condicao_pagamento_ = nullptr,
              *edtvencimento_a_prazo_ = nullptr, *edtparcelas_a_prazo_ = nullptr,
              *edttotal_crediario_ = nullptr, *edtsaldo_disponivel_crediario_ = nullptr;
    QLabel *lblsaldo_cheque_ = nullptr, *lblsaldo_crediario_ = nullptr;
    QPushButton *btngerar_ = nullptr, *btngravar_ = nullptr;
    QTableView *dbcheque_recebido_ = nullptr, *dbvencimento_a_prazo_ = nullptr;
    ui::ModeloGrade *modelo_cheque_ = nullptr, *modelo_crediario_ = nullptr;
    ui::GradeItens *grade_cheque_ = nullptr, *grade_crediario_ = nullptr;
    std::function<bool(bool)> condicaoTecla_;
};

void registra();

}  // namespace zx::condicao_pagamento
