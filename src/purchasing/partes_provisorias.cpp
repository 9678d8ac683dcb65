// Provisional definitions of the window's parts, each removed when its own file comes in.
#include "forms/janela_movimento.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

namespace zx {

// ---- T ----
void liga_totais_nota_compra(Tfrmmov_nota_fiscal_compra&) {}
void antes_postar_cabecalho_compra(db::ClientDataSet&) {}
void rateia_valores_itens_compra(NotaFiscalCompra&) {}
// ---- end T ----



}  // namespace zx
