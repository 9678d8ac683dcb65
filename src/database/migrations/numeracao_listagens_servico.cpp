// The numbering of statement entries, cheque history rows and vehicle costs, and the two
// service-order listings, were written by no step: on a new database every posting inserted
// its statement line as number 1, so an account's second line broke the key, and the order
// windows had no listing to read. The listings read equipment and vehicle columns that neither
// the base schema nor a step gave the tables; they are added first where missing.

#include "database/migrations/numeracao_listagens_servico.h"

#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

struct ColunaListagem {
    const char* tabela;
    const char* coluna;
    const char* tipo;
    const char* tamanho;
};

// Sized as the listings return them.
const ColunaListagem kColunasListagens[] = {
    {"CAD_EQUIPAMENTO", "MARCA", "VARCHAR", "30"},
    {"CAD_EQUIPAMENTO", "MODELO", "VARCHAR", "30"},
    {"CAD_EQUIPAMENTO", "NUMERO_SERIE", "VARCHAR", "30"},
    {"CAD_VEICULO", "COR", "VARCHAR", "30"},
    {"CAD_VEICULO", "KM", "INTEGER", ""},
};

}  // namespace

void instala_numeracao_listagens_servico(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    for (const ColunaListagem& c : kColunasListagens) {
        m.adiciona_campo_tabela(QLatin1String(c.coluna), QLatin1String(c.tabela),
                                QLatin1String(c.tipo), QLatin1String(c.tamanho), QString(),
                                QString());
    }
    m.confirma_alteracoes_pendentes();
    cria_triggers_numeracao_financeiro(m);
    cria_procedure_pro_mov_ordem_servico(m);
    cria_procedure_pro_mov_ordem_servico_mecanica(m);
    m.confirma_alteracoes_pendentes();
}

void registra_passo_numeracao_listagens_servico(RegistroAtualizacao& registro) {
    // Behind the newest month's gate, after every other step of it: it runs on every update.
    registro.registra_passo({2019, 9, 70, QStringLiteral("instala_numeracao_listagens_servico"),
                             instala_numeracao_listagens_servico});
}

}  // namespace zx
