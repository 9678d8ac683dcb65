#!/usr/bin/env python3
"""Independent reader of CNAB remittance and return files, and of boleto barcodes.

    leitor_cnab.py --banco 001 --layout 240 --arquivo remessa [--variante B|G|SIGCB|SICOB] FILE
    leitor_cnab.py --codigo-barras D44
    leitor_cnab.py --linha-digitavel "00190.00009 01234.567004 00000.001172 7 81210000012345"

A file is checked byte by byte against the layout tables beside this program (one TSV per
bank, layout, file kind and record) and printed as JSON, every field of every record as it
stands in the file. Faults go to stderr, one a line, and the exit status is 1.
Knows nothing of the program that wrote the file: only the tables and the bank's rules.
"""
import argparse
import datetime
import json
import os
import sys
import unicodedata

PASTA = os.path.dirname(os.path.abspath(__file__))

# Blank, digits, upper-case ASCII letters and the 31 signs a fixed-width text may carry.
SINAIS = "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"
PERMITIDOS = set(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" + SINAIS)

# (bank, layout, kind, variant) -> table folder and the segments of one title, in order;
# a segment marked "?" may be absent.
LEIAUTES = {
    ("001", "240", "remessa", "B"): ("001/240-remessa-B", ["P", "Q", "R"]),
    ("001", "240", "remessa", "G"): ("001/240-remessa-G", ["P", "Q"]),
    ("085", "240", "remessa", None): ("085/240-remessa", ["P", "Q", "R?"]),
    ("756", "240", "remessa", None): ("756/240-remessa", ["P", "Q"]),
    ("399", "240", "remessa", None): ("399/240-remessa", ["P", "Q", "R"]),
    ("001", "240", "retorno", None): ("001/240-retorno", ["T", "U"]),
    ("085", "240", "retorno", None): ("085/240-retorno", ["T", "U"]),
    # 756 exchanges its files in bank 001's layouts.
    ("756", "240", "retorno", None): ("001/240-retorno", ["T", "U"]),
    ("001", "400", "remessa", None): ("001/400-remessa", None),
    ("085", "400", "remessa", None): ("085/400-remessa", None),
    ("756", "400", "remessa", None): ("756/400-remessa", None),
    ("237", "400", "remessa", None): ("237/400-remessa", None),
    ("237", "400", "retorno", None): ("237/400-retorno", None),
    ("341", "400", "remessa", None): ("341/400-remessa", None),
    ("341", "400", "retorno", None): ("341/400-retorno", None),
    ("001", "400", "retorno", None): ("001/400-retorno", None),
    ("085", "400", "retorno", None): ("085/400-retorno", None),
    ("756", "400", "retorno", None): ("001/400-retorno", None),
    # 104: the CNAB 240 remittance in the registration of the account (SIGCB or SICOB).
    ("104", "240", "remessa", "SIGCB"): ("104/240-remessa-SIGCB", ["P", "Q", "R"]),
    ("104", "240", "remessa", "SICOB"): ("104/240-remessa-SICOB", ["P", "Q", "R"]),
    ("104", "240", "retorno", None): ("104/240-retorno", ["T", "U"]),
    # SIGCB returns name the title by the 15-digit own number its remittance registered.
    ("104", "240", "retorno", "SIGCB"): ("104/240-retorno-SIGCB", ["T", "U"]),
    ("104", "400", "remessa", None): ("104/400-remessa", None),
    ("104", "400", "retorno", None): ("104/400-retorno", None),
}


def leiaute_proprio(banco, layout, arquivo, variante):
    """A bank's CNAB 400 tables in a folder of its own (<bank>/400-<kind>) need no entry above."""
    pasta = "%s/%s-%s" % (banco, layout, arquivo)
    if layout == "400" and variante is None and os.path.isdir(os.path.join(PASTA, pasta)):
        return pasta, None
    return None


class Campo:
    __slots__ = ("inicio", "fim", "tipo", "nome", "conteudo")

    def __init__(self, inicio, fim, tipo, nome, conteudo):
        self.inicio, self.fim, self.tipo, self.nome, self.conteudo = inicio, fim, tipo, nome, conteudo

    @property
    def largura(self):
        return self.fim - self.inicio + 1

    @property
    def regra(self):
        """The check word of the content column ('@data8', '@um_de:…'), or '' for a free source."""
        return self.conteudo.split(" ", 1)[0] if self.conteudo.startswith("@") else ""

    @property
    def constante(self):
        c = self.conteudo
        if len(c) >= 2 and c[0] == '"' and c[-1] == '"':
            valor = c[1:-1]
            return valor.ljust(self.largura) if self.tipo == "X" else valor
        return None


def le_tabela(caminho):
    campos = []
    with open(caminho, encoding="utf-8") as f:
        for linha in f:
            linha = linha.rstrip("\n")
            if not linha or linha.startswith("#") or linha.startswith("inicio\t"):
                continue
            inicio, fim, largura, tipo, nome, conteudo = linha.split("\t")
            campo = Campo(int(inicio), int(fim), tipo, nome, conteudo)
            if campo.largura != int(largura) or tipo not in ("9", "X"):
                raise ValueError("%s: campo %s mal descrito" % (caminho, nome))
            campos.append(campo)
    pos = 1
    for c in campos:
        if c.inicio != pos:
            raise ValueError("%s: campo %s começa em %d, esperado %d" % (caminho, c.nome, c.inicio, pos))
        pos = c.fim + 1
    return campos


def leiaute_registrado(chave):
    """(folder, segments) of a layout: the list above or, for a CNAB 400 bank of its own, the
    folder named NNN/400-remessa or NNN/400-retorno when it is there."""
    if chave in LEIAUTES:
        return LEIAUTES[chave]
    banco, layout, arquivo, variante = chave
    pasta = "%s/%s-%s" % (banco, layout, arquivo)
    if layout == "400" and variante is None and os.path.isdir(os.path.join(PASTA, pasta)):
        return pasta, None
    raise KeyError("leiaute desconhecido: banco %s, CNAB %s, %s%s" % (
        banco, layout, arquivo, ", variante " + variante if variante else ""))


class Leiaute:
    def __init__(self, banco, layout, arquivo, variante=None):
        pasta, self.segmentos = leiaute_registrado((banco, layout, arquivo, variante))
        self.banco, self.layout, self.arquivo, self.variante = banco, layout, arquivo, variante
        self.tamanho = int(layout)
        self.pasta = os.path.join(PASTA, pasta)
        self.registros = {}
        for nome in sorted(os.listdir(self.pasta)):
            if nome.endswith(".tsv"):
                self.registros[nome[:-4]] = le_tabela(os.path.join(self.pasta, nome))
        for nome, campos in self.registros.items():
            if campos[-1].fim != self.tamanho:
                raise ValueError("%s/%s: termina em %d" % (self.pasta, nome, campos[-1].fim))

    def campo(self, registro, nome):
        for c in self.registros[registro]:
            if c.nome == nome:
                return c
        raise KeyError(nome)

    def identifica(self, texto):
        """Names the record a line is, from its record type (and segment), or None."""
        if self.tamanho == 400:
            # a layout with a "multa" table carries the fine as a record of type 2
            if texto[:1] == "2" and "multa" in self.registros:
                return "multa"
            # a layout with a "detalhe_7" table takes details of type 7 too (Banco do Brasil's
            # agreements of seven digits)
            if texto[:1] == "7" and "detalhe_7" in self.registros:
                return "detalhe"
            return {"0": "header", "1": "detalhe", "9": "trailer"}.get(texto[:1])
        tipo = texto[7:8]
        if tipo == "3":
            nome = "segmento_" + texto[13:14]
            return nome if nome in self.registros else None
        return {"0": "header_arquivo", "1": "header_lote", "5": "trailer_lote",
                "9": "trailer_arquivo"}.get(tipo)

    def tabela(self, nome, texto):
        """The table a record is read by: a detail of type 7 by its own, when the layout has one."""
        if nome == "detalhe" and texto[:1] == "7" and "detalhe_7" in self.registros:
            return "detalhe_7"
        return nome

    def ordem_esperada(self, nomes):
        """Faults in the order of the records: [(index, message)]."""
        faltas = []
        n = len(nomes)
        if self.tamanho == 400:
            if n < 2:
                return [(0, "arquivo sem header e trailer")]
            if nomes[0] != "header":
                faltas.append((0, "o primeiro registro deve ser o header (tipo 0)"))
            if nomes[-1] != "trailer":
                faltas.append((n - 1, "o último registro deve ser o trailer (tipo 9)"))
            for i in range(1, n - 1):
                if nomes[i] == "multa" and nomes[i - 1] == "detalhe":
                    continue
                if nomes[i] != "detalhe":
                    faltas.append((i, "registro %s fora de ordem: esperado um detalhe" % nomes[i]))
            return faltas
        if n < 4:
            return [(0, "arquivo com %d registros: faltam headers ou trailers" % n)]
        for i, esperado in ((0, "header_arquivo"), (1, "header_lote"), (n - 2, "trailer_lote"),
                            (n - 1, "trailer_arquivo")):
            if nomes[i] != esperado:
                faltas.append((i, "registro %s fora de ordem: esperado %s" % (nomes[i], esperado)))
        i = 2
        while i < n - 2:
            for seg in self.segmentos:
                opcional = seg.endswith("?")
                nome = "segmento_" + seg.rstrip("?")
                if i < n - 2 and nomes[i] == nome:
                    i += 1
                elif not opcional:
                    faltas.append((i, "esperado %s, encontrado %s" % (nome, nomes[i] if i < n - 2 else "o trailer")))
                    i += 1
                    break
        return faltas


def data_valida(texto, formato):
    try:
        datetime.datetime.strptime(texto, formato)
        return True
    except ValueError:
        return False


def confere_campo(campo, valor):
    """Faults of one field by its own rules (kind, constant, check word)."""
    faltas = []
    regra = campo.regra
    # "@data6_ou_brancos": a number field a layout leaves blank when it has no date
    if regra.endswith("_ou_brancos") and valor.strip(" ") == "":
        return faltas
    if campo.tipo == "9" and not valor.isdigit():
        faltas.append("numérico com %r" % valor)
    if campo.tipo == "X":
        fora = sorted(set(ch for ch in valor if ch not in PERMITIDOS))
        if fora:
            faltas.append("caracteres não permitidos %r em %r" % ("".join(fora), valor))
    const = campo.constante
    if const is not None and valor != const:
        faltas.append("esperado %r, encontrado %r" % (const, valor))
    if regra == "@brancos" and valor.strip(" "):
        faltas.append("esperados brancos, encontrado %r" % valor)
    elif regra == "@zeros" and valor.strip("0"):
        faltas.append("esperados zeros, encontrado %r" % valor)
    elif regra.startswith("@um_de:") and valor not in regra[7:].split(","):
        faltas.append("%r fora dos códigos %s" % (valor, regra[7:]))
    elif regra in ("@data8", "@data8_ou_zeros", "@data6", "@data6_ou_zeros", "@data6_ou_brancos"):
        zeros_ok = regra.endswith("_ou_zeros")
        formato = "%d%m%Y" if regra.startswith("@data8") else "%d%m%y"
        if not (zeros_ok and valor.strip("0") == "") and not data_valida(valor, formato):
            faltas.append("data inválida %r" % valor)
    elif regra == "@hora6" and not data_valida(valor, "%H%M%S"):
        faltas.append("hora inválida %r" % valor)
    return faltas


def le_arquivo(dados, leiaute):
    """Reads the bytes of a file; answers (records, faults).

    records: [{"linha": n, "registro": name, "campos": {field: text}}]
    faults: ["linha n: …"]
    """
    faltas = []
    registros = []
    if not dados:
        return registros, ["arquivo vazio"]
    if not dados.endswith(b"\r\n"):
        faltas.append("a última linha não termina em CR LF")
    partes = dados.split(b"\r\n")
    if partes and partes[-1] == b"":
        partes.pop()
    nomes = []
    for n, bruto in enumerate(partes, 1):
        if b"\r" in bruto or b"\n" in bruto:
            faltas.append("linha %d: CR ou LF soltos dentro da linha (cada linha termina em CR LF)" % n)
        try:
            texto = bruto.decode("cp1252")
        except UnicodeDecodeError as e:
            faltas.append("linha %d: byte fora do Windows-1252 na posição %d" % (n, e.start + 1))
            texto = bruto.decode("cp1252", errors="replace")
        if len(bruto) != leiaute.tamanho:
            faltas.append("linha %d: %d caracteres, esperados %d" % (n, len(bruto), leiaute.tamanho))
            nomes.append(None)
            continue
        nome = leiaute.identifica(texto)
        nomes.append(nome)
        if nome is None:
            faltas.append("linha %d: tipo de registro desconhecido %r" % (
                n, texto[:1] if leiaute.tamanho == 400 else texto[7:8] + "/" + texto[13:14]))
            continue
        campos = {}
        tabela = leiaute.tabela(nome, texto)
        for campo in leiaute.registros[tabela]:
            valor = texto[campo.inicio - 1:campo.fim]
            campos[campo.nome] = valor
            for f in confere_campo(campo, valor):
                faltas.append("linha %d, %s, %s (%03d-%03d): %s" % (n, nome, campo.nome, campo.inicio, campo.fim, f))
        registro = {"linha": n, "registro": nome, "campos": campos}
        if tabela != nome:
            registro["tabela"] = tabela
        registros.append(registro)
    if None in nomes:
        return registros, faltas
    for i, msg in leiaute.ordem_esperada(nomes):
        faltas.append("linha %d: %s" % (i + 1, msg))
    faltas.extend(confere_contagens(registros, leiaute))
    return registros, faltas


def confere_contagens(registros, leiaute):
    """Sequence numbers, counts and sums the trailers carry."""
    faltas = []
    total = len(registros)
    inicio_titulo = "detalhe" if leiaute.tamanho == 400 else "segmento_" + leiaute.segmentos[0].rstrip("?")
    titulos = [r for r in registros if r["registro"] == inicio_titulo]
    soma = 0
    for r in titulos:
        v = r["campos"].get("valor_titulo", "0")
        soma += int(v) if v.isdigit() else 0
    seq_lote = 0
    inicio_lote = None
    for r in registros:
        nome = r["registro"]
        if nome == "header_lote":
            inicio_lote, seq_lote = r["linha"], 0
        if nome.startswith("segmento_"):
            seq_lote += 1
        for campo in leiaute.registros[r.get("tabela", nome)]:
            regra = campo.regra
            valor = r["campos"][campo.nome]
            esperado = None
            if regra == "@seq_lote":
                esperado = seq_lote
            elif regra == "@seq_arquivo":
                esperado = r["linha"]
            elif regra == "@qtd_lote":
                esperado = r["linha"] - (inicio_lote or 1) + 1
            elif regra == "@qtd_arquivo":
                esperado = total
            elif regra == "@qtd_titulos":
                esperado = len(titulos)
            elif regra == "@soma_valor":
                esperado = soma
            if esperado is not None and valor != str(esperado).zfill(campo.largura):
                tipo = {"@seq_lote": "sequência no lote", "@seq_arquivo": "sequência no arquivo",
                        "@qtd_lote": "registros do lote", "@qtd_arquivo": "registros do arquivo",
                        "@qtd_titulos": "títulos", "@soma_valor": "soma dos valores"}[regra]
                faltas.append("linha %d, %s, %s (%03d-%03d): %s %r, esperado %s" % (
                    r["linha"], nome, campo.nome, campo.inicio, campo.fim, tipo, valor,
                    str(esperado).zfill(campo.largura)))
    return faltas


def ajusta(campo, valor):
    """Fits a value to a field the way the files do: numbers right with zeros, texts left with blanks."""
    if campo.tipo == "9":
        digitos = "".join(ch for ch in str(valor) if ch.isdigit())
        return digitos.zfill(campo.largura)[-campo.largura:]
    texto = unicodedata.normalize("NFKD", str(valor).upper())
    texto = "".join(ch for ch in texto if not unicodedata.combining(ch))
    texto = "".join(ch if ch in PERMITIDOS else " " for ch in texto)
    return texto.ljust(campo.largura)[:campo.largura]


def monta_registro(leiaute, registro, valores):
    """One record from its table: the values given, the table's constants, zeros and blanks."""
    partes = []
    for campo in leiaute.registros[registro]:
        if campo.nome in valores:
            partes.append(ajusta(campo, valores[campo.nome]))
        elif campo.constante is not None:
            partes.append(campo.constante)
        else:
            partes.append(("0" if campo.tipo == "9" else " ") * campo.largura)
    texto = "".join(partes)
    assert len(texto) == leiaute.tamanho
    return texto


# ---- barcode and typed line -------------------------------------------------------------

def modulo10(digitos):
    soma, peso = 0, 2
    for d in reversed(digitos):
        p = int(d) * peso
        soma += p // 10 + p % 10
        peso = 3 - peso
    return str((10 - soma % 10) % 10)


def modulo11_geral(digitos):
    """General check digit of a barcode: weights 2 to 9 from the right; 0, 10 and 11 give 1."""
    soma, peso = 0, 2
    for d in reversed(digitos):
        soma += int(d) * peso
        peso = 2 if peso == 9 else peso + 1
    dv = 11 - soma % 11
    return "1" if dv in (0, 10, 11) else str(dv)


def confere_codigo_barras(codigo):
    """(fields, faults) of a 44-digit barcode."""
    if len(codigo) != 44 or not codigo.isdigit():
        return None, ["código de barras com %d caracteres, esperados 44 dígitos: %r" % (len(codigo), codigo)]
    faltas = []
    dv = modulo11_geral(codigo[:4] + codigo[5:])
    if codigo[4] != dv:
        faltas.append("dígito geral %s, calculado %s" % (codigo[4], dv))
    c1 = codigo[0:4] + codigo[19:24]
    c2 = codigo[24:34]
    c3 = codigo[34:44]
    linha = "%s.%s%s %s.%s%s %s.%s%s %s %s" % (
        c1[:5], c1[5:], modulo10(c1), c2[:5], c2[5:], modulo10(c2), c3[:5], c3[5:], modulo10(c3),
        codigo[4], codigo[5:19])
    campos = {"banco": codigo[0:3], "moeda": codigo[3], "digito": codigo[4], "fator": codigo[5:9],
              "valor": codigo[9:19], "campo_livre": codigo[19:44], "linha_digitavel": linha}
    return campos, faltas


def confere_linha_digitavel(linha):
    """(fields, faults) of a 47-digit typed line, its barcode rebuilt."""
    digitos = "".join(ch for ch in linha if ch.isdigit())
    if len(digitos) != 47 or any(not (ch.isdigit() or ch in " .") for ch in linha):
        return None, ["linha digitável com %d dígitos, esperados 47: %r" % (len(digitos), linha)]
    faltas = []
    for nome, corpo, dv in (("campo 1", digitos[0:9], digitos[9]), ("campo 2", digitos[10:20], digitos[20]),
                            ("campo 3", digitos[21:31], digitos[31])):
        if modulo10(corpo) != dv:
            faltas.append("%s: dígito %s, calculado %s" % (nome, dv, modulo10(corpo)))
    codigo = digitos[0:4] + digitos[32] + digitos[33:47] + digitos[4:9] + digitos[10:20] + digitos[21:31]
    campos, mais = confere_codigo_barras(codigo)
    faltas.extend(mais)
    if campos and any(ch in linha for ch in " .") and linha != campos["linha_digitavel"]:
        faltas.append("linha digitável mal disposta: %r, esperado %r" % (linha, campos["linha_digitavel"]))
    if campos:
        campos["codigo_barras"] = codigo
    return campos, faltas


def main(argv=None):
    ap = argparse.ArgumentParser(description="Leitor independente de arquivos CNAB e códigos de boleto")
    ap.add_argument("--banco")
    ap.add_argument("--layout", choices=["240", "400"])
    ap.add_argument("--arquivo", choices=["remessa", "retorno"])
    ap.add_argument("--variante", choices=["B", "G", "SIGCB", "SICOB"])
    ap.add_argument("--codigo-barras")
    ap.add_argument("--linha-digitavel")
    ap.add_argument("caminho", nargs="?")
    a = ap.parse_args(argv)
    if a.codigo_barras is not None or a.linha_digitavel is not None:
        if a.codigo_barras is not None:
            campos, faltas = confere_codigo_barras(a.codigo_barras)
        else:
            campos, faltas = confere_linha_digitavel(a.linha_digitavel)
    else:
        if not (a.banco and a.layout and a.arquivo and a.caminho):
            ap.error("informe --banco, --layout, --arquivo e o arquivo")
        try:
            leiaute = Leiaute(a.banco, a.layout, a.arquivo, a.variante)
        except KeyError as e:
            print(e.args[0], file=sys.stderr)
            return 2
        with open(a.caminho, "rb") as f:
            dados = f.read()
        registros, faltas = le_arquivo(dados, leiaute)
        campos = {"banco": a.banco, "layout": a.layout, "arquivo": a.arquivo, "registros": registros}
    if campos is not None:
        json.dump(campos, sys.stdout, ensure_ascii=False, indent=1)
        sys.stdout.write("\n")
    for f in faltas:
        print(f, file=sys.stderr)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
