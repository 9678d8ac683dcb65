#!/usr/bin/env python3
"""Integrador responder: takes command files from an input folder and answers in an output folder.

Each command (an XML file ending in ".xml") is answered by a file that carries the command's
number in Integrador/Identificador/Valor. The "dados" parameter (Base64 of a SOAP envelope) is
forwarded to the authority and its reply goes back, Base64-encoded, in the seventh field of the
answer's "retorno" ("|"-separated).

A scenario file (JSON) may make it behave otherwise:
  "pega": false          never take the command file (it stays in the input folder)
  "atraso": 20           answer this many seconds after taking the command
  "resposta": "EE"       the Integrador could not process the command
  "resposta": "erro"     answer with an Erro group and no retorno
  "resposta": "texto"    answer with the "retorno" given in the scenario
  "resposta": "direta"   the same text right inside Resposta, with no retorno
  "resposta": "vazia"    answer with the Integrador's verdict only
  "outro_primeiro": true first write the answer of another command number
  "parcial": 1.2         write half the answer, locked, and finish it this many seconds later

With --passos the responder runs one step per line "passo <milliseconds>" read on its standard
input, taking that time as its clock, and writes "PRONTO" after each step; otherwise it looks
at the input folder every 50 ms by the real clock. Every command taken is copied to --recebidos.
"""

import argparse
import base64
import fcntl
import json
import os
import ssl
import sys
import time
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

NS_WSDL = "http://www.portalfiscal.inf.br/nfe/wsdl/"

# Integrador method -> (authority service path, SOAP operation)
METODOS = {
    "NfeStatusServico2Soap12": ("NFeStatusServico4", "nfeStatusServicoNF"),
    "NfeAutorizacaoLote12": ("NFeAutorizacao4", "nfeAutorizacaoLote"),
    "NfeRetAutorizacaoLote12": ("NFeRetAutorizacao4", "nfeRetAutorizacaoLote"),
    "NfeConsulta2Soap12": ("NFeConsultaProtocolo4", "nfeConsultaNF"),
    "NfeInutilizacao2Soap12": ("NFeInutilizacao4", "nfeInutilizacaoNF"),
    "CadConsultaCadastro2Soap12": ("CadConsultaCadastro4", "consultaCadastro"),
    "RecepcaoEvento": ("NFeRecepcaoEvento4", "nfeRecepcaoEvento"),
}


class Pendente:
    """An answer still to be written (or finished)."""

    def __init__(self, numero, nome, texto, quando):
        self.numero = numero
        self.nome = nome
        self.texto = texto
        self.quando = quando
        self.arquivo = None  # open and locked while half-written
        self.fim_parcial = None


class Responder:
    def __init__(self, args):
        self.args = args
        self.cenario = {}
        if args.cenario:
            with open(args.cenario, encoding="utf-8") as f:
                self.cenario = json.load(f)
        self.pendentes = []
        self.vistos = set()
        self.contexto = None
        if args.autoridade:
            self.contexto = ssl.create_default_context(cafile=args.ca)
            if args.certificado:
                self.contexto.load_cert_chain(args.certificado, args.chave)

    # --- commands -------------------------------------------------------------------------

    def passo(self, agora):
        for nome in sorted(os.listdir(self.args.entrada)):
            caminho = os.path.join(self.args.entrada, nome)
            if not nome.endswith(".xml") or not os.path.isfile(caminho):
                continue
            if not self.cenario.get("pega", True):
                if nome not in self.vistos:
                    self.vistos.add(nome)
                    print("IGNORADO %s" % nome, flush=True)
                continue
            with open(caminho, "rb") as f:
                dados = f.read()
            os.remove(caminho)
            if self.args.recebidos:
                with open(os.path.join(self.args.recebidos, nome), "wb") as f:
                    f.write(dados)
            self.recebe(nome, dados, agora)
        self.escreve_pendentes(agora)

    def recebe(self, nome, dados, agora):
        try:
            raiz = ET.fromstring(dados)
            numero = int(raiz.findtext("Identificador/Valor"))
        except (ET.ParseError, TypeError, ValueError):
            print("INVALIDO %s" % nome, flush=True)
            return
        metodo = raiz.find("Componente/Metodo")
        nome_metodo = metodo.get("Nome", "") if metodo is not None else ""
        parametros = {}
        for p in raiz.iter("Parametro"):
            parametros[p.findtext("Nome") or ""] = p.findtext("Valor") or ""
        texto = self.responde(numero, nome_metodo, parametros)
        base = nome[: -len(".xml")]
        quando = agora + float(self.cenario.get("atraso", 0)) * 1000
        if self.cenario.get("outro_primeiro"):
            outro = numero + 1
            self.pendentes.append(Pendente(outro, "outro-%d-resp" % outro,
                                           self.documento(outro, "AP", "Arquivo processado",
                                                          "<Resposta><retorno>%d|0|outro"
                                                          "</retorno></Resposta>" % outro),
                                           agora))
        self.pendentes.append(Pendente(numero, base + "-resp", texto, quando))
        print("RECEBIDO %d %s" % (numero, nome), flush=True)

    def documento(self, numero, codigo, valor, corpo):
        return ("<Integrador><Identificador><Valor>%d</Valor></Identificador>"
                "<IntegradorResposta><Codigo>%s</Codigo><Valor>%s</Valor></IntegradorResposta>"
                "%s</Integrador>" % (numero, codigo, escape(valor), corpo))

    def responde(self, numero, metodo, parametros):
        modo = self.cenario.get("resposta", "encaminha")
        if modo == "EE":
            return self.documento(numero, "EE", "Erro no processamento do comando",
                                  "<Resposta><retorno>%d|EE|falha</retorno></Resposta>" % numero)
        if modo == "erro":
            return self.documento(numero, "AP", "Arquivo processado",
                                  "<Erro><Codigo>1001</Codigo><Valor>Metodo %s inexistente"
                                  "</Valor></Erro>" % escape(metodo))
        if modo == "texto":
            return self.documento(numero, "AP", "Arquivo processado",
                                  "<Resposta><retorno>%s</retorno></Resposta>"
                                  % escape(self.cenario.get("retorno", "")))
        if modo == "direta":
            return self.documento(numero, "AP", "Arquivo processado",
                                  "<Resposta>%s</Resposta>"
                                  % escape(self.cenario.get("retorno", "")))
        if modo == "vazia":
            return self.documento(numero, "AP", "Arquivo processado", "")
        campos = self.encaminha(numero, metodo, parametros)
        return self.documento(numero, "AP", "Arquivo processado",
                              "<Resposta><retorno>%s</retorno></Resposta>"
                              % escape("|".join(campos)))

    def encaminha(self, numero, metodo, parametros):
        """The authority's reply in the seventh field, or an error in the third."""
        sessao = parametros.get("numeroSessao", str(numero))
        simples = metodo[1:] if metodo.startswith("H") and metodo[1:] in METODOS else metodo
        if simples not in METODOS:
            return [sessao, "1002", "Metodo desconhecido: " + metodo]
        if not self.args.autoridade:
            return [sessao, "1003", "Autoridade nao configurada"]
        try:
            envelope = base64.b64decode(parametros.get("dados", ""), validate=True)
        except ValueError:
            return [sessao, "1004", "dados nao estao em Base64"]
        servico, operacao = METODOS[simples]
        pedido = urllib.request.Request(
            self.args.autoridade.rstrip("/") + "/" + servico, data=envelope, method="POST",
            headers={"Content-Type": 'application/soap+xml; charset=utf-8; action="%s%s/%s"'
                                     % (NS_WSDL, servico, operacao)})
        try:
            with urllib.request.urlopen(pedido, context=self.contexto, timeout=300) as r:
                corpo = r.read()
                estado = r.status
        except urllib.error.HTTPError as e:
            corpo = e.read()
            estado = e.code
        except (urllib.error.URLError, OSError) as e:
            return [sessao, "1999", "Falha de comunicacao com a SEFAZ: %s" % e]
        return [sessao, "0000", "Processado", simples, parametros.get("cUF", ""), str(estado),
                base64.b64encode(corpo).decode("ascii")]

    # --- answers --------------------------------------------------------------------------

    def escreve_pendentes(self, agora):
        for p in list(self.pendentes):
            if p.arquivo is not None:
                if agora >= p.fim_parcial:
                    metade = len(p.texto.encode("utf-8")) // 2
                    p.arquivo.write(p.texto.encode("utf-8")[metade:])
                    p.arquivo.flush()
                    fcntl.flock(p.arquivo, fcntl.LOCK_UN)
                    p.arquivo.close()
                    self.pendentes.remove(p)
                    print("RESPONDIDO %d" % p.numero, flush=True)
                continue
            if agora < p.quando:
                continue
            final = os.path.join(self.args.saida, p.nome + ".xml")
            temporario = os.path.join(self.args.saida, p.nome + ".tmp")
            parcial = self.cenario.get("parcial")
            dados = p.texto.encode("utf-8")
            if parcial is not None and p.nome.endswith("-resp") and not p.nome.startswith("outro"):
                f = open(temporario, "wb")
                fcntl.flock(f, fcntl.LOCK_EX)
                f.write(dados[: len(dados) // 2])
                f.flush()
                os.rename(temporario, final)
                p.arquivo = f
                p.fim_parcial = agora + float(parcial) * 1000
                print("PARCIAL %d" % p.numero, flush=True)
                continue
            with open(temporario, "wb") as f:
                f.write(dados)
            os.rename(temporario, final)
            self.pendentes.remove(p)
            print("RESPONDIDO %d" % p.numero, flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--entrada", required=True, help="the Integrador's input folder")
    p.add_argument("--saida", required=True, help="the Integrador's output folder")
    p.add_argument("--cenario", help="scenario file (JSON)")
    p.add_argument("--recebidos", help="folder that keeps a copy of every command taken")
    p.add_argument("--autoridade", help="base address of the authority's services")
    p.add_argument("--ca", help="authority that signed the authority's server certificate")
    p.add_argument("--certificado", help="client certificate (PEM) shown to the authority")
    p.add_argument("--chave", help="its private key (PEM)")
    p.add_argument("--passos", action="store_true", help="one step per 'passo <ms>' line")
    args = p.parse_args()

    responder = Responder(args)
    print("INICIADO", flush=True)
    if args.passos:
        for linha in sys.stdin:
            partes = linha.split()
            if not partes:
                continue
            if partes[0] == "fim":
                break
            if partes[0] == "passo":
                responder.passo(float(partes[1]))
                print("PRONTO", flush=True)
        return
    while True:
        responder.passo(time.time() * 1000)
        time.sleep(0.05)


if __name__ == "__main__":
    main()
