"""The CT-e services (layout 3.00) of the authority simulator.

Requests are checked as the authority checks them: SOAP 1.2 with cteCabecMsg and cteDadosMsg in
the service's namespace and the exact action, the message validated against the CT-e package
(xmllint), every signature verified (xmlsec1). Answers carry the authority's codes and texts.
"""

import base64
import datetime
import gzip
import os
import re
import subprocess
import tempfile
import threading
import xml.etree.ElementTree as ET

NS_CTE = "http://www.portalfiscal.inf.br/cte"
NS_SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
NS_WSDL = NS_CTE + "/wsdl/"
VER_APLIC = "SIMCTE-1.0"

# service path -> (operation, result element, message root, schema)
SERVICOS = {
    "CteStatusServico": ("cteStatusServicoCT", "cteStatusServicoCTResult", "consStatServCte",
                         "consStatServCTe_v3.00.xsd"),
    "CteRecepcao": ("cteRecepcaoLote", "cteRecepcaoLoteResult", "enviCTe", "enviCTe_v3.00.xsd"),
    "CteRecepcaoSinc": ("cteRecepcaoSinc", "cteRecepcaoSincResult", "CTe", "cte_v3.00.xsd"),
    "CteRecepcaoOS": ("cteOSRecepcao", "cteOSRecepcaoResult", "CTeOS", "cteOS_v3.00.xsd"),
    "CteRetRecepcao": ("cteRetRecepcao", "cteRetRecepcaoResult", "consReciCTe",
                       "consReciCTe_v3.00.xsd"),
    "CteConsulta": ("cteConsultaCT", "cteConsultaCTResult", "consSitCTe", "consSitCTe_v3.00.xsd"),
    "CteInutilizacao": ("cteInutilizacaoCT", "cteInutilizacaoCTResult", "inutCTe",
                        "inutCTe_v3.00.xsd"),
    "CteRecepcaoEvento": ("cteRecepcaoEvento", "cteRecepcaoEventoResult", "eventoCTe",
                          "eventoCTe_v3.00.xsd"),
    "CTeDistribuicaoDFe": ("cteDistDFeInteresse", "cteDistDFeInteresseResult", "distDFeInt",
                           "distDFeInt_v1.00.xsd"),
}
NS_NFE = "http://www.portalfiscal.inf.br/nfe"

# Event type -> (detail group, its schema, registered text)
EVENTOS = {
    "110110": ("evCCeCTe", "evCCeCTe_v3.00.xsd", "Carta de Correção"),
    "110111": ("evCancCTe", "evCancCTe_v3.00.xsd", "Cancelamento"),
    "110113": ("evEPECCTe", "evEPECCTe_v3.00.xsd", "EPEC"),
    "610110": ("evPrestDesacordo", "evPrestDesacordo_v3.00.xsd",
               "Prestação do Serviço em Desacordo"),
    "110170": ("evGTV", "evGTV_v3.00.xsd", "Informações da GTV"),
    "110180": ("evCECTe", "evCECTe_v3.00.xsd", "Comprovante de Entrega"),
    "110181": ("evCancCECTe", "evCancCECTe_v3.00.xsd", "Cancelamento do Comprovante de Entrega"),
}

MOTIVOS = {
    100: "Autorizado o uso do CT-e",
    102: "Inutilização de número homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    137: "Nenhum documento localizado",
    138: "Documento localizado",
    106: "Lote não localizado",
    107: "Serviço em Operação",
    101: "Cancelamento de CT-e homologado",
    135: "Evento registrado e vinculado a CT-e",
    136: "Evento registrado, mas não vinculado a CT-e",
    222: "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
    573: "Rejeição: Duplicidade de Evento",
    204: "Rejeição: Duplicidade de CT-e",
    213: "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
    215: "Rejeição: Falha no schema XML",
    217: "Rejeição: CT-e não consta na base de dados da SEFAZ",
    244: "Rejeição: Falha na descompactação da área de dados",
    252: "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
    253: "Rejeição: Digito Verificador da chave de acesso composta inválida",
    297: "Rejeição: Assinatura difere do calculado",
    563: "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização",
}

FUSO = datetime.timezone(datetime.timedelta(hours=-3))


def agora():
    return datetime.datetime.now(FUSO).strftime("%Y-%m-%dT%H:%M:%S-03:00")


def local(tag):
    return tag.rsplit("}", 1)[-1]


def busca(elem, nome):
    if elem is None:
        return ""
    achado = next((e for e in elem.iter() if local(e.tag) == nome), None)
    return (achado.text or "").strip() if achado is not None else ""


def trechos(texto, nome):
    return re.findall(r"<%s[\s>].*?</%s>" % (nome, nome), texto, re.S)


def digito_chave(chave43):
    soma, peso = 0, 2
    for c in reversed(chave43):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    dv = 11 - soma % 11
    return 0 if dv >= 10 else dv


def ret_dist(ns, ambiente, ver_aplic, escolhidos, total):
    """A distribution answer: each chosen (NSU, (_, schema, xml)) gzipped in a docZip."""
    docs = "".join('<docZip NSU="%015d" schema="%s">%s</docZip>' % (
        n, schema, base64.b64encode(gzip.compress(xml.encode("utf-8"))).decode("ascii"))
        for n, (_, schema, xml) in escolhidos)
    cstat = 138 if escolhidos else 137
    return ('<retDistDFeInt xmlns="%s" versao="1.00"><tpAmb>%s</tpAmb><verAplic>%s'
            '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><dhResp>%s</dhResp>'
            '<ultNSU>%015d</ultNSU><maxNSU>%015d</maxNSU>%s</retDistDFeInt>'
            % (ns, ambiente, ver_aplic, cstat, MOTIVOS[cstat], agora(),
               escolhidos[-1][0] if escolhidos else 0, total,
               "<loteDistDFeInt>%s</loteDistDFeInt>" % docs if docs else ""))


class FalhaCTe(Exception):
    pass


class AutoridadeCTe:
    def __init__(self, args):
        self.args = args
        self.trava = threading.Lock()
        self.seq = 0
        self.conhecimentos = {}   # key -> dict
        self.lotes = {}
        self.inutilizacoes = set()
        self.documentos = []     # distribution: (cnpj, schema, xml)
        self.temp = tempfile.mkdtemp(prefix="simcte")

    def protocolo(self):
        self.seq += 1
        return "135%s%010d" % (datetime.date.today().strftime("%y"), self.seq)

    def recibo(self):
        self.seq += 1
        return "35%013d" % self.seq

    def _arquivo(self, texto):
        fd, nome = tempfile.mkstemp(suffix=".xml", dir=self.temp)
        with os.fdopen(fd, "wb") as f:
            f.write(texto.encode("utf-8"))
        return nome

    def valida(self, texto, schema, pasta=None):
        nome = self._arquivo(texto)
        try:
            r = subprocess.run(["xmllint", "--noout", "--schema",
                                os.path.join(pasta or self.args.schemas_cte, schema), nome],
                               capture_output=True, text=True)
            return r.returncode == 0
        finally:
            os.unlink(nome)

    def assinatura_ok(self, texto, elemento):
        nome = self._arquivo(texto)
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.args.ca_clientes,
                                "--id-attr:Id", elemento, nome], capture_output=True, text=True)
            return r.returncode == 0
        finally:
            os.unlink(nome)

    # --- replies

    def status(self, texto, ctx):
        return ('<retConsStatServCte xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cStat>107</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                '<dhRecbto>%s</dhRecbto><tMed>1</tMed></retConsStatServCte>'
                % (NS_CTE, self.args.ambiente, VER_APLIC, MOTIVOS[107], ctx["cUF"], agora()))

    def processa(self, texto, ctx, raiz, assinado):
        """The protocol of one CT-e or CT-e OS, as protCTe (or protCTeOS); `assinado` is its
        signature's check, made before the lock."""
        doc = ET.fromstring(texto)
        inf = next(e for e in doc if local(e.tag) == "infCte")
        chave = re.sub(r"\D", "", inf.get("Id", ""))
        emit = next((e for e in inf if local(e.tag) == "emit"), None)
        cnpj = busca(emit, "CNPJ")
        digest = busca(doc, "DigestValue")
        prot = ""
        if busca(inf, "tpAmb") != self.args.ambiente:
            cstat, motivo = 252, MOTIVOS[252]
        elif not assinado:
            cstat, motivo = 297, MOTIVOS[297]
        elif len(chave) != 44 or digito_chave(chave[:43]) != int(chave[43]):
            cstat, motivo = 253, MOTIVOS[253]
        elif cnpj[:8] != ctx["cnpj_certificado"][:8]:
            cstat, motivo = 213, MOTIVOS[213]
        elif chave in self.conhecimentos:
            cstat, motivo = 204, MOTIVOS[204]
        else:
            cstat, motivo, prot = 100, MOTIVOS[100], self.protocolo()
        nome = "protCTe"  # the CT-e OS protocol too (TProtCTeOS under the same name)
        protocolo = ('<%s versao="3.00"><infProt Id="CTe%s"><tpAmb>%s</tpAmb>'
                     '<verAplic>%s</verAplic><chCTe>%s</chCTe><dhRecbto>%s</dhRecbto>%s'
                     '<digVal>%s</digVal><cStat>%d</cStat><xMotivo>%s</xMotivo></infProt></%s>'
                     % (nome, prot or "000000000000000", self.args.ambiente, VER_APLIC, chave,
                        agora(), "<nProt>%s</nProt>" % prot if prot else "", digest, cstat,
                        motivo, nome))
        if cstat == 100:
            raiz_proc = "cteOSProc" if raiz == "CTeOS" else "cteProc"
            proc = '<%s xmlns="%s" versao="3.00">%s%s</%s>' % (
                raiz_proc, NS_CTE, re.sub(r"^<%s[^>]*>" % raiz, '<%s xmlns="%s">' % (raiz, NS_CTE),
                                          texto), protocolo, raiz_proc)
            self.documentos.append((cnpj, "procCTeOS_v3.00.xsd" if raiz == "CTeOS"
                                    else "procCTe_v3.00.xsd", proc))
            self.conhecimentos[chave] = {"cStat": 100, "nProt": prot, "eventos": [], "cnpj": cnpj,
                                         "seq": set(),
                                         "prot": protocolo}
        return protocolo

    def recepcao(self, texto, ctx):
        if not ctx["schema_ok"]:
            return self.ret_envi(215)
        # The signatures are checked side by side; only the numbering waits for the others.
        ctes = trechos(texto, "CTe")
        assinados = [self.assinatura_ok(c, "infCte") for c in ctes]
        with self.trava:
            nrec = self.recibo()
            protocolos = [self.processa(c, ctx, "CTe", a) for c, a in zip(ctes, assinados)]
            self.lotes[nrec] = {"restantes": self.args.processamentos, "protocolos": protocolos}
        return self.ret_envi(103, "<infRec><nRec>%s</nRec><dhRecbto>%s</dhRecbto><tMed>1</tMed>"
                                  "</infRec>" % (nrec, agora()))

    def ret_envi(self, cstat, extra=""):
        return ('<retEnviCte xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><cUF>35</cUF>'
                '<verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo>%s</retEnviCte>'
                % (NS_CTE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat], extra))

    def direto(self, texto, ctx, raiz):
        if raiz == "CTe" and getattr(self.args, "cte_sinc_lote", False) and ctx["schema_ok"]:
            # Some authorities take a synchronous CT-e as a batch and answer with a receipt.
            return self.recepcao(texto, ctx)
        nome = "retCTeOS" if raiz == "CTeOS" else "retCTe"
        cab = ('<%s xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><cUF>35</cUF><verAplic>%s'
               '</verAplic>' % (nome, NS_CTE, self.args.ambiente, VER_APLIC))
        if not ctx["schema_ok"]:
            return cab + "<cStat>215</cStat><xMotivo>%s</xMotivo></%s>" % (MOTIVOS[215], nome)
        assinado = self.assinatura_ok(texto, "infCte")
        with self.trava:
            protocolo = self.processa(texto, ctx, raiz, assinado)
        cstat = int(re.search(r"<cStat>(\d+)</cStat>", protocolo).group(1))
        return cab + "<cStat>%d</cStat><xMotivo>%s</xMotivo>%s</%s>" % (
            cstat, MOTIVOS[cstat], protocolo, nome)

    def ret_recepcao(self, texto, ctx):
        nrec = re.search(r"<nRec>(\d+)</nRec>", texto).group(1)
        base = ('<retConsReciCTe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><nRec>%s</nRec><cStat>%%d</cStat><xMotivo>%%s</xMotivo>'
                '<cUF>35</cUF>' % (NS_CTE, self.args.ambiente, VER_APLIC, nrec))
        lote = self.lotes.get(nrec)
        if lote is None:
            return base % (106, MOTIVOS[106]) + "</retConsReciCTe>"
        with self.trava:
            if lote["restantes"] > 0:
                lote["restantes"] -= 1
                return base % (105, MOTIVOS[105]) + "</retConsReciCTe>"
        return base % (104, MOTIVOS[104]) + "".join(lote["protocolos"]) + "</retConsReciCTe>"

    def consulta(self, texto, ctx):
        chave = re.search(r"<chCTe>(\d+)</chCTe>", texto).group(1)
        c = self.conhecimentos.get(chave)
        cstat = c["cStat"] if c else 217
        return ('<retConsSitCTe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>%s'
                '</retConsSitCTe>' % (NS_CTE, self.args.ambiente, VER_APLIC, cstat,
                                      MOTIVOS[cstat], chave[:2],
                                      (c["prot"] + "".join(c["eventos"])) if c else ""))

    def evento(self, texto, ctx):
        msg = ET.fromstring(texto)
        inf = next(e for e in msg if local(e.tag) == "infEvento")
        chave, tipo = busca(inf, "chCTe"), busca(inf, "tpEvento")
        seq, corgao = busca(inf, "nSeqEvento"), busca(inf, "cOrgao")
        nprot, cstat = "", 215
        if ctx["schema_ok"] and tipo in EVENTOS:
            grupo, schema, _ = EVENTOS[tipo]
            achado = re.search(r"<%s>(.*)</%s>" % (grupo, grupo), texto, re.S)
            detalhe = '<%s xmlns="%s">%s</%s>' % (grupo, NS_CTE, achado.group(1), grupo) \
                if achado else ""
            if detalhe and self.valida(detalhe, schema):
                cstat = 0
        if cstat == 0:
            assinado = self.assinatura_ok(texto, "infEvento")
            with self.trava:
                c = self.conhecimentos.get(chave)
                if not assinado:
                    cstat = 297
                elif tipo == "110113" and c is None:
                    cstat, nprot = 136, self.protocolo()
                elif tipo == "110110" and int(chave[25:34] or 0) in (self.args.cce_nao_vinculada
                                                                    or []):
                    # Registered but left unlinked: a later letter of the same sequence is a
                    # duplicate all the same.
                    if c is not None and (tipo, seq) in c["seq"]:
                        cstat = 573
                    else:
                        cstat, nprot = 136, self.protocolo()
                        if c is not None:
                            c["seq"].add((tipo, seq))
                elif c is None:
                    cstat = 217
                elif (tipo, seq) in c["seq"]:
                    cstat = 573
                elif tipo == "110111" and busca(inf, "nProt") != c["nProt"]:
                    cstat = 222
                else:
                    cstat, nprot = 135, self.protocolo()
        ret = ('<retEventoCTe versao="3.00"><infEvento%s><tpAmb>%s</tpAmb><verAplic>%s'
               '</verAplic><cOrgao>%s</cOrgao><cStat>%d</cStat><xMotivo>%s</xMotivo>'
               % (' Id="ID%s"' % nprot if nprot else "", self.args.ambiente, VER_APLIC,
                  corgao or "35", cstat, MOTIVOS[cstat]))
        if nprot:
            ret += ('<chCTe>%s</chCTe><tpEvento>%s</tpEvento><xEvento>%s</xEvento>'
                    '<nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento>'
                    '<nProt>%s</nProt>' % (chave, tipo, EVENTOS[tipo][2], seq, agora(), nprot))
        ret += "</infEvento></retEventoCTe>"
        if cstat == 135:
            with self.trava:
                c["seq"].add((tipo, seq))
                c["eventos"].append('<procEventoCTe versao="3.00">%s%s</procEventoCTe>'
                                    % (re.sub(r"^<eventoCTe[^>]*>", '<eventoCTe versao="3.00">',
                                              texto), ret))
                self.documentos.append((c["cnpj"], "procEventoCTe_v3.00.xsd",
                                        '<procEventoCTe xmlns="%s" versao="3.00">%s%s'
                                        '</procEventoCTe>' % (NS_CTE, re.sub(
                                            r"^<eventoCTe[^>]*>", '<eventoCTe versao="3.00">',
                                            texto), ret)))
                if tipo == "110111":
                    c["cStat"] = 101
        return ret.replace("<retEventoCTe ", '<retEventoCTe xmlns="%s" ' % NS_CTE, 1)

    def inutilizacao(self, texto, ctx):
        msg = ET.fromstring(texto)
        campos = {n: busca(msg, n) for n in
                  ("cUF", "ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin")}
        nprot = ""
        if not self.assinatura_ok(texto, "infInut"):
            cstat = 297
        elif campos["CNPJ"][:8] != ctx["cnpj_certificado"][:8]:
            cstat = 213
        else:
            faixa = tuple(campos.values())
            with self.trava:
                if faixa in self.inutilizacoes:
                    cstat = 563
                else:
                    self.inutilizacoes.add(faixa)
                    cstat, nprot = 102, self.protocolo()
        if cstat == 102:
            corpo = ('<ano>%s</ano><CNPJ>%s</CNPJ><mod>%s</mod><serie>%s</serie>'
                     '<nCTIni>%s</nCTIni><nCTFin>%s</nCTFin><dhRecbto>%s</dhRecbto>'
                     '<nProt>%s</nProt>' % (campos["ano"], campos["CNPJ"], campos["mod"],
                                            campos["serie"], campos["nCTIni"], campos["nCTFin"],
                                            agora(), nprot))
        else:
            corpo = ""
        # The reply's identifier is the protocol's: the request's is already taken in procInutCTe.
        ident = ' Id="ID%s"' % nprot if nprot else ""
        return ('<retInutCTe xmlns="%s" versao="3.00"><infInut%s><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>%s'
                '</infInut></retInutCTe>'
                % (NS_CTE, ident, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat],
                   campos["cUF"], corpo))

    def distribuicao(self, texto, ctx):
        cnpj = re.search(r"<(?:CNPJ|CPF)>(\d+)</", texto).group(1)
        meus = [(i + 1, d) for i, d in enumerate(d for d in self.documentos if d[0] == cnpj)]
        # A hostile server's names: a key with a path and a party named like a folder.
        hostil = ('<cteProc xmlns="%s" versao="3.00"><CTe><infCte Id="CTe../../../../tmp/x'
                  '0000000000000000000000000000000"><emit><CNPJ>%s</CNPJ><xNome>../../ETC'
                  '</xNome></emit></infCte></CTe></cteProc>' % (NS_CTE, cnpj))
        meus.append((len(meus) + 1, (cnpj, "procCTe_v3.00.xsd", hostil)))
        ult = re.search(r"<ultNSU>(\d+)</ultNSU>", texto)
        nsu = re.search(r"<NSU>(\d+)</NSU>", texto)
        chave = re.search(r"<chCTe>(\d+)</chCTe>", texto)
        if nsu:
            escolhidos = [(n, d) for n, d in meus if n == int(nsu.group(1))]
        elif chave:
            escolhidos = [(n, d) for n, d in meus if chave.group(1) in d[2]][:1]
        else:
            escolhidos = [(n, d) for n, d in meus if n > int(ult.group(1) if ult else 0)][:50]
        return ret_dist(NS_NFE, self.args.ambiente, VER_APLIC, escolhidos, len(meus))

    # --- the SOAP frame

    def atende(self, servico, corpo, tipo, cnpj_certificado):
        operacao, resultado, raiz, schema = SERVICOS[servico]
        acao = NS_WSDL + servico + "/" + operacao
        partes = [p.strip() for p in tipo.split(";")]
        parametros = dict(p.split("=", 1) for p in partes[1:] if "=" in p)
        if partes[0].lower() != "application/soap+xml":
            raise FalhaCTe("Content-Type deve ser application/soap+xml: " + tipo)
        if parametros.get("action", "").strip('"') != acao:
            raise FalhaCTe("action deve ser %s: %s" % (acao, tipo))
        try:
            texto = corpo.decode("utf-8")
            doc = ET.fromstring(corpo)
        except (UnicodeDecodeError, ET.ParseError) as e:
            raise FalhaCTe("XML mal formado: %s" % e)
        if doc.tag != "{%s}Envelope" % NS_SOAP12:
            raise FalhaCTe("o elemento raiz deve ser o Envelope do SOAP 1.2")
        cab = [f for f in doc if f.tag == "{%s}Header" % NS_SOAP12]
        cabec = cab[0][0] if cab and len(cab[0]) == 1 else None
        distribuicao = servico == "CTeDistribuicaoDFe"
        if distribuicao:
            if cab:
                raise FalhaCTe("a distribuição não leva cabeçalho")
        elif cabec is None or cabec.tag != "{%s%s}cteCabecMsg" % (NS_WSDL, servico):
            raise FalhaCTe("cteCabecMsg ausente ou fora do namespace do serviço")
        elif busca(cabec, "versaoDados") != "3.00" or not busca(cabec, "cUF"):
            raise FalhaCTe("cteCabecMsg sem cUF ou versaoDados 3.00")
        corpo_soap = [f for f in doc if f.tag == "{%s}Body" % NS_SOAP12]
        if len(corpo_soap) != 1 or len(corpo_soap[0]) != 1:
            raise FalhaCTe("o Envelope deve ter um Body com um elemento")
        dados = corpo_soap[0][0]
        if distribuicao:
            if dados.tag != "{%s%s}cteDistDFeInteresse" % (NS_WSDL, servico) or len(dados) != 1:
                raise FalhaCTe("elemento do Body inesperado: " + dados.tag)
            dados = dados[0]
        if dados.tag != "{%s%s}cteDadosMsg" % (NS_WSDL, servico):
            raise FalhaCTe("elemento do Body inesperado: " + dados.tag)
        if servico == "CteRecepcaoSinc":
            try:
                mensagem = gzip.decompress(base64.b64decode(dados.text or "")).decode("utf-8")
            except (ValueError, OSError):
                raise FalhaCTe(MOTIVOS[244])
        else:
            ns_msg = NS_NFE if distribuicao else NS_CTE
            if len(dados) != 1 or dados[0].tag != "{%s}%s" % (ns_msg, raiz):
                raise FalhaCTe("mensagem %s ausente" % raiz)
            achado = re.search(r"<%s[\s>].*</%s>" % (raiz, raiz), texto, re.S)
            mensagem = achado.group(0)
        if distribuicao:
            # The package has no consChCTe: that form is checked by its text.
            por_chave = re.search(r"<consChCTe><chCTe>(\d{44})</chCTe></consChCTe>", mensagem)
            if "<consChCTe" in mensagem and not por_chave:
                schema_ok = False
            else:
                forma = re.sub(r"<consChCTe>.*</consChCTe>",
                               "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>", mensagem)
                schema_ok = self.valida(forma, schema, self.args.schemas_cte_dist)
            if not schema_ok:
                raise FalhaCTe("distDFeInt fora do schema")
        else:
            schema_ok = self.valida(mensagem, schema)
        ctx = {"schema_ok": schema_ok, "cnpj_certificado": cnpj_certificado,
               "cUF": busca(cabec, "cUF") if cabec is not None else ""}
        tratadores = {
            "CteStatusServico": self.status,
            "CteRecepcao": self.recepcao,
            "CteRecepcaoSinc": lambda t, c: self.direto(t, c, "CTe"),
            "CteRecepcaoOS": lambda t, c: self.direto(t, c, "CTeOS"),
            "CteRetRecepcao": self.ret_recepcao,
            "CteConsulta": self.consulta,
            "CteInutilizacao": self.inutilizacao,
            "CteRecepcaoEvento": self.evento,
            "CTeDistribuicaoDFe": self.distribuicao,
        }
        if not ctx["schema_ok"] and servico not in ("CteRecepcao", "CteRecepcaoSinc",
                                                     "CteRecepcaoOS", "CteRecepcaoEvento"):
            resposta = ('<retConsStatServCte xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb>'
                        '<verAplic>%s</verAplic><cStat>215</cStat><xMotivo>%s</xMotivo>'
                        '</retConsStatServCte>' % (NS_CTE, self.args.ambiente, VER_APLIC,
                                                   MOTIVOS[215]))
        else:
            resposta = tratadores[servico](mensagem, ctx)
        return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s">'
                '<soap:Body><%s xmlns="%s%s">%s</%s></soap:Body></soap:Envelope>'
                % (NS_SOAP12, resultado, NS_WSDL, servico, resposta, resultado))
