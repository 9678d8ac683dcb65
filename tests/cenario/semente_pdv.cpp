/*
 * Writes what the tills need in the database: people, payment conditions, the card payment form
 * and the cash account, then one till row for each selling workstation. Every write is an UPDATE
 * OR INSERT matched on its key, so a second run rewrites the same rows. The tills are chosen by
 * vendeNoBalcao, the same test SimuladoresPdv applies, which keeps rows and simulators in step.
 */
#include "app/udm.h"
#include "cenario/cenario.h"
#include "cenario/estacao_pdv.h"
#include "cenario/simuladores_pdv.h"

#include <string>

namespace zx::test::cenario {

void semeiaPdv(const Configuracao& c) {
    for (const std::string& s : {
             "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, VEN_COMISSAO) VALUES (" +
                 std::to_string(kVendedorPdv) + ", 'VICTOR VENDEDOR', '2', 1, 2) MATCHING (CADASTRO)",
             "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, OPERADORA_CARTAO) VALUES (" +
                 std::to_string(kOperadoraCartao) + ", 'CIELO SA', '2', '1', 'Cielo') MATCHING (CADASTRO)",
             std::string("UPDATE OR INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                         "VALUES (1, 1, 'DINHEIRO', '1') MATCHING (EMPRESA, CADASTRO)"),
             std::string("UPDATE OR INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                         "VALUES (1, 4, 'CARTAO CREDITO', '1') MATCHING (EMPRESA, CADASTRO)"),
             std::string("UPDATE OR INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
                         "'CARTAO CREDITO') MATCHING (EMPRESA, CADASTRO)"),
             "UPDATE OR INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                 std::to_string(kContaCaixa) + ", 'CAIXA') MATCHING (EMPRESA, CADASTRO)",
         }) {
        dm->Firebird.execute(s);
    }
    // The till's number is the workstation's position plus one, and those that do not sell still
    // use up a position: if only the first and third sell, the rows are 1 and 3. Both name
    // kContaCaixa, written just above.
    for (int i = 0; i < c.estacoes.size(); ++i) {
        if (vendeNoBalcao(c.estacoes[i])) {
            dm->Firebird.execute("UPDATE OR INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, " +
                                 std::to_string(i + 1) + ", " + std::to_string(kContaCaixa) +
                                 ") MATCHING (EMPRESA, CADASTRO)");
        }
    }
}

}  // namespace zx::test::cenario
