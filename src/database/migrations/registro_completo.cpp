#include "database/migrations/registro_completo.h"

#include "database/migrations/passos_2017_07.h"
#include "database/migrations/passos_2017_07_cauda.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

void registra_atualizacao_completa(RegistroAtualizacao& registro) {
    registra_instaladores_estoque_compras_vendas(registro);
    registra_instaladores_servicos(registro);
    registra_instaladores_financeiro(registro);
    registra_passos_2017_07_lotes_literais(registro);
    registra_passos_2017_07_lotes_finais(registro);
}

}  // namespace zx
