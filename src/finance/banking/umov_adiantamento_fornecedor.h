#pragma once
// "Lançamento do Adiantamento ao Fornecedor": money handed to a supplier before any title exists.
// Its value leaves the deposit account and enters the advance account in the very transaction
// that stores the advance, under the number it is stored with; a change of value, accounts, date
// or supplier takes the stored pair back and posts the new one, and a deletion takes the stored
// pair back, each in the transaction that writes the advance.

#include "forms/janela_movimento.h"

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::bancario {

class Tfrmmov_adiantamento_fornecedor : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_adiantamento_fornecedor(QWidget* pai = nullptr);
    ~Tfrmmov_adiantamento_fornecedor() override;

    void btnexcluirClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void showEvent(QShowEvent* e) override;
    // "Data Emissão" for a new advance, the supplier for one opened by "Alterar".
    QWidget* primeiroCampo() const override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaLancamentos();

    QPushButton* btnexcluir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
};

void registra_tela_adiantamento_fornecedor();

}  // namespace zx::bancario
