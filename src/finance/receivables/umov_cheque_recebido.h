#pragma once
// "Lançamento dos Cheques Recebidos": a customer's cheque registered by hand, numbered from the
// company's generator inside the save (a typed free number below it is kept), shown with its
// history, the instalments it paid and the supplier it went to, and changed or deleted only
// while it is "Pendente". Deleting it takes its payment rows along in the same transaction;
// the database's triggers give the titles their balances back.

#include "forms/janela_movimento.h"

#include <memory>

class QPushButton;
class QTableView;

namespace zx::db {
class ClientDataSet;
class DeltaRecord;
class Provider;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::receber {

class Tfrmmov_cheque_recebido : public forms::JanelaMovimento {
public:
    // The read-only tabs, in the order they stand.
    enum class Aba { Historico, Pagamentos, Repassado, SemFundo };

    explicit Tfrmmov_cheque_recebido(QWidget* pai = nullptr);
    ~Tfrmmov_cheque_recebido() override;

    void btnexcluirClick();
    void sbconsultaClick();
    // The lookup of a code box ("edtcliente", "edtbanco", "edtcidade", "edtconta").
    void consultaCodigo(const QString& controle);
    db::ClientDataSet& historico() { return *historico_; }
    db::ClientDataSet& pagamentos() { return *pagamentos_; }
    db::ClientDataSet& repasses() { return *repasses_; }

protected:
    void novoRegistro() override;
    void valida() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void recarregaAbas(int numero);
    void verifica_cheque_existente();
    void trocaPara(int numero);
    void bancoDigitado(const QString& texto);
    void contaDigitada(const QString& texto);
    void cidadeDigitada(const QString& texto);
    void clienteDigitado(const QString& texto);
    void documentoDigitado(const QString& texto);
    // Inside the save's transaction: the status of a stored cheque and a duplicate registered
    // meanwhile by another workstation.
    void confereNaGravacao(const db::DeltaRecord& cheque, db::UpdateKind tipo);
    void mensagemStatus(const QString& acao);

    std::unique_ptr<db::Provider> provHistorico_, provPagamentos_, provRepasses_;
    std::unique_ptr<db::ClientDataSet> historico_, pagamentos_, repasses_;
    QPushButton* btnexcluir_ = nullptr;
    bool verificacaoPendente_ = false;
};

// The entry window and the lookup, under their screen names.
void registra_telas_cheque_recebido();

}  // namespace zx::receber
