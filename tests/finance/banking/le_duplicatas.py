#!/usr/bin/env python3
"""Reads an export of supplier duplicates as the accountant's spreadsheet does: Windows-1252
text, ';' between fields, a field in double quotes (its quotes doubled) when it holds ';', a
quote or a line break, lines ended by CR LF.

Prints one JSON object:
  cabecalho   the header's fields;
  linhas      each data line's fields, the empty one after its closing ';' left out;
  fechadas    whether every data line ended with ';';
  crlf        whether every line break outside quotes is CR LF;
  quebra_final whether the file ends with a line break.
A file that is not Windows-1252 or breaks the quoting ends with status 1 and the reason.
"""
import csv
import io
import json
import sys


def quebras_crlf(texto):
    dentro = False
    i = 0
    while i < len(texto):
        c = texto[i]
        if c == '"':
            dentro = not dentro
        elif not dentro and c == '\r':
            if texto[i + 1:i + 2] != '\n':
                return False
            i += 1
        elif not dentro and c == '\n':
            return False
        i += 1
    return True


def le(caminho):
    with open(caminho, 'rb') as f:
        dados = f.read()
    texto = dados.decode('cp1252')
    leitor = csv.reader(io.StringIO(texto, newline=''), delimiter=';', quotechar='"',
                        doublequote=True, strict=True)
    linhas = list(leitor)
    if not linhas:
        raise ValueError('arquivo vazio')
    dados_linhas = linhas[1:]
    return {
        'cabecalho': linhas[0],
        'linhas': [l[:-1] if l and l[-1] == '' else l for l in dados_linhas],
        'fechadas': all(l and l[-1] == '' for l in dados_linhas),
        'crlf': quebras_crlf(texto),
        'quebra_final': texto.endswith('\r\n'),
    }


def main():
    try:
        resultado = le(sys.argv[1])
    except (UnicodeDecodeError, csv.Error, ValueError) as e:
        print(str(e), file=sys.stderr)
        return 1
    json.dump(resultado, sys.stdout, ensure_ascii=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
