#!/bin/bash
# scripts/run --help prints the script's options and the program's (the same text the built
# program prints), and builds, installs and starts nothing: every tool it could reach fails
# loudly here, and the data folder named stays unmade.
#   tests/app/ajuda_run.sh CHECKOUT PROGRAMA
set -uo pipefail
raiz="$1"
programa="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
falha() { echo "FALHOU: $*" >&2; exit 1; }

mkdir "$tmp/falsos"
for p in cmake ninja apt-get sudo dpkg-query Xvnc Xvfb vncpasswd openbox xprop; do
    printf '#!/bin/sh\necho "%s" >> "%s/chamados"\nexit 1\n' "$p" "$tmp" > "$tmp/falsos/$p"
    chmod +x "$tmp/falsos/$p"
done
for modo in --help -h; do
    env -u DISPLAY PATH="$tmp/falsos:$PATH" HOME="$tmp/casa" \
        "$raiz/scripts/run" --dados "$tmp/dados" "$modo" > "$tmp/saida" 2> "$tmp/erros" ||
        falha "scripts/run $modo terminou com erro: $(cat "$tmp/erros")"
    [ ! -e "$tmp/chamados" ] || falha "scripts/run $modo chamou: $(tr '\n' ' ' < "$tmp/chamados")"
    [ ! -e "$tmp/dados" ] || falha "scripts/run $modo criou a pasta de dados"
    [ ! -e "$tmp/casa" ] || falha "scripts/run $modo escreveu na pasta do usuário"
    for opcao in --dados ZX_ADMIN_PASSWORD ZX_VNC_PASSWORD --ini --cria-dados --avisa-login \
        --instala-certificado --caixa ZX_CONTA_CAIXA --prepara-caixa --pasta-tef --conta-caixa; do
        grep -q -- "$opcao" "$tmp/saida" || falha "scripts/run $modo não mostra $opcao"
    done
done
# The program's part is exactly what the program says.
"$programa" --help > "$tmp/programa" 2>&1 || falha "zentorix --help terminou com erro"
linhas=$(wc -l < "$tmp/programa")
[ "$linhas" -gt 5 ] || falha "zentorix --help mostrou pouco"
tail -n "$linhas" "$tmp/saida" | diff - "$tmp/programa" > "$tmp/diferenca" ||
    falha "a parte do programa difere de zentorix --help: $(cat "$tmp/diferenca")"
echo "ajuda do scripts/run: ok"
