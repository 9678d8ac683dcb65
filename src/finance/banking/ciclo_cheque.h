#pragma once
// What every window of a cheque's life shares: created under its caption with the login state
// reloaded and the audit screen of the cheque registration kept; shown only to a user who may
// consult it, its action buttons enabled by the save right; F2 the product lookup, F10 the
// action; code fields of digits only; the cheque written by key, audited under the cheque
// screen, in a transaction of its own that first holds the stored row and refuses it when
// another workstation moved it to another state meanwhile.

#include "platform/ui/janela.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace zx::db {
class ClientDataSet;
class Provider;
}  // namespace zx::db

namespace zx::bancario {

enum class TipoCheque { Recebido, Emitido };

// An account of the company as the cheque windows read it (CAD_CONTA by company and code).
struct ContaCheque {
    bool existe = false;
    QString descricao, agencia, numero_conta, tipo;
    bool bancaria() const;   // "Conta Corrente" or "Aplicação Financeira"
    bool em_maos() const;    // "Caixa" or "Cofre"
};
ContaCheque le_conta_cheque(int codigo);
// "A Conta <descrição> não é uma Conta Bancária." and the sentence after it.
QString mensagem_conta_nao_bancaria(const QString& descricao);
// "A Conta <descrição> não é uma Conta Caixa / Cofre." and the sentence after it.
QString mensagem_conta_nao_caixa(const QString& descricao);

// The table of a kind of cheque ("MOV_CHEQUE_RECEBIDO", "MOV_CHEQUE_EMITIDO").
const char* tabela_cheque(TipoCheque tipo);

// The refusal of a single-cheque window: "O Cheque do Cliente <nome>" (or "O Cheque Emitido p/
// <nome>"), the state stored in quotes and the window's closing sentence with its verb and the
// states it needs.
QString mensagem_estado_cheque(TipoCheque tipo, const QString& nome, const QString& estado, const QString& verbo,
                               const QStringList& exigidos);

class JanelaCicloCheque : public ui::Janela {
public:
    TipoCheque tipo() const { return tipo_; }

protected:
    JanelaCicloCheque(QWidget* pai, const QString& tela, const QString& titulo, TipoCheque tipo);

    // Shown to a user who may consult it: the buttons follow the save right and `prepara`
    // readies the window; F10 presses `principal` while it is enabled.
    void montaFrame(std::vector<QPushButton*> acoes, QPushButton* principal, std::function<void()> prepara);
    void habilitaAcoes();
    // A code box: digits, Backspace, Tab, Enter and Esc; any other key beeps.
    QLineEdit* campoCodigo(const char* nome);
    static int codigo(const QLineEdit* campo);
    QPushButton* botao(const char* nome, const QString& legenda, std::function<void()> acao);
    // Called first by a member's destructor: a box leaving the focus as the window goes reads
    // nothing from rows already gone.
    void silenciaCampos();
    // A screen opened from this window; its caption and rights are back afterwards.
    void abre(const QString& tela);
    // The account lookup seeded with the description shown; the code chosen, 0 for none.
    int consultaConta(const QString& descricao);

    // The cheque's provider writes by key, files its audit rows under the cheque screen and
    // tells a refusal as the system does.
    void preparaCheque(db::Provider& provider, db::ClientDataSet& cheque);
    // The edited row of `cheque` saved alone; inside its transaction the stored row is held
    // and must still be in one of `exigidos`, otherwise `recusa` (given the stored state and
    // the name its message quotes) is shown and nothing is written. `antes` runs in the same
    // transaction once the row passed. True when committed.
    bool gravaCheque(db::ClientDataSet& cheque, const QStringList& exigidos,
                     const std::function<QString(const QString& estado, const QString& nome)>& recusa,
                     const std::function<void()>& antes = {});

private:
    TipoCheque tipo_;
    std::vector<QPushButton*> acoes_;
    // The check of the row being written, set while gravaCheque runs.
    std::function<void(int numero)> confere_;
};

// The cheque lifecycle windows under their screen names.
void registra_telas_ciclo_cheque();

}  // namespace zx::bancario
