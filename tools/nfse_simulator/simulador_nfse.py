#!/usr/bin/env python3
"""Stand-in for a municipal NFS-e service, for tests on loopback.

HTTPS on 127.0.0.1 with the certificate given. Multipart form posts with the fields "login",
"senha" and, for uploads, the XML file "f1":

  POST /datacenter/include/nfw/importa_nfw/nfw_import_upload.php?eletron=1
      an invoice file issues an NFS-e; a file whose <situacao> is "C" cancels the issued NFS-e
      of its <numero>. The reply carries <codigo>, <numero_nfse>, <link_nfse> and
      <cod_verificador_autenticidade>; success is "00001 - Sucesso".
  POST /datacenter/include/nfw/importa_nfw/nfw_import_view_nf.php
      an HTML page listing the account's NFS-e, with links under "/datacenter" (and one
      "/DataCenter", as some pages of such services write it).
  GET  /datacenter/include/nfw/importa_nfw/nfw_view.php?c=<code>
      one NFS-e.
  POST /__modo   (body: normal, 404, malformada, atraso, utf8) switches the fault mode; "utf8"
      serves the query page in UTF-8, as newer pages of such services do.
  GET  /__estado  the issued NFS-e as JSON, for tests.

The first line written to standard output is "PORTA <n>". Nothing of the requests (in
particular no password) is logged.
"""

import argparse
import email.parser
import email.policy
import html
import json
import ssl
import threading
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

UPLOAD = "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php"
CONSULTA = "/datacenter/include/nfw/importa_nfw/nfw_import_view_nf.php"
VISUALIZA = "/datacenter/include/nfw/importa_nfw/nfw_view.php"
SUCESSO = "00001 - Sucesso"


class Estado:
    def __init__(self, login, senha, atraso):
        self.login = login
        self.senha = senha
        self.atraso = atraso
        self.modo = "normal"
        self.notas = {}  # numero -> dict
        self.proximo = 57
        self.trava = threading.Lock()


def resposta_xml(**campos):
    return "".join(f"<{k}>{html.escape(str(v), quote=False)}</{k}>" for k, v in campos.items())


def campos_formulario(cabecalho_tipo, corpo):
    """The parts of a multipart/form-data body: name -> (file name, bytes)."""
    mensagem = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + cabecalho_tipo.encode("latin-1") + b"\r\n\r\n" + corpo
    )
    if not mensagem.is_multipart():
        return None
    partes = {}
    for parte in mensagem.iter_parts():
        nome = parte.get_param("name", header="content-disposition")
        if nome is None:
            continue
        partes[nome] = (parte.get_filename(), parte.get_payload(decode=True) or b"")
    return partes


class Tratador(BaseHTTPRequestHandler):
    server_version = "SimuladorNFSe/1.0"

    def log_message(self, *args):
        pass  # nothing of the requests is written anywhere

    @property
    def estado(self):
        return self.server.estado

    def _responde(self, status, corpo, tipo="text/html; charset=ISO-8859-1"):
        dados = corpo.encode("latin-1", "xmlcharrefreplace")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def _le_corpo(self):
        # Encoded form parts have no known size: clients send them in chunks.
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            partes = []
            while True:
                tamanho = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if tamanho == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(partes)
                partes.append(self.rfile.read(tamanho))
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def _base(self):
        return f"https://127.0.0.1:{self.server.server_address[1]}"

    def do_GET(self):
        url = urlparse(self.path)
        if url.path == "/__estado":
            with self.estado.trava:
                corpo = json.dumps(self.estado.notas, ensure_ascii=False)
            return self._responde(200, corpo, "application/json")
        if url.path.lower() == VISUALIZA:
            codigo = parse_qs(url.query).get("c", [""])[0]
            with self.estado.trava:
                nota = next((n for n in self.estado.notas.values() if n["verificador"] == codigo), None)
            if nota is None:
                return self._responde(404, "<html><body>NFS-e não encontrada</body></html>")
            return self._responde(
                200,
                f"<html><body><h1>NFS-e {nota['numero']}</h1><p>Situação: {nota['situacao']}</p>"
                f"<p>Valor: {html.escape(nota['valor_total'])}</p></body></html>",
            )
        return self._responde(404, "<html><body>404</body></html>")

    def do_POST(self):
        url = urlparse(self.path)
        corpo = self._le_corpo()
        if url.path == "/__modo":
            self.estado.modo = corpo.decode().strip()
            return self._responde(200, "ok", "text/plain")
        modo = self.estado.modo
        if modo == "atraso":
            time.sleep(self.estado.atraso)
        if modo == "404":
            return self._responde(404, "<html><body>404 Not Found</body></html>")
        if modo == "malformada":
            return self._responde(200, "<html><body><codigo>00001 - Suc")
        partes = campos_formulario(self.headers.get("Content-Type", ""), corpo)
        if partes is None:
            return self._responde(400, resposta_xml(codigo="00003 - Formulário inválido"))
        login = partes.get("login", (None, b""))[1].decode("latin-1")
        senha = partes.get("senha", (None, b""))[1].decode("latin-1")
        if login != self.estado.login or senha != self.estado.senha:
            return self._responde(200, resposta_xml(codigo="00002 - Login ou senha inválidos"))
        if url.path.lower() == UPLOAD and parse_qs(url.query).get("eletron") == ["1"]:
            return self._upload(partes)
        if url.path.lower() == CONSULTA:
            return self._consulta(modo == "utf8")
        return self._responde(404, "<html><body>404 Not Found</body></html>")

    def _upload(self, partes):
        nome, dados = partes.get("f1", (None, b""))
        if not nome or not dados:
            return self._responde(200, resposta_xml(codigo="00004 - Arquivo não enviado"))
        try:
            raiz = ET.fromstring(dados)
        except ET.ParseError as erro:
            return self._responde(200, resposta_xml(codigo=f"00005 - XML inválido: {erro}"))
        if raiz.tag != "nfse" or raiz.find("nf") is None or raiz.find("prestador/cpfcnpj") is None:
            return self._responde(200, resposta_xml(codigo="00006 - Layout inválido"))
        situacao = (raiz.findtext("nf/situacao") or "").strip()
        with self.estado.trava:
            if situacao == "C":
                numero = (raiz.findtext("nf/numero") or "").strip()
                nota = self.estado.notas.get(numero)
                if nota is None or nota["situacao"] != "Emitida":
                    return self._responde(200, resposta_xml(codigo="00010 - NFS-e não encontrada"))
                nota["situacao"] = "Cancelada"
                nota["motivo"] = (raiz.findtext("nf/observacao") or "").strip()
                return self._responde(200, resposta_xml(codigo=SUCESSO, numero_nfse=numero))
            numero = str(self.estado.proximo)
            self.estado.proximo += 1
            verificador = f"AB{int(numero) * 7919:08d}"
            self.estado.notas[numero] = {
                "numero": numero,
                "verificador": verificador,
                "situacao": "Emitida",
                "arquivo": nome,
                "valor_total": (raiz.findtext("nf/valor_total") or "").strip(),
                "tomador": (raiz.findtext("tomador/cpfcnpj") or "").strip(),
            }
        link = f"  {self._base()}{VISUALIZA}?c={verificador}  "
        return self._responde(
            200,
            "<html><body>"
            + resposta_xml(
                codigo=SUCESSO,
                numero_nfse=numero,
                link_nfse=link,
                cod_verificador_autenticidade=verificador,
            )
            + "</body></html>",
        )

    def _consulta(self, utf8=False):
        with self.estado.trava:
            notas = list(self.estado.notas.values())
        linhas = "".join(
            f'<tr><td>{n["numero"]}</td><td>{n["situacao"]}</td>'
            f'<td><a href="{VISUALIZA}?c={n["verificador"]}">ver</a></td></tr>'
            for n in notas
        )
        pagina = (
            '<html><head><link rel="stylesheet" href="/DataCenter/estilo.css"></head><body>'
            f"<table>{linhas}</table></body></html>"
        )
        if utf8:
            pagina = pagina.replace(
                "<head>", '<head><meta charset="utf-8"><title>Situação — NFS-e</title>')
            dados = pagina.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(dados)))
            self.end_headers()
            self.wfile.write(dados)
            return None
        return self._responde(200, pagina)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--porta", type=int, default=0)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    p.add_argument("--login", default="empresa")
    p.add_argument("--senha", default="segredo")
    p.add_argument("--atraso", type=float, default=5.0, help="seconds of the 'atraso' mode")
    a = p.parse_args()

    servidor = ThreadingHTTPServer(("127.0.0.1", a.porta), Tratador)
    servidor.daemon_threads = True
    servidor.estado = Estado(a.login, a.senha, a.atraso)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.minimum_version = ssl.TLSVersion.TLSv1_2
    contexto.load_cert_chain(a.certificado, a.chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print(f"PORTA {servidor.server_address[1]}", flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
