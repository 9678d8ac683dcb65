#pragma once
// "Transferência entre as Contas ( Caixa / Banco )": money moved from one of the company's
// accounts to another. A transfer is its row and two statement lines, an "in" line on the
// destination and an "out" line on the origin, both carrying the transfer's number. A change
// reverses the stored version and posts the new one; a deletion takes every numbered line with
// the row. Every line is written in the transaction that writes the row.

#include "finance/receivables/janela_lancamento.h"

namespace zx::bancario {

class Tfrmmov_extrato_financeiro_transferencia : public JanelaLancamento {
public:
    explicit Tfrmmov_extrato_financeiro_transferencia(QWidget* pai = nullptr);
    ~Tfrmmov_extrato_financeiro_transferencia() override;

    void btnexcluirClick() override;
    // "Alterar": a number no longer stored is told as this window tells it.
    void btnalterarTransferenciaClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    QWidget* primeiroCampo() const override;
    void showEvent(QShowEvent* e) override;
    // Inside the save's transaction: the lines of a new, changed or deleted transfer.
    void aplicaCabecalho(db::DeltaRecord& delta, db::UpdateKind tipo) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();

    bool aberta_ = false;
};

void registra_tela_transferencia();

}  // namespace zx::bancario
