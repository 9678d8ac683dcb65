#pragma once
// The payables company with the banking windows registered, the bank 1 "BANCO DO BRASIL" and
// customers' and company cheques written as the windows that take them leave them; a window of
// a cheque's life opened by its screen name and driven through its controls.

#include "finance/payables/fixture_pagar.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;

namespace zx::test {

// A customer's cheque as the receivables windows register it.
struct ChequeRecebidoTeste {
    int numero = 1;
    int numero_cheque = 1001;
    double valor = 100;
    QString status = QStringLiteral("Pendente");
    int conta = 1;  // the cash account
    QString titular = QStringLiteral("TITULAR UM");
    QDate emissao = QDate(2024, 6, 1);
    QString agencia = QStringLiteral("AG1");
    QString numero_conta = QStringLiteral("CC1");
    int fornecedor = 0;
};

class CicloChequeTest : public ContasPagarTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Written with the cheque's own posting (a cheque in hand enters its account).
    void chequeRecebido(const ChequeRecebidoTeste& c);
    // Opens the window of the screen and drives it.
    Driver& abre(const QString& tela);
    // A column of the cheque row ("STATUS", "CONTA"...).
    QString coluna(int numero, const char* coluna, const char* tabela = "MOV_CHEQUE_RECEBIDO");
    // The statement lines of cheque `numero` after line count `desde`: "conta|historico|data|debito|credito".
    QStringList linhasCheque(int numero, int desde = 0);
    int contaLinhas();
    // The cheque's history rows, oldest first.
    QStringList historicoCheque(int numero);

    std::unique_ptr<QDialog> janela_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace zx::test
