#pragma once
// "Lançamento das Receitas": an amount a customer owes outside any sale, kept as one
// MOV_RECEITA row whose titles ("RT", series 1) the payment condition writes after each save.
// A change of value or customer takes the old titles away inside the save that stores it, and a
// deletion takes the titles with their payments and cheques away with the revenue.

#include "finance/receivables/janela_lancamento.h"

namespace zx::receber {

class Tfrmmov_receita : public JanelaLancamento {
public:
    explicit Tfrmmov_receita(QWidget* pai = nullptr);
    ~Tfrmmov_receita() override;

    void btnexcluirClick() override;
    void btnimprimirClick();

protected:
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    void alteraCabecalho() override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void abreCondicaoPagamento();
    // The stored revenue shown, read again; false when there is none.
    bool recarrega();

    QPushButton* btnimprimir_ = nullptr;
    // What the save in course changes of the stored revenue.
    int clienteGravado_ = 0;
    bool trocaTitulos_ = false;
    bool mudouValor_ = false;
    bool titulosExcluidos_ = false;
};

void registra_tela_receita();

}  // namespace zx::receber
