#pragma once
// "Emissão do Borderô...": receivable titles handed to a bank for discounting. Saving marks
// each title with the borderô, the account's bank and code and the borderô's situation, and
// credits the total to the current account in the same transaction; a stored borderô is never
// changed, and deleting it debits the total again and frees its titles.

#include "forms/janela_movimento.h"

#include <QString>

#include <vector>

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::bancario {

class Tfrmmov_bordero : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_bordero(QWidget* pai = nullptr);
    ~Tfrmmov_bordero() override;

    void btnexcluirClick();
    // The title list: the picked title goes into the current row.
    void dbreceberEditButtonClick();
    // Fills the current row from its title, or clears every column when there is none.
    void valida_titulo_bordero();
    void totaliza_bordero();
    // The stored borderô held before a row changes.
    void trava_registro_bordero();

    // One title of the borderô by its key.
    struct TituloBordero {
        QString caixa;
        QString documento;
        int numero = 0;
        QString serie;
        int parcela = 0;
        int cliente = 0;
        QString descricao() const;
    };

protected:
    void novoRegistro() override;
    void valida() override;
    void podeAlterar() override;
    void antesGravar() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;
    // A new borderô starts at its number, where a stored one is looked for.
    QWidget* primeiroCampo() const override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaGravacao();
    void ligaLinhas();

    QPushButton* btnexcluir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    // The titles of the borderô being saved, read before the save's transaction.
    std::vector<TituloBordero> titulos_;
};

void registra_tela_bordero();

}  // namespace zx::bancario
