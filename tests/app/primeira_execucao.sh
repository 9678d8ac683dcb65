#!/bin/bash
# The first run as a new user, on the program already built: a data folder made as scripts/run
# makes it, the program on a private display with its window manager, the administrator's
# printed password typed into the login window, and the main window, still open once its
# start-up is over, maximised inside the 1366x768 screen.
#   tests/app/primeira_execucao.sh PROGRAMA
set -uo pipefail
programa="$1"
for p in Xvfb openbox xdotool xwininfo xprop; do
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

unset ZX_ADMIN_PASSWORD DISPLAY QT_QPA_PLATFORM
dados="$tmp/data"
ini="$dados/zentorix.ini"
mkdir -p "$dados"
# As scripts/run prepares it.
"$programa" --ini "$ini" --cria-dados "$dados" < /dev/null > "$tmp/cria.out" 2>&1 ||
    falha "--cria-dados terminou com erro"
# The screens are declared after the application object: before it, Qt cannot name the
# program's folder, and the user window would list the skins of whatever folder it ran from.
if grep -q 'Please instantiate the QApplication object first' "$tmp/cria.out"; then
    falha "--cria-dados usou o Qt antes de criar a aplicação"
fi
senha="$(sed -n 's/^Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): //p' "$tmp/cria.out")"
[ -n "$senha" ] || falha "a senha do administrador não foi mostrada"

abre_tela_com_openbox

"$programa" --ini "$ini" --avisa-login > "$tmp/programa.out" 2>&1 &
prog=$!
entra_pela_janela "$senha"
kill -0 "$prog" 2> /dev/null || falha "o programa terminou depois do login"
janela="$(sed -n 's/^principal //p' "$tmp/programa.out" | head -1)"
xwininfo -id "$janela" > "$tmp/janela.out" || falha "a janela principal não existe"
grep -q 'Map State: IsViewable' "$tmp/janela.out" || falha "a janela principal não está visível"
x=$(sed -n 's/.*Absolute upper-left X: *//p' "$tmp/janela.out")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' "$tmp/janela.out")
w=$(sed -n 's/.*Width: *//p' "$tmp/janela.out")
h=$(sed -n 's/.*Height: *//p' "$tmp/janela.out")
echo "janela principal: ${w}x${h}+${x}+${y}"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1366 ] && [ $((y + h)) -le 768 ] ||
    falha "a janela principal (${w}x${h}+${x}+${y}) sai da tela de 1366x768"
[ "$w" -ge 1000 ] && [ "$h" -ge 600 ] || falha "a janela principal (${w}x${h}) não ocupa a tela"
xprop -id "$janela" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ ||
    falha "a janela principal não abriu maximizada"
# Still there after the start-up, and it ends cleanly when asked.
termina_com_sigterm
if grep -q 'Please instantiate the QApplication object first' "$tmp/programa.out"; then
    falha "o programa usou o Qt antes de criar a aplicação"
fi
echo "primeira execução: ok"
