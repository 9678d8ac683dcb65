#pragma once
// The server-logic database with the finance objects installed and one company's accounts,
// payment forms and titles (esquema_financeiro.h).

#include "database/server_logic/logica_servidor_fixture.h"

namespace zx::test {

class FinanceiroTest : public LogicaServidorTest {
protected:
    void prepara_banco() override;
    const char* modelo() const override { return "financeiro"; }

    // Installs every finance object through the updater; false with the log when refused.
    bool instala_financeiro(std::string* erros);
    // Entries of one account as "DATA|HISTORICO|DEBITO|CREDITO|SALDO" by date and number,
    // with today's date written "hoje".
    std::vector<std::string> extrato(int conta);
    // Balance of an account row.
    std::string saldo_conta(int conta);
    // Entries of every account whose running balances differ from the sum of the amounts
    // before them (empty when every balance is right), plus account rows that disagree with
    // their last entry.
    std::vector<std::string> saldos_inconsistentes();
};

}  // namespace zx::test
