#pragma once
// The product catalogues kept here: groups, subgroups, the service list, tyre sizes and the
// product structure.

#include "registrations/catalogs/catalogos.h"

#include <string>
#include <utility>
#include <vector>

class QString;
class QWidget;

namespace zx::db {
class ClientDataSet;
class Value;
}

namespace zx::produtos {

catalogos::Membro membro_grupo_produto();
catalogos::Membro membro_subgrupo_produto();
catalogos::Membro membro_lista_servico();
catalogos::Membro membro_pneu_tamanho();
catalogos::Membro membro_estrutura_produto();
catalogos::Membro membro_promocao();
catalogos::Membro membro_conjunto_produto();

// The stock report of products without movement.
void registra_relatorio_sem_movimentacao();
// The first month of "no sales since": `meses` months before the given one (0: that month).
std::pair<int, int> inicio_sem_movimentacao(int ano, int mes, int meses);

// The structure lookup's rows: each node with the descriptions of its six levels (DESCRICAO_E1
// to DESCRICAO_E6), each ancestor read by its key; the product windows read them the same way.
const std::string& selecao_estrutura();
// The current row's description path: the levels' descriptions joined by " - ".
QString caminho_estrutura(db::ClientDataSet& ds);

// A typed structure code in its stored form (blanks in the missing digit places) and the path of
// the first structure at or after it, cut to the 50 characters the windows keep: both null for a
// code without digits, the path null when no structure lies at or after it.
std::pair<db::Value, db::Value> estrutura_digitada(const QString& digitado);

// The subgroup lookup over the subgroups of one group of the company in use (0: every group),
// seeded with texto_retorno; answers the chosen code, 0 for none.
int consulta_subgrupo_produto(QWidget* chamador, int grupo_produto);

// Every product member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::produtos
