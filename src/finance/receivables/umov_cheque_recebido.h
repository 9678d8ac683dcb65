#pragma once
// "Lançamento dos Cheques Recebidos": a customer's cheque registered by hand, numbered from the
// company's generator inside the save (a typed free number below it is kept), shown with its
// history, the instalments it paid and the supplier it went to, and changed or deleted only
// while it is "Pendente". Deleting it takes its payment rows along in the same transaction;
// the database's triggers give the titles their balances back.

#include "finance/receivables/janela_cheque.h"

#include <memory>

class QTableView;

namespace zx::db {
class ClientDataSet;
class DeltaRecord;
class Transaction;
class Provider;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::receber {

class Tfrmmov_cheque_recebido : public JanelaCheque {
public:
    // The read-only tabs, in the order they stand.
    enum class Aba { Historico, Pagamentos, Repassado, SemFundo };

    explicit Tfrmmov_cheque_recebido(QWidget* pai = nullptr);
    ~Tfrmmov_cheque_recebido() override;

    // The lookup of a code box ("edtcliente", "edtbanco", "edtcidade", "edtconta").
    void consultaCodigo(const QString& controle) override;
    db::ClientDataSet& historico() { return *historico_; }
    db::ClientDataSet& pagamentos() { return *pagamentos_; }
    db::ClientDataSet& repasses() { return *repasses_; }

protected:
    void valida() override;
    void ligaCampos() override;
    void recarregaAbas(int numero) override;
    QString textoStatus(const QString& nome, const QString& status, const QString& acao) const override;
    int chequeRegistrado(const db::DeltaRecord& cheque, int excluido, db::Transaction* tx) const override;
    int telaPagamentos() const override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void verifica_cheque_existente();
    void bancoDigitado(const QString& texto);
    void contaDigitada(const QString& texto);
    void cidadeDigitada(const QString& texto);
    void clienteDigitado(const QString& texto);
    void documentoDigitado(const QString& texto);

    std::unique_ptr<db::Provider> provHistorico_, provPagamentos_, provRepasses_;
    std::unique_ptr<db::ClientDataSet> historico_, pagamentos_, repasses_;
};

// The entry window and the lookup, under their screen names.
void registra_telas_cheque_recebido();

}  // namespace zx::receber
