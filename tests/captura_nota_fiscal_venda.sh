#!/bin/bash
# A picture of the sales invoice window showing a stored NF-e of 21 lines (not run by CI).
#   tests/captura_nota_fiscal_venda.sh [arquivo de saída]     (default: build/capturas/nota_fiscal_venda.png)
# Builds its own small program on the tests' database template and draws the window offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
saida="$(realpath -m "${1:-build/capturas/nota_fiscal_venda.png}")"
mkdir -p "$(dirname "$saida")"
scripts/build --target captura_nota_janela
build/bin/captura_nota_janela "$saida"
echo "$saida"
