#!/bin/bash
# A broken zentorix.ini, given to the built program with --ini: its message is on the terminal
# as well as in the window, and once that window is closed the program ends (code 1) with no
# second message after it: no server-location dialog, no cable advice. A server folder that is
# not there opens the location dialog, named on the terminal too.
#   tests/app/ini_quebrado.sh PROGRAMA
set -uo pipefail
programa="$1"
for p in Xvfb xdotool; do
    command -v "$p" > /dev/null || { echo "FALTA $p: rode scripts/install-deps" >&2; exit 1; }
done
tmp="$(mktemp -d)"
xvfb=""; prog=""
encerra() {
    for p in $prog $xvfb; do kill "$p" 2> /dev/null; done
    wait 2> /dev/null
    rm -rf "$tmp"
}
trap encerra EXIT
falha() {
    echo "FALHOU: $*" >&2
    for f in "$tmp"/*.err; do [ -f "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done
    exit 1
}
source "$(dirname "$0")/tela_privada.sh"

unset QT_QPA_PLATFORM ZX_INI
abre_tela

# Starts the program on the INI file, waits for the first message on the terminal and for its
# window (title $3), closes that window and waits for the program to end.
#   roda NOME TEXTO_INI TITULO MENSAGEM
roda() {
    local nome="$1" titulo="$3" mensagem="$4"
    printf '%b' "$2" > "$tmp/$nome.ini"
    "$programa" --ini "$tmp/$nome.ini" > "$tmp/$nome.out" 2> "$tmp/$nome.err" < /dev/null &
    prog=$!
    espera 600 grep -qF -- "$mensagem" "$tmp/$nome.err" || falha "$nome: a mensagem não saiu no terminal"
    local janela=""
    for _ in $(seq 600); do
        janela="$(xdotool search --onlyvisible --name "$titulo" 2> /dev/null | head -1)"
        [ -n "$janela" ] && break
        kill -0 "$prog" 2> /dev/null || falha "$nome: o programa terminou sem mostrar a janela"
        sleep 0.1
    done
    [ -n "$janela" ] || falha "$nome: a janela \"$titulo\" não apareceu"
    xdotool windowfocus --sync "$janela" 2> /dev/null || true
    xdotool key --clearmodifiers Escape
    espera 600 sh -c "! kill -0 $prog 2> /dev/null" || falha "$nome: o programa não terminou depois da mensagem"
    wait "$prog"
    local codigo=$?
    prog=""
    [ "$codigo" -eq 1 ] || falha "$nome: o programa terminou com o código $codigo"
}

for caso in lixo empresa; do
    case "$caso" in
        lixo) texto='\x01\x02 MZ lixo =\n\xff\xfe\n'
              mensagem='O arquivo zentorix.ini não tem a seção [Zentorix]' ;;
        empresa) texto="[Zentorix]\n%% lixo\nEmpresa=um\nServidor=$tmp\n"
                 mensagem='A chave Empresa do arquivo zentorix.ini não é um número ("um")' ;;
    esac
    roda "$caso" "$texto" '^Atenção!$' "$mensagem"
    grep -qF "$tmp/$caso.ini" "$tmp/$caso.err" || falha "$caso: o terminal não diz qual arquivo"
    if grep -q 'Detectar o Servidor' "$tmp/$caso.err"; then
        falha "$caso: depois da mensagem veio a do servidor não detectado"
    fi
done

roda pasta "[Zentorix]\nEmpresa=1\nServidor=$tmp/nao_existe\n" '^A T E N' \
    "O Sistema não Conseguiu Detectar o Servidor no Diretório:"
grep -qF "$tmp/nao_existe" "$tmp/pasta.err" || falha "pasta: o terminal não diz qual pasta"
echo "zentorix.ini quebrado: ok"
