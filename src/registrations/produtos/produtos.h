#pragma once
// The product catalogues kept here: groups, subgroups, the service list and tyre sizes.

#include "registrations/catalogs/catalogos.h"

#include <vector>

class QWidget;

namespace zx::produtos {

catalogos::Membro membro_grupo_produto();
catalogos::Membro membro_subgrupo_produto();
catalogos::Membro membro_lista_servico();
catalogos::Membro membro_pneu_tamanho();

// The subgroup lookup over the subgroups of one group of the company in use (0: every group),
// seeded with texto_retorno; answers the chosen code, 0 for none.
int consulta_subgrupo_produto(QWidget* chamador, int grupo_produto);

// Every product member, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::produtos
