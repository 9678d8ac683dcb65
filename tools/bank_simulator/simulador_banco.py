#!/usr/bin/env python3
"""The bank, for tests: takes remittance files and answers with return files.

    simulador_banco.py remessa --banco 001 --estado DIR FILE
    simulador_banco.py retorno --banco 001 --layout 240|400 --estado DIR --cenario SCEN.json OUT

`remessa` reads the file against the layout tables of tests/support/cnab (the same ones
leitor_cnab.py reads), refuses the whole file for any fault of its bytes with the bank's own
rejection codes, and registers its titles in DIR. A title whose nosso número the bank already
holds is refused alone ("09-Nosso número duplicado" for bank 001) and reported in the next return.
Exit: 0 all taken, 2 file taken with titles refused, 1 file refused (nothing kept).

`retorno` writes the return file of a scripted scenario, a JSON object:
    {"data": "13/03/2025", "numero": 7,
     "confirmar": true,
     "liquidar": [{"nosso_numero": "12345600123", "data": "12/03/2025", "credito": "13/03/2025",
                   "valor": "101.50", "juros": "1.50", "tarifa": "2.35"}],
     "recusar": [{"nosso_numero": "12345600124", "motivo": "48"}]}
"confirmar" reports every title registered since the last return; "liquidar" pays a title on a
date with the amount paid, the interest and the bank's charges; "recusar" rejects a title's entry
with the reason code given. Amounts are decimal texts in reais.
"""
import argparse
import importlib
import datetime
import json
import os
import re
import sys
from decimal import Decimal

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(AQUI, "..", "..", "tests", "support", "cnab")))
sys.path.insert(0, AQUI)
import leitor_cnab  # noqa: E402

# Banks with their own texts (MOTIVOS) and, where they differ from the common ones, their own
# layout detection (leiaute_da_remessa), remittance refusals (recusas_remessa), CNAB 400 return
# codes (codigo_retorno_400) or records (linhas_retorno_400), each in its module banco_<code>.py
# beside this one.
BANCOS = {m.group(1): importlib.import_module("banco_" + m.group(1))
          for m in (re.fullmatch(r"banco_(\d{3})\.py", f) for f in sorted(os.listdir(AQUI))) if m}

# Bank 001's own rejection texts (its return files' reason table); 085 and 756 use the same.
MOTIVOS_001 = {
    "01": "01-Código do banco inválido", "02": "02-Código do registro detalhe inválido",
    "03": "03-Código do segmento inválido", "05": "05-Código de movimento inválido",
    "06": "06-Tipo/Número de inscrição do cedente inválidos", "07": "07-Agência/Conta/DV inválido",
    "08": "08-Nosso número inválido", "09": "09-Nosso número duplicado",
    "12": "12-Tipo de documento inválido", "16": "16-Data de vencimento inválida",
    "20": "20-Valor do título inválido", "21": "21-Espécie do título inválida",
    "23": "23-Aceite inválido", "24": "24-Data da emissão inválida",
    "26": "26-Código de juros de mora inválido", "27": "27-Valor/Taxa de juros de mora inválido",
    "28": "28-Código do desconto inválido", "37": "37-Código para protesto inválido",
    "38": "38-Prazo para protesto inválido", "42": "42-Código para Baixa/Devolução Inválido",
    "43": "43-Prazo para baixa/devolução inválido", "44": "44-Código da moeda inválido",
    "45": "45-Nome do sacado não informado", "46": "46-Tipo/Número de inscrição do sacado inválidos",
    "47": "47-Endereco do sacado não informado", "48": "48-CEP inválido",
    "52": "52-Unidade da Federação inválida", "57": "57-Código da multa inválido",
    "58": "58-Data da multa inválida", "59": "59-Valor/Percentual da multa inválido",
    "60": "60-Movimento para título não cadastrado", "64": "64-Número da linha inválido",
    "88": "88-Arquivo em duplicidade",
}
# Field -> reason code of a fault found in it.
MOTIVO_DO_CAMPO = {
    "banco": "01", "tipo_registro": "02", "segmento": "03", "codigo_movimento": "05",
    "tipo_inscricao_cedente": "06", "cpf_cnpj_cedente": "06", "agencia": "07", "conta": "07",
    "digito_agencia": "07", "digito_conta": "07", "nosso_numero": "08", "tipo_documento": "12",
    "vencimento": "16", "valor_titulo": "20", "especie": "21", "aceite": "23", "data_emissao": "24",
    "codigo_juros": "26", "valor_juros": "27", "data_juros": "27", "codigo_desconto": "28",
    "codigo_protesto": "37", "dias_protesto": "38", "instrucao_1": "38", "instrucao_2": "38",
    "codigo_baixa": "42", "dias_baixa": "43", "moeda": "44", "nome_sacado": "45",
    "tipo_inscricao_sacado": "46", "cpf_cnpj_sacado": "46", "endereco_sacado": "47", "cep_sacado": "48",
    "uf_sacado": "52", "codigo_multa": "57", "data_multa": "58", "valor_multa": "59",
    "percentual_multa": "59", "sequencial": "64", "quantidade_registros": "64",
}


def motivo(banco, codigo, sem_codigo):
    """The bank's text for a reason code; a bank without such a code says it in plain words."""
    tabela = BANCOS[banco].MOTIVOS if banco in BANCOS else MOTIVOS_001
    return tabela.get(codigo, sem_codigo)


# ---- state ------------------------------------------------------------------------------

def le_estado(pasta):
    caminho = os.path.join(pasta, "estado.json")
    if os.path.exists(caminho):
        with open(caminho, encoding="utf-8") as f:
            return json.load(f)
    return {"cedente": {}, "titulos": {}, "arquivos": [], "eventos": []}


def grava_estado(pasta, estado):
    os.makedirs(pasta, exist_ok=True)
    caminho = os.path.join(pasta, "estado.json")
    with open(caminho + ".tmp", "w", encoding="utf-8") as f:
        json.dump(estado, f, ensure_ascii=False, indent=1)
    os.replace(caminho + ".tmp", caminho)


# ---- remittance -------------------------------------------------------------------------

def data_iso(texto):
    if texto.strip("0") == "":
        return None
    if len(texto) == 8:
        return datetime.datetime.strptime(texto, "%d%m%Y").date().isoformat()
    return datetime.datetime.strptime(texto, "%d%m%y").date().isoformat()


def leiaute_da_remessa(banco, dados):
    proprio = getattr(BANCOS.get(banco), "leiaute_da_remessa", None)
    if proprio:
        return proprio(dados)
    tamanho = dados.find(b"\r\n")
    layout = "400" if tamanho == 400 else "240"
    variante = None
    if banco == "001" and layout == "240":
        variante = "G" if dados[163:166] == b"083" else "B"
    return leitor_cnab.Leiaute(banco, layout, "remessa", variante)


def titulos_da_remessa(registros, layout):
    """One dict per title, the same keys whatever the layout."""
    titulos = []
    for r in registros:
        c = r["campos"]
        nome = r["registro"]
        if nome in ("segmento_P", "detalhe"):
            nn = c["nosso_numero"]
            if "digito_nosso_numero" in c:
                nn = nn + c["digito_nosso_numero"]
            titulos.append({
                "linha": r["linha"], "nosso_numero": nn.strip(), "carteira": c.get("carteira", "").strip(),
                "movimento": c["codigo_movimento"], "numero_documento": c["numero_documento"].strip(),
                "vencimento": data_iso(c["vencimento"]), "valor": int(c["valor_titulo"]),
                "tipo_inscricao_sacado": c.get("tipo_inscricao_sacado", ""),
                "cpf_cnpj_sacado": c.get("cpf_cnpj_sacado", ""), "nome_sacado": c.get("nome_sacado", "").strip(),
                "situacao": "registrado"})
        elif nome == "segmento_Q" and titulos:
            titulos[-1].update({"tipo_inscricao_sacado": c["tipo_inscricao_sacado"],
                                "cpf_cnpj_sacado": c["cpf_cnpj_sacado"], "nome_sacado": c["nome_sacado"].strip()})
    return titulos


def cedente_da_remessa(registros):
    c = registros[0]["campos"]
    d = registros[1]["campos"] if len(registros) > 1 else {}
    ced = {"nome": c.get("nome_cedente", "").strip(),
           "tipo_inscricao": c.get("tipo_inscricao_cedente", d.get("tipo_inscricao_cedente", "2"))[-1:],
           "cpf_cnpj": c.get("cpf_cnpj_cedente", d.get("cpf_cnpj_cedente", "")),
           "convenio": c.get("convenio", c.get("codigo_cedente", c.get(
               "codigo_empresa", d.get("codigo_cedente", "")))).strip(),
           "agencia": c.get("agencia", d.get("agencia", "")).strip(),
           "digito_agencia": c.get("digito_agencia", d.get("digito_agencia", "")).strip(),
           "conta": c.get("conta", d.get("conta", "")).strip(),
           "digito_conta": c.get("digito_conta", d.get("digito_conta", "")).strip()}
    return ced


def recusa_arquivo(banco, faltas_brutas):
    """The bank's refusal of a whole file: one line per fault, with its code where it has one."""
    linhas = []
    for f in faltas_brutas:
        m = re.match(r"linha (\d+), (\w+), (\w+) \(", f)
        if m:
            campo = m.group(3)
            cod = MOTIVO_DO_CAMPO.get(campo)
            if campo == "valor_simples":
                cod = "20"
            texto = motivo(banco, cod, "Registro inválido") if cod else "Registro inválido"
            linhas.append("linha %s: %s (%s)" % (m.group(1), texto, f))
            continue
        m = re.match(r"linha (\d+): ", f)
        if m and ("fora de ordem" in f or "esperado segmento" in f or "tipo de registro" in f):
            linhas.append("linha %s: %s (%s)" % (m.group(1), motivo(banco, "02", "Registro fora de ordem"), f))
        else:
            linhas.append("%s (%s)" % ("Arquivo ilegível", f))
    return linhas


def cmd_remessa(a):
    with open(a.arquivo, "rb") as f:
        dados = f.read()
    try:
        leiaute = leiaute_da_remessa(a.banco, dados)
    except KeyError as e:
        print(e.args[0], file=sys.stderr)
        return 1
    registros, faltas = leitor_cnab.le_arquivo(dados, leiaute)
    if faltas:
        for linha in recusa_arquivo(a.banco, faltas):
            print(linha, file=sys.stderr)
        return 1
    estado = le_estado(a.estado)
    numero = next((registros[0]["campos"][k] for k in ("numero_arquivo", "numero_remessa")
                   if k in registros[0]["campos"]), None)
    if numero is not None and int(numero) in estado["arquivos"]:
        print("linha 1: %s (remessa %s já recebida)" % (
            motivo(a.banco, "88", "Arquivo em duplicidade"), numero), file=sys.stderr)
        return 1
    if numero is not None:
        estado["arquivos"].append(int(numero))
    if not estado["cedente"]:
        estado["cedente"] = cedente_da_remessa(registros)
        # the bank answers in the registration the remittances come in
        estado["variante"] = leiaute.variante
    recusados = []
    aceitos = []
    recusas = getattr(BANCOS.get(a.banco), "recusas_remessa", None)
    proprias = recusas(registros) if recusas else {}
    for t in titulos_da_remessa(registros, leiaute.layout):
        chave = t["nosso_numero"]
        atual = estado["titulos"].get(chave)
        mov = t["movimento"]
        if t["linha"] in proprias:
            cod = proprias[t["linha"]]
            txt = motivo(a.banco, cod, "Registro inválido")
        elif mov == "01":
            if atual is not None and atual["situacao"] != "recusado":
                cod, txt = "09", motivo(a.banco, "09", "Nosso número duplicado")
            elif chave.strip("0") == "":
                cod, txt = "08", motivo(a.banco, "08", "Nosso número inválido")
            else:
                estado["titulos"][chave] = t
                estado["eventos"].append({"tipo": "entrada", "nosso_numero": chave})
                aceitos.append(chave)
                continue
        elif atual is None or atual["situacao"] != "registrado":
            cod, txt = "60", motivo(a.banco, "60", "Movimento para título não cadastrado")
        else:
            if mov == "02":
                atual["situacao"] = "baixado"
                estado["eventos"].append({"tipo": "baixa", "nosso_numero": chave})
            aceitos.append(chave)
            continue
        recusados.append({"linha": t["linha"], "nosso_numero": chave, "motivo": cod, "texto": txt})
        estado["eventos"].append({"tipo": "recusa", "nosso_numero": chave, "motivo": cod, "titulo": t})
    grava_estado(a.estado, estado)
    json.dump({"aceitos": aceitos, "recusados": recusados}, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")
    for r in recusados:
        print("linha %d: %s (nosso número %s)" % (r["linha"], r["texto"], r["nosso_numero"]), file=sys.stderr)
    return 2 if recusados else 0


# ---- return -----------------------------------------------------------------------------

def centavos(texto):
    return int((Decimal(str(texto)) * 100).quantize(Decimal(1)))


def data_texto(d, largura):
    """'dd/mm/yyyy' or ISO -> ddmmyyyy or ddmmyy; None -> zeros."""
    if not d:
        return "0" * largura
    if "/" in d:
        dt = datetime.datetime.strptime(d, "%d/%m/%Y").date()
    else:
        dt = datetime.date.fromisoformat(d)
    return dt.strftime("%d%m%Y" if largura == 8 else "%d%m%y")


def acha_titulo(estado, nn):
    """The registered title a scenario names: its nosso número exactly, or the one it begins."""
    if nn in estado["titulos"]:
        return nn
    achados = [k for k in estado["titulos"] if k.startswith(nn)]
    if len(achados) != 1:
        raise SystemExit("nosso número %s: %s" % (nn, "não registrado" if not achados else "ambíguo"))
    return achados[0]


def ocorrencias(estado, cenario):
    """The details of the return, in order: (code, title, reason, paid, interest, charges, date, credit)."""
    saida = []
    data = cenario.get("data")
    # a title the scenario refuses is not confirmed as well
    recusas = []
    for r in cenario.get("recusar", []):
        chave = acha_titulo(estado, r["nosso_numero"])
        t = estado["titulos"][chave]
        t["situacao"] = "recusado"
        recusas.append({"codigo": "03", "titulo": t, "motivo": "%02d" % int(r["motivo"]), "data": data})
    eventos, estado["eventos"] = estado["eventos"], []
    for ev in eventos:
        t = estado["titulos"].get(ev["nosso_numero"])
        if ev["tipo"] == "entrada" and t and t["situacao"] == "recusado":
            continue
        if ev["tipo"] == "entrada" and cenario.get("confirmar", True):
            if t and t["situacao"] == "registrado":
                saida.append({"codigo": "02", "titulo": t, "data": data})
                continue
        elif ev["tipo"] == "recusa":
            saida.append({"codigo": "03", "titulo": ev["titulo"], "motivo": ev["motivo"], "data": data})
            continue
        elif ev["tipo"] == "baixa":
            saida.append({"codigo": "09", "titulo": t, "data": data})
            continue
        estado["eventos"].append(ev)
    saida.extend(recusas)
    for p in cenario.get("liquidar", []):
        chave = acha_titulo(estado, p["nosso_numero"])
        t = estado["titulos"][chave]
        if t["situacao"] != "registrado":
            raise SystemExit("nosso número %s: título %s, não pode ser liquidado" % (chave, t["situacao"]))
        t["situacao"] = "liquidado"
        juros = centavos(p.get("juros", "0"))
        pago = centavos(p["valor"]) if "valor" in p else t["valor"] + juros
        saida.append({"codigo": "06", "titulo": t, "data": p.get("data", data), "credito": p.get("credito", p.get("data", data)),
                      "pago": pago, "juros": juros, "tarifa": centavos(p.get("tarifa", "0"))})
    return saida


def cmd_retorno(a):
    estado = le_estado(a.estado)
    if not estado["cedente"]:
        print("nenhuma remessa recebida em %s" % a.estado, file=sys.stderr)
        return 1
    with open(a.cenario, encoding="utf-8") as f:
        cenario = json.load(f)
    variante = estado.get("variante")
    if (a.banco, a.layout, "retorno", variante) not in leitor_cnab.LEIAUTES:
        variante = None
    leiaute = leitor_cnab.Leiaute(a.banco, a.layout, "retorno", variante)
    ced = estado["cedente"]
    data = cenario.get("data") or datetime.date.today().strftime("%d/%m/%Y")
    cenario["data"] = data
    numero = cenario.get("numero", 1)
    detalhes = ocorrencias(estado, cenario)
    linhas = []
    if leiaute.tamanho == 240:
        comum = {"tipo_inscricao_cedente": ced["tipo_inscricao"], "cpf_cnpj_cedente": ced["cpf_cnpj"],
                 "convenio": ced["convenio"], "agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"],
                 "conta": ced["conta"], "digito_conta": ced["digito_conta"], "nome_cedente": ced["nome"]}
        linhas.append(leitor_cnab.monta_registro(leiaute, "header_arquivo", dict(comum, data_geracao=data_texto(data, 8),
                                                            hora_geracao="080000", numero_arquivo=numero)))
        linhas.append(leitor_cnab.monta_registro(leiaute, "header_lote", dict(comum, numero_remessa=numero,
                                                         data_gravacao=data_texto(data, 8))))
        seq = 0
        soma = 0
        for d in detalhes:
            t = d["titulo"]
            pago = d.get("pago", 0)
            seq += 1
            soma += t["valor"]
            linhas.append(leitor_cnab.monta_registro(leiaute, "segmento_T", {
                "sequencial": seq, "codigo_movimento": d["codigo"], "agencia": ced["agencia"],
                "digito_agencia": ced["digito_agencia"], "conta": ced["conta"], "digito_conta": ced["digito_conta"],
                "convenio": ced["convenio"],
                "nosso_numero": t["nosso_numero"], "carteira": t["carteira"][-1:] or " ",
                "numero_documento": t["numero_documento"], "vencimento": data_texto(t["vencimento"], 8),
                "valor_titulo": t["valor"], "banco_cobrador": a.banco if d["codigo"] == "06" else "000",
                "agencia_cobradora": ced["agencia"] if d["codigo"] == "06" else "0",
                "digito_agencia_cobradora": ced["digito_agencia"] if d["codigo"] == "06" else " ",
                "uso_empresa": t["numero_documento"],
                "tipo_inscricao_sacado": (t["tipo_inscricao_sacado"] or "0")[-1:],
                "cpf_cnpj_sacado": t["cpf_cnpj_sacado"], "nome_sacado": t["nome_sacado"],
                "valor_tarifa": d.get("tarifa", 0), "motivos": d.get("motivo", "")}))
            seq += 1
            linhas.append(leitor_cnab.monta_registro(leiaute, "segmento_U", {
                "sequencial": seq, "codigo_movimento": d["codigo"], "valor_juros": d.get("juros", 0),
                "valor_pago": pago, "valor_liquido": max(pago - d.get("tarifa", 0), 0) if pago else 0,
                "data_ocorrencia": data_texto(d["data"], 8),
                "data_credito": data_texto(d.get("credito"), 8)}))
        qtd = len(linhas)  # header_lote .. last detail, with this trailer
        linhas.append(leitor_cnab.monta_registro(leiaute, "trailer_lote", {"quantidade_registros": qtd, "quantidade_simples": len(detalhes),
                                                      "valor_simples": soma}))
        linhas.append(leitor_cnab.monta_registro(leiaute, "trailer_arquivo", {"quantidade_registros": len(linhas) + 1}))
    elif hasattr(BANCOS.get(a.banco), "linhas_retorno_400"):
        linhas = BANCOS[a.banco].linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto)
    else:
        linhas.append(leitor_cnab.monta_registro(leiaute, "header", {
            "agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"], "codigo_cedente": ced["convenio"],
            "nome_cedente": ced["nome"], "data_gravacao": data_texto(data, 6), "numero_retorno": numero,
            "sequencial": 1}))
        for d in detalhes:
            t = d["titulo"]
            liquidado = d["codigo"] == "06"
            codigo_proprio = getattr(BANCOS.get(a.banco), "codigo_retorno_400", None)
            if codigo_proprio:
                d = dict(d, codigo=codigo_proprio(d["codigo"]))
            linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
                "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
                "agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"], "conta": ced["conta"],
                "digito_conta": ced["digito_conta"], "seu_numero": t["numero_documento"],
                "nosso_numero": t["nosso_numero"][:11], "motivo": d.get("motivo", "00"),
                "carteira": t["carteira"], "codigo_movimento": d["codigo"],
                "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
                "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
                "banco_recebedor": a.banco if liquidado else "000",
                "agencia_recebedora": ced["agencia"] if liquidado else "0",
                "data_credito": data_texto(d.get("credito"), 6), "valor_tarifa": d.get("tarifa", 0),
                "valor_recebido": d.get("pago", 0), "valor_juros": d.get("juros", 0),
                "nome_sacado": t["nome_sacado"], "sequencial": len(linhas) + 1}))
        linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    dados = b"".join(l.encode("cp1252") + b"\r\n" for l in linhas)
    # the bank's own file must pass the same reader a client would use
    _, faltas = leitor_cnab.le_arquivo(dados, leiaute)
    if faltas:
        for f in faltas:
            print("retorno mal formado: " + f, file=sys.stderr)
        return 1
    with open(a.saida, "wb") as f:
        f.write(dados)
    grava_estado(a.estado, estado)
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(description="Simulador de banco: recebe remessas CNAB e gera retornos")
    sub = ap.add_subparsers(dest="comando", required=True)
    r = sub.add_parser("remessa")
    r.add_argument("--banco", required=True)
    r.add_argument("--estado", required=True)
    r.add_argument("arquivo")
    t = sub.add_parser("retorno")
    t.add_argument("--banco", required=True)
    t.add_argument("--layout", required=True, choices=["240", "400"])
    t.add_argument("--estado", required=True)
    t.add_argument("--cenario", required=True)
    t.add_argument("saida")
    a = ap.parse_args(argv)
    return cmd_remessa(a) if a.comando == "remessa" else cmd_retorno(a)


if __name__ == "__main__":
    sys.exit(main())
