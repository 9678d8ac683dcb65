#!/bin/bash
# Writes the DACTE of the test documents into a folder and page one of a road CT-e as a PNG,
# to look at by eye: tests/fiscal/layouts/screenshot_dacte.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/../../.."
pasta=$(realpath -m "${1:-build/dacte-screenshot}")
mkdir -p "$pasta"
scripts/build --target fiscal_layouts_cte_tests > /dev/null
ZX_DACTE_MANTEM=1 TMPDIR="$pasta" QT_QPA_PLATFORM=offscreen \
    build/bin/fiscal_layouts_cte_tests --gtest_filter='DACTEImpresso.DocumentRows*' > /dev/null || true
pdf=$(ls -t "$pasta"/*/*-cte.pdf | head -1)
pdftoppm -r 110 -f 1 -l 1 -singlefile -png "$pdf" "$pasta/dacte_pagina1"
echo "$pasta/dacte_pagina1.png"
