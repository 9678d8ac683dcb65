#pragma once
// "Lançamento das Despesas": what the company spends outside a purchase (fuel, a repair, rent),
// kept as one MOV_DESPESA row whose payable titles ("DS", series 1) the payment condition writes
// after each save. A value change takes the unpaid titles away inside the save that stores it;
// a paid title freezes the supplier and the value; a deletion takes the titles with their
// payments (the database does it) and the company cheques that paid them.

#include "finance/receivables/janela_lancamento.h"

namespace zx::pagar {

class Tfrmmov_despesa : public JanelaLancamento {
public:
    explicit Tfrmmov_despesa(QWidget* pai = nullptr);
    ~Tfrmmov_despesa() override;

    void btnexcluirClick() override;

protected:
    QWidget* primeiroCampo() const override;
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    // Inside the apply of a stored expense whose value changed: its old titles go.
    void alteraCabecalho() override;
    void abreCondicaoPagamento();

    // What the save in course changes of the stored expense.
    int fornecedorGravado_ = 0;
    bool trocaTitulos_ = false;
    bool titulosExcluidos_ = false;
};

void registra_tela_despesa();

}  // namespace zx::pagar
