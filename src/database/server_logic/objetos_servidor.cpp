/*
 * Flattens the catalogue entries of the server-logic modules into one list of name, kind and
 * database. The entries come from the modules' own functions, so an object added to one of these
 * catalogues shows up here without a change, while a new module has to be named in the loop.
 * Objects written outside the catalogues are appended by hand at the end.
 */
#include "database/server_logic/objetos_servidor.h"

#include "database/server_logic/exclusao_cabecalho_estoque.h"
#include "database/server_logic/ocorrencias_receber.h"
#include "database/server_logic/ordem_compra.h"
#include "database/server_logic/renegociacao_receber.h"
#include "database/server_logic/textos.h"
#include "database/server_logic/textos_financeiro.h"
#include "database/server_logic/textos_servicos.h"
#include "database/server_logic/textos_transporte.h"

namespace zx {

std::vector<ObjetoServidor> objetos_logica_servidor() {
    const QString dados = QStringLiteral("DADOS");
    std::vector<ObjetoServidor> r;
    for (const auto& parte :
         {logica::objetos_cadastros(), logica::objetos_estoque(), logica::objetos_compras(),
          logica::objetos_vendas(), logica::objetos_ponto_venda(), logica::objetos_receber(),
          logica::objetos_ordem_servico_pre_venda(), logica::objetos_extrato(),
          logica::objetos_cheques(), logica::objetos_procedures_cheques(),
          logica::objetos_procedures_cheques_emitidos(),
          logica::objetos_despesas(), logica::objetos_listagens_financeiro(),
          logica::objetos_transporte(), logica::objetos_listagens_ordem_servico(),
          logica::objetos_especificos(), logica::objetos_historico_pessoa(),
          logica::objetos_historico_produto(), logica::objetos_exclusao_cabecalho_estoque(),
          logica::objetos_ocorrencias_receber(), logica::objetos_renegociacao_receber(),
          logica::objetos_ordem_compra()}) {
        for (const logica::Objeto& o : parte) {
            // Only the name and the kind are carried over; the statement's text stays in the
            // catalogue.
            r.push_back({o.nome, o.trigger, dados});
        }
    }
    // Written by its own routine, with the generator it reads.
    r.push_back({QStringLiteral("MOV_REQUISICAO_SERVICO_01"), true, dados});
    // Appended by hand as well, after the loop, as a trigger of the same database.
    r.push_back({QStringLiteral("MOV_PEDIDO_COMPRA_01"), true, dados});
    return r;
}

}  // namespace zx
