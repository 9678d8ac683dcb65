// The window environment of the cheque benchmarks: the tests' company made ready for
// receivables (cash account 1, bank account 2), the banking windows registered, the customer 12,
// the bank 1 and the clock on 20/06/2024 10:00.
#pragma once

#include "ambiente_janela.h"
#include "common/relogio.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/fixture_receber.h"

#include <QDateTime>

namespace bench {

inline void prepara_ambiente_cheques(AmbienteJanela& amb) {
    amb.prepara();
    zx::test::preparaContasReceber();
    zx::registra_telas_banco();
    zx::relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (12, 'MARIA DAS DORES', '2')");
    amb.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
}

}  // namespace bench
