#pragma once

namespace zx {

// The SPED Fiscal file of the stored inventory numbered in numero_documento: the dialog asks its
// reason and reference month, checks everything the file needs, asks where to write it and
// writes it (screen "frmmov_inventario_opcao_sped_fiscal").
void registra_tela_inventario_opcao_sped_fiscal();

}  // namespace zx
