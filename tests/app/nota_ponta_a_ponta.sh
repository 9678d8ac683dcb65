#!/bin/bash
# The program as a new user meets it, driven only through its display: a data folder made as
# scripts/run makes it, a private Xvfb display with openbox, the printed administrator password
# typed into the login window, then the registrations typed through the menu's windows by
# keyboard (xdotool). The program's `--avisa-janelas` lines say which window showed, which
# control has the focus, which menu entry is marked and every message it gave; the database
# is then read with isql-fb, never through the program's own code.
#   tests/app/nota_ponta_a_ponta.sh PROGRAMA PASTA_DOS_SCHEMAS
# The authority is its simulator (tools/authority_simulator), on this machine only.
# A failing step prints "FALHOU: ..." with the program's last lines, and keeps its folder (the
# program's output, a screenshot of the display, the data folder).
set -uo pipefail
origem="$1"
schemas="${2:-}"
[ -d "$schemas/nfe-PL_009_V4" ] || { echo "FALTA a pasta dos schemas da NF-e em \"$schemas\"" >&2; exit 1; }
for p in Xvfb openbox xdotool xprop isql-fb import python3 openssl xmllint pdftotext; do
    command -v "$p" > /dev/null || { echo "FALTA $p: rode scripts/install-deps" >&2; exit 1; }
done
export FIREBIRD
FIREBIRD="$(cd "$(dirname "$origem")" && pwd)/firebird"
export ZX_SCHEMAS_DIR="$schemas"
tmp="$(mktemp -d)"
# The program looks for its services file beside itself: a link of it in the test's folder.
mkdir "$tmp/programa"
programa="$tmp/programa/zentorix"
ln "$origem" "$programa" 2> /dev/null || cp "$origem" "$programa"
saida="$tmp/programa.out"
: > "$saida"
xvfb=""; wm=""; prog=""; sim=""; manter=""
# The program goes first, while its display still stands: without its X server it would not end.
termina_programa() {
    [ -n "$prog" ] || return 0
    kill -TERM "$prog" 2> /dev/null
    espera 1200 sh -c "! kill -0 $prog 2>/dev/null" || kill -KILL "$prog" 2> /dev/null
    wait "$prog" 2> /dev/null
}
encerra() {
    termina_programa
    for p in $sim $wm $xvfb; do kill "$p" 2> /dev/null; done
    wait 2> /dev/null
    deixa_pasta
}
trap encerra EXIT
source "$(dirname "$0")/tela_privada.sh"
falha() {
    manter=1
    relata_falha "$@"
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$tmp/tela.png" 2> /dev/null && echo "--- tela: $tmp/tela.png" >&2
    fi
    exit 1
}
passo() { echo "== $*"; }

source "$(dirname "$0")/janelas_programa.sh"
# One audit row per change: $1 the table, $2 the kind of change, $3 the rows expected.
linhas_historico() {
    printf "set list on;\nselect count(*) from HISTORICO_SISTEMA where NOME_TABELA = '%s' and STATUS = '%s';\n" \
        "$1" "$2" | sql HISTORICO_SISTEMA.FDB | sed -n 's/^COUNT  *//p'
}
tem_historico() { [ "$(linhas_historico "$1" "$2")" = "$3" ]; }
confere_historico() {
    espera 1200 tem_historico "$1" "$2" "$3" ||
        falha "histórico: $(linhas_historico "$1" "$2") linha(s) de $2 em $1, esperada(s) $3"
}
# Saves the person typed in its registration window and leaves it: $1 the name; the code it
# took goes to $cadastrado.
grava_pessoa() {
    tecla F10
    espera_foco edtnome
    sem_mensagem
    tecla Escape
    cadastrado="$(valor_gravado "select CADASTRO from CAD_PESSOA where NOME = '$1'")"
    [ -n "$cadastrado" ] || falha "$1 não foi gravado"
}

unset ZX_ADMIN_PASSWORD DISPLAY QT_QPA_PLATFORM
dados="$tmp/data"
# isql-fb shares the engine's locks with the program, which keeps them beside the databases.
export FIREBIRD_LOCK="$dados/firebird-lock"
ini="$dados/zentorix.ini"
mkdir -p "$dados"

passo "pasta de dados, como scripts/run a prepara"
"$programa" --ini "$ini" --cria-dados "$dados" < /dev/null > "$tmp/cria.out" 2>&1 ||
    falha "--cria-dados terminou com erro"
senha="$(sed -n 's/^Usuário ADMINISTRADOR, senha (anote, não será mostrada de novo): //p' "$tmp/cria.out")"
[ -n "$senha" ] || falha "a senha do administrador não foi mostrada"

# The company's CT-e settings and the transport nature: their windows are other roads.
printf "update CAD_EMPRESA set SERIE_CTE = 1, TOMADOR_CTE = 'Remetente', PRODUTO_PADRAO_CTE = 'MOVEIS' where CADASTRO = 1;\ninsert into CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, INCIDE_ICMS, TRIBUTO_ICMS) values (1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE', 'PRESTACAO DE SERVICO DE TRANSPORTE', '1', '041');\ncommit;\n" |
    sql DADOS.FDB > "$tmp/cte_empresa.out" || falha "ajustes do CT-e não gravados"

# The certificates the program keeps, and its sealed passwords, in the test's own folder.
export ZX_SECURITY_SETTINGS="$tmp/conf/seguranca.conf"
passo "certificado de teste da empresa, guardado pelo programa"
fonte="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$fonte/tests/platform/crypto/gera_certificados.sh" "$tmp/certificados" > "$tmp/certificados.out" 2>&1 ||
    falha "os certificados de teste não foram gerados"
echo senha123 | "$programa" --instala-certificado "$tmp/certificados/empresa.pfx" > "$tmp/instala.out" 2>&1 ||
    falha "--instala-certificado terminou com erro"
serie="$(sed -n 's/^Certificado instalado. Número de série: //p' "$tmp/instala.out")"
[ -n "$serie" ] || falha "o número de série do certificado não foi mostrado"

passo "simulador da SEFAZ e arquivo dos serviços"
bash "$fonte/tools/authority_simulator/gera_certificados_servidor.sh" "$tmp/servidor" > "$tmp/servidor.out" 2>&1 ||
    falha "os certificados do simulador não foram gerados"
python3 "$fonte/tools/authority_simulator/simulador_sefaz.py" --porta 0 \
    --certificado "$tmp/servidor/servidor.pem" --chave "$tmp/servidor/servidor.key" \
    --ca-clientes "$tmp/certificados/ca.pem" --schemas "$schemas/nfe-PL_009_V4" \
    > "$tmp/simulador.out" 2> "$tmp/simulador_erros.out" &
sim=$!
espera 1200 grep -q '^PORTA ' "$tmp/simulador.out" || falha "o simulador não informou a porta"
porta="$(sed -n 's/^PORTA //p' "$tmp/simulador.out" | head -1)"
# The company is in SC; homologation.
{
    echo "[NFe_SC_H]"
    for par in NfeStatusServico_4.00=NFeStatusServico4 NfeAutorizacao_4.00=NFeAutorizacao4 \
        NfeRetAutorizacao_4.00=NFeRetAutorizacao4 NfeConsultaProtocolo_4.00=NFeConsultaProtocolo4 \
        NfeInutilizacao_4.00=NFeInutilizacao4 RecepcaoEvento_1.00=NFeRecepcaoEvento4; do
        echo "${par%%=*}=https://127.0.0.1:$porta/ws/${par#*=}"
    done
} > "$tmp/programa/ZxNFeServicos.ini"
# No window sets the authority the program trusts: the security settings say it.
printf '\n[WebServices]\nArquivoCA=%s\n' "$tmp/servidor/ac_simulador.pem" >> "$ZX_SECURITY_SETTINGS"

# The DANFE preview opens its PDF with the desktop's program: here one that only notes the file.
mkdir "$tmp/bin"
printf '#!/bin/sh\necho "$1" >> "%s"\n' "$tmp/abertos.out" > "$tmp/bin/xdg-open"
chmod +x "$tmp/bin/xdg-open"
: > "$tmp/abertos.out"

passo "tela própria com o openbox"
abre_tela_com_openbox

passo "login com a senha mostrada"
PATH="$tmp/bin:$PATH" "$programa" --ini "$ini" --avisa-login --avisa-janelas > "$saida" 2> "$tmp/erros.out" &
prog=$!
entra_como_administrador "$senha"

# A fresh company has no city: the main window's first show says so and opens the company's
# registration already changing it, the focus on its city. Its CNPJ is the test certificate's.
passo "empresa: cidade, CNPJ e endereço pedidos na primeira abertura"
cadastra_empresa_sc
confere_historico CAD_EMPRESA Alteração 1

# The common units come with the installation; this one is the company's own.
passo "unidade de medida"
confere "select count(*) from CAD_UNIDADE_MEDIDA_PRODUTO where EMPRESA = 1 and CADASTRO = 'BOB'" 0
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.1 - Produtos" "3.1.1.4 - Unidade de Medida dos Produtos"
novo_pela_consulta frmcons_unidade_medida_produto
espera_foco edtcadastro
digita BOB
tecla Return
espera_foco edtdescricao
digita BOBINA
tecla F10
# Saved, the window starts a new row.
espera_foco edtcadastro
sem_mensagem
tecla Escape
confere "select DESCRICAO from CAD_UNIDADE_MEDIDA_PRODUTO where EMPRESA = 1 and CADASTRO = 'BOB'" BOBINA
confere_historico CAD_UNIDADE_MEDIDA_PRODUTO Inclusão 1

passo "cliente: um CPF errado recusado, um certo formatado"
marca
menu "1 - Geral" "1.1 - Pessoas"
novo_pela_consulta frmcons_pessoa
espera_foco edtnome
digita "CLIENTE DE TESTE"
preenche edtcnpj_cpf 52998224700
tecla Tab
mensagem 'C.N.P.J. ou C.P.F. Inválido'
espera_foco edtcnpj_cpf
marca
tecla ctrl+a
digita 52998224725
tecla Tab
espera_foco cbtipo_ie
sem_mensagem
preenche edtendereco "RUA DAS FLORES"
preenche edtnumero_endereco 100
preenche edtbairro CENTRO
# A municipality the fresh database already has (Pescaria Brava, SC), beside the address.
preenche edtcidade 4212650
vai_para Tab cbtipo_cliente
tecla space
# The invoice asks for a salesperson: the customer sells too.
vai_para Tab cbtipo_vendedor
tecla space
grava_pessoa "CLIENTE DE TESTE"
cliente="$cadastrado"
confere "select CNPJ_CPF from CAD_PESSOA where CADASTRO = $cliente" 529.982.247-25
confere "select TIPO_CLIENTE from CAD_PESSOA where CADASTRO = $cliente" 2
confere "select TIPO_VENDEDOR from CAD_PESSOA where CADASTRO = $cliente" 2
confere "select CIDADE from CAD_PESSOA where CADASTRO = $cliente" 4212650
confere_historico CAD_PESSOA Inclusão 1

# The ICMS situations come with the installation (origin and CST: 041); the product's tax
# classification does not.
passo "classificação fiscal"
confere "select count(*) from CAD_TRIBUTO_ICMS where CADASTRO = '041'" 1
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.1 - Produtos" "3.1.1.9 - Classificação Fiscal do Produto"
novo_pela_consulta frmcons_classificacao_fiscal_produto
espera_foco edtcadastro
digita 84713012
tecla Return
espera_foco edtdescricao
digita "MAQUINAS PORTATEIS"
tecla F10
espera_linha '^foco btngravar ' 1200 || falha "a classificação fiscal não foi gravada"
sem_mensagem
tecla Escape
confere "select DESCRICAO from CAD_CLASSIFICACAO_FISCAL where CADASTRO = '84713012'" "MAQUINAS PORTATEIS"

passo "produto"
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.1 - Produtos" "3.1.1.1 - Produtos"
novo_pela_consulta frmcons_produto
espera_foco edtdescricao
digita "PRODUTO DE TESTE"
preenche edtunidade BOB
preenche edtsubgrupo_produto 1
preenche edtpreco_venda 10,00
# The ICMS situation is on the "Tributação" tab, reached by Enter from its first control.
vai_para Tab qt_tabwidget_tabbar
tecla Right
vai_para Tab cbtributa_municipio_prestador
tecla Return
espera_foco edttributo_icms
digita 041
preenche edtclassificacao_fiscal 84713012
tecla F10
espera_linha '^foco btngravar ' 1200 || falha "o produto não foi gravado"
sem_mensagem
tecla Escape
produto="$(valor_gravado "select CADASTRO from CAD_PRODUTO where DESCRICAO = 'PRODUTO DE TESTE'")"
[ -n "$produto" ] || falha "o produto não foi gravado"
confere "select UNIDADE from CAD_PRODUTO where CADASTRO = $produto" BOB
confere "select TRIBUTO_ICMS from CAD_PRODUTO where CADASTRO = $produto" 041
confere "select CLASSIFICACAO_FISCAL from CAD_PRODUTO where CADASTRO = $produto" 84713012
confere "select cast(PRECO_VENDA as numeric(15,2)) from CAD_PRODUTO where CADASTRO = $produto" 10.00
confere_historico CAD_PRODUTO Inclusão 1

# The settings' NF-e page, reached along its tab bars: Vendas, Nota Fiscal, NFe.
passo "configurações da NF-e: certificado, ambiente, regime, série"
configura_nfe_homologacao "$senha" "$serie"

# A fresh database has no operation nature: the sale's, typed as a user would.
passo "natureza de operação"
marca
menu "1 - Geral" "1.7 - Natureza de Operação"
novo_pela_consulta frmcons_natureza_operacao
espera_foco edtcadastro
# The code's mask leaves the cursor past its last blank: Home brings it to the first.
tecla Home
digita 510200
tecla Return
espera_foco edtdescricao
digita "VENDA DE MERCADORIA"
vai_para Tab cbtipo
digita s
vai_para Tab cbtipo_controle_estoque
digita s
preenche edtdescricao_nota_fiscal VENDA
preenche edttributo_icms 041
preenche edttributo_icms_consumidor 041
preenche edttributo_pis 07
preenche edttributo_cofins 07
tecla Tab
tecla F10
espera_linha '^foco (edtcadastro|btngravar) ' 1200 || falha "a natureza de operação não foi gravada"
sem_mensagem
tecla Escape
confere "select DESCRICAO from CAD_NATUREZA_OPERACAO where EMPRESA = 1 and CADASTRO = '5.102.00'" "VENDA DE MERCADORIA"
confere "select TIPO from CAD_NATUREZA_OPERACAO where EMPRESA = 1 and CADASTRO = '5.102.00'" "Saída"
confere "select TIPO_CONTROLE_ESTOQUE from CAD_NATUREZA_OPERACAO where EMPRESA = 1 and CADASTRO = '5.102.00'" "Saída"
confere "select TRIBUTO_ICMS from CAD_NATUREZA_OPERACAO where EMPRESA = 1 and CADASTRO = '5.102.00'" 041
confere "select TRIBUTO_PIS from CAD_NATUREZA_OPERACAO where EMPRESA = 1 and CADASTRO = '5.102.00'" 07
confere_historico CAD_NATUREZA_OPERACAO Inclusão 1

# The invoice's save asks for a charging instruction, a cost centre and a revenue account: a
# fresh database has none.
passo "instrução de cobrança, centro de custo e plano de contas"
# A financial registration keyed by the database, only its description typed: $1 the menu
# entry, $2 the window's name, $3 the table, $4 the description; the code it took goes to $cadastrado.
registra_descricao() {
    marca
    menu "5 - Financeiro" "5.1 - Cadastros" "$1"
    novo_pela_consulta "frmcons_$2"
    espera_foco edtdescricao
    digita "$4"
    tecla F10
    espera_foco edtdescricao
    sem_mensagem
    tecla Escape
    local codigo
    codigo="$(valor "select CADASTRO from $3 where EMPRESA = 1 and DESCRICAO = '$4'")"
    [ -n "$codigo" ] || falha "$4 não foi gravado em $3"
    cadastrado="$codigo"
}
registra_descricao "5.1.8 - Instrução de Cobrança" instrucao_cobranca CAD_INSTRUCAO_COBRANCA "COBRANCA EM CARTEIRA"
instrucao="$cadastrado"
registra_descricao "5.1.4 - Centro de Custo" centro_custo CAD_CENTRO_CUSTO VENDAS
centro="$cadastrado"
marca
menu "5 - Financeiro" "5.1 - Cadastros" "5.1.3 - Plano de Contas"
novo_pela_consulta frmcons_plano_contas
espera_foco edtcadastro
tecla Home
digita 01010100001
tecla Return
espera_foco edtdescricao
digita "RECEITA DE VENDAS"
vai_para Tab cbtipo
digita a
vai_para Tab cbtipo_lancamento_financeiro
digita r
tecla Tab
tecla F10
espera_foco edtcadastro
sem_mensagem
tecla Escape
confere "select TIPO from CAD_PLANO_CONTAS where EMPRESA = 1 and CADASTRO = '01.01.01.00.001'" "Analítico"
confere "select TIPO_LANCAMENTO_FINANCEIRO from CAD_PLANO_CONTAS where EMPRESA = 1 and CADASTRO = '01.01.01.00.001'" Receita

passo "NF-e: cliente, natureza, um produto, gravada e o XML gerado"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.1 - Nota Fiscal Eletrônica" "3.3.1.1 - Emissão da Nota Fiscal (NF-e)"
janela_mostrada frmmov_nota_fiscal_venda
espera_foco edtcliente 1200
digita "$cliente"
preenche edtvendedor "$cliente"
# The header's nature is typed as stored, with its dots.
preenche edtnatureza_operacao_01 5.102.00
tecla Tab
espera_foco edtdescricao_natureza_operacao_01
vai_para Tab dbnota_venda_produto
# Product, Enter to the quantity, Enter on: the line takes the header's nature and the price.
digita "$produto"
tecla Return
digita 1
tecla Return
marca
tecla F10
# What the company has no default for is asked one field at a time, the focus on it.
for par in "Modalidade do Frete=9" "Instrução de Cobrança=$instrucao" "Indicador da Forma de Pagamento=0" \
    "Centro de Custo=$centro" "Plano de Contas=01.01.01.00.001"; do
    mensagem "${par%%=*} não informado"
    tecla ctrl+a
    digita "${par#*=}"
    tecla Tab
    marca
    tecla F10
done
# The nature makes no bills: no due dates are asked before the XML.
mensagem 'Desejas Gerar o Arquivo XML da Nota Fiscal' Return
mensagem 'Arquivo XML gerado com sucesso' Return
confere "select STATUS from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" "NFE Gerada"
confere "select CLIENTE from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" "$cliente"
confere "select NATUREZA_OPERACAO_01 from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" 5.102.00
confere "select cast(TOTAL_NOTA as numeric(15,2)) from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" 10.00
confere "select count(*) from MOV_IT_NOTA_VENDA_PRODUTO where EMPRESA = 1 and SERIE = 1 and NUMERO = 1 and PRODUTO = $produto" 1
confere "select char_length(IDENTIFICACAO_ARQUIVO_XML_NFE) from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" 52
tecla Escape
espera_linha '^foco sbcad_produto ' 1200 || falha "a janela da NF-e não fechou"

passo "gerenciamento: enviada ao simulador, autorizada, e o DANFE"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.1 - Nota Fiscal Eletrônica" "3.3.1.2 - Gerenciamento das Notas Fiscais (NF-e)"
janela_mostrada frmmov_nota_fiscal_venda_gerenciar_nfe
# It opens on the generated ones.
espera_foco dbnota_fiscal_venda 1200
ativa 'Gerenciamento das Notas Fiscais'
vai_para Tab btnenviar
marca
tecla space
mensagem 'Desejas Realmente Enviar a\(s\) Nota\(s\) Fiscal\(is\) do Lote Nº 1 \?'
# Authorised: no printing, no notice to the customer.
mensagem 'Desejas Imprimir a\(s\) Nota\(s\) Fiscal\(is\) do Lote Nº 1 \?' Escape 3000
mensagem 'Desejas Enviar o Comunicado da NFe ao Cliente' Escape
confere "select STATUS from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1" "NFE Autorizada"
# The authorised ones (F9), and the preview of the row's DANFE.
espera_linha '^foco dbnota_fiscal_venda ' 1200 || falha "a lista não voltou depois do envio"
ativa 'Gerenciamento das Notas Fiscais'
marca
tecla F9
espera_linha '^janela frmbarra_progresso ' 1200 || falha "a lista das autorizadas não foi lida"
ativa 'Gerenciamento das Notas Fiscais'
vai_para Tab btnvisualizar
marca
tecla space
espera 1200 grep -q . "$tmp/abertos.out" || falha "o DANFE não foi aberto"
sem_mensagem
pdf="$(sed -n '1s|^file://||p' "$tmp/abertos.out")"
[ -f "$pdf" ] || falha "o DANFE aberto não existe: $(cat "$tmp/abertos.out")"
chave="$(valor "select left(IDENTIFICACAO_ARQUIVO_XML_NFE, 44) from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1")"
protocolo="$(valor "select PROTOCOLO_ENVIO_NFE from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1")"
pdftotext -layout "$pdf" "$tmp/danfe.txt" || falha "o DANFE não é um PDF legível"
grep -q DANFE "$tmp/danfe.txt" || falha "o PDF não é um DANFE"
tr -d ' ' < "$tmp/danfe.txt" | grep -q "$chave" || falha "o DANFE não mostra a chave $chave"
grep -q "$protocolo" "$tmp/danfe.txt" || falha "o DANFE não mostra o protocolo $protocolo"
grep -q "PRODUTO DE TESTE" "$tmp/danfe.txt" || falha "o DANFE não mostra o produto"
tecla Escape

# The database and the stored XML, read apart from the program.
passo "banco e XML autorizado"
[[ "$protocolo" =~ ^[0-9]{15}$ ]] || falha "protocolo gravado \"$protocolo\""
printf 'set list on;\nset blob all;\nselect ARQUIVO_XML_NFE from MOV_NOTA_FISCAL_VENDA where EMPRESA = 1 and SERIE = 1 and NUMERO = 1;\n' |
    sql DADOS.FDB | sed -n '/^<?xml/,$p' > "$tmp/nfe.xml"
xmllint --noout "$tmp/nfe.xml" 2> /dev/null || falha "o XML guardado não é XML: $(head -c 200 "$tmp/nfe.xml")"
xml() {
    local caminho=""
    for passo_xml in $1; do caminho="$caminho/*[local-name()='$passo_xml']"; done
    xmllint --xpath "string(/$caminho)" "$tmp/nfe.xml"
}
confere_xml() {
    local obtido
    obtido="$(xml "$1")"
    [ "$obtido" = "$2" ] || falha "XML: $1 deu \"$obtido\", esperado \"$2\""
}
confere_xml "nfeProc NFe infNFe ide cUF" 42
confere_xml "nfeProc NFe infNFe ide tpAmb" 2
confere_xml "nfeProc NFe infNFe emit CNPJ" 11222333000181
confere_xml "nfeProc NFe infNFe emit enderEmit cMun" 4212650
confere_xml "nfeProc NFe infNFe emit enderEmit UF" SC
# The recipient is the customer registered above, in Brazil, in the city typed for it.
confere_xml "nfeProc NFe infNFe dest CPF" 52998224725
confere_xml "nfeProc NFe infNFe dest enderDest cMun" 4212650
confere_xml "nfeProc NFe infNFe dest enderDest cPais" 1058
confere_xml "nfeProc NFe infNFe det prod CFOP" 5102
confere_xml "nfeProc NFe infNFe total ICMSTot vNF" 10.00
confere_xml "nfeProc protNFe infProt cStat" 100
confere_xml "nfeProc protNFe infProt nProt" "$protocolo"
confere_xml "nfeProc protNFe infProt chNFe" "$chave"
# The note's changes: its save, the XML generated, the authorisation.
confere_historico MOV_NOTA_FISCAL_VENDA Inclusão 1
confere_historico MOV_NOTA_FISCAL_VENDA Alteração 2
confere_historico CAD_INSTRUCAO_COBRANCA Inclusão 1
confere_historico CAD_CENTRO_CUSTO Inclusão 1
confere_historico CAD_PLANO_CONTAS Inclusão 1

# A paper series D-1 invoice recorded against the authorised NF-e through its menu entry: saved,
# finalised on the question that follows, its goods taken out of stock, its audit row written.
passo "nota fiscal série D-1 da NF-e autorizada: gravada, finalizada, e o estoque"
estoque_d1="$(valor "select cast(coalesce(ESTOQUE, 0) as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto")"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.1 - Nota Fiscal Eletrônica" "3.3.1.5 - Emissão da Nota Fiscal (Série D-1)"
janela_mostrada frmmov_nota_fiscal_venda_serie_d
espera_foco edtnumero_nf 1200
digita 1
preenche edtnumero_bloco 7
marca
tecla F10
mensagem 'Deseja Finalizar o Lançamento da Nota Fiscal' Return
confere "select count(*) from MOV_NOTA_FISCAL_VENDA_D where EMPRESA = 1 and SERIE_NOTA_FISCAL = 1 and NUMERO_NOTA_FISCAL = 1" 1
confere "select STATUS from MOV_NOTA_FISCAL_VENDA_D where EMPRESA = 1 and SERIE_NOTA_FISCAL = 1 and NUMERO_NOTA_FISCAL = 1" Finalizado
confere "select NUMERO_BLOCO from MOV_NOTA_FISCAL_VENDA_D where EMPRESA = 1 and SERIE_NOTA_FISCAL = 1 and NUMERO_NOTA_FISCAL = 1" 7
confere "select cast(coalesce(ESTOQUE, 0) as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto" \
    "$(python3 -c "print(f'{$estoque_d1 - 1:.3f}')")"
confere_historico MOV_NOTA_FISCAL_VENDA_D Inclusão 1
tecla Escape
espera_linha '^foco sbcad_produto ' 1200 || falha "a janela da nota série D-1 não fechou"

# A purchase invoice typed by hand: the customer above also supplies, and an entry nature
# that moves the stock (a fresh company has no default nature for purchases).
passo "nota fiscal de compra: digitada, gravada, e o estoque do produto"
printf "update CAD_PESSOA set TIPO_FORNECEDOR = '2' where CADASTRO = %s;\ninsert into CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE) values (1, '1.102.01', 'COMPRA PARA COMERCIALIZACAO', 'Entrada', 'Entrada', '2');\ncommit;\n" \
    "$cliente" | sql DADOS.FDB > "$tmp/compra_cadastros.out" || falha "fornecedor e natureza de compra não gravados"
estoque_antes="$(valor "select cast(coalesce(ESTOQUE, 0) as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto")"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.2 - Notas Fiscais para Transporte"
janela_mostrada frmmov_nota_fiscal_compra
espera_linha '^foco (edtidentificacao_arquivo_xml|edtnatureza_operacao) ' 1200 || falha "a nota de compra não abriu"
vai_para Tab edtnatureza_operacao
tecla Home
digita 110201
preenche edtnumero_nota_fiscal 4321
preenche edtserie_nota_fiscal 1
preenche edtemissao "$(date +%d%m%Y)"
preenche edtrecebimento "$(date +%d%m%Y)"
preenche edtmodelo_documento_fiscal 01
preenche edtfornecedor "$cliente"
preenche edttotal_produto 10,00
preenche edttotal_nota 10,00
tecla Tab
# The items' page, then one line: product, quantity and unit price.
vai_para Tab qt_tabwidget_tabbar
tecla Right
vai_para Tab edtproduto
digita "$produto"
preenche edtquantidade_item 2
preenche edtvalor 5,00
tecla Tab
vai_para Tab btngravar_item
marca
tecla space
mensagem 'Desejas Incluir um Novo Item na Nota Fiscal' Escape
espera_foco btngravar
marca
tecla F10
# A paper invoice's number is typed again before the save.
janela_mostrada frmConsulta
espera_foco edtprocura
digita 4321
tecla Return
espera 1200 tem_valor "select STATUS from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO_NOTA_FISCAL = 4321" "Lançada" ||
    falha "a nota de compra não foi gravada"
sem_mensagem
compra="$(valor "select NUMERO from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO_NOTA_FISCAL = 4321")"
confere "select FORNECEDOR from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" "$cliente"
confere "select NATUREZA_OPERACAO from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 1.102.01
confere "select MODELO_DOCUMENTO_FISCAL from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 01
confere "select SERIE_NOTA_FISCAL from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 1
confere "select cast(TOTAL_NOTA as numeric(15,2)) from MOV_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 10.00
confere "select count(*) from MOV_IT_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 1
confere "select PRODUTO from MOV_IT_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" "$produto"
confere "select cast(QUANTIDADE as numeric(15,3)) from MOV_IT_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 2.000
confere "select cast(TOTAL as numeric(15,2)) from MOV_IT_NOTA_FISCAL_COMPRA where EMPRESA = 1 and NUMERO = $compra" 10.00
confere "select cast(coalesce(ESTOQUE, 0) - 2 as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto" "$estoque_antes"
confere_historico MOV_NOTA_FISCAL_COMPRA Inclusão 1
tecla Escape

# The stock movement asks for an employee: one registered as a user would.
passo "funcionário"
marca
menu "1 - Geral" "1.1 - Pessoas"
novo_pela_consulta frmcons_pessoa
espera_foco edtnome
digita "FUNCIONARIO DE TESTE"
preenche edtcnpj_cpf 11144477735
tecla Tab
espera_foco cbtipo_ie
sem_mensagem
preenche edtendereco "RUA DOS PINHEIROS"
preenche edtnumero_endereco 200
preenche edtbairro CENTRO
preenche edtcidade 4212650
vai_para Tab cbtipo_funcionario
tecla space
marca
tecla F10
# An employee works for one of the companies: asked, and typed where the focus goes.
mensagem 'Empresa do Funcionário não informado'
espera_foco edtfun_empresa
tecla ctrl+a
digita 1
tecla Tab
marca
grava_pessoa "FUNCIONARIO DE TESTE"
funcionario="$cadastrado"
confere "select TIPO_FUNCIONARIO from CAD_PESSOA where CADASTRO = $funcionario" 2
confere "select FUN_EMPRESA from CAD_PESSOA where CADASTRO = $funcionario" 1
confere_historico CAD_PESSOA Inclusão 2

passo "motivo da movimentação do estoque"
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.1 - Produtos" "3.1.1.12 - Motivo da Movimentação do Estoque"
novo_pela_consulta frmcons_movimentacao_estoque
espera_foco edtdescricao
digita "SAIDA PARA USO INTERNO"
vai_para Tab cbtipo_movimentacao_estoque
digita s
tecla Tab
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
motivo="$(valor_gravado "select CADASTRO from CAD_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and DESCRICAO = 'SAIDA PARA USO INTERNO'")"
[ -n "$motivo" ] || falha "o motivo da movimentação não foi gravado"
confere "select TIPO_MOVIMENTACAO_ESTOQUE from CAD_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and CADASTRO = $motivo" "Saída"
confere_historico CAD_MOVIMENTACAO_ESTOQUE Inclusão 1

# One unit of the purchased product leaves the stock: employee, then code, quantity and
# reason in the grid, each with Enter.
passo "movimentação do estoque: saída de uma unidade"
estoque_antes="$(valor "select cast(coalesce(ESTOQUE, 0) as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto")"
confere "select count(*) from MOV_MOVIMENTACAO_ESTOQUE where EMPRESA = 1" 0
marca
menu "2 - Compra" "2.3 - Rotinas" "2.3.10 - Movimentação do Estoque"
janela_mostrada frmmov_movimentacao_estoque
espera_foco edtfuncionario
digita "$funcionario"
tecla Tab
vai_para Tab dbmovimentacao_estoque
digita "$produto"
tecla Return
digita 1
tecla Return
digita "$motivo"
tecla Return
sem_mensagem
marca
tecla F10
espera 1200 tem_valor "select count(*) from MOV_MOVIMENTACAO_ESTOQUE where EMPRESA = 1" 1 ||
    falha "a movimentação do estoque não foi gravada"
sem_mensagem
movimento="$(valor "select NUMERO from MOV_MOVIMENTACAO_ESTOQUE where EMPRESA = 1")"
confere "select FUNCIONARIO from MOV_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" "$funcionario"
confere "select DATA from MOV_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" "$(date +%Y-%m-%d)"
confere "select count(*) from MOV_IT_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" 1
confere "select PRODUTO from MOV_IT_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" "$produto"
confere "select cast(QUANTIDADE as numeric(15,3)) from MOV_IT_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" 1.000
confere "select cast(MOTIVO_MOVIMENTACAO_ESTOQUE as integer) from MOV_IT_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" "$motivo"
confere "select cast(ESTOQUE_ATUALIZADO as numeric(15,3)) from MOV_IT_MOVIMENTACAO_ESTOQUE where EMPRESA = 1 and NUMERO = $movimento" \
    "$(valor "select cast($estoque_antes - 1 as numeric(15,3)) from RDB\$DATABASE")"
confere "select cast(coalesce(ESTOQUE, 0) + 1 as numeric(15,3)) from CAD_PRODUTO where EMPRESA = 1 and CADASTRO = $produto" "$estoque_antes"
confere_historico MOV_MOVIMENTACAO_ESTOQUE Inclusão 1
fecha_janela() {
    marca
    tecla Escape
    espera_linha '^(foco sbcad_produto |mensagem )' 1200 || falha "a janela $1 não fechou"
    if tem_linha '^mensagem '; then
        falha "a janela $1 perguntou ao fechar: $(novas | grep '^mensagem ' | head -1)"
    fi
}
fecha_janela frmmov_movimentacao_estoque

# The supplier of the purchase invoice, one line of its product: code, Enter to the unit (a
# registered product passes its description and NCM), quantity and price.
passo "pedido de compra: fornecedor, um produto, gravado"
confere "select count(*) from MOV_PEDIDO_COMPRA where EMPRESA = 1" 0
marca
menu "2 - Compra" "2.3 - Rotinas" "2.3.1 - Pedidos de Compra"
janela_mostrada frmmov_pedido_compra
espera_foco edtfornecedor
digita "$cliente"
tecla Tab
vai_para Tab dbpedido_compra
digita "$produto"
tecla Return
# Product 1 stands for any product: its description and NCM are typed, here kept.
if [ "$produto" -le 1 ]; then tecla Return; tecla Return; fi
tecla Return
digita 2
tecla Return
digita 7,50
tecla Return
sem_mensagem
marca
tecla F10
# Saved, the order offers its printout: the destination window closed without a choice.
janela_mostrada frmDestino
tecla Escape
espera 1200 tem_valor "select count(*) from MOV_PEDIDO_COMPRA where EMPRESA = 1" 1 ||
    falha "o pedido de compra não foi gravado"
sem_mensagem
pedido="$(valor "select NUMERO from MOV_PEDIDO_COMPRA where EMPRESA = 1")"
confere "select FORNECEDOR from MOV_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" "$cliente"
confere "select NOME_FORNECEDOR from MOV_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" "CLIENTE DE TESTE"
confere "select STATUS from MOV_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" Pendente
confere "select cast(TOTAL_PRODUTO as numeric(15,2)) from MOV_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 15.00
confere "select cast(TOTAL_PEDIDO as numeric(15,2)) from MOV_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 15.00
confere "select count(*) from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 1
confere "select PRODUTO from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" "$produto"
confere "select cast(QUANTIDADE as numeric(15,3)) from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 2.000
confere "select cast(VALOR as numeric(15,4)) from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 7.5000
confere "select cast(TOTAL as numeric(15,2)) from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" 15.00
confere "select STATUS from MOV_IT_PEDIDO_COMPRA where EMPRESA = 1 and NUMERO = $pedido" Pendente
confere_historico MOV_PEDIDO_COMPRA Inclusão 1
fecha_janela frmmov_pedido_compra

# A receivables catalogue: the collection situation of a title, saved through the finance menu.
passo "situação do título"
marca
menu "5 - Financeiro" "5.1 - Cadastros" "5.1.5 - Situação do Título"
novo_pela_consulta frmcons_situacao_titulo
espera_foco edtdescricao
digita "EM COBRANCA JURIDICA"
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
situacao="$(valor_gravado "select CADASTRO from CAD_SITUACAO_TITULO where EMPRESA = 1 and DESCRICAO = 'EM COBRANCA JURIDICA'")"
[ -n "$situacao" ] || falha "a situação do título não foi gravada"
confere "select NAO_GERA_FLUXO_FINANCEIRO from CAD_SITUACAO_TITULO where EMPRESA = 1 and CADASTRO = $situacao" 1
confere_historico CAD_SITUACAO_TITULO Inclusão 1

passo "ocorrência do título, com a situação gravada acima"
marca
menu "5 - Financeiro" "5.1 - Cadastros" "5.1.6 - Ocorrência do Título"
novo_pela_consulta frmcons_ocorrencia_titulo
espera_foco edtdescricao
digita "PROTESTO EM CARTORIO"
preenche edtsituacao_titulo "$situacao"
tecla Tab
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
confere "select SITUACAO_TITULO from CAD_OCORRENCIA_TITULO where EMPRESA = 1 and DESCRICAO = 'PROTESTO EM CARTORIO'" "$situacao"
confere_historico CAD_OCORRENCIA_TITULO Inclusão 1

# The brand goes in by SQL; its model is typed in its window, which numbers it.
passo "modelo do veículo"
printf "insert into CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO) values (1, 1, 'VOLVO');\ncommit;\n" |
    sql DADOS.FDB > "$tmp/marca_veiculo.out" || falha "marca do veículo não gravada"
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.2 - Veículos" "3.1.2.4 - Modelo dos Veículos"
novo_pela_consulta frmcons_modelo_veiculo
espera_foco edtdescricao
digita "FH 540"
preenche edtmarca_veiculo 1
tecla Tab
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
confere "select CADASTRO || '|' || MARCA_VEICULO from CAD_MODELO_VEICULO where EMPRESA = 1 and DESCRICAO = 'FH 540'" "1|1"
confere_historico CAD_MODELO_VEICULO Inclusão 1

passo "veículo da frota, com o centro de custo gravado acima"
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.2 - Veículos" "3.1.2.1 - Veículos"
novo_pela_consulta frmcons_veiculo
espera_foco edtdescricao
digita "CAMINHAO DE ENTREGA"
preenche edtplaca ABC1D23
preenche edtmodelo_veiculo 1
preenche edtcentro_custo "$centro"
preenche edtreducao_calculo_icms 10
tecla Tab
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
veiculo="$(valor_gravado "select CADASTRO from CAD_VEICULO where EMPRESA = 1 and DESCRICAO = 'CAMINHAO DE ENTREGA'")"
[ -n "$veiculo" ] || falha "o veículo não foi gravado"
confere "select MODELO_VEICULO from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo" 1
confere "select CENTRO_CUSTO from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo" "$centro"
confere "select PLACA from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo" ABC-1D23
confere_historico CAD_VEICULO Inclusão 1

# The workshop: a vehicle of the model above in its own registration, and an order opened for
# the customer through its menu entry's window.
passo "oficina: veículo e abertura da ordem de serviço"
modelo=1
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.2 - Veículos" "3.1.2.2 - Veículos ( Oficina )"
novo_pela_consulta frmcons_veiculo_oficina
espera_foco edtdescricao
digita "CAVALO MECANICO DO CLIENTE"
preenche edtplaca DEF4G56
preenche edtmodelo_veiculo "$modelo"
preenche edtcentro_custo "$centro"
preenche edtano_fabricacao 2019
preenche edtcor BRANCO
tecla Tab
tecla F10
espera_foco edtdescricao
sem_mensagem
tecla Escape
veiculo_oficina="$(valor_gravado "select CADASTRO from CAD_VEICULO where EMPRESA = 1 and PLACA = 'DEF-4G56'")"
[ -n "$veiculo_oficina" ] || falha "o veículo da oficina não foi gravado"
confere "select DESCRICAO from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo_oficina" "CAVALO MECANICO DO CLIENTE"
confere "select MODELO_VEICULO from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo_oficina" "$modelo"
confere "select ANO_FABRICACAO || '|' || COR from CAD_VEICULO where EMPRESA = 1 and CADASTRO = $veiculo_oficina" "2019|BRANCO"
confere_historico CAD_VEICULO Inclusão 2

# The order: vehicle, customer (not among the vehicle's owners: asked, "Sim") and the employee
# as its attendant; the dates take today and tomorrow as the focus passes them.
confere "select count(*) from MOV_ORDEM_SERVICO where EMPRESA = 1" 0
espelhos_antes="$(valor "select count(*) from MOV_DAV_ESPELHO")"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.5 - Ordem de Serviço" "3.3.5.1 - Abertura da Ordem de Serviço (Oficina Mecânica)"
janela_mostrada frmmov_ordem_servico_oficina_mecanica
espera_linha '^foco (edtcadastro|edtdescricao) ' 1200 || falha "a abertura da ordem de serviço não recebeu o foco"
preenche edtdescricao "REVISAO DOS FREIOS"
preenche edtveiculo "$veiculo_oficina"
preenche edtkm_atual_veiculo 182000
marca
preenche edtcliente "$cliente"
tecla Tab
mensagem 'O Cliente selecionado não se encontra cadastrado no veículo atual'
preenche edtatendente "$funcionario"
preenche medetalhamento_problema "RUIDO AO FREAR"
marca
tecla F10
espera 1200 tem_valor "select count(*) from MOV_ORDEM_SERVICO where EMPRESA = 1" 1 ||
    falha "a ordem de serviço não foi gravada"
# Saved, the window starts the next order.
espera_foco edtdescricao
sem_mensagem
ordem="$(valor "select NUMERO from MOV_ORDEM_SERVICO where EMPRESA = 1")"
confere "select DESCRICAO from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" "REVISAO DOS FREIOS"
confere "select STATUS from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" Aberta
confere "select VEICULO || '|' || CLIENTE || '|' || ATENDENTE from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" \
    "$veiculo_oficina|$cliente|$funcionario"
confere "select KM_ATUAL_VEICULO from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" 182000
confere "select EMISSAO from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" "$(date +%Y-%m-%d)"
confere "select PREVISAO_ENTREGA from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" "$(date -d '+1 day' +%Y-%m-%d)"
confere "select TIPO_ORDEM_SERVICO_MECANICA || '|' || PRIORIDADE || '|' || DAV_IMPRESSO from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" \
    "Normal|Normal|1"
confere "select NUMERO_ORDEM_SERVICO_ORIGINAL || '|' || VERSAO_ORDEM_SERVICO from MOV_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" \
    "$ordem|1"
confere "select count(*) from MOV_IT_ORDEM_SERVICO where EMPRESA = 1 and NUMERO = $ordem" 0
# Its DAV mirror row (ciphered: counted), and its audit line naming its number.
confere "select count(*) - $espelhos_antes from MOV_DAV_ESPELHO" 1
confere_historico MOV_ORDEM_SERVICO Inclusão 1
n="$(printf "set list on;\nselect count(*) from HISTORICO_SISTEMA where NOME_TABELA = 'MOV_ORDEM_SERVICO' and STATUS = 'Inclusão' and TEXTO like '%%[NUMERO] = [%s]%%';\n" \
    "$ordem" | sql HISTORICO_SISTEMA.FDB | sed -n 's/^COUNT  *//p')"
[ "$n" = 1 ] || falha "histórico: $n linha(s) da inclusão da ordem de serviço $ordem, esperada 1"
fecha_janela frmmov_ordem_servico_oficina_mecanica

passo "transferência entre contas: do caixa ao banco, com as linhas do extrato"
# The account registration is another issue's road: the two accounts go in by SQL.
printf "insert into CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) values (1, 1, 'CAIXA', 'Caixa', 0);\ninsert into CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) values (1, 2, 'BANCO', 'Conta Corrente', 0);\ncommit;\n" |
    sql DADOS.FDB > "$tmp/contas.out" || falha "contas não gravadas"
marca
menu "5 - Financeiro" "5.3 - Rotinas" "5.3.10 - Transferência das Contas ( Caixa / Banco )"
janela_mostrada frmmov_extrato_financeiro_transferencia
espera_foco edtconta_origem
digita 1
preenche edtconta_destino 2
preenche edtvalor "150,00"
preenche edtreferencia "TROCO DO CAIXA"
tecla Tab
marca
tecla F10
mensagem "Deseja realmente fazer a transferência entre as contas"
mensagem "Transferência realizada com sucesso"
tecla Escape
confere "select count(*) from MOV_TRANSF_ENTRE_CONTAS where EMPRESA = 1 and VALOR = 150" 1
confere "select cast(SALDO as numeric(15, 2)) from CAD_CONTA where EMPRESA = 1 and CADASTRO = 1" "-150.00"
confere "select cast(SALDO as numeric(15, 2)) from CAD_CONTA where EMPRESA = 1 and CADASTRO = 2" "150.00"
confere "select count(*) from CAD_IT_CONTA where EMPRESA = 1 and TRANSFERENCIA is not null" 2
confere_historico MOV_TRANSF_ENTRE_CONTAS Inclusão 1

# A freight-bill value type saved through its registration: the row and its audit line.
passo "tipo de valor do conhecimento de transporte"
marca
menu "3 - Venda" "3.1 - Cadastros" "3.1.12 - Tipos de Valor do Conhecimento de Transporte"
janela_mostrada frmcad_conhecimento_transporte_tipo_valor
preenche edtdescricao "PEDAGIO DE TESTE"
tecla Tab
marca
tecla F10
espera 1200 tem_valor "select count(*) from CAD_CONHECIMENTO_TIPO_VALOR where DESCRICAO = 'PEDAGIO DE TESTE'" 1 ||
    falha "o tipo de valor não foi gravado"
sem_mensagem
tecla Escape
confere "select CADASTRO from CAD_CONHECIMENTO_TIPO_VALOR where DESCRICAO = 'PEDAGIO DE TESTE'" 10
confere_historico CAD_CONHECIMENTO_TIPO_VALOR Inclusão 1

# A driver saved through its registration, the customer (flagged a carrier here) as its carrier:
# the CPF typed bare is stored formatted, with its audit line.
passo "condutor de veículo"
printf "update CAD_PESSOA set TIPO_TRANSPORTADORA = '2' where CADASTRO = %s;\ncommit;\n" "$cliente" |
    sql DADOS.FDB > /dev/null
marca
menu "1 - Geral" "1.21 - Condutores de Veículos"
janela_mostrada frmcad_condutor_veiculo
espera_foco edtnome
digita "jose da silva"
preenche edtcpf 11144477735
preenche edttransportadora "$cliente"
tecla Tab
marca
tecla F10
espera 1200 tem_valor "select count(*) from CAD_CONDUTOR_VEICULO" 1 || falha "o condutor não foi gravado"
sem_mensagem
tecla Escape
confere "select NOME || '|' || CPF || '|' || TRANSPORTADORA from CAD_CONDUTOR_VEICULO" \
    "JOSE DA SILVA|111.444.777-35|$cliente"
confere_historico CAD_CONDUTOR_VEICULO Inclusão 1

# A CT-e issued through its window: the customer sends to itself, one value line that adds up.
passo "conhecimento de transporte emitido pelo menu, com o valor e o histórico"
marca
menu "3 - Venda" "3.3 - Rotinas" "3.3.3 - Conhecimento de Transporte Eletrônico" \
    "3.3.3.1 - Emissão do Conhecimento de Transporte Eletrônico (CT-e)"
janela_mostrada frmmov_conhecimento_transporte
espera_foco edtremetente
# The delivery forecast stands before the parties, on the number's row.
preenche_antes edtprevisao_entrega "$(date -d '+3 days' +%d/%m/%Y)"
preenche edtremetente "$cliente"
preenche edtdestinatario "$cliente"
preenche edtnatureza_operacao 535301
preenche edtproduto_predominante MOVEIS
vai_para Tab cbunidade_nota_fiscal
tecla Home
vai_para Tab dbvalor_servico
sem_mensagem
digita 2
tecla Return
digita "150,00"
tecla Return
marca
tecla F10
mensagem "Desejas Gerar o Arquivo XML do Conhecimento de Transporte" Escape
espera 1200 tem_valor "select count(*) from MOV_CONHECIMENTO_TRANSPORTE" 1 || falha "o CT-e não foi gravado"
confere "select REMETENTE from MOV_CONHECIMENTO_TRANSPORTE" "$cliente"
confere "select TIPO_TOMADOR from MOV_CONHECIMENTO_TRANSPORTE" Remetente
confere "select TOMADOR from MOV_CONHECIMENTO_TRANSPORTE" "$cliente"
confere "select STATUS from MOV_CONHECIMENTO_TRANSPORTE" "CTE Pendente"
confere "select cast(TOTAL as numeric(15, 2)) from MOV_CONHECIMENTO_TRANSPORTE" "150.00"
confere "select count(*) from MOV_IT_CONHECIMENTO_VALOR where CONHECIMENTO_TIPO_VALOR = 2 and VALOR = 150" 1
confere_historico MOV_CONHECIMENTO_TRANSPORTE Inclusão 1
tecla Escape

# The report of the cash account's day, with the transfer's line, shown on screen.
passo "movimentação do caixa: o dia da transferência na visualização"
confere "select count(*) from CAD_USUARIO_SISTEMA where PADRAO_IMPRESSAO = 'IMPRESSORA'" 0
marca
menu "5 - Financeiro" "5.4 - Relatórios" "5.4.7 - Movimentação Caixa"
janela_mostrada frmrel_movimentacao_caixa
preenche edtdata_inicial "$(date +%d/%m/%Y)"
preenche edtdata_final "$(date +%d/%m/%Y)"
preenche edtconta 1
vai_para Tab btnfiltrar
marca
tecla space
janela_mostrada frmDestino
espera_foco btnok
tecla space
janela_mostrada frmvisualizacao_relatorio
sem_mensagem
tecla Escape
espera_foco btnfiltrar
tecla Escape

passo "fim"
kill -0 "$prog" 2> /dev/null || falha "o programa terminou antes do fim"
kill -TERM "$prog"
espera 1200 sh -c "! kill -0 $prog 2>/dev/null" || falha "o programa não terminou com SIGTERM"
wait "$prog"
codigo=$?
prog=""
[ "$codigo" -eq 0 ] || falha "o programa terminou com o código $codigo"
echo "nota ponta a ponta: ok"
