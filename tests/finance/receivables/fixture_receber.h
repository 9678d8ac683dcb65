#pragma once
// A company ready for receivables (see preparaContasReceber), the customers 12 "MARIA DAS
// DORES" (limits 1000.00 store credit, 500.00 cheques) and 13 "JOSE ISENTO" (charged no
// interest), and the clock on 20/06/2024 10:00.

#include "support/janela_teste.h"

#include <QDate>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace zx::test {

// One title as a document leaves it; what is not given keeps its default.
struct TituloTeste {
    int numero = 1;
    int parcela = 1;
    double valor = 100;
    QDate vencimento;        // default: today
    double saldo = -1;       // below 0: the value
    QDate ultimo_pagamento;  // empty: never paid
    int cliente = 12;
    QString documento = QStringLiteral("NF");
    QString caixa = QStringLiteral("NF");
    QString serie = QStringLiteral("1");
    QString referencia = QStringLiteral("NOTA FISCAL");
};

// Company 1 of the logged session made ready for receivables, on whatever other fixture stands
// under it: monthly rate 2 % with 5 days of grace, statements kept (payments posted on their own
// date), the accounts 1 "CAIXA" (Caixa), 2 "BANCO" (boleto fee 2.50) and 3 "COFRE" (Cofre), the
// payment forms 1 "DINHEIRO" and 2 "CHEQUE CLIENTE" (the company's customer-cheque form) both
// posting, and the receivables screens registered.
void preparaContasReceber();
// The customers 12 and 13 of ContasReceberTest, written into the data module's database.
void clientesReceber();
// The title written into the data module's database as its document leaves it.
void tituloReceber(const TituloTeste& t);
double saldoConta(int conta);
// `quantidade` titles of customer 13 under the document "OU", numbered from 100001, each with one
// payment, and as many of its cheques: rows of company 1, written with the statement switched off
// so that they post nothing, that no save for customer 12 has to read.
void linhasAlheias(int quantidade);
// Every account's balance is the sum of its lines, and every line's balance the running sum
// in date and number order.
void confereContas();
// A lookup button beside a code box of the payment conditions, pressed on tab `aba`: its lookup
// `consulta` opens seeded with the description shown, and the code it answers fills the code
// box and its description (`mostra`).
struct BotaoConsulta {
    int aba;
    const char* botao;
    const char* consulta;
    int escolhido;
    const char* codigo;
    const char* descricao;
    const char* mostra;
};
void confereBotaoConsulta(Driver& d, const BotaoConsulta& b);

// For its scope, this workstation drives a fiscal printer and its till 007 (a copy of the
// template till database, company 1) settles titles on its own account `conta` and the
// company's cash form, the form changeable when `altera_forma`.
class CaixaFiscal {
public:
    CaixaFiscal(int conta, const QString& descricao, bool altera_forma);
    ~CaixaFiscal();
    CaixaFiscal(const CaixaFiscal&) = delete;
    CaixaFiscal& operator=(const CaixaFiscal&) = delete;

private:
    std::string arquivo_;
};

// The messages shown since the last call (mensagens) that speak of the account statement.
QStringList avisosExtrato();

// A new row of the grid `grade` (the current one when it is being inserted) with the texts typed
// into its cells by field, stored as leaving the row does; false when a cell refused the row.
bool digitaLinhaGrade(Driver& d, const QString& grade, const std::vector<std::pair<const char*, QString>>& celulas);

// A customer cheque typed into a new row of a cheque dialog's grid `dbcheque_recebido` (due
// `vencimento`, 20/07/2024 unless given) and stored as leaving the row does; false when a cell
// refused the row.
bool digitaChequeGrade(Driver& d, int banco, const QString& agencia, const QString& conta, int numero,
                       const QString& valor, int caixa, const QString& vencimento = QStringLiteral("20/07/2024"));

class ContasReceberTest : public JanelaTest {
public:
    static constexpr int kCliente = 12;
    static constexpr int kIsento = 13;
    static constexpr int kCaixa = 1;
    static constexpr int kBanco = 2;
    static constexpr int kCofre = 3;
    static constexpr int kDinheiro = 1;
    static constexpr int kChequeCliente = 2;
    static const QDate kHoje;

protected:
    void SetUp() override;
    void TearDown() override;
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes);
    // What decides whether settlements post to the statement: the company's switch
    // (CONTROLA_FLUXO_CAIXA as SQL: NULL, '1', '2') and the kind of the cash form 1.
    void regraExtrato(const char* fluxo, const char* tipo_baixa = "Financeiro");
    void titulo(const TituloTeste& t);
    // The title's key in the login state, as the receivables window hands it to the windows it opens.
    static void chaveTituloLogin(const TituloTeste& t = {});
    // A payment row written as another workstation would: the database posts it.
    void pagamento(const TituloTeste& t, int seq, const QDate& data, double valor, double juros = 0,
                   double desconto = 0, int conta = kCaixa, int forma = kDinheiro, int cheque = 0);
    // SALDO, SALDO_LIQUIDO and ULTIMA_DATA_PAGAMENTO of the title ("100|100|" style).
    QString saldoTitulo(const TituloTeste& t);
    // What a title names and a correction or closing requires: the revenue account
    // "01.01.01.01.001", cost centre 1, collection instruction 1 and seller 20.
    void referenciasTitulo();
    // Point-of-sale receipt 007/2024/3 whose cash row received 50.00; SQL that marks payment
    // rows as taken from it follows.
    void comprovanteCaixa();
    static constexpr const char* kPagamentoDoComprovante =
        "UPDATE MOV_IT_CONTAS_RECEBER SET COMPROVANTE_CAIXA = '007', COMPROVANTE_ANO = 2024, COMPROVANTE_NUMERO = 3";
    // A server workstation whose company prints receipts on a thermal printer: the report library
    // reads this database through an INI in `pasta`, and ZX_INI points there until TearDown.
    void usaImpressoraTermica(const QString& pasta);

private:
    bool ini_ = false;
};

}  // namespace zx::test
