#pragma once
// What the receivable and payable payment conditions share: the lookup a code box opens, and
// the three tables one save inserts into.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace zx::financeiro {

// Opens the lookup `tela` seeded with `descricao` under `filtro` (server data) and answers the
// chosen code (0: none); the window's caption and rights are in force again afterwards.
int consulta_codigo(QWidget& janela, const QString& tela, const QString& descricao, const QString& filtro);

// Another row of a grid's table (its SEQ differs) holds the same `campos` as the current row;
// a clone cursor leaves the row being edited where it is.
bool outra_linha_igual(db::ClientDataSet& ds, std::initializer_list<const char*> campos);

// The fields of a customer cheque typed into a row, checked in the order the operator is told:
// agency, account, number, due date, value and holder. A failure goes to `recusa` with its
// message (`recusa` ends the action).
void confere_cheque_digitado(db::ClientDataSet& ds,
                             const std::function<void(const QString&)>& recusa);

// The server already holds the customer cheque with this bank, agency, account and number.
bool cheque_recebido_cadastrado(int banco, const QString& agencia, const QString& conta,
                                int numero);

// An account of the company by code.
struct ContaCadastro {
    bool existe = false;
    QString descricao, agencia, numero_conta, tipo;
};
ContaCadastro le_conta_cadastro(int conta);

// The money tab (`nome`, caption `titulo`): account code, its description and the value.
struct AbaDinheiro {
    QLineEdit *conta = nullptr, *descricao = nullptr, *valor = nullptr;
};
AbaDinheiro monta_aba_dinheiro(QTabWidget* abas, const char* nome, const QString& titulo);

// Titles, cheques and payments of one save, opened empty; the cheques are audited under the
// screen `tela_cheque` answers.
struct GravacaoTitulos {
    GravacaoTitulos(const char* titulo, const char* cheque, const char* pagamento, std::function<int()> tela_cheque);
    db::Provider fonte_titulo, fonte_cheque, fonte_pagamento;
    db::ClientDataSet titulos, cheques, pagamentos;
};

}  // namespace zx::financeiro
