#!/usr/bin/env python3
"""A local stand-in for the Santa Catarina Bloco X web services, for tests.

Plain HTTP on 127.0.0.1, as the state serves them. Two services: the reception service
(/wsDfeSiv/Recepcao.asmx: Enviar, Consultar, Validar, in the ASP.NET default namespace) and the
Bloco X service (/wsDfeSiv/BlocoX.asmx: the nine file operations, in the state's namespace, the
production host followed by "/wsDfeSiv/"). Every request is checked as the state checks it:
SOAP 1.2 without header, the action of the Content-Type equal to the namespace plus the
operation, the body element named after the operation in that namespace, "?op=" (when given)
naming the same operation. Zipped files are opened (one entry), signatures verified with
xmlsec1. What it received (receipts, processing states, history, cancellations, reprocessing,
pending items) is kept per taxpayer, so later queries see it.

Every request is written, as it was understood, to the journal given by --diario (one JSON
object a line), for the tests to read back.

Written on its own, with the standard library only: it shares no code with the system it tests.

Run alone it prints "PORTA <n>" once it listens; simulador_sefaz.py starts it beside the NF-e
services with --blocox-porta.
"""

import argparse
import base64
import datetime
import hashlib
import http.server
import io
import json
import os
import re
import socketserver
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from simulador_cte import local  # noqa: E402

NS_SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
# What an ASP.NET web service answers in when its author names no namespace.
NS_PADRAO = "http://tempuri.org/"
CAMINHO_RECEPCAO = "/wsDfeSiv/Recepcao.asmx"
CAMINHO_BLOCOX = "/wsDfeSiv/BlocoX.asmx"

OPERACOES_RECEPCAO = ("Enviar", "Consultar", "Validar")
# operation -> root of the signed request message it takes
OPERACOES_BLOCOX = {
    "TransmitirArquivo": None,
    "ConsultarProcessamentoArquivo": "Manutencao",
    "ConsultarHistoricoArquivo": "ConsultarHistoricoArquivo",
    "ListarArquivos": "ListarArquivos",
    "DownloadArquivo": "DownloadArquivo",
    "CancelarArquivo": "Manutencao",
    "ReprocessarArquivo": "Manutencao",
    "ConsultarPendenciasContribuinte": "ConsultarPendenciasContribuinte",
    "ConsultarPendenciasDesenvolvedorPafEcf": "ConsultarPendenciasDesenvolvedorPafEcf",
}

# Processing states of a received file.
PROC_AGUARDANDO = (0, "Aguardando processamento")
PROC_PROCESSADO = (1, "Processado com sucesso")
PROC_REJEITADO = (2, "Processado com erro")
PROC_CANCELADO = (3, "Cancelado")

# Outcomes of a file operation.
OPER_SUCESSO = (1, "Operação realizada com sucesso")
OPER_NAO_ENCONTRADO = (2, "Recibo não encontrado para o contribuinte")
OPER_ASSINATURA = (3, "Assinatura digital inválida")
OPER_NAO_PERMITIDA = (4, "Operação não permitida na situação atual do arquivo")
OPER_MENSAGEM = (5, "Mensagem inválida")

# History events.
EV_RECEPCAO = (1, "Arquivo recebido")
EV_PROCESSAMENTO = (2, "Arquivo processado")
EV_REJEICAO = (3, "Arquivo rejeitado")
EV_CANCELAMENTO = (4, "Arquivo cancelado")
EV_REPROCESSAMENTO = (5, "Reprocessamento solicitado")

# Pending items.
PEND_REJEITADO = (1, "Arquivo processado com erro")
AVISO_AGUARDANDO = (1, "Arquivo aguardando processamento")


def agora():
    return datetime.datetime.now().strftime("%Y-%m-%dT%H:%M:%S")


def ns_de(tag):
    return tag[1:].split("}", 1)[0] if tag.startswith("{") else ""


def filho(elem, nome):
    for f in elem:
        if local(f.tag) == nome:
            return f
    return None


def texto(elem, caminho):
    """Text of the element along a path of local names below `elem`, or an empty text."""
    atual = elem
    for nome in caminho.split("/"):
        atual = filho(atual, nome) if atual is not None else None
    return (atual.text or "").strip() if atual is not None else ""


def esc(v):
    return (str(v).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def campos(pares):
    return "".join("<%s>%s</%s>" % (n, esc(v), n) for n, v in pares)


class Falha(Exception):
    """A request the service refuses with a SOAP fault."""


class Arquivo:
    def __init__(self, recibo, ie, tipo, documento, zipado, numero_fabricacao, data_referencia,
                 tipo_recepcao):
        self.recibo = recibo
        self.ie = ie
        self.tipo = tipo
        self.documento = documento
        self.zipado = zipado
        self.numero_fabricacao = numero_fabricacao
        self.data_referencia = data_referencia
        self.tipo_recepcao = tipo_recepcao
        self.hash = hashlib.sha1(documento.encode("utf-8")).hexdigest().upper()
        self.recepcao = agora()
        self.processamento = ""
        self.situacao = PROC_AGUARDANDO
        self.valido = True
        self.erro = ""
        self.eventos = []

    def evento(self, ev, motivo=""):
        self.eventos.append((agora(), ev[0], ev[1], motivo))

    def processa(self):
        """A file waiting is processed the first time anyone asks about it."""
        if self.situacao != PROC_AGUARDANDO:
            return
        self.processamento = agora()
        if self.valido:
            self.situacao = PROC_PROCESSADO
            self.evento(EV_PROCESSAMENTO)
        else:
            self.situacao = PROC_REJEITADO
            self.evento(EV_REJEICAO, self.erro)


class AutoridadeBlocoX:
    """What the state knows: the files received, by receipt, and the taxpayers who sent them."""

    def __init__(self, ca_assinatura, host_producao="", diario="", sem_raiz=(),
                 prefixo_resposta=""):
        self.ca = ca_assinatura
        self.host_producao = host_producao
        self.diario = diario
        self.sem_raiz = set(sem_raiz or ())
        self.prefixo_resposta = prefixo_resposta
        self.trava = threading.Lock()
        self.seq = 0
        self.arquivos = {}      # receipt -> Arquivo
        self.contribuintes = {}  # IE -> {"nome": ..., "credenciamento": ..., "inicio": ...}
        self.temp = tempfile.mkdtemp(prefix="simblocox")

    def namespace_estado(self, porta):
        host = self.host_producao or "127.0.0.1:%d" % porta
        return "http://%s/wsDfeSiv/" % host

    def novo_recibo(self):
        self.seq += 1
        return "%s%012d" % (datetime.date.today().strftime("%Y%m%d"), self.seq)

    def anota(self, registro):
        if not self.diario:
            return
        with self.trava, open(self.diario, "a", encoding="utf-8") as f:
            f.write(json.dumps(registro, ensure_ascii=False) + "\n")

    def assinatura_valida(self, documento):
        fd, nome = tempfile.mkstemp(suffix=".xml", dir=self.temp)
        with os.fdopen(fd, "wb") as f:
            f.write(documento.encode("utf-8"))
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.ca,
                                "--id-attr:Id", "Mensagem", nome], capture_output=True, text=True)
            return r.returncode == 0, r.stderr.strip()
        finally:
            os.unlink(nome)

    # --- the reception service

    def abre_zip(self, base64_zip, registro):
        try:
            dados = base64.b64decode(base64_zip, validate=True)
        except (ValueError, TypeError) as e:
            raise Falha("conteúdo zipado não é Base64: %s" % e)
        try:
            with zipfile.ZipFile(io.BytesIO(dados)) as z:
                nomes = z.namelist()
                registro["entradas_zip"] = nomes
                if len(nomes) != 1:
                    raise Falha("o arquivo zipado deve ter uma entrada, tem %d" % len(nomes))
                return z.read(nomes[0]).decode("utf-8")
        except zipfile.BadZipFile as e:
            raise Falha("arquivo zipado inválido: %s" % e)

    def recebe(self, base64_zip, tipo_recepcao, registro):
        documento = self.abre_zip(base64_zip, registro)
        registro["documento"] = documento
        try:
            raiz = ET.fromstring(documento.encode("utf-8"))
        except ET.ParseError as e:
            return "", PROC_REJEITADO, "XML mal formado: %s" % e, "", ""
        tipo = local(raiz.tag)
        if tipo not in ("ReducaoZ", "Estoque") or raiz.get("Versao") != "1.0":
            return "", PROC_REJEITADO, "Documento desconhecido: %s" % tipo, tipo, ""
        msg = filho(raiz, "Mensagem")
        ie = texto(msg, "Estabelecimento/Ie") if msg is not None else ""
        if tipo == "ReducaoZ":
            data_ref = texto(msg, "Ecf/DadosReducaoZ/DataReferencia")
            fab = texto(msg, "Ecf/NumeroFabricacao")
        else:
            data_ref = texto(msg, "DadosEstoque/DataReferencia")
            fab = ""
        ok, _ = self.assinatura_valida(documento)
        with self.trava:
            recibo = self.novo_recibo()
            a = Arquivo(recibo, ie, tipo, documento, base64_zip, fab, data_ref, tipo_recepcao)
            a.valido = ok and bool(ie)
            a.erro = "" if a.valido else (
                "Assinatura digital inválida" if not ok else "Inscrição estadual ausente")
            a.evento(EV_RECEPCAO)
            self.arquivos[recibo] = a
            c = self.contribuintes.setdefault(ie, {"inicio": data_ref or agora()[:10],
                                                   "credenciamento": ""})
            c["credenciamento"] = texto(msg, "PafEcf/NumeroCredenciamento")
        registro["recibo"] = recibo
        registro["assinatura_valida"] = ok
        mensagem = "Arquivo recebido com sucesso" if a.valido else \
            "Arquivo recebido com erro: " + a.erro
        return recibo, a.situacao, mensagem, tipo, data_ref

    def resposta_envio(self, recibo, situacao, mensagem, tipo, data_ref):
        return ('<Resposta Versao="1.0">' + campos([
            ("Recibo", recibo), ("SituacaoProcessamentoCodigo", situacao[0]),
            ("SituacaoProcessamentoDescricao", situacao[1]), ("Mensagem", mensagem),
            ("Tipo", tipo), ("DataReferencia", data_ref)]) + "</Resposta>")

    def enviar(self, dados, registro):
        conteudo = texto(dados, "pXmlZipado")
        registro["zipado"] = conteudo
        return self.resposta_envio(*self.recebe(conteudo, (1, "Web service"), registro))

    def transmitir(self, dados, registro):
        conteudo = texto(dados, "pXmlCompactado")
        registro["zipado"] = conteudo
        recibo, situacao, mensagem, _, _ = self.recebe(conteudo, (2, "Transmissão de arquivo"),
                                                       registro)
        return ('<Resposta Versao="1.0">' + campos([
            ("Recibo", recibo), ("SituacaoProcessamentoCodigo", situacao[0]),
            ("SituacaoProcessamentoDescricao", situacao[1]), ("Mensagem", mensagem)])
            + "</Resposta>")

    def consultar(self, dados, registro):
        recibo = texto(dados, "pRecibo")
        registro["recibo"] = recibo
        with self.trava:
            a = self.arquivos.get(recibo)
            if a is None:
                return self.resposta_envio("", PROC_REJEITADO, "Recibo não encontrado", "", "")
            a.processa()
            mensagem = a.erro or "Arquivo processado"
            return self.resposta_envio(a.recibo, a.situacao, mensagem, a.tipo, a.data_referencia)

    def validar(self, dados, registro):
        documento = texto(dados, "pXml")
        pafecf = texto(dados, "pValidarPafEcfEEcf")
        assinatura = texto(dados, "pValidarAssinaturaDigital")
        registro.update({"documento": documento, "validar_pafecf": pafecf,
                         "validar_assinatura": assinatura})
        for nome, valor in (("pValidarPafEcfEEcf", pafecf),
                            ("pValidarAssinaturaDigital", assinatura)):
            if valor not in ("true", "false"):
                raise Falha("%s deve ser true ou false: %r" % (nome, valor))
        erros = []
        try:
            raiz = ET.fromstring(documento.encode("utf-8"))
            if local(raiz.tag) not in ("ReducaoZ", "Estoque"):
                erros.append("Documento desconhecido: " + local(raiz.tag))
            msg = filho(raiz, "Mensagem")
            if pafecf == "true" and (msg is None or not texto(msg, "PafEcf/NumeroCredenciamento")):
                erros.append("PAF-ECF não informado")
        except ET.ParseError as e:
            erros.append("XML mal formado: %s" % e)
        if assinatura == "true" and not erros:
            ok, erro = self.assinatura_valida(documento)
            if not ok:
                erros.append("Assinatura digital inválida")
        situacao = (1, "Arquivo válido") if not erros else (2, "Arquivo inválido")
        return ('<Resposta Versao="1.0">' + campos([
            ("SituacaoProcessamentoCodigo", situacao[0]),
            ("SituacaoProcessamentoDescricao", situacao[1]),
            ("Mensagem", "; ".join(erros) or "Nenhum erro encontrado")]) + "</Resposta>")

    # --- the Bloco X service: signed request messages

    def mensagem_assinada(self, operacao, dados, registro):
        pxml = filho(dados, "pXml")
        if pxml is None:
            raise Falha("pXml ausente")
        # The message is verified as it was written in the request, not as parsed here.
        achado = re.search(r"<pXml>(.*)</pXml>", registro["corpo"], re.S)
        bruto = achado.group(1).strip() if achado else ""
        registro["cdata"] = bruto.startswith("<![CDATA[")
        if registro["cdata"]:
            if len(pxml) or not bruto.endswith("]]>"):
                raise Falha("seção CDATA mal formada em pXml")
            bruto = bruto[len("<![CDATA["):-len("]]>")].strip()
        elif len(pxml) != 1:
            raise Falha("pXml deve conter a mensagem")
        try:
            msg = ET.fromstring(bruto.encode("utf-8"))
        except ET.ParseError as e:
            raise Falha("pXml não contém XML: %s" % e)
        registro["mensagem"] = bruto
        if local(msg.tag) != OPERACOES_BLOCOX[operacao] or msg.get("Versao") != "1.0":
            return None, OPER_MENSAGEM
        ok, _ = self.assinatura_valida(bruto)
        registro["assinatura_valida"] = ok
        if not ok:
            return None, OPER_ASSINATURA
        conteudo = filho(msg, "Mensagem")
        if conteudo is None:
            return None, OPER_MENSAGEM
        valores = {local(f.tag): (f.text or "").strip() for f in conteudo}
        registro["valores"] = valores
        return valores, OPER_SUCESSO

    def manutencao(self, valores, oper, acao):
        recibo = valores.get("Recibo", "") if valores else ""
        situacao = ("", "")
        if oper == OPER_SUCESSO:
            a = self.arquivos.get(recibo)
            if a is None:
                oper = OPER_NAO_ENCONTRADO
            else:
                oper = acao(a, valores)
                situacao = a.situacao
        return ("<RespostaManutencao Versao=\"1.0\">" + campos([
            ("SituacaoOperacaoCodigo", oper[0]), ("SituacaoOperacaoDescricao", oper[1]),
            ("Recibo", recibo), ("SituacaoProcessamentoCodigo", situacao[0]),
            ("SituacaoProcessamentoDescricao", situacao[1])]) + "</RespostaManutencao>")

    def consultar_processamento(self, valores, oper):
        def acao(a, _):
            a.processa()
            return OPER_SUCESSO
        return self.manutencao(valores, oper, acao)

    def cancelar(self, valores, oper):
        def acao(a, v):
            a.processa()
            if a.situacao == PROC_CANCELADO:
                return OPER_NAO_PERMITIDA
            a.situacao = PROC_CANCELADO
            a.evento(EV_CANCELAMENTO, v.get("Motivo", ""))
            return OPER_SUCESSO
        return self.manutencao(valores, oper, acao)

    def reprocessar(self, valores, oper):
        def acao(a, v):
            a.processa()
            if a.situacao == PROC_CANCELADO:
                return OPER_NAO_PERMITIDA
            a.situacao = PROC_AGUARDANDO
            a.evento(EV_REPROCESSAMENTO, v.get("Motivo", ""))
            return OPER_SUCESSO
        return self.manutencao(valores, oper, acao)

    def historico(self, valores, oper):
        recibo = valores.get("Recibo", "") if valores else ""
        a = self.arquivos.get(recibo) if oper == OPER_SUCESSO else None
        if oper == OPER_SUCESSO and a is None:
            oper = OPER_NAO_ENCONTRADO
        eventos = ""
        if a is not None:
            eventos = "<Eventos>" + "".join(
                "<Evento>" + campos([("DataHora", d), ("Codigo", c), ("Descricao", ds),
                                     ("Motivo", m)]) + "</Evento>"
                for d, c, ds, m in a.eventos) + "</Eventos>"
        return ('<RespostaConsultarHistoricoArquivo Versao="1.0">' + campos([
            ("SituacaoOperacaoCodigo", oper[0]), ("SituacaoOperacaoDescricao", oper[1]),
            ("Recibo", recibo)]) + eventos + "</RespostaConsultarHistoricoArquivo>")

    def listar(self, valores, oper):
        ie = valores.get("IE", "") if valores else ""
        itens = ""
        if oper == OPER_SUCESSO:
            for a in self.arquivos.values():
                if a.ie != ie:
                    continue
                itens += "<Arquivo>" + campos([
                    ("Recibo", a.recibo), ("HashArquivo", a.hash),
                    ("NumeroFabricacaoEcf", a.numero_fabricacao),
                    ("DataReferencia", a.data_referencia), ("DataHoraRecepcao", a.recepcao),
                    ("DataHoraProcessamento", a.processamento),
                    ("TipoRecepcaoCodigo", a.tipo_recepcao[0]),
                    ("TipoRecepcaoDescricao", a.tipo_recepcao[1]),
                    ("SituacaoProcessamentoCodigo", a.situacao[0]),
                    ("SituacaoProcessamentoDescricao", a.situacao[1])]) + "</Arquivo>"
        return ('<RespostaListarArquivos Versao="1.0">' + campos([
            ("SituacaoOperacaoCodigo", oper[0]), ("SituacaoOperacaoDescricao", oper[1]),
            ("IE", ie)]) + "<Arquivos>" + itens + "</Arquivos></RespostaListarArquivos>")

    def download(self, valores, oper):
        recibo = valores.get("Recibo", "") if valores else ""
        a = self.arquivos.get(recibo) if oper == OPER_SUCESSO else None
        if oper == OPER_SUCESSO and a is None:
            oper = OPER_NAO_ENCONTRADO
        return ('<RespostaDownloadArquivo Versao="1.0">' + campos([
            ("SituacaoOperacaoCodigo", oper[0]), ("SituacaoOperacaoDescricao", oper[1]),
            ("Recibo", recibo), ("Arquivo", a.zipado if a else "")])
            + "</RespostaDownloadArquivo>")

    def pendencias_de(self, arquivos):
        """The <Pendencias> and <Avisos> groups of a set of files, and their two counts."""
        rejeitados = [a for a in arquivos if a.situacao == PROC_REJEITADO]
        aguardando = [a for a in arquivos if a.situacao == PROC_AGUARDANDO]
        pend = ""
        if rejeitados:
            pend = "<Pendencia>" + campos([
                ("Codigo", PEND_REJEITADO[0]), ("Descricao", PEND_REJEITADO[1]),
                ("Quantidade", len(rejeitados))]) + "<Recibos>" + "".join(
campos([("Recibo", a.recibo)]) for a in rejeitados) + "</Recibos></Pendencia>"
        avisos = ""
        if aguardando:
            avisos = "<Aviso>" + campos([("Codigo", AVISO_AGUARDANDO[0]),
                                          ("Descricao", AVISO_AGUARDANDO[1])]) + "</Aviso>"
        return ("<Pendencias>%s</Pendencias><Avisos>%s</Avisos>" % (pend, avisos),
                1 if rejeitados else 0, 1 if aguardando else 0)

    def pendencias_contribuinte(self, valores, oper):
        ie = valores.get("IE", "") if valores else ""
        c = self.contribuintes.get(ie) if oper == OPER_SUCESSO else None
        corpo = ""
        if c is not None:
            dele = [a for a in self.arquivos.values()
                    if a.ie == ie and a.situacao != PROC_CANCELADO]
            ecfs = ""
            for fab in sorted({a.numero_fabricacao for a in dele if a.tipo == "ReducaoZ"}):
                grupos, np, na = self.pendencias_de(
                    [a for a in dele if a.tipo == "ReducaoZ" and a.numero_fabricacao == fab])
                ecfs += "<Ecf>" + campos([
                    ("NumeroFabricacaoEcf", fab), ("SituacaoPafEcfCodigo", 1),
                    ("SituacaoPafEcfDescricao", "Autorizado"), ("QuantidadePendencias", np),
                    ("QuantidadeAvisos", na)]) + grupos + "</Ecf>"
            estoques, tp, ta = "", 0, 0
            for data in sorted({a.data_referencia for a in dele if a.tipo == "Estoque"}):
                grupos, np, na = self.pendencias_de(
                    [a for a in dele if a.tipo == "Estoque" and a.data_referencia == data])
                tp, ta = tp + np, ta + na
                estoques += "<Estoque>" + campos([("DataReferencia", data)]) + grupos + \
                    "</Estoque>"
            corpo = (campos([("DataInicioObrigacao", c["inicio"]), ("TransmiteEstoque", "true")])
                     + "<ReducoesZ>" + ecfs + "</ReducoesZ><Estoques>"
                     + campos([("QuantidadePendencias", tp), ("QuantidadeAvisos", ta)])
                     + estoques + "</Estoques>")
        elif oper == OPER_SUCESSO:
            oper = (6, "Contribuinte não encontrado")
        return ('<RespostaConsultarPendenciasContribuinte Versao="1.0">' + campos([
            ("IE", ie), ("SituacaoOperacaoCodigo", oper[0]),
            ("SituacaoOperacaoDescricao", oper[1])]) + corpo
            + "</RespostaConsultarPendenciasContribuinte>")

    def pendencias_desenvolvedor(self, valores, oper):
        itens = ""
        if oper == OPER_SUCESSO:
            for ie in sorted(self.contribuintes):
                c = self.contribuintes[ie]
                dele = [a for a in self.arquivos.values()
                        if a.ie == ie and a.situacao != PROC_CANCELADO]
                _, np, na = self.pendencias_de(dele)
                itens += "<Estabelecimento>" + campos([
                    ("IE", ie), ("NomeEmpresarial", "Contribuinte " + ie),
                    ("DatainicioObrigacao", c["inicio"]), ("TransmiteEstoque", "true"),
                    ("QuantidadePendencias", np), ("QuantidadeAvisos", na)]) + \
                    "</Estabelecimento>"
        return ('<RespostaConsultarPendenciasDesenvolvedorPafEcf Versao="1.0">' + campos([
            ("SituacaoOperacaoCodigo", oper[0]), ("SituacaoOperacaoDescricao", oper[1])])
            + "<Estabelecimentos>" + itens + "</Estabelecimentos>"
            + "</RespostaConsultarPendenciasDesenvolvedorPafEcf>")

    # --- dispatch

    def atende(self, operacao, dados, registro):
        if operacao == "Enviar":
            return self.enviar(dados, registro)
        if operacao == "Consultar":
            return self.consultar(dados, registro)
        if operacao == "Validar":
            return self.validar(dados, registro)
        if operacao == "TransmitirArquivo":
            return self.transmitir(dados, registro)
        valores, oper = self.mensagem_assinada(operacao, dados, registro)
        tratadores = {
            "ConsultarProcessamentoArquivo": self.consultar_processamento,
            "ConsultarHistoricoArquivo": self.historico,
            "ListarArquivos": self.listar,
            "DownloadArquivo": self.download,
            "CancelarArquivo": self.cancelar,
            "ReprocessarArquivo": self.reprocessar,
            "ConsultarPendenciasContribuinte": self.pendencias_contribuinte,
            "ConsultarPendenciasDesenvolvedorPafEcf": self.pendencias_desenvolvedor,
        }
        with self.trava:
            return tratadores[operacao](valores, oper)


def sem_raiz(resposta):
    """The reply's content without its root element: what a broken service gives."""
    achado = re.match(r"<([A-Za-z]+)[^>]*>(.*)</\1>$", resposta, re.S)
    return achado.group(2) if achado else resposta


def envelope(operacao, namespace, resposta, prefixo=""):
    """The reply as ASP.NET writes a string result: the XML escaped inside <opResult>; with a
    prefix, the reply elements carry it, as other SOAP stacks write them."""
    p = prefixo + ":" if prefixo else ""
    ns = ' xmlns%s="%s"' % (":" + prefixo if prefixo else "", namespace)
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>'
            '<%s%sResponse%s><%s%sResult>%s</%s%sResult></%s%sResponse>'
            '</soap:Body></soap:Envelope>'
            % (NS_SOAP12, p, operacao, ns, p, operacao, esc(resposta), p, operacao, p, operacao))


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SimuladorBlocoX/1.0"

    def log_message(self, formato, *args):
        if getattr(self.server, "verboso", False):
            sys.stderr.write("simulador blocox: " + formato % args + "\n")

    def responde(self, status, tipo, corpo):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)
        self.wfile.flush()

    def responde_falha(self, motivo):
        corpo = ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s">'
                 '<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value>'
                 '</soap:Code><soap:Reason><soap:Text xml:lang="pt-BR">%s</soap:Text>'
                 '</soap:Reason></soap:Fault></soap:Body></soap:Envelope>'
                 % (NS_SOAP12, esc(motivo)))
        self.responde(500, "application/soap+xml; charset=utf-8", corpo)

    def do_GET(self):
        self.responde(405, "text/plain; charset=utf-8", "use POST")

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho)
        autoridade = self.server.autoridade_blocox
        caminho, _, consulta = self.path.partition("?")
        registro = {"caminho": caminho, "consulta": consulta,
                    "host": self.headers.get("Host", ""),
                    "tipo": self.headers.get("Content-Type", ""),
                    "corpo": corpo.decode("utf-8", "replace")}
        try:
            resposta = self.atende(autoridade, caminho, consulta, corpo, registro)
        except Falha as e:
            registro["falha"] = str(e)
            autoridade.anota(registro)
            return self.responde_falha(str(e))
        registro["resposta"] = resposta
        autoridade.anota(registro)
        self.responde(200, "application/soap+xml; charset=utf-8", resposta)

    def atende(self, autoridade, caminho, consulta, corpo, registro):
        if caminho == CAMINHO_RECEPCAO:
            permitidas, namespace = OPERACOES_RECEPCAO, NS_PADRAO
        elif caminho == CAMINHO_BLOCOX:
            permitidas = tuple(OPERACOES_BLOCOX)
            namespace = autoridade.namespace_estado(self.server.server_address[1])
        else:
            raise Falha("serviço desconhecido: " + caminho)
        partes = [p.strip() for p in self.headers.get("Content-Type", "").split(";")]
        parametros = dict(p.split("=", 1) for p in partes[1:] if "=" in p)
        if partes[0].lower() != "application/soap+xml":
            raise Falha("Content-Type deve ser application/soap+xml: " + partes[0])
        acao = parametros.get("action", "").strip('"')
        registro["acao"] = acao
        try:
            doc = ET.fromstring(corpo)
        except ET.ParseError as e:
            raise Falha("XML mal formado: %s" % e)
        if doc.tag != "{%s}Envelope" % NS_SOAP12:
            raise Falha("o elemento raiz deve ser o Envelope do SOAP 1.2")
        if filho(doc, "Header") is not None:
            raise Falha("o serviço não recebe cabeçalho SOAP")
        corpo_soap = [f for f in doc if f.tag == "{%s}Body" % NS_SOAP12]
        if len(corpo_soap) != 1 or len(corpo_soap[0]) != 1:
            raise Falha("o Envelope deve ter um Body com um elemento")
        dados = corpo_soap[0][0]
        operacao = local(dados.tag)
        registro.update({"operacao": operacao, "namespace": ns_de(dados.tag)})
        if operacao not in permitidas:
            raise Falha("operação %s não existe em %s" % (operacao, caminho))
        if ns_de(dados.tag) != namespace:
            raise Falha("namespace deve ser %s: %s" % (namespace, ns_de(dados.tag)))
        if acao != namespace + operacao:
            raise Falha("action deve ser %s: %s" % (namespace + operacao, acao))
        if consulta and consulta != "op=" + operacao:
            raise Falha("a consulta %s não é da operação %s" % (consulta, operacao))
        resposta = autoridade.atende(operacao, dados, registro)
        if operacao in autoridade.sem_raiz:
            resposta = sem_raiz(resposta)
        return envelope(operacao, namespace, resposta, autoridade.prefixo_resposta)


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def inicia(porta, autoridade, verboso=False):
    """The service listening on 127.0.0.1, served from a thread of its own."""
    servidor = Servidor(("127.0.0.1", porta), Tratador)
    servidor.autoridade_blocox = autoridade
    servidor.verboso = verboso
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    return servidor


def acrescenta_argumentos(p, prefixo=""):
    p.add_argument("--%sca-assinatura" % prefixo, dest="blocox_ca",
                   help="authority the signatures of Bloco X files must chain to (PEM)")
    p.add_argument("--%shost-producao" % prefixo, dest="blocox_host", default="",
                   help="production host whose address makes the state's namespace "
                        "(default: this listener's 127.0.0.1:port)")
    p.add_argument("--%sdiario" % prefixo, dest="blocox_diario", default="",
                   help="journal of the requests, one JSON object a line")
    p.add_argument("--%ssem-raiz" % prefixo, dest="blocox_sem_raiz", action="append",
                   metavar="OPERACAO", help="answer this operation without its root element")
    p.add_argument("--%sprefixo-resposta" % prefixo, dest="blocox_prefixo", default="",
                   help="namespace prefix of the reply elements (default: none)")


def autoridade_de(args):
    return AutoridadeBlocoX(args.blocox_ca, args.blocox_host, args.blocox_diario,
                            args.blocox_sem_raiz, args.blocox_prefixo)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--porta", type=int, default=0)
    p.add_argument("--verboso", action="store_true")
    acrescenta_argumentos(p)
    args = p.parse_args()
    if not args.blocox_ca:
        p.error("--ca-assinatura is required")
    servidor = inicia(args.porta, autoridade_de(args), args.verboso)
    print("PORTA %d" % servidor.server_address[1], flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
