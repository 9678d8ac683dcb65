#!/bin/bash
# Pictures of the purchase invoice window showing a stored supplier's NF-e of 30 lines: the items
# tab and the header tab (not run by CI).
#   tests/purchasing/captura_nota_compra.sh [arquivo de saída]
#   (default: build/capturas/nota_fiscal_compra.png, and nota_fiscal_compra_cabecalho.png beside it)
# Builds its own small program on the tests' database template and draws the window offscreen.
set -euo pipefail
cd "$(dirname "$0")/../.."
saida="$(realpath -m "${1:-build/capturas/nota_fiscal_compra.png}")"
mkdir -p "$(dirname "$saida")"
scripts/build --target captura_nota_compra
build/bin/captura_nota_compra "$saida"
echo "$saida"
