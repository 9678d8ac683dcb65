# What the tests that run the built program share (sourced, not run): polling, and a private
# 1366x768 Xvfb display with, on request, the openbox window manager. The caller defines
# `falha MENSAGEM` and the temporary folder `$tmp`; the display's and the window manager's
# processes are left in `$xvfb` and `$wm` for the caller to end.

# What a failed step leaves for whoever reads the run: the tail of each output file of the
# temporary folder and, with a display, the windows that were visible.
relata_falha() {
    echo "FALHOU: $*" >&2
    for f in "$tmp"/*.out; do [ -f "$f" ] && { echo "--- $f" >&2; tail -40 "$f" >&2; }; done
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- janelas visíveis:" >&2
        for w in $(xdotool search --onlyvisible --name '.' 2> /dev/null); do
            echo "  $w: $(xdotool getwindowname "$w" 2> /dev/null)" >&2
        done
    fi
}

# The test's folder removed, or kept and named when a step failed (`manter` set).
deixa_pasta() {
    if [ -n "${manter:-}" ]; then
        echo "pasta do teste mantida: $tmp" >&2
    else
        rm -rf "$tmp"
    fi
}

# Polls for up to $1 tenths of a second until the command succeeds.
espera() {
    local n="$1"; shift
    for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Starts the display and exports DISPLAY.
abre_tela() {
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$tmp/tela" > "$tmp/xvfb.out" 2>&1 &
    xvfb=$!
    # Generous on a loaded machine, but a display server that died is not waited for.
    espera 3000 sh -c "grep -q . '$tmp/tela' || ! kill -0 $xvfb 2> /dev/null"
    grep -q . "$tmp/tela" || falha "o Xvfb não abriu a tela"
    export DISPLAY=":$(head -1 "$tmp/tela")"
}

wm_pronto() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }

# The display and openbox on it. On a loaded machine openbox can take seconds, or lose its
# first connection and exit: it is waited for longer, and started again once if it died.
abre_tela_com_openbox() {
    abre_tela
    local tentativa
    for tentativa in 1 2; do
        kill -0 "$xvfb" 2> /dev/null || falha "o Xvfb terminou antes do openbox"
        openbox --sm-disable >> "$tmp/openbox.out" 2>&1 &
        wm=$!
        for _ in $(seq 3000); do
            wm_pronto && break
            kill -0 "$wm" 2> /dev/null || break
            sleep 0.1
        done
        wm_pronto && break
        kill "$wm" 2> /dev/null; wait "$wm" 2> /dev/null; wm=""
    done
    wm_pronto || falha "o openbox não começou"
}

# A new installation's first login, typed into the program started with --avisa-login (its
# output in $tmp/programa.out) with the password $1, up to its main window standing: the
# default-user question answered "Sim", the missing company city acknowledged and its
# registration left with Esc.
entra_pela_janela() {
    local login pergunta aviso empresa
    espera 1200 grep -qx login "$tmp/programa.out" || falha "a janela de login não apareceu"
    login="$(xdotool search --sync --onlyvisible --name 'Senha de Acesso' | head -1)"
    [ -n "$login" ] || falha "janela de login sem título"
    xdotool windowactivate --sync "$login" 2> /dev/null || xdotool windowfocus --sync "$login"
    # The focus starts on the user list (no default user yet): Tab reaches the password.
    xdotool key --clearmodifiers Tab
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Tab space
    # No default user on this workstation yet: the question is answered "Sim".
    pergunta="$(espera 1200 xdotool search --onlyvisible --name '^Confirmação!' && xdotool search --onlyvisible --name '^Confirmação!' | head -1)"
    [ -n "$pergunta" ] || falha "o login não foi aceito (sem a pergunta do usuário padrão)"
    xdotool windowactivate --sync "$pergunta" 2> /dev/null || true
    xdotool key --clearmodifiers space

    # A new company has no city yet: the main window says so and opens the company's registration
    # on its own row; this user leaves it for later with Esc.
    aviso="$(espera 1200 xdotool search --onlyvisible --name '^Atenção!' && xdotool search --onlyvisible --name '^Atenção!' | head -1)"
    [ -n "$aviso" ] || falha "a falta da cidade da empresa não foi avisada"
    xdotool windowactivate --sync "$aviso" 2> /dev/null || true
    xdotool key --clearmodifiers space
    empresa="$(espera 1200 xdotool search --onlyvisible --name '^Cadastro das Empresas' && xdotool search --onlyvisible --name '^Cadastro das Empresas' | head -1)"
    [ -n "$empresa" ] || falha "o cadastro da empresa não abriu para a cidade"
    xdotool windowactivate --sync "$empresa" 2> /dev/null || true
    xdotool key --clearmodifiers Escape

    espera 1200 grep -q '^principal ' "$tmp/programa.out" || falha "a janela principal não terminou de abrir"
}

# The program $prog, still running, ends on SIGTERM with code 0.
termina_com_sigterm() {
    kill -0 "$prog" 2> /dev/null || falha "o programa terminou antes do fim"
    kill -TERM "$prog"
    espera 1200 sh -c "! kill -0 $prog 2>/dev/null" || falha "o programa não terminou com SIGTERM"
    wait "$prog"
    local codigo=$?
    prog=""
    [ "$codigo" -eq 0 ] || falha "o programa terminou com o código $codigo"
}
