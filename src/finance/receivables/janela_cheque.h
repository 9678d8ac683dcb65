#pragma once
// What the received- and issued-cheque entry windows share: a movement-family member with a
// header only, numbered from the company's generator inside the save; the lookup of the number,
// the audit and product keys, the registration window of a code box on F3; the payee's or
// customer's name offered in a blank box on entering it; the switch to a cheque typed twice;
// the closing of a window asked for a cheque that is gone; and the deletion of a pending cheque
// together with its payment rows, in one transaction, each audited under the titles' screen.

#include "forms/janela_movimento.h"

#include <utility>
#include <vector>

class QPushButton;

namespace zx::db {
class DeltaRecord;
enum class UpdateKind;
}  // namespace zx::db

namespace zx::receber {

struct DeclaracaoJanelaCheque {
    const char* tabela = "";         // the cheque table, its generator's name too
    QString consulta;                // the lookup of the number box
    QString inexistente;             // said when the cheque asked for is gone
    const char* campo_nome = "";     // the box that is offered a name on entering it blank ...
    const char* coluna_nome = "";    // ... its column ...
    const char* coluna_origem = "";  // ... and the column the name comes from
    std::vector<std::pair<const char*, const char*>> registros;  // code box, registration window (F3)
    QString aviso_exclusao;          // the invalid-deletion notice
    QString pergunta_exclusao;       // the question, followed by the payee's or customer's name
    const char* tabela_pagamentos = "";  // the payment rows' table ...
    const char* sql_pagamentos = "";     // ... and the rows carrying the cheque (:EMPRESA, :NUMERO)
};

class JanelaCheque : public forms::JanelaMovimento {
public:
    JanelaCheque(forms::DeclaracaoJanelaMovimento d, DeclaracaoJanelaCheque c, QWidget* pai);

    void btnexcluirClick();
    void sbconsultaClick();
    // The lookup of a code box, for a cheque being typed or changed.
    virtual void consultaCodigo(const QString& controle) = 0;

protected:
    // Buttons, keys and the hooks below; called by the member once its own controls stand.
    void montaComum();
    // Every opening of the cheque (stored or new): the typed fields' rules and the tabs.
    virtual void ligaCampos() = 0;
    virtual void recarregaAbas(int numero) = 0;
    // Inside the save's transaction, before the cheque row is written.
    virtual void confereNaGravacao(const db::DeltaRecord& cheque, db::UpdateKind tipo) = 0;
    // The refusal of a cheque no longer pending, for "Alterar" or "Excluir".
    virtual void mensagemStatus(const QString& acao) = 0;
    // The screen the deleted payment rows are audited under.
    virtual int telaPagamentos() const = 0;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    // The two dates present and in order, with the system's words.
    void validaDatas();
    // A cheque typed twice: the window changes to the stored one once the typing is done.
    void mudaParaRegistrado(int achado);
    void trocaPara(int numero);

private:
    DeclaracaoJanelaCheque c_;
    QPushButton* btnexcluir_ = nullptr;
    bool verificacaoPendente_ = false;
};

}  // namespace zx::receber
