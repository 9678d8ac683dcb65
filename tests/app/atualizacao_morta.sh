#!/bin/bash
# An update killed with SIGKILL in the middle of a step leaves its lock behind; the program, as
# scripts/run prepares its folder and starts it, still comes up: the next --cria-dados takes the
# lock over (saying so on the terminal and in erros.log), finishes the update, and the
# administrator logs in with the password the first run printed.
#   tests/app/atualizacao_morta.sh PROGRAMA
set -uo pipefail
programa="$1"
for p in Xvfb openbox xdotool xprop isql-fb; do
    command -v "$p" > /dev/null || { echo "FALTA $p: rode scripts/install-deps" >&2; exit 1; }
done
tmp="$(mktemp -d)"
xvfb=""; wm=""; prog=""
encerra() {
    for p in $prog $wm $xvfb; do kill "$p" 2> /dev/null; done
    wait 2> /dev/null
    rm -rf "$tmp"
}
trap encerra EXIT
source "$(dirname "$0")/tela_privada.sh"
falha() {
    relata_falha "$@"
    exit 1
}

unset ZX_ADMIN_PASSWORD DISPLAY QT_QPA_PLATFORM ZX_INSTALACAO_MATA_EM
# The databases are read and changed with isql-fb on the program's own embedded engine.
export FIREBIRD
FIREBIRD="$(cd "$(dirname "$programa")" && pwd)/firebird"
dados="$tmp/data"
# isql-fb shares the engine's locks with the program, which keeps them beside the databases.
export FIREBIRD_LOCK="$dados/firebird-lock"
ini="$dados/zentorix.ini"
mkdir -p "$dados"
sql() { isql-fb -q -user SYSDBA "$dados/DADOS.FDB" 2>&1; }

"$programa" --ini "$ini" --cria-dados "$dados" < /dev/null > "$tmp/cria.out" 2>&1 ||
    falha "--cria-dados terminou com erro"
senha="$(sed -n 's/^Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): //p' "$tmp/cria.out")"
[ -n "$senha" ] || falha "a senha do administrador não foi mostrada"

# A build with one more month: the 2019-09 step is due again.
echo "UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = 2019, ULTIMA_ATUALIZACAO_MES = 8; COMMIT;" |
    sql > "$tmp/sql.out" || falha "não foi possível voltar a versão do banco"
# Killed at the first statement the update writes to its log, lock taken.
ZX_INSTALACAO_MATA_EM=atualizando "$programa" --ini "$ini" --cria-dados "$dados" < /dev/null \
    > "$tmp/morta.out" 2>&1
codigo=$?
[ "$codigo" -eq 137 ] || falha "a atualização não foi morta no passo (código $codigo)"
echo "SELECT 'BLOQUEIO=' || BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1;" | sql > "$tmp/bloqueio.out"
grep -q 'BLOQUEIO=2' "$tmp/bloqueio.out" || falha "a atualização morta não deixou o bloqueio"

# As scripts/run: the folder prepared, then the program started.
"$programa" --ini "$ini" --cria-dados "$dados" < /dev/null > "$tmp/retomada.out" 2>&1 ||
    falha "--cria-dados não passou do bloqueio deixado pela atualização morta"
grep -q 'O bloqueio de atualização deixado por uma atualização interrompida' "$tmp/retomada.out" ||
    falha "a tomada do bloqueio não foi avisada"
grep -q 'interrompida' "$dados/erros.log" || falha "a tomada do bloqueio não foi para o erros.log"
echo "SELECT 'VERSAO=' || ULTIMA_ATUALIZACAO_ANO || '-' || ULTIMA_ATUALIZACAO_MES || ' BLOQUEIO=' || BANCO_EM_USO FROM PARAMETRO_SISTEMA, CAD_EMPRESA WHERE CAD_EMPRESA.CADASTRO = 1;" |
    sql > "$tmp/versao.out"
grep -q 'VERSAO=2019-9 BLOQUEIO=1' "$tmp/versao.out" || falha "a atualização retomada não terminou"

abre_tela_com_openbox
"$programa" --ini "$ini" --avisa-login > "$tmp/programa.out" 2>&1 &
prog=$!
entra_pela_janela "$senha"
termina_com_sigterm
echo "atualização morta e retomada: ok"
