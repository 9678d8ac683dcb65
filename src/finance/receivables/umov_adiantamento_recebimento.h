#pragma once
// "Lançamento do Adiantamento de Recebimento.": money a customer leaves before any title exists
// for it. Storing an advance posts it to the advance and deposit accounts, a change of its value,
// accounts, date or customer reposts it and a deletion reverses what was posted, each in the
// transaction that writes the advance. The cheque run opens it for a cheque's excess: the deposit
// account is then fixed and only the advance account is posted.

#include "forms/janela_movimento.h"

namespace zx::db {
class DeltaRecord;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::receber {

class Tfrmmov_adiantamento_recebimento : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_adiantamento_recebimento(QWidget* pai = nullptr);
    ~Tfrmmov_adiantamento_recebimento() override;

    void btnexcluirClick();
    // The lookup of a code box ("edtcliente", "edtconta_adiantamento", "edtconta_deposito").
    void consultaCodigo(const QString& controle);

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void preencheDoRecebimento();
    void clienteDigitado(const QString& texto);
    void contaDigitada(const char* coluna, const char* descricao, const QString& texto);
    bool situacaoFinanceiraAceita(int cliente);
    // Inside the save's transaction: the postings of a new advance, the reposting of a changed
    // one and the reversal of a deleted one.
    void lancaContas(db::DeltaRecord& delta, db::UpdateKind tipo);

    QPushButton* btnexcluir_ = nullptr;
    bool porCheque_ = false;
    bool preenchido_ = false;
};

void registra_tela_adiantamento_recebimento();

}  // namespace zx::receber
