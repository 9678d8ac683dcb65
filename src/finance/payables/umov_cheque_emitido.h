#pragma once
// "Lançamento dos Cheques Emitidos": a cheque the company drew on one of its bank accounts,
// numbered from the company's generator inside the save (a typed free number below it is
// kept), shown with the payable instalments it paid, and changed or deleted only while it is
// "Pendente". Deleting it takes its payment rows along in the same transaction; the database's
// triggers give the titles their balances back.

#include "finance/receivables/janela_cheque.h"

#include <memory>

namespace zx::db {
class ClientDataSet;
class DeltaRecord;
class Transaction;
class Provider;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::pagar {

class Tfrmmov_cheque_emitido : public receber::JanelaCheque {
public:
    explicit Tfrmmov_cheque_emitido(QWidget* pai = nullptr);
    ~Tfrmmov_cheque_emitido() override;

    // The lookup of a code box ("edtfornecedor", "edtconta").
    void consultaCodigo(const QString& controle) override;
    db::ClientDataSet& pagamentos() { return *pagamentos_; }

protected:
    void valida() override;
    void ligaCampos() override;
    void recarregaAbas(int numero) override;
    QString textoStatus(const QString& nome, const QString& status, const QString& acao) const override;
    int chequeRegistrado(const db::DeltaRecord& cheque, int excluido, db::Transaction* tx) const override;
    int telaPagamentos() const override { return telaContasPagar_; }

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void verifica_cheque_existente();
    void contaDigitada(const QString& texto);
    void fornecedorDigitado(const QString& texto);

    std::unique_ptr<db::Provider> provPagamentos_;
    std::unique_ptr<db::ClientDataSet> pagamentos_;
    int telaContasPagar_ = 0;
};

// The entry window, the lookup and the payable cheque gate, under their screen names.
void registra_telas_cheque_emitido();

}  // namespace zx::pagar
