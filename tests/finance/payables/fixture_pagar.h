#pragma once
// The receivables company made ready for payables as well: the supplier 30 "FORNECEDOR UM", the
// carrier 31 "TRANSPORTADORA LONGE", the seller 32 "VENDEDOR OUTRA EMPRESA" of company 2, the
// seller 33 "VENDEDOR DA CASA" of this company, the customer 12 of the receivables fixture, the
// bank accounts 2 "BANCO" (Conta Corrente) and 4 "APLICACAO" (Aplicação Financeira) beside the
// cash account 1, the payment form 3 "CHEQUE EMITIDO" (the company's own-cheque form) and the
// payables screens registered.

#include "finance/receivables/fixture_receber.h"

#include <functional>

namespace zx::test {

// One payable instalment as a document leaves it.
struct TituloPagarTeste {
    QString documento = QStringLiteral("NF");
    int fornecedor = 30;
    int numero = 1;
    QString serie = QStringLiteral("1");
    int parcela = 1;
    double valor = 100;
    double saldo = -1;  // below 0: the value
    QString referencia = QStringLiteral("NF 1");
};

// One own cheque as another workstation leaves it.
struct ChequeEmitidoTeste {
    int numero = 1;
    int conta = 2;
    int numero_cheque = 900;
    double valor = 100;
    int fornecedor = 30;
    QString destinatario = QStringLiteral("FORNECEDOR UM");
    QString status = QStringLiteral("Pendente");
    QDate vencimento = QDate(2024, 7, 20);
};

// Company 1, made ready for receivables, made ready for payables as well (what ContasPagarTest
// stands on), for fixtures of other windows that write payables.
void preparaContasPagar();
// Every payable's SALDO_LIQUIDO is its VALOR less its rows' paid and discounted amounts, and
// SALDO the same floored at 0.
void conferePagar();
// The desk's cash dialog filled as the clerk does: cash account 1, payment form 1, the date, the
// amount and the discount when given, saved with F10.
std::function<void(Driver&)> preencheBaixaDinheiro(const QString& valor, const QString& desconto = {},
                                                   const QString& data = QStringLiteral("20062024"));
// F10 pressed on the window's "Gravar" button; the windows the save opens are worked by the
// scripts, in turn (see comJanelas). Answers their names.
QStringList gravaComF10(Driver& d, std::vector<std::function<void(Driver&)>> roteiros = {});
// The payment condition worked as the clerk does: instruction 1, `parcelas` instalments of
// `valor` from 20/07/2024 generated with F6's term fields, stored.
std::function<void(Driver&)> condicaoAPrazo(int parcelas, const QString& valor);
// The payables desk's popup opened with F6 and its choice taken by the key of its mnemonic; the
// focus goes back to the grid, as closing it does on screen.
void escolheOpcaoPagar(Driver& d, Qt::Key tecla);
// A stand-in child screen that runs `aoAbrir` when it is made (reading or leaving the login state
// as the real one would) and closes at once.
struct TelaQueAbre {
    TelaQueAbre(const QString& nome, std::function<void()> aoAbrir);
    ~TelaQueAbre();
    QString nome;
};

class ContasPagarTest : public ContasReceberTest {
public:
    static constexpr int kFornecedor = 30;
    static constexpr int kTransportadora = 31;
    static constexpr int kVendedorOutraEmpresa = 32;
    static constexpr int kVendedorDaCasa = 33;
    static constexpr int kAplicacao = 4;
    static constexpr int kChequeEmitido = 3;

    void tituloPagar(const TituloPagarTeste& t);
    // A payment row written as the payment condition or the settlement leaves it.
    void pagamentoPagar(const TituloPagarTeste& t, int seq, double valor, int conta, int forma, int cheque_emitido = 0,
                        int cheque_recebido = 0);
    // Keeps the generator past the cheque's number, as a cheque numbered by it would.
    void chequeEmitido(const ChequeEmitidoTeste& c);
    // SALDO and SALDO_LIQUIDO of the instalment ("100|100").
    QString saldoPagar(const TituloPagarTeste& t);

protected:
    void SetUp() override;
};

}  // namespace zx::test
