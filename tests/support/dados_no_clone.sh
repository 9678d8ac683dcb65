#!/bin/bash
# A fresh clone with nothing beside it must pass the suite: no tracked file may read the folder a
# developer keeps beside the checkout, and the authority's packages and tables the program and
# the tests need are the repository's own.
set -euo pipefail
fonte=${1:?usage: dados_no_clone.sh SOURCE_DIR}
cd "$fonte"
falhas=0
padrao='\.\./shared(/|\b)|shared/(schemas|data)'
fora=(':!authority/schemas' ':!tests/support/dados_no_clone.sh')
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    achados=$(git grep -nIE "$padrao" -- . "${fora[@]}" || true)
else
    achados=$(grep -rnIE "$padrao" --exclude-dir=build --exclude-dir=.git --exclude-dir=schemas \
        --exclude=dados_no_clone.sh . || true)
fi
if [ -n "$achados" ]; then
    echo "These lines read what a fresh clone does not hold:"
    printf '%s\n' "$achados"
    falhas=1
fi
for pacote in nfe-PL_009_V4/nfe_v4.00.xsd nfe-PL_009_V4/envEvento_v1.00.xsd cte-3.00/cte_v3.00.xsd \
    cte-3.00a/cte_v3.00.xsd cte-4.00/cte_v4.00.xsd mdfe-3.00/mdfe_v3.00.xsd; do
    if [ ! -s "authority/schemas/$pacote" ]; then
        echo "authority/schemas/$pacote is missing"
        falhas=1
    fi
done
for tabela in addresses authorisers nfce-query; do
    if [ ! -s "authority/addresses/$tabela.tsv" ]; then
        echo "authority/addresses/$tabela.tsv is missing"
        falhas=1
    fi
done
[ "$falhas" = 0 ] && echo "The clone holds everything the program and the tests read."
exit "$falhas"
