#pragma once
// The promotion leaflet of the report library.

namespace zx::biblioteca {

// saida 0: the preview (to print); 1: Promocao_<numero>.pdf in the server's temporary folder.
void imprime_folheto_promocao(int empresa, int numero_promocao, int usuario, int saida);

}  // namespace zx::biblioteca
