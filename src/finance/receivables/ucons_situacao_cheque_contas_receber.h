#pragma once
// The gate every deletion or cancellation of a receivable document or instalment paid with
// customer cheques passes: it reads the document key and `tipo_movimento_cheque` from the login
// state and raises `confirmado` only while every such cheque is still "Pendente" and paid
// nothing else.

#include <QString>
#include <QStringList>

#include <vector>

class QBoxLayout;
class QLabel;
class QWidget;

namespace zx {

namespace db {
class Connection;
}

// What the gate decides, over every linked cheque and payment (not only a first packet).
struct SituacaoChequesReceber {
    bool cheque_fora_da_empresa = false;  // a cheque is no longer "Pendente"
    bool pagou_outro_documento = false;   // a cheque paid another document (or instalment)
    bool liberado() const { return !cheque_fora_da_empresa && !pagou_outro_documento; }
};
SituacaoChequesReceber verifica_situacao_cheques_receber(db::Connection& banco);

// A gate's refusal: the first line (none when `inicio` is empty) naming the person, each refusal
// line, and the closing line.
QString monta_texto_restricoes(const QString& inicio, const QString& nome, const QStringList& refusas);

// The refusal text for the document in the login state; empty when `s` lets it through.
QString monta_mensagem_restricoes_cheques(const SituacaoChequesReceber& s, const QString& nome_cliente);

// The person a cheque gate is about, each value beside its caption: the name (its label named
// `nome_objeto`, captioned "Razão Social / Nome do " + `papel`), trade name, phones, address and
// district, city and state, CNPJ / CPF.
class CabecalhoPessoaCheques {
public:
    CabecalhoPessoaCheques(QWidget* pai, QBoxLayout* layout, const QString& papel, const QString& nome_objeto);
    // Reads the person and shows it; answers the name (empty when there is none).
    QString preenche(int cadastro);

private:
    std::vector<QLabel*> valores_;
};

void registra_tela_situacao_cheque_contas_receber();

}  // namespace zx
