# What the tests that drive the built program through its display by keyboard share (sourced
# after tela_privada.sh, not run): the program started with --avisa-login --avisa-janelas writing
# to "$saida"; its lines say which window showed, which control has the focus, which menu entry
# is marked and every message it gave. The caller defines `falha MENSAGEM` and, for the database
# reads, the data folder `$dados`.

# What the program wrote since the last mark.
inicio=1
marca() { inicio=$(($(wc -l < "$saida") + 1)); }
novas() { tail -n +"$inicio" "$saida"; }
tem_linha() { novas | grep -qE "$1"; }
# Waits (up to $2 tenths of a second, 30 s by default) for a line since the mark.
espera_linha() { espera "${2:-1200}" tem_linha "$1"; }
ultimo_foco() { grep '^foco ' "$saida" | tail -1 | cut -d' ' -f2; }
itens_alem() { [ "$(grep -c '^item ' "$saida" || true)" -gt "$1" ]; }
ultimo_item() { grep '^item ' "$saida" | tail -1 | cut -d' ' -f2-; }
tecla() { xdotool key --clearmodifiers "$@"; sleep 0.15; }
digita() { xdotool type --delay 30 "$1"; sleep 0.15; }
foco_em() { [ "$(ultimo_foco)" = "$1" ]; }
espera_foco() { espera "${2:-1200}" foco_em "$1" || falha "o foco não foi para $1 (está em $(ultimo_foco))"; }
focos_alem() { [ "$(grep -c '^foco ' "$saida" || true)" -gt "$1" ]; }
# Presses $1 until the control named $2 has the focus. Each press waits for the program to name
# the control it reached: on a busy machine the next press would otherwise go out before the
# focus is reported and walk past the field.
vai_para() {
    local k="$1" alvo="$2" focos
    for _ in $(seq 60); do
        foco_em "$alvo" && return 0
        focos="$(grep -c '^foco ' "$saida" || true)"
        tecla "$k"
        espera 100 focos_alem "$focos" || true
    done
    foco_em "$alvo" || falha "o foco não chegou a $alvo com $k (está em $(ultimo_foco))"
}
# Goes to the field $1 with Tab and types $2 over what it holds.
preenche() {
    vai_para Tab "$1"
    tecla ctrl+a
    digita "$2"
}
# The same going back with Shift+Tab.
preenche_antes() {
    vai_para shift+Tab "$1"
    tecla ctrl+a
    digita "$2"
}
# Tab until the next tab bar (a bar too narrow for its tabs has scroll buttons on the way).
proxima_barra() {
    marca
    for _ in $(seq 10); do
        tecla Tab
        espera 1200 tem_linha '^foco ' || true
        tem_linha '^foco qt_tabwidget_tabbar ' && return 0
    done
    falha "a próxima barra de abas não recebeu o foco (está em $(ultimo_foco))"
}
janela_mostrada() { espera_linha "^janela $1( |\$)" "${2:-1200}" || falha "a janela $1 não apareceu"; }
# The system's message window: waits for a message matching $1, then answers it with $2
# (Return: the button the window focuses; Escape: "Não").
mensagem() {
    espera_linha "^mensagem .*$1" "${3:-1200}" || falha "a mensagem \"$1\" não apareceu"
    espera_linha '^janela frmconfirmacao_exclusao ' 1200 || falha "a janela da mensagem \"$1\" não apareceu"
    tecla "${2:-Return}"
    espera_linha '^resposta ' 1200 || falha "a mensagem \"$1\" não fechou"
}
sem_mensagem() {
    if novas | grep -q '^mensagem '; then
        falha "mensagem inesperada: $(novas | grep '^mensagem ' | head -1)"
    fi
}
# Opens a menu entry by keyboard: Alt, Right along the bar, Down along a menu, Right into a
# submenu and Return on the last entry; each step waits for the program to name the entry
# marked (disabled entries are passed over by Qt, so no count of presses is assumed).
menu() {
    local principal
    principal="$(xdotool search --onlyvisible --name 'Zentorix Deriravu' | head -1)"
    # Alt reaches the menu bar only once the main window has the keyboard: on a busy machine it
    # may still be with a window just closed, and the arrows would then walk the toolbar.
    local itens vez
    for vez in $(seq 6); do
        itens="$(grep -c '^item ' "$saida" || true)"
        xdotool windowactivate --sync "$principal" 2> /dev/null || true
        tecla alt
        espera 100 itens_alem "$itens" && break
    done
    # Each key is followed by the program's report of the entry it marked ($itens: the reports
    # before the key): read before it comes, the last entry named would be the one left behind.
    local nivel=0 seta=Right ultima="${!#}"
    for entrada in "$@"; do
        local achou=""
        for _ in $(seq 40); do
            espera 100 itens_alem "$itens" || true
            [ "$(ultimo_item)" = "$entrada" ] && { achou=1; break; }
            itens="$(grep -c '^item ' "$saida" || true)"
            tecla "$seta"
        done
        [ -n "$achou" ] || falha "menu: a entrada \"$entrada\" não foi marcada"
        itens="$(grep -c '^item ' "$saida" || true)"
        if [ "$entrada" = "$ultima" ]; then
            tecla Return
        elif [ $nivel -eq 0 ]; then
            tecla Down
        else
            tecla Right
        fi
        nivel=$((nivel + 1)); seta=Down
    done
}
# A registration window opened from the menu starts on its lookup: "Novo" gives a new row.
novo_pela_consulta() {
    janela_mostrada "$1"
    espera_foco dbconsulta 1200
    vai_para Tab btnnovo
    tecla space
}
visivel() { [ -n "$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1)" ]; }
# A window of the program brought to the front again (openbox may leave none active once a
# progress window closes).
ativa() {
    local w=""
    # A window that closes while xdotool walks the tree fails the whole search (BadWindow):
    # search again.
    espera 1200 visivel "$1" || falha "a janela \"$1\" não está visível"
    w="$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1)"
    xdotool windowactivate --sync "$w" 2> /dev/null || xdotool windowfocus --sync "$w"
}
sql() { isql-fb -q -ch UTF8 -user SYSDBA "$dados/$1" 2>&1; }
# One value from the main database: $1 the query (one row, one column).
valor() {
    printf 'set list on;\n%s;\n' "$1" | sql DADOS.FDB | sed -n 's/^[A-Z_0-9][A-Z_0-9]*  *//p' | head -1
}
tem_valor() { [ "$(valor "$1")" = "$2" ]; }
tem_algum_valor() { [ -n "$(valor "$1")" ]; }
# The database is waited for (two minutes at most), not read once: a window may name its next
# focus before its save has committed, and a loaded machine commits seconds later.
confere() {
    espera 1200 tem_valor "$1" "$2" || falha "banco: $1 deu \"$(valor "$1")\", esperado \"$2\""
}
# The value of a row just saved (empty only when it never came).
valor_gravado() {
    espera 1200 tem_algum_valor "$1"
    valor "$1"
}

# The new installation's first login in the window: the administrator's password $1, and "Sim"
# to the question of the workstation's default user.
entra_como_administrador() {
    local senha="$1" login
    espera 1200 grep -qx login "$saida" || falha "a janela de login não apareceu"
    login="$(xdotool search --sync --onlyvisible --name 'Senha de Acesso' | head -1)"
    [ -n "$login" ] || falha "janela de login sem título"
    xdotool windowactivate --sync "$login" 2> /dev/null || xdotool windowfocus --sync "$login"
    marca
    espera_foco cbusuario
    tecla Tab
    espera_foco edtsenha
    digita "$senha"
    tecla Tab
    espera_foco btnok
    tecla space
    # No default user on this workstation yet: "Sim".
    mensagem 'Nenhum Usuário Padrão' Return
}

# A fresh company has no city: the main window's first show says so and opens the company's
# registration already changing it, the focus on its city. A company of Santa Catarina, whose
# CNPJ is the test certificate's.
cadastra_empresa_sc() {
    mensagem 'A Cidade e o Estado da Empresa não foram Informados' Return
    janela_mostrada frmcad_empresa
    espera_foco edtcidade 1200
    marca
    digita 4212650
    preenche edtcnpj_cpf 11222333000181
    preenche edtinscricao_estadual 251048535
    preenche edtfone_01 4833334444
    preenche edtnome_responsavel "RESPONSAVEL DE TESTE"
    vai_para shift+Tab edtcep
    tecla ctrl+a
    digita 88790000
    preenche_antes edtbairro CENTRO
    preenche_antes edtnumero 10
    preenche_antes edtendereco "RUA DA EMPRESA"
    tecla F10
    espera_linha '^foco (edtcadastro|btngravar|btnalterar) ' 1200 || falha "a empresa não foi gravada"
    sem_mensagem
    tecla Escape
    espera 1200 grep -q '^principal ' "$saida" || falha "a janela principal não terminou de abrir"
    confere "select CIDADE from CAD_EMPRESA where CADASTRO = 1" 4212650
    confere "select CNPJ_CPF from CAD_EMPRESA where CADASTRO = 1" 11.222.333/0001-81
    confere "select ENDERECO from CAD_EMPRESA where CADASTRO = 1" "RUA DA EMPRESA"
}

# The settings' NF-e page, reached along its tab bars (Vendas, Nota Fiscal, NFe) after the
# administrator's password $1: series 1, the NF-e on, the certificate of serial $2 chosen among
# the ones the program keeps, portrait DANFE, homologation, tax regime 3; then saved.
configura_nfe_homologacao() {
    local senha="$1" serie="$2"
    marca
    menu "1 - Geral" "1.13 - Configurações" "1.13.6 - Configurações do Sistema"
    janela_mostrada frmcad_empresa_configuracoes
    # The settings open only after the administrator's password again.
    janela_mostrada frmsenha_prevencao
    vai_para Tab edtsenha
    digita "$senha"
    vai_para Tab btnok
    marca
    tecla space
    espera_foco edtnome
    vai_para Tab qt_tabwidget_tabbar
    tecla Right; tecla Right
    proxima_barra
    tecla Right; tecla Right; tecla Right
    proxima_barra
    # The invoice's general page first: its series.
    vai_para Tab cbemite_cf_antes_de_imprimir_nf
    preenche edtserie_nota_fiscal_venda 1
    vai_para shift+Tab qt_tabwidget_tabbar
    tecla Right
    vai_para Tab cbutiliza_nfe
    tecla space
    # The certificate is chosen among the ones the program keeps.
    vai_para Tab btnprocurar_certificado_digital_nfe
    tecla space
    janela_mostrada frmseleciona_certificado
    espera_foco dbcertificados
    tecla Return
    vai_para Tab rgopcao_impressao_nfe_0
    tecla space
    vai_para Tab rgambiente_nfe_0
    tecla Down
    espera_foco rgambiente_nfe_1
    tecla space
    preenche edtregime_tributario_nota_venda 3
    tecla Tab
    marca
    tecla F10
    # A fresh company has no days for the credit bureau: asked, and typed where the focus goes.
    mensagem 'Dias do Atraso do SPC não informado'
    espera_foco edtdias_atraso_spc
    tecla ctrl+a
    digita 30
    marca
    tecla F10
    # Saved, the window closes.
    espera 1200 tem_valor "select UTILIZA_NFE from CAD_EMPRESA where CADASTRO = 1" 2 ||
        falha "as configurações não foram gravadas"
    sem_mensagem
    confere "select UTILIZA_NFE from CAD_EMPRESA where CADASTRO = 1" 2
    confere "select CERTIFICADO_DIGITAL_NFE from CAD_EMPRESA where CADASTRO = 1" "$serie"
    confere "select AMBIENTE_NFE from CAD_EMPRESA where CADASTRO = 1" "Homologação"
    confere "select OPCAO_IMPRESSAO_NFE from CAD_EMPRESA where CADASTRO = 1" Retrato
    confere "select REGIME_TRIBUTARIO_NOTA_VENDA from CAD_EMPRESA where CADASTRO = 1" 3
    confere "select SERIE_NOTA_FISCAL_VENDA from CAD_EMPRESA where CADASTRO = 1" 1
    confere "select DIAS_ATRASO_SPC from CAD_EMPRESA where CADASTRO = 1" 30
}
