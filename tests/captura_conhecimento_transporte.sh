#!/bin/bash
# Pictures of the CT-e issuance window showing a stored CT-e with three NF-e keys and four value
# lines: its documents page and its values page (not run by CI).
#   tests/captura_conhecimento_transporte.sh [arquivo de saída]
#   (default: build/capturas/conhecimento_transporte.png, and ..._valores.png beside it)
# Builds its own small program on the tests' database template and draws the window offscreen;
# the authority's XSD packages are found as the tests find them (ZX_SCHEMAS_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
saida="$(realpath -m "${1:-build/capturas/conhecimento_transporte.png}")"
mkdir -p "$(dirname "$saida")"
scripts/build --target captura_conhecimento_janela
build/bin/captura_conhecimento_janela "$saida"
