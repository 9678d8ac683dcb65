#pragma once
// "Lançamento dos Cheques Emitidos": a cheque the company drew on one of its bank accounts,
// numbered from the company's generator inside the save (a typed free number below it is
// kept), shown with the payable instalments it paid, and changed or deleted only while it is
// "Pendente". Deleting it takes its payment rows along in the same transaction; the database's
// triggers give the titles their balances back.

#include "forms/janela_movimento.h"

#include <memory>

class QPushButton;

namespace zx::db {
class ClientDataSet;
class DeltaRecord;
class Provider;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::pagar {

class Tfrmmov_cheque_emitido : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_cheque_emitido(QWidget* pai = nullptr);
    ~Tfrmmov_cheque_emitido() override;

    void btnexcluirClick();
    void sbconsultaClick();
    // The lookup of a code box ("edtfornecedor", "edtconta").
    void consultaCodigo(const QString& controle);
    db::ClientDataSet& pagamentos() { return *pagamentos_; }

protected:
    void novoRegistro() override;
    void valida() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void recarregaPagamentos(int numero);
    void verifica_cheque_existente();
    void trocaPara(int numero);
    void contaDigitada(const QString& texto);
    void fornecedorDigitado(const QString& texto);
    // Inside the save's transaction: the status of a stored cheque and a duplicate registered
    // meanwhile by another workstation.
    void confereNaGravacao(const db::DeltaRecord& cheque, db::UpdateKind tipo);
    void mensagemStatus(const QString& nome, const QString& status, const QString& acao);

    std::unique_ptr<db::Provider> provPagamentos_;
    std::unique_ptr<db::ClientDataSet> pagamentos_;
    QPushButton* btnexcluir_ = nullptr;
    int telaContasPagar_ = 0;
    bool verificacaoPendente_ = false;
};

// The entry window, the lookup and the payable cheque gate, under their screen names.
void registra_telas_cheque_emitido();

}  // namespace zx::pagar
