#!/bin/bash
# Writes the DAMDFE of a two-page road manifest into a folder and its page one as a PNG, to look
# at by eye: tests/fiscal/layouts/screenshot_damdfe.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/../../.."
pasta=$(realpath -m "${1:-build/damdfe-screenshot}")
mkdir -p "$pasta"
scripts/build --target fiscal_layouts_mdfe_tests > /dev/null
ZX_DAMDFE_MANTEM=1 TMPDIR="$pasta" QT_QPA_PLATFORM=offscreen \
    build/bin/fiscal_layouts_mdfe_tests --gtest_filter='DAMDFEImpresso.ARoadManifest*' > /dev/null || true
pdf=$(ls -t "$pasta"/*/*-mdfe.pdf | head -1)
pdftoppm -r 110 -f 1 -l 1 -singlefile -png "$pdf" "$pasta/damdfe_pagina1"
echo "$pasta/damdfe_pagina1.png"
