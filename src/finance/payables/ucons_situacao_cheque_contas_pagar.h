#pragma once
// The gate every deletion or cancellation of a payable document or instalment passes: it reads
// the document key and `tipo_movimento_cheque` ("Compra/Despesa" or "Parcela Contas Pagar")
// from the login state and raises `confirmado` only while every own cheque that paid it is
// still "Pendente" and paid nothing else, and no customer cheque was passed on for it.

#include <QString>

namespace zx {

namespace db {
class Connection;
}

// What the gate decides, over every linked cheque and payment (not only a first packet).
struct SituacaoChequesPagar {
    bool cheque_compensado = false;      // an own cheque is no longer "Pendente"
    bool pagou_outro_documento = false;  // an own cheque paid another document (or instalment)
    bool cheque_repassado = false;       // a customer cheque was passed on for it
    bool liberado() const { return !cheque_compensado && !pagou_outro_documento && !cheque_repassado; }
};
SituacaoChequesPagar verifica_situacao_cheques_pagar(db::Connection& banco);

// The refusal text for the document in the login state; empty when `s` lets it through.
QString monta_mensagem_restricoes_cheques_pagar(const SituacaoChequesPagar& s, const QString& nome_fornecedor);

void registra_tela_situacao_cheque_contas_pagar();

}  // namespace zx
