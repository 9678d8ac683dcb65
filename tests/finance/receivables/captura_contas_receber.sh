#!/bin/bash
# A picture of the receivables window showing a customer's 30 titles of mixed states (not run by
# CI).
#   tests/finance/receivables/captura_contas_receber.sh [arquivo de saída]
#   (default: build/capturas/contas_receber.png)
# Builds its own small program on the tests' database template and draws the window offscreen.
set -euo pipefail
cd "$(dirname "$0")/../../.."
saida="$(realpath -m "${1:-build/capturas/contas_receber.png}")"
mkdir -p "$(dirname "$saida")"
scripts/build --target captura_contas_receber
build/bin/captura_contas_receber "$saida"
echo "$saida"
