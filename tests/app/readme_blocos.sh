#!/bin/bash
# The README's set-up blocks, each run as a new user types it: taken from README.md (the fenced
# bash block after its `<!-- bloco: NOME -->` line), in a scratch copy of the checkout (its
# folders linked to this one, `build` to the build under test) with a scratch HOME and TMPDIR,
# on a private display; then what the block promises is checked through the program's windows
# and its database. The till's sale and the bank's return in the return window are typed by
# zx_readme_caixa (tests/app/readme_caixa_venda.cpp), a test program of the build that works the
# program's windows in its own process, on the folders the blocks made, once the block's own
# program has ended.
#   tests/app/readme_blocos.sh PROGRAMA PASTA_DOS_SCHEMAS [BLOCO...]
# Two things only are added to what the README says: the port the simulator takes
# (ZX_PORTA_SIMULADOR, a free one) and, on the line that starts the program, the options that
# make it say which window shows and which control has the focus (--avisa-login --avisa-janelas).
# Without a tool a block needs, the test is skipped whole (code 77) with the reason.
set -uo pipefail
origem="$1"
schemas="${2:-}"
shift 2 || true
blocos=("$@")
[ ${#blocos[@]} -gt 0 ] || blocos=(autoridade servidor banco caixa)
fonte="$(cd "$(dirname "$0")/../.." && pwd)"
construcao="$(cd "$(dirname "$origem")/.." && pwd)"
leia="$fonte/README.md"
for p in Xvfb openbox xdotool xprop isql-fb python3 openssl setsid; do
    command -v "$p" > /dev/null || { echo "PULADO: falta $p (scripts/install-deps instala)"; exit 77; }
done
# The till's block runs scripts/run, which builds in the checkout: only on the checkout's build.
[ "$construcao" = "$fonte/build" ] || { echo "PULADO: o programa não é o da compilação do checkout ($fonte/build)"; exit 77; }
for pacote in nfe-PL_009_V4 cte-3.00a cte-3.00 mdfe-3.00; do
    if [ ! -d "$schemas/$pacote" ]; then
        # On a CI runner a missing package fails, as every test that needs one.
        [ -n "${CI:-}" ] && { echo "FALTA o pacote $pacote em \"$schemas\"" >&2; exit 1; }
        echo "PULADO: falta o pacote $pacote em \"$schemas\""
        exit 77
    fi
done

tmp="$(mktemp -d)"
xvfb=""; wm=""; grupo=""; manter=""
saida="$tmp/programa.out"
: > "$saida"
# The block's processes (the program, the simulator) are one process group of its own: the
# program is asked to end first, while its display still stands, then the rest of the group.
encerra_bloco() {
    [ -n "$grupo" ] || return 0
    local prog
    for prog in $(pgrep -g "$grupo" -x zentorix); do
        kill -TERM "$prog" 2> /dev/null
        espera 1200 sh -c "! kill -0 $prog 2>/dev/null" || kill -KILL "$prog" 2> /dev/null
    done
    # What the block leaves running after its programs (its last lines may still stop it).
    [ -d "$TMPDIR/zx-servidor/servidor" ] &&
        "$fonte/scripts/servidor" parar --dados "$TMPDIR/zx-servidor" > /dev/null 2>&1
    kill -TERM -- "-$grupo" 2> /dev/null
    wait "$grupo" 2> /dev/null
    grupo=""
}
encerra() {
    encerra_bloco
    for p in $wm $xvfb; do kill "$p" 2> /dev/null; done
    wait 2> /dev/null
    deixa_pasta
}
trap encerra EXIT
# Ended by ctest's time limit, the block's group goes too.
trap 'exit 143' TERM INT
source "$(dirname "$0")/tela_privada.sh"
falha() {
    manter=1
    relata_falha "$@"
    [ -f "$tmp/bloco.sh" ] && { echo "--- bloco executado:" >&2; cat "$tmp/bloco.sh" >&2; }
    exit 1
}
source "$(dirname "$0")/janelas_programa.sh"

# The lines of the fenced block after `<!-- bloco: $1 -->`.
bloco() {
    awk -v nome="<!-- bloco: $1 -->" '
        $0 == nome { achou = 1; next }
        achou == 1 && /^```bash$/ { achou = 2; next }
        achou == 2 && /^```$/ { exit }
        achou == 2 { print }
        achou == 1 && !/^```bash$/ { achou = 0 }' "$leia"
}
porta_livre() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The user's side: a checkout whose build is the one under test, a home and a temporary folder
# of their own (~/.config/zentorix is the scratch one).
checkout="$tmp/checkout"
mkdir -p "$checkout" "$tmp/home" "$tmp/tmp"
for f in "$fonte"/*; do
    [ "$(basename "$f")" = build ] || ln -s "$f" "$checkout/$(basename "$f")"
done
ln -s "$construcao" "$checkout/build"
unset DISPLAY QT_QPA_PLATFORM ZX_SECURITY_SETTINGS XDG_CONFIG_HOME ZX_INI ZX_ADMIN_PASSWORD
export HOME="$tmp/home" TMPDIR="$tmp/tmp" ZX_SCHEMAS_DIR="$schemas"
# The test reads the databases with isql-fb on the build's engine; the blocks get no FIREBIRD.
export FIREBIRD="$construcao/bin/firebird"
dados="$checkout/data"

# What scripts/run leaves before the blocks: the data folder and its administrator's password.
prepara_dados() {
    (cd "$checkout" && env -u FIREBIRD build/bin/zentorix --ini "$dados/zentorix.ini" --cria-dados "$dados" < /dev/null) \
        > "$tmp/cria.out" 2>&1 || falha "a pasta de dados não foi preparada"
    senha="$(sed -n 's/^Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): //p' "$tmp/cria.out")"
    [ -n "$senha" ] || falha "a senha do administrador não foi mostrada"
}

# Runs block $1 in the checkout (or the folder $3), its own process group, its output in $saida;
# with $2 set, the line that starts the program (there must be one: $2 is what it holds) gets the
# options that report its windows.
roda_bloco() {
    local texto
    texto="$(bloco "$1")"
    [ -n "$texto" ] || falha "o README não tem o bloco \"$1\""
    if [ -n "${2:-}" ]; then
        local inicio_programa
        inicio_programa="$(grep -c -- "$2" <<< "$texto")"
        [ "$inicio_programa" = 1 ] || falha "o bloco \"$1\" deveria iniciar o programa uma vez ($inicio_programa)"
        texto="$(sed "/$2/s/\$/ --avisa-login --avisa-janelas/" <<< "$texto")"
    fi
    { echo "set -e"; echo "$texto"; } > "$tmp/bloco.sh"
    (cd "${3:-$checkout}" && exec env -u FIREBIRD setsid bash "$tmp/bloco.sh") > "$saida" 2> "$tmp/bloco_erros.out" < /dev/null &
    grupo=$!
    marca
}

# The status service of the CT-e or the MDF-e ($1: cte, mdfe) at the address the block's
# services file $2 gives the company's state (SC, following Usar=), asked as the authority's
# manuals describe it (SOAP 1.2, the message's header and data, the client certificate $3/$4,
# the authority trusted from $5). Prints the answer's cStat.
status_servico() {
    python3 - "$@" <<'PY'
import configparser, http.client, re, ssl, sys, urllib.parse
doc, ini, cert, key, ca = sys.argv[1:6]
modelo = {"cte": ("CTe", "Cte", "cteStatusServicoCT", "consStatServCte", "cte"),
          "mdfe": ("MDFe", "MDFe", "mdfeStatusServicoMDF", "consStatServMDFe", "mdfe")}[doc]
prefixo, servico_ini, operacao, raiz, ns = modelo
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str.lower
c.read(ini)
secao = prefixo + "_SC_H"
while c.has_option(secao, "usar"):
    secao = c.get(secao, "usar")
url = c.get(secao, (servico_ini + "StatusServico_3.00").lower())
servico = url.rstrip("/").rsplit("/", 1)[1]
ns_doc = "http://www.portalfiscal.inf.br/" + ns
ns_ws = ns_doc + "/wsdl/" + servico
corpo = ('<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Header>'
         '<{p}CabecMsg xmlns="{w}"><cUF>42</cUF><versaoDados>3.00</versaoDados></{p}CabecMsg>'
         '</soap12:Header><soap12:Body><{p}DadosMsg xmlns="{w}"><{r} xmlns="{d}" versao="3.00">'
         '<tpAmb>2</tpAmb><xServ>STATUS</xServ></{r}></{p}DadosMsg></soap12:Body></soap12:Envelope>'
         ).format(p=ns, w=ns_ws, r=raiz, d=ns_doc).encode()
ctx = ssl.create_default_context(cafile=ca)
ctx.load_cert_chain(cert, key)
u = urllib.parse.urlsplit(url)
con = http.client.HTTPSConnection(u.hostname, u.port, context=ctx, timeout=120)
con.request("POST", u.path, corpo, {"Content-Type": 'application/soap+xml; charset=utf-8; action="%s/%s"'
                                    % (ns_ws, operacao)})
resposta = con.getresponse().read().decode("utf-8", "replace")
m = re.search(r"<cStat>(\d+)</cStat>", resposta)
print(m.group(1) if m else "sem cStat: " + resposta[:300])
PY
}

# ---- Reaching the authority: the simulator answers the status service of the program started
# from its copy, and the certificate installed by the build's program is offered in the settings.
bloco_autoridade() {
    export ZX_PORTA_SIMULADOR
    ZX_PORTA_SIMULADOR="$(porta_livre)"
    prepara_dados
    roda_bloco autoridade 'zentorix --ini '
    espera 3000 grep -q '^Certificado instalado. Número de série: ' "$saida" ||
        falha "o certificado não foi instalado"
    local serie
    serie="$(sed -n 's/^Certificado instalado. Número de série: //p' "$saida" | head -1)"
    espera 3000 sh -c "grep -qx login '$saida' || ! kill -0 $grupo 2> /dev/null"
    grep -qx login "$saida" || falha "o programa do bloco não chegou ao login"
    espera 1200 grep -q "^PORTA $ZX_PORTA_SIMULADOR\$" "$TMPDIR/zx-simulador/simulador.log" ||
        falha "o simulador não escuta na porta $ZX_PORTA_SIMULADOR: $(head -3 "$TMPDIR/zx-simulador/simulador.log")"
    [ -e "$TMPDIR/zx-simulador/programa/firebird" ] && falha "a cópia do programa tem uma raiz do Firebird própria"

    entra_como_administrador "$senha"
    cadastra_empresa_sc
    configura_nfe_homologacao "$senha" "$serie"
    # Nothing the block ran made a key of its own beside the copy.
    [ -e "$TMPDIR/zx-simulador/programa/firebird/UDF/segredos.chave" ] &&
        falha "a cópia do programa fez outra chave de segredos"

    marca
    menu "3 - Venda" "3.3 - Rotinas" "3.3.1 - Nota Fiscal Eletrônica" "3.3.1.2 - Gerenciamento das Notas Fiscais (NF-e)"
    janela_mostrada frmmov_nota_fiscal_venda_gerenciar_nfe
    espera_foco dbnota_fiscal_venda 1200
    ativa 'Gerenciamento das Notas Fiscais'
    vai_para Tab btnstatus_servico
    marca
    tecla space
    mensagem 'Desejas Realmente Consultar o Status do Serviço' Return
    mensagem 'Consulta realizada com sucesso' Return 3000
    # The CT-e and MDF-e lines: their status services answer at the addresses the block wrote.
    local sim="$TMPDIR/zx-simulador" doc arquivo
    for doc in cte:ZxCTeServicos mdfe:ZxMDFeServicos; do
        arquivo="$sim/programa/${doc#*:}.ini"
        [ "$(status_servico "${doc%%:*}" "$arquivo" "$sim/cert/empresa.pem" "$sim/cert/empresa.key" \
            "$sim/sim/ac_simulador.pem" 2>&1)" = 107 ] ||
            falha "o status do serviço de ${doc%%:*} não respondeu 107: $(status_servico "${doc%%:*}" "$arquivo" \
                "$sim/cert/empresa.pem" "$sim/cert/empresa.key" "$sim/sim/ac_simulador.pem" 2>&1)"
    done
    encerra_bloco
    echo "bloco autoridade: ok (certificado $serie, status do serviço da NF-e, do CT-e e do MDF-e respondido)"
}

# ---- Several workstations: the server the block starts takes two workstations at once.
estacoes_no_servidor() {
    local senha_banco
    senha_banco="$(sed -n 's/^Password=//p' "$HOME/.config/zentorix/database.conf" 2> /dev/null)"
    ISC_USER=SYSDBA ISC_PASSWORD="$senha_banco" isql-fb -q "127.0.0.1/$ZX_PORTA_SERVIDOR:$TMPDIR/zx-servidor/DADOS.FDB" 2>&1 <<SQL |
SELECT 'ESTACOES=' || COUNT(DISTINCT MON\$REMOTE_PID) FROM MON\$ATTACHMENTS
 WHERE MON\$REMOTE_PROTOCOL STARTING WITH 'TCP' AND MON\$REMOTE_PROCESS CONTAINING 'zentorix';
SQL
        sed -n 's/.*ESTACOES=\([0-9]*\).*/\1/p' | head -1
}
duas_estacoes() { [ "$(estacoes_no_servidor)" = 2 ]; }
bloco_servidor() {
    export ZX_PORTA_SERVIDOR
    ZX_PORTA_SERVIDOR="$(porta_livre)"
    roda_bloco servidor
    espera 3000 sh -c "[ -f '$TMPDIR/zx-servidor/estacao.ini' ] || ! kill -0 $grupo 2> /dev/null"
    [ -f "$TMPDIR/zx-servidor/estacao.ini" ] || falha "scripts/servidor iniciar não escreveu o arquivo da estação"
    grep -q "^Porta=$ZX_PORTA_SERVIDOR" "$TMPDIR/zx-servidor/estacao.ini" ||
        falha "o arquivo da estação não dá a porta $ZX_PORTA_SERVIDOR"
    espera 3000 duas_estacoes ||
        falha "o servidor não tem as duas estações ligadas (tem $(estacoes_no_servidor))"
    [ "$(pgrep -g "$grupo" -x zentorix | wc -l)" = 2 ] || falha "as duas estações não estão abertas"
    encerra_bloco
    "$fonte/scripts/servidor" estado --dados "$TMPDIR/zx-servidor" > /dev/null 2>&1
    [ $? -eq 3 ] || falha "o servidor do bloco não parou"
    echo "bloco servidor: ok (duas estações ligadas ao servidor)"
}

# ---- The bank simulator: a remittance of bank 341 typed from its CNAB 400 layout (the independent
# reader's own fixture) is taken, and the return it writes reads, for the independent reader, as
# that bank's return confirming the title.
bloco_banco() {
    local remessa="$tmp/remessa.txt"
    PYTHONPATH="$fonte/tests/support/cnab" python3 -c '
import sys, test_leitor_cnab as t
open(sys.argv[1], "wb").write(t.junta(t.remessa_341_400()))' "$remessa" ||
        falha "a remessa de teste não foi escrita"
    export ZX_BANCO=341 ZX_REMESSA="$remessa"
    roda_bloco banco
    wait "$grupo" 2> /dev/null
    local codigo=$?
    grupo=""
    [ "$codigo" -eq 0 ] || falha "o bloco do banco terminou com o código $codigo"
    local retorno="$TMPDIR/zx-banco/retorno.ret"
    [ -s "$retorno" ] || falha "o simulador do banco não escreveu o retorno"
    python3 "$fonte/tests/support/cnab/leitor_cnab.py" --banco 341 --layout 400 --arquivo retorno "$retorno" \
        > "$tmp/retorno_lido.out" 2>&1 || falha "o leitor independente recusou o retorno: $(cat "$tmp/retorno_lido.out")"
    # One detail: the title's entry confirmed (occurrence 02) under its own number.
    [ "$(sed -n '2p' "$retorno" | cut -c109-110)" = 02 ] && [ "$(sed -n '2p' "$retorno" | cut -c63-70)" = 12345678 ] ||
        falha "o retorno não confirma o título da remessa: $(sed -n '2p' "$retorno")"
    [ "$(wc -l < "$retorno")" -eq 3 ] || falha "o retorno deveria ter cabeçalho, um detalhe e rodapé"
    # The return read, as the section says, in the program's return window, on an installation
    # whose account is the remittance's.
    local out="$tmp/retorno_janela.out"
    (cd "$fonte" && exec env QT_QPA_PLATFORM=offscreen ZX_SOURCE_DIR="$fonte" ZX_README_RETORNO="$retorno" \
        "$construcao/bin/zx_readme_caixa" --gtest_filter=ReadmeBanco.RetornoLidoNaJanela) > "$out" 2>&1 < /dev/null ||
        falha "a janela de retorno não leu o retorno: $(grep -E 'Failure|Expected|Which is|actual|Value of' -A3 "$out" | head -40)"
    grep -q '^\[  PASSED  \] 1 test' "$out" || falha "a janela de retorno não foi aberta: $(tail -5 "$out")"
    echo "bloco banco: ok (remessa aceita, retorno lido pelo leitor independente e pela janela de retorno)"
}

# ---- A till: scripts/run --caixa on a new folder, in the checkout itself (the script builds
# there; its build is the one under test), prepares the till and opens its login.
bloco_caixa() {
    local loja="$TMPDIR/zx-loja"
    roda_bloco caixa 'scripts\/run ' "$fonte"
    espera 3000 sh -c "grep -qx login '$saida' || ! kill -0 $grupo 2> /dev/null"
    grep -qx login "$saida" || falha "o caixa não chegou ao login"
    local senha_caixa
    senha_caixa="$(sed -n 's/^Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): //p' "$saida")"
    [ -n "$senha_caixa" ] || falha "a senha do administrador da loja não foi mostrada"
    grep -q '^PRONTO' "$loja/tef/responder.log" || falha "o TEF simulado não está pronto"
    sed -n '/^\[Impressora_Fiscal\]/,/^\[/p' "$loja/zentorix.ini" | grep -q '^Marca=BEMATECH' ||
        falha "a impressora simulada não foi nomeada no arquivo de configuração"
    # isql-fb shares the engine's locks with the till, which keeps them beside its databases;
    # on a loaded machine its first attach may meet the till still opening them, so it is asked
    # again until it answers.
    empresa_caixa() {
        printf 'set list on;\nselect count(*) from CAD_EMPRESA;\n' |
            FIREBIRD_LOCK="$loja/firebird-lock" isql-fb -q -user SYSDBA "$loja/FRENTE_CAIXA.FDB" > "$tmp/caixa_empresa.out" 2>&1
        grep -q 'COUNT *1' "$tmp/caixa_empresa.out"
    }
    espera 600 empresa_caixa ||
        falha "os cadastros do servidor não chegaram ao banco do caixa: $(head -5 "$tmp/caixa_empresa.out")"
    entra_pela_janela "$senha_caixa"
    encerra_bloco
    # The sale the section goes on to: its registrations typed in the windows of this till, the
    # till started again by the section's next block, the invoice sold through "Cupom".
    vende_no_caixa Cadastros "$loja" "$senha_caixa"
    roda_bloco caixa_venda 'scripts\/run ' "$fonte"
    espera 3000 sh -c "grep -qx login '$saida' || ! kill -0 $grupo 2> /dev/null"
    grep -qx login "$saida" || falha "o caixa iniciado de novo não chegou ao login"
    encerra_bloco
    vende_no_caixa Venda "$loja" "$senha_caixa"
    echo "bloco caixa: ok (caixa preparado, cadastros feitos, nota vendida em cupom pago em dinheiro)"
}
# The till sale's step $1 (zx_readme_caixa, a test program of the build working the program's
# windows in its own process, as the road tests do) on the data folder $2, with the
# administrator's password $3. It runs only while no program of the block holds the folder.
vende_no_caixa() {
    local passo="$1" out="$tmp/venda_$1.out"
    (cd "$fonte" && exec env QT_QPA_PLATFORM=offscreen ZX_SOURCE_DIR="$fonte" ZX_README_LOJA="$2" \
        ZX_README_SENHA="$3" "$construcao/bin/zx_readme_caixa" --gtest_filter="ReadmeCaixa.$passo") \
        > "$out" 2>&1 < /dev/null || falha "a venda no caixa parou em $passo: $(grep -E 'Failure|Expected|Which is|actual|Value of' -A3 "$out" | head -60)"
    grep -q '^\[  PASSED  \] 1 test' "$out" || falha "a venda no caixa não fez $passo: $(tail -5 "$out")"
}

abre_tela_com_openbox
for b in "${blocos[@]}"; do
    "bloco_$b"
done
echo "blocos do README: ok"
