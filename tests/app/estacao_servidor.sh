#!/bin/bash
# A workstation against the company's server, as a user sets them up: scripts/servidor prepares
# a data folder and serves it on a free loopback port, the built program started with the
# workstation settings file it wrote logs in through its window, and the server shows the
# program's attachment over TCP. With the server stopped, the same start says so and ends with
# code 1, and the server's start once more serves the same databases.
#   tests/app/estacao_servidor.sh PROGRAMA
set -uo pipefail
programa="$1"
servidor="$(cd "$(dirname "$0")/../.." && pwd)/scripts/servidor"
for p in Xvfb openbox xdotool isql-fb; do
    command -v "$p" > /dev/null || { echo "FALTA $p: rode scripts/install-deps" >&2; exit 1; }
done
tmp="$(mktemp -d)"
xvfb=""; wm=""; prog=""
dados="$tmp/data"
encerra() {
    for p in $prog $wm $xvfb; do kill "$p" 2> /dev/null; done
    "$servidor" parar --dados "$dados" > /dev/null 2>&1
    wait 2> /dev/null
    rm -rf "$tmp"
}
trap encerra EXIT
source "$(dirname "$0")/tela_privada.sh"
falha() {
    relata_falha "$@"
    [ -f "$dados/servidor/servidor.log" ] && { echo "--- servidor.log" >&2; tail -20 "$dados/servidor/servidor.log" >&2; }
    exit 1
}

unset DISPLAY QT_QPA_PLATFORM
export ZX_DB_CREDENTIALS="$tmp/database.conf"
export ZX_ADMIN_PASSWORD="Estacao$RANDOM$RANDOM"
"$servidor" iniciar --dados "$dados" --porta 0 --programa "$programa" > "$tmp/servidor.out" 2>&1 ||
    falha "scripts/servidor iniciar terminou com erro"
ini="$dados/estacao.ini"
[ -f "$ini" ] || falha "o arquivo da estação não foi gravado"
grep -qx 'Servidor=\\\\127.0.0.1\\' "$ini" || falha "o arquivo da estação não nomeia o servidor: $(cat "$ini")"
porta=$(sed -n 's/^Porta=//p' "$ini")
[ -n "$porta" ] || falha "o arquivo da estação não dá a porta"
[ "$(stat -c %a "$ZX_DB_CREDENTIALS")" = 600 ] || falha "as credenciais do banco podem ser lidas por outros"
senha_banco="$(sed -n 's/^Password=//p' "$ZX_DB_CREDENTIALS")"
grep -q "$senha_banco" "$tmp/servidor.out" && falha "a senha do banco foi mostrada"

# Through the server, with the credentials in the environment, never on a command line.
consulta() {
    ISC_USER=SYSDBA ISC_PASSWORD="$senha_banco" isql-fb -q "127.0.0.1/$porta:$dados/DADOS.FDB" 2>&1 <<SQL
$1
SQL
}

abre_tela_com_openbox
"$programa" --ini "$ini" --avisa-login > "$tmp/programa.out" 2>&1 &
prog=$!
entra_pela_janela "$ZX_ADMIN_PASSWORD"
kill -0 "$prog" 2> /dev/null || falha "o programa terminou depois do login"
consulta "SELECT 'LIGADAS=' || COUNT(*) FROM MON\$ATTACHMENTS WHERE MON\$REMOTE_PROTOCOL STARTING WITH 'TCP' AND MON\$REMOTE_PROCESS CONTAINING 'zentorix';" > "$tmp/monitor.out"
ligadas=$(sed -n 's/.*LIGADAS=\([0-9]*\).*/\1/p' "$tmp/monitor.out" | head -1)
[ "${ligadas:-0}" -ge 1 ] || falha "o servidor não mostra o programa ligado por TCP: $(cat "$tmp/monitor.out")"
termina_com_sigterm

# A dead server: the start says so, on the terminal too, and ends with code 1.
"$servidor" parar --dados "$dados" > /dev/null 2>&1
"$servidor" estado --dados "$dados" > "$tmp/estado.out" 2>&1
[ $? -eq 3 ] || falha "o servidor não parou: $(cat "$tmp/estado.out")"
timeout 600 "$programa" --ini "$ini" --avisa-login > "$tmp/parado.out" 2>&1 < /dev/null &
prog=$!
# Said on the terminal, and in a message that waits for the user: answered with Enter.
espera 1200 grep -q 'Erro ao Conectar no Banco de Dados do Servidor' "$tmp/parado.out" ||
    falha "o programa não disse que não chegou ao servidor"
mensagem="$(espera 1200 xdotool search --onlyvisible --name '^Atenção!' && xdotool search --onlyvisible --name '^Atenção!' | head -1)"
[ -n "$mensagem" ] || falha "a mensagem do servidor parado não apareceu"
xdotool windowactivate --sync "$mensagem" 2> /dev/null || true
xdotool key --clearmodifiers Return
espera 1200 sh -c "! kill -0 $prog 2> /dev/null" || falha "o programa não terminou com o servidor parado"
wait "$prog"; codigo=$?; prog=""
[ "$codigo" -eq 1 ] || falha "com o servidor parado o programa terminou com o código $codigo"
grep -q '^login$' "$tmp/parado.out" && falha "com o servidor parado o programa chegou ao login"

# Started again, the server serves the same databases: the administrator is still there.
"$servidor" iniciar --dados "$dados" --porta "$porta" --programa "$programa" > "$tmp/servidor2.out" 2>&1 ||
    falha "o servidor não iniciou de novo"
consulta "SELECT 'USUARIOS=' || COUNT(*) FROM CAD_USUARIO_SISTEMA WHERE ADMINISTRADOR_SISTEMA = '2';" > "$tmp/usuarios.out"
grep -q 'USUARIOS=1' "$tmp/usuarios.out" || falha "o servidor não serve os mesmos bancos: $(cat "$tmp/usuarios.out")"
echo "estação pelo servidor: ok"
