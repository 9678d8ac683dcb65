#pragma once
// What the receivable and payable payment conditions share: the lookup a code box opens, and
// the three tables one save inserts into.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace zx::db {
class Transaction;
}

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

// The money tab (`nome`, caption `titulo`): account code with its lookup button
// "sbconta_dinheiro" (running `consulta`), its description and the value.
struct AbaDinheiro {
    QLineEdit *conta = nullptr, *descricao = nullptr, *valor = nullptr;
};
AbaDinheiro monta_aba_dinheiro(QTabWidget* abas, const char* nome, const QString& titulo,
                               std::function<void()> consulta);

// A code box together with its lookup button `botao` ("...", hint "Consulta"), to lay out in
// the box's place: the button puts the focus in the box and runs `consulta`, as F4 does there.
QWidget* com_botao_consulta(QLineEdit* codigo, const char* botao, std::function<void()> consulta);

// The code typed into a box ("0" before it, so a blank box is 0). A text that is no number is
// not taken silently for 0: it is said, the box keeps it and takes the focus back, and nothing
// comes back.
std::optional<int> codigo_digitado(QLineEdit* codigo);

// Titles, cheques and payments of one save, opened empty; the cheques are audited under the
// screen `tela_cheque` answers.
struct GravacaoTitulos {
    GravacaoTitulos(const char* titulo, const char* cheque, const char* pagamento, std::function<int()> tela_cheque);
    db::Provider fonte_titulo, fonte_cheque, fonte_pagamento;
    db::ClientDataSet titulos, cheques, pagamentos;
};

// A payment condition of the company: its interest and its instalments (days after the issue
// and share of the amount in per cent) in SEQ order.
struct CondicaoPagamento {
    QString tipo_juros;
    double percentual_juros = 0;
    struct Prazo {
        int dias = 0;
        double percentual = 0;
    };
    std::vector<Prazo> prazos;
};
// The condition of the code when one is registered (read in `tx` when given).
std::optional<CondicaoPagamento> le_condicao_pagamento(int codigo, db::Transaction* tx = nullptr);

// One store-credit instalment of a document.
struct ParcelaCrediario {
    QDate vencimento;
    double valor = 0;
};
// The instalments of `valor` under a condition: its shares of the financed amount (whole even
// values when the company asks for no broken titles), each due its days after `emissao`.
// What the rounding left over goes to the last one.
std::vector<ParcelaCrediario> parcelas_condicao(const CondicaoPagamento& condicao,
                                                const QDate& emissao, double valor);
// `quantidade` equal parts of `valor` due monthly from `primeiro`, the rounding's remainder on
// the last one.
std::vector<ParcelaCrediario> parcelas_livres(const QDate& primeiro, int quantidade, double valor);

// The receivable document the titles belong to (their key but the instalment) and what every
// title of it repeats.
struct DocumentoTitulos {
    QString caixa, documento;
    int cliente = 0;
    int numero = 0;
    QString serie;
    QDate emissao;
    QString plano_contas;
    int centro_custo = 0, instrucao_cobranca = 0, vendedor = 0;
    QString referencia, observacao;
};
// The document already has titles (read in `tx` when given).
bool documento_tem_titulos(const DocumentoTitulos& documento, db::Transaction* tx = nullptr);
// A new title of the document appended to `titulos` with its key, dates, value and shared
// fields, left open for the caller to finish and post.
void acrescenta_titulo(db::ClientDataSet& titulos, const DocumentoTitulos& documento, int parcela,
                       const QDate& vencimento, double valor, const char* forma_nfe);
// The appended title as a store-credit instalment still to be paid: its whole value open.
void deixa_titulo_em_aberto(db::ClientDataSet& titulos);

}  // namespace zx::financeiro
