#pragma once
// The file-generation layouts of a company: a description and a file type each (only
// "Pedido de Compras" is offered). The registration window (frmcad_layout_geracao_arquivo) and
// its lookup (frmcons_layout_geracao_arquivo) are members of the registration and lookup families.

#include "registrations/catalogs/catalogos.h"

namespace zx::compras {

catalogos::Membro membro_layout_geracao_arquivo();
// Both windows, by screen name.
void registra_tela_layout_geracao_arquivo();

}  // namespace zx::compras
