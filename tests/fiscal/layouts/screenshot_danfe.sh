#!/bin/bash
# Writes the DANFE of the test documents into a folder and page one of the 21-item DANFE as
# a PNG, to look at by eye: tests/fiscal/layouts/screenshot_danfe.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/../../.."
pasta=$(realpath -m "${1:-build/danfe-screenshot}")
mkdir -p "$pasta"
scripts/build --target fiscal_layouts_tests > /dev/null
ZX_DANFE_PASTA="$pasta" ZX_SOURCE_DIR="$PWD" QT_QPA_PLATFORM=offscreen \
    build/bin/fiscal_layouts_tests --gtest_filter='DANFEImpresso.*' > /dev/null || true
pdf=$(ls "$pasta"/retrato/*0012351*-nfe.pdf | head -1)
pdftoppm -r 110 -f 1 -l 1 -singlefile -png "$pdf" "$pasta/danfe_21_itens_pagina1"
echo "$pasta/danfe_21_itens_pagina1.png"
