#!/bin/bash
# Screenshots of the login window and the main window on a private Xvfb display (not run by CI).
#   tests/capturas_tela.sh [pasta de saída]      (default: build/capturas)
# Needs the program built (scripts/build --target zentorix) and the packages below.
set -euo pipefail
cd "$(dirname "$0")/.."
saida="$(realpath -m "${1:-build/capturas}")"
pacotes=(xvfb xdotool x11-apps imagemagick)
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        { echo "Instale antes: apt-get install ${pacotes[*]}" >&2; exit 1; }
done
[ -x build/bin/zentorix ] || scripts/build --target zentorix

trabalho="$(mktemp -d)"
senha="Captura2024"
ZX_ADMIN_PASSWORD="$senha" build/bin/zentorix --ini "$trabalho/zentorix.ini" --cria-dados "$trabalho/dados" > /dev/null

tela=99
while [ -e "/tmp/.X11-unix/X$tela" ]; do tela=$((tela + 1)); done
Xvfb ":$tela" -screen 0 1280x800x24 -nolisten tcp > "$trabalho/xvfb.log" 2>&1 &
xvfb=$!
programa=""
limpa() {
    [ -n "$programa" ] && kill -KILL "$programa" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$trabalho"
}
trap limpa EXIT
export DISPLAY=":$tela"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$tela" ] && break; sleep 0.1; done

espera_janela() {  # window name -> id
    for _ in $(seq 100); do
        if id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" && [ -n "$id" ]; then
            echo "$id"; return 0
        fi
        sleep 0.1
    done
    echo "A janela \"$1\" não apareceu" >&2; return 1
}

mkdir -p "$saida"
build/bin/zentorix --ini "$trabalho/zentorix.ini" > "$trabalho/programa.log" 2>&1 &
programa=$!
disown "$programa"
login="$(espera_janela 'Senha de Acesso')"
sleep 0.5
import -window root "$saida/login.png"

# The focus starts on the user list: Tab to the password, type it, Tab to "Ok" and press it.
xdotool windowfocus --sync "$login"
xdotool key Tab
xdotool type --delay 20 "$senha"
xdotool key Tab space
# The default-user question: "Sim".
sleep 1
xdotool key Return
principal="$(espera_janela 'Sistema de Gestão Comercial\.\.\.')"
# No window manager on Xvfb: the window is given the screen's size by hand.
xdotool windowsize --sync "$principal" 1280 800 || true
sleep 1
import -window root "$saida/principal.png"
echo "Capturas em $saida: login.png, principal.png"
