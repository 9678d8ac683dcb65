#pragma once
// What the received- and issued-cheque entry windows share: a movement-family member with a
// header only, numbered from the company's generator inside the save; the lookup of the number,
// the audit and product keys, the registration window of a code box on F3; the payee's or
// customer's name offered in a blank box on entering it; the switch to a cheque typed twice;
// the closing of a window asked for a cheque that is gone; and the deletion of a pending cheque
// together with its payment rows, in one transaction, each audited under the titles' screen.

#include "forms/janela_movimento.h"

#include <functional>
#include <utility>
#include <vector>

class QPushButton;

namespace zx::db {
class DeltaRecord;
class Transaction;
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
    const char* coluna_nome_status = "";     // the name a status refusal gives, as the record shows it ...
    const char* expressao_nome_status = "";  // ... and as the table gives it (of CH)
    QString nao_informado;           // said when the cheque being saved is gone
    QString aviso_exclusao;          // the invalid-deletion notice
    QString pergunta_exclusao;       // the question, followed by the payee's or customer's name
    const char* tabela_pagamentos = "";  // the payment rows' table ...
    const char* sql_pagamentos = "";     // ... and the rows carrying the cheque (:EMPRESA, :NUMERO)
};

// What both windows declare alike: the header-only record numbered by the generator, the leave
// questions, and the formats of dates and money; the member adds its fields.
forms::DeclaracaoJanelaMovimento declaracao_cheque(const QString& tela, const char* tabela, const char* sql,
                                                   const QString& titulo, const QString& item);
ui::Controle texto_maiusculo(const char* nome, const QString& rotulo, const char* coluna, int largura);
inline const ui::FormatoCampo kFormatoData{{}, {}, QStringLiteral("##/##/####")};
inline const ui::FormatoCampo kFormatoValor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};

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
    // The refusal of a cheque of `nome` in `status`, for "Alterar" or "Excluir".
    virtual QString textoStatus(const QString& nome, const QString& status, const QString& acao) const = 0;
    // The record number of another stored cheque with the identity of `cheque` (0: none).
    virtual int chequeRegistrado(const db::DeltaRecord& cheque, int excluido, db::Transaction* tx) const = 0;
    // The refusal for the cheque shown.
    void mensagemStatus(const QString& acao);
    // What the window read may have changed at another workstation since: the stored status
    // (held until the commit) and a cheque registered twice are checked again in the
    // transaction that writes.
    void confereNaGravacao(const db::DeltaRecord& cheque, db::UpdateKind tipo);
    // The lookup `tela` seeded with the field `busca`; the chosen code goes to `aplica` on the
    // record in edit, for a cheque being typed or changed by a user who may save.
    void consultaDoCampo(const QString& controle, const QString& tela, const char* busca,
                         const std::function<void(const QString&)>& aplica);
    // The screen the deleted payment rows are audited under.
    virtual int telaPagamentos() const = 0;

    // A new cheque is "Pendente", written today, and has no tabs.
    void novoRegistro() override;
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
