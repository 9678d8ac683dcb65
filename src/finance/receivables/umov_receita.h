#pragma once
// "Lançamento das Receitas": an amount a customer owes outside any sale, kept as one
// MOV_RECEITA row whose titles ("RT", series 1) the payment condition writes after each save.
// A change of value or customer takes the old titles away inside the save that stores it, and a
// deletion takes the titles with their payments and cheques away with the revenue.

#include "forms/janela_movimento.h"

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::receber {

class Tfrmmov_receita : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_receita(QWidget* pai = nullptr);
    ~Tfrmmov_receita() override;

    void btnexcluirClick();
    void btnimprimirClick();
    void sbnumeroClick();

protected:
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    // Inside the apply of a stored revenue whose value or customer changed: its old titles go.
    void excluiTitulosAntigos();
    void abreCondicaoPagamento();
    // The stored revenue shown, read again; false when there is none.
    bool recarrega();

    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    // What the save in course changes of the stored revenue.
    int clienteGravado_ = 0;
    bool trocaTitulos_ = false;
    bool mudouValor_ = false;
    bool titulosExcluidos_ = false;
};

void registra_tela_receita();

}  // namespace zx::receber
