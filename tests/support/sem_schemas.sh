#!/bin/bash
# A test that cannot set up skips whole: the fixtures standing on BASE, run with the schema
# setting pointed at an empty folder (and outside CI, where a missing package skips), must all
# be skipped, none failed and the program must not crash.
#   sem_schemas.sh SOURCE_DIR PROGRAM BASE [BASE ...]
set -uo pipefail
fonte=$1 programa=$2
shift 2
# Every fixture that stands on a base, however many steps down.
declare -A vistos=()
pendentes=("$@")
while [ ${#pendentes[@]} -gt 0 ]; do
    base=${pendentes[0]}
    pendentes=("${pendentes[@]:1}")
    while read -r nome; do
        [ -n "$nome" ] && [ -z "${vistos[$nome]:-}" ] && { vistos[$nome]=1; pendentes+=("$nome"); }
    done < <(grep -rhoE "class [A-Za-z0-9_]+ *: *public *([a-z:]+::)?$base\b" "$fonte/tests" |
        sed -E 's/class ([A-Za-z0-9_]+).*/\1/' | sort -u)
done
if [ ${#vistos[@]} -eq 0 ]; then
    echo "no fixture stands on $*" >&2
    exit 1
fi
filtro=$(printf '%s.*:' "${!vistos[@]}")
vazia=$(mktemp -d)
trap 'rm -rf "$vazia"' EXIT
saida=$(env -u CI -u ZX_TEST_FILES ZX_SCHEMAS_DIR="$vazia" "$programa" --gtest_filter="${filtro%:}" 2>&1)
rc=$?
pulados=$(grep -c '^\[  SKIPPED \] [A-Za-z]' <<< "$saida")
passados=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' <<< "$saida")
if [ "$rc" -ge 128 ] || [ "$rc" -ne 0 ] || [ "$pulados" -eq 0 ] || [ "${passados:-0}" -ne 0 ]; then
    tail -n 40 <<< "$saida"
    echo "without the schema packages ${!vistos[*]} must skip whole: exit $rc, $pulados skipped, ${passados:-0} ran" >&2
    exit 1
fi
echo "${!vistos[*]}: $pulados tests skipped without the packages, none ran or crashed"
