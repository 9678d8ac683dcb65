"""The MDF-e services (layout 3.00) of the authority simulator.

Requests are checked as the authority checks them: SOAP 1.2 with mdfeCabecMsg and mdfeDadosMsg
in the service's namespace and the exact action, the message and its modal part validated
against the MDF-e package (xmllint), every signature verified (xmlsec1). Answers carry the
authority's codes and texts.
"""

import base64
import gzip
import re
import threading
import xml.etree.ElementTree as ET

from simulador_cte import agora, busca, digito_chave, local, ret_dist, trechos

NS_MDFE = "http://www.portalfiscal.inf.br/mdfe"
NS_SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
NS_WSDL = NS_MDFE + "/wsdl/"
VER_APLIC = "SIMMDFE-1.0"

# service path -> (operation, result element, message root, schema)
SERVICOS = {
    "MDFeStatusServico": ("mdfeStatusServicoMDF", "mdfeStatusServicoMDFResult",
                          "consStatServMDFe", "consStatServMDFe_v3.00.xsd"),
    "MDFeRecepcao": ("mdfeRecepcaoLote", "mdfeRecepcaoLoteResult", "enviMDFe",
                     "enviMDFe_v3.00.xsd"),
    "MDFeRecepcaoSinc": ("mdfeRecepcao", "mdfeRecepcaoResult", "MDFe", "mdfe_v3.00.xsd"),
    "MDFeRetRecepcao": ("mdfeRetRecepcao", "mdfeRetRecepcaoResult", "consReciMDFe",
                        "consReciMDFe_v3.00.xsd"),
    "MDFeConsulta": ("mdfeConsultaMDF", "mdfeConsultaMDFResult", "consSitMDFe",
                     "consSitMDFe_v3.00.xsd"),
    "MDFeRecepcaoEvento": ("mdfeRecepcaoEvento", "mdfeRecepcaoEventoResult", "eventoMDFe",
                           "eventoMDFe_v3.00.xsd"),
    "MDFeConsNaoEnc": ("mdfeConsNaoEnc", "mdfeConsNaoEncResult", "consMDFeNaoEnc",
                       "consMDFeNaoEnc_v3.00.xsd"),
    # The package has no distribution schema: its request is checked by its text.
    "MDFeDistribuicaoDFe": ("mdfeDistDFeInteresse", "mdfeDistDFeInteresseResult", "distDFeInt",
                            None),
}

# The distribution request: environment, party, then one of the three ways to ask.
DIST_FORMA = re.compile(
    r'<distDFeInt xmlns="%s" versao="[0-9.]+"><tpAmb>[12]</tpAmb>'
    r"<(CNPJ|CPF)>(\d+)</\1>(?:<distNSU><ultNSU>(\d{15})</ultNSU></distNSU>|"
    r"<consNSU><NSU>(\d{15})</NSU></consNSU>|"
    r"<consChMDFe><chMDFe>(\d{44})</chMDFe></consChMDFe>)</distDFeInt>$" % re.escape(NS_MDFE))

# Event type -> (detail group, its schema, registered text)
EVENTOS = {
    "110111": ("evCancMDFe", "evCancMDFe_v3.00.xsd", "Cancelamento"),
    "110112": ("evEncMDFe", "evEncMDFe_v3.00.xsd", "Encerramento"),
    "110114": ("evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "Inclusao Condutor"),
    "110115": ("evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd", "Inclusao DF-e"),
}

MODAIS = {"rodo": "mdfeModalRodoviario_v3.00.xsd", "aereo": "mdfeModalAereo_v3.00.xsd",
          "aquav": "mdfeModalAquaviario_v3.00.xsd", "ferrov": "mdfeModalFerroviario_v3.00.xsd"}

MOTIVOS = {
    100: "Autorizado o uso do MDF-e",
    101: "Cancelamento de MDF-e homologado",
    103: "Arquivo recebido com sucesso",
    104: "Arquivo processado",
    105: "Arquivo em processamento",
    106: "Arquivo não localizado",
    107: "Serviço em operação",
    111: "Consulta MDF-e não encerrados localizou MDF-e nessa situação",
    112: "Consulta MDF-e não encerrados não localizou MDF-e nessa situação",
    132: "Encerramento de MDF-e homologado",
    135: "Evento registrado e vinculado ao MDF-e",
    204: "Rejeição: Duplicidade de MDF-e",
    213: "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
    215: "Rejeição: Falha no schema XML",
    217: "Rejeição: MDF-e não consta na base de dados da SEFAZ",
    218: "Rejeição: MDF-e já está cancelado na base de dados da SEFAZ",
    252: "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
    253: "Rejeição: Digito Verificador da chave de acesso composta inválida",
    297: "Rejeição: Assinatura difere do calculado",
    609: "Rejeição: MDF-e já está encerrado na base de dados da SEFAZ",
    222: "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
    631: "Rejeição: Duplicidade de evento",
    244: "Rejeição: Falha na descompactação da área de dados",
}


class FalhaMDFe(Exception):
    pass


class AutoridadeMDFe:
    """Keeps the manifests it authorised and the events registered on them."""

    def __init__(self, args, cte):
        self.args = args
        self.cte = cte          # the CT-e authority lends its schema and signature checks
        self.trava = threading.Lock()
        self.seq = 0
        self.manifestos = {}    # key -> dict
        self.lotes = {}

    def protocolo(self):
        self.seq += 1
        return "935%s%010d" % (agora()[2:4], self.seq)

    def recibo(self):
        self.seq += 1
        return "35%013d" % self.seq

    def valida(self, texto, schema):
        return self.cte.valida(texto, schema, self.args.schemas_mdfe)

    def modal_ok(self, texto):
        achado = re.search(r"<infModal[^>]*>\s*<(\w+)[\s>](.*)</\1>\s*</infModal>", texto, re.S)
        if not achado or achado.group(1) not in MODAIS:
            return False
        grupo = '<%s xmlns="%s">%s</%s>' % (achado.group(1), NS_MDFE, achado.group(2),
                                            achado.group(1))
        return self.valida(grupo, MODAIS[achado.group(1)])

    # --- replies

    def status(self, texto, ctx):
        return ('<retConsStatServMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cStat>107</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                '<dhRecbto>%s</dhRecbto><tMed>1</tMed></retConsStatServMDFe>'
                % (NS_MDFE, self.args.ambiente, VER_APLIC, MOTIVOS[107], ctx["cUF"], agora()))

    def confere(self, texto):
        """The checks of one manifest that need no lock (modal group, signature), made before
        it, side by side with the other clients'."""
        return self.modal_ok(texto), self.cte.assinatura_ok(texto, "infMDFe")

    def processa(self, texto, ctx, conferido):
        """The protocol (protMDFe) of one manifest, `conferido` its checks by confere()."""
        modal, assinado = conferido
        doc = ET.fromstring(texto)
        inf = next(e for e in doc if local(e.tag) == "infMDFe")
        chave = re.sub(r"\D", "", inf.get("Id", ""))
        emit = next((e for e in inf if local(e.tag) == "emit"), None)
        cnpj = busca(emit, "CNPJ") or busca(emit, "CPF")
        digest = busca(doc, "DigestValue")
        prot = ""
        if not modal:
            cstat = 215
        elif busca(inf, "tpAmb") != self.args.ambiente:
            cstat = 252
        elif not assinado:
            cstat = 297
        elif len(chave) != 44 or digito_chave(chave[:43]) != int(chave[43]):
            cstat = 253
        elif cnpj[:8] != ctx["cnpj_certificado"][:8]:
            cstat = 213
        elif chave in self.manifestos:
            cstat = 204
        else:
            cstat, prot = 100, self.protocolo()
        protocolo = ('<protMDFe versao="3.00"><infProt><tpAmb>%s</tpAmb><verAplic>%s</verAplic>'
                     '<chMDFe>%s</chMDFe><dhRecbto>%s</dhRecbto>%s<digVal>%s</digVal>'
                     '<cStat>%d</cStat><xMotivo>%s</xMotivo></infProt></protMDFe>'
                     % (self.args.ambiente, VER_APLIC, chave, agora(),
                        "<nProt>%s</nProt>" % prot if prot else "", digest, cstat,
                        MOTIVOS[cstat]))
        if cstat == 100:
            self.manifestos[chave] = {"cStat": 100, "nProt": prot, "cnpj": cnpj,
                                      "uf": busca(inf, "UFFim"), "eventos": [],
                                      "prot": protocolo, "seq": set(),
                                      "mdfeProc": '<mdfeProc xmlns="%s" versao="3.00">%s%s'
                                                  '</mdfeProc>' % (NS_MDFE, texto, protocolo)}
        return protocolo

    def recepcao(self, texto, ctx):
        if not ctx["schema_ok"]:
            return self.ret_envi(215)
        manifestos = trechos(texto, "MDFe")
        conferidos = [self.confere(m) for m in manifestos]
        with self.trava:
            nrec = self.recibo()
            protocolos = [self.processa(m, ctx, c) for m, c in zip(manifestos, conferidos)]
            self.lotes[nrec] = {"restantes": self.args.processamentos, "protocolos": protocolos}
        return self.ret_envi(103, "<infRec><nRec>%s</nRec><dhRecbto>%s</dhRecbto><tMed>1</tMed>"
                                  "</infRec>" % (nrec, agora()))

    def ret_envi(self, cstat, extra=""):
        return ('<retEnviMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><cUF>35</cUF>'
                '<verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo>%s</retEnviMDFe>'
                % (NS_MDFE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat], extra))

    def sincrono(self, texto, ctx):
        cab = ('<retMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><cUF>35</cUF><verAplic>%s'
               '</verAplic>' % (NS_MDFE, self.args.ambiente, VER_APLIC))
        if not ctx["schema_ok"]:
            return cab + "<cStat>215</cStat><xMotivo>%s</xMotivo></retMDFe>" % MOTIVOS[215]
        conferido = self.confere(texto)
        with self.trava:
            protocolo = self.processa(texto, ctx, conferido)
        cstat = int(re.search(r"<cStat>(\d+)</cStat>", protocolo).group(1))
        if cstat != 100:
            return cab + "<cStat>%d</cStat><xMotivo>%s</xMotivo></retMDFe>" % (cstat,
                                                                              MOTIVOS[cstat])
        return cab + "<cStat>100</cStat><xMotivo>%s</xMotivo>%s</retMDFe>" % (MOTIVOS[100],
                                                                             protocolo)

    def ret_recepcao(self, texto, ctx):
        nrec = re.search(r"<nRec>(\d+)</nRec>", texto).group(1)
        base = ('<retConsReciMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><nRec>%s</nRec><cStat>%%d</cStat><xMotivo>%%s</xMotivo>'
                '<cUF>35</cUF>' % (NS_MDFE, self.args.ambiente, VER_APLIC, nrec))
        lote = self.lotes.get(nrec)
        if lote is None:
            return base % (106, MOTIVOS[106]) + "</retConsReciMDFe>"
        with self.trava:
            if lote["restantes"] > 0:
                lote["restantes"] -= 1
                return base % (105, MOTIVOS[105]) + "</retConsReciMDFe>"
        return base % (104, MOTIVOS[104]) + "".join(lote["protocolos"]) + "</retConsReciMDFe>"

    def consulta(self, texto, ctx):
        chave = re.search(r"<chMDFe>(\d+)</chMDFe>", texto).group(1)
        m = self.manifestos.get(chave)
        cstat = m["cStat"] if m else 217
        return ('<retConsSitMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>%s'
                '</retConsSitMDFe>' % (NS_MDFE, self.args.ambiente, VER_APLIC, cstat,
                                       MOTIVOS[cstat], chave[:2],
                                       (m["prot"] + "".join(m["eventos"])) if m else ""))

    def evento(self, texto, ctx):
        msg = ET.fromstring(texto)
        inf = next(e for e in msg if local(e.tag) == "infEvento")
        chave, tipo = busca(inf, "chMDFe"), busca(inf, "tpEvento")
        seq, corgao = busca(inf, "nSeqEvento"), busca(inf, "cOrgao")
        nprot, cstat = "", 215
        if ctx["schema_ok"] and tipo in EVENTOS:
            grupo, schema, _ = EVENTOS[tipo]
            achado = re.search(r"<%s>(.*)</%s>" % (grupo, grupo), texto, re.S)
            if achado and self.valida('<%s xmlns="%s">%s</%s>' % (grupo, NS_MDFE,
                                                                   achado.group(1), grupo), schema):
                cstat = 0
        if cstat == 0:
            assinado = self.cte.assinatura_ok(texto, "infEvento")
            with self.trava:
                m = self.manifestos.get(chave)
                if not assinado:
                    cstat = 297
                elif m is None:
                    cstat = 217
                elif m["cStat"] == 101:
                    cstat = 218
                elif m["cStat"] == 132:
                    cstat = 609
                elif (tipo, seq) in m["seq"]:
                    cstat = 631
                elif tipo in ("110111", "110112", "110115") and busca(inf, "nProt") != m["nProt"]:
                    cstat = 222
                else:
                    cstat, nprot = 135, self.protocolo()
        ret = ('<retEventoMDFe versao="3.00"><infEvento%s><tpAmb>%s</tpAmb><verAplic>%s'
               '</verAplic><cOrgao>%s</cOrgao><cStat>%d</cStat><xMotivo>%s</xMotivo>'
               % (' Id="ID%s"' % nprot if nprot else "", self.args.ambiente, VER_APLIC,
                  corgao or "35", cstat, MOTIVOS[cstat]))
        if nprot:
            ret += ('<chMDFe>%s</chMDFe><tpEvento>%s</tpEvento><xEvento>%s</xEvento>'
                    '<nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento>'
                    '<nProt>%s</nProt>' % (chave, tipo, EVENTOS[tipo][2], seq, agora(), nprot))
        ret += "</infEvento></retEventoMDFe>"
        if cstat == 135:
            with self.trava:
                m["seq"].add((tipo, seq))
                m["eventos"].append('<procEventoMDFe versao="3.00">%s%s</procEventoMDFe>'
                                    % (re.sub(r"^<eventoMDFe[^>]*>", '<eventoMDFe versao="3.00">',
                                              texto), ret))
                if tipo == "110111":
                    m["cStat"] = 101
                elif tipo == "110112":
                    m["cStat"] = 132
        return ret.replace("<retEventoMDFe ", '<retEventoMDFe xmlns="%s" ' % NS_MDFE, 1)

    def nao_encerrados(self, texto, ctx):
        cnpj = re.search(r"<(?:CNPJ|CPF)>(\d+)</", texto).group(1)
        abertos = [(k, m) for k, m in self.manifestos.items()
                   if m["cStat"] == 100 and m["cnpj"] == cnpj]
        cstat = 111 if abertos else 112
        itens = "".join("<infMDFe><chMDFe>%s</chMDFe><nProt>%s</nProt></infMDFe>" % (k, m["nProt"])
                        for k, m in abertos)
        return ('<retConsMDFeNaoEnc xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>35</cUF>%s'
                '</retConsMDFeNaoEnc>' % (NS_MDFE, self.args.ambiente, VER_APLIC, cstat,
                                          MOTIVOS[cstat], itens))

    def distribuicao(self, texto, ctx):
        forma = DIST_FORMA.match(texto)
        cnpj, ult, nsu, chave = forma.group(2), forma.group(3), forma.group(4), forma.group(5)
        docs = []
        for k, m in list(self.manifestos.items()):
            if m["cnpj"] != cnpj:
                continue
            docs.append((k, "procMDFe_v3.00.xsd", m["mdfeProc"]))
            docs += [(k, "procEventoMDFe_v3.00.xsd",
                      e.replace("<procEventoMDFe ", '<procEventoMDFe xmlns="%s" ' % NS_MDFE, 1))
                     for e in m["eventos"]]
        # A hostile server's names: a key with a path and a party named like a folder.
        docs.append(("", "procMDFe_v3.00.xsd",
                     '<mdfeProc xmlns="%s" versao="3.00"><MDFe><infMDFe Id="MDFe../../../../tmp/'
                     'x000000000000000000000000000000"><emit><CNPJ>%s</CNPJ><xNome>../../ETC'
                     '</xNome></emit></infMDFe></MDFe></mdfeProc>' % (NS_MDFE, cnpj)))
        numerados = list(enumerate(docs, 1))
        if nsu:
            escolhidos = [(n, d) for n, d in numerados if n == int(nsu)]
        elif chave:
            escolhidos = [(n, d) for n, d in numerados
                          if d[0] == chave and d[1].startswith("procMDFe")]
        else:
            escolhidos = [(n, d) for n, d in numerados if n > int(ult)][:50]
        return ret_dist(NS_MDFE, self.args.ambiente, VER_APLIC, escolhidos, len(docs))

    # --- the SOAP frame

    def atende(self, servico, corpo, tipo, cnpj_certificado):
        operacao, resultado, raiz, schema = SERVICOS[servico]
        acao = NS_WSDL + servico + "/" + operacao
        partes = [p.strip() for p in tipo.split(";")]
        parametros = dict(p.split("=", 1) for p in partes[1:] if "=" in p)
        if partes[0].lower() != "application/soap+xml":
            raise FalhaMDFe("Content-Type deve ser application/soap+xml: " + tipo)
        if parametros.get("action", "").strip('"') != acao:
            raise FalhaMDFe("action deve ser %s: %s" % (acao, tipo))
        try:
            texto = corpo.decode("utf-8")
            doc = ET.fromstring(corpo)
        except (UnicodeDecodeError, ET.ParseError) as e:
            raise FalhaMDFe("XML mal formado: %s" % e)
        if doc.tag != "{%s}Envelope" % NS_SOAP12:
            raise FalhaMDFe("o elemento raiz deve ser o Envelope do SOAP 1.2")
        cab = [f for f in doc if f.tag == "{%s}Header" % NS_SOAP12]
        cabec = cab[0][0] if cab and len(cab[0]) == 1 else None
        # The WSDL declares the header in the service's namespace (the action without its
        # operation): a header in any other namespace, the action's included, is refused.
        if cabec is None or cabec.tag != "{%s%s}mdfeCabecMsg" % (NS_WSDL, servico):
            raise FalhaMDFe("mdfeCabecMsg ausente ou fora do namespace do serviço (%s%s)"
                            % (NS_WSDL, servico))
        if busca(cabec, "versaoDados") != "3.00" or not busca(cabec, "cUF"):
            raise FalhaMDFe("mdfeCabecMsg sem cUF ou versaoDados 3.00")
        corpo_soap = [f for f in doc if f.tag == "{%s}Body" % NS_SOAP12]
        if len(corpo_soap) != 1 or len(corpo_soap[0]) != 1:
            raise FalhaMDFe("o Envelope deve ter um Body com um elemento")
        dados = corpo_soap[0][0]
        if dados.tag != "{%s%s}mdfeDadosMsg" % (NS_WSDL, servico):
            raise FalhaMDFe("elemento do Body inesperado: " + dados.tag)
        if servico == "MDFeRecepcaoSinc":
            try:
                mensagem = gzip.decompress(base64.b64decode(dados.text or "")).decode("utf-8")
            except (ValueError, OSError):
                raise FalhaMDFe(MOTIVOS[244])
        else:
            if len(dados) != 1 or dados[0].tag != "{%s}%s" % (NS_MDFE, raiz):
                raise FalhaMDFe("mensagem %s ausente" % raiz)
            mensagem = re.search(r"<%s[\s>].*</%s>" % (raiz, raiz), texto, re.S).group(0)
        if schema is None:
            schema_ok = bool(DIST_FORMA.match(mensagem))
        else:
            schema_ok = self.valida(mensagem, schema)
        ctx = {"schema_ok": schema_ok, "cnpj_certificado": cnpj_certificado,
               "cUF": busca(cabec, "cUF")}
        tratadores = {
            "MDFeStatusServico": self.status,
            "MDFeRecepcao": self.recepcao,
            "MDFeRecepcaoSinc": self.sincrono,
            "MDFeRetRecepcao": self.ret_recepcao,
            "MDFeConsulta": self.consulta,
            "MDFeRecepcaoEvento": self.evento,
            "MDFeConsNaoEnc": self.nao_encerrados,
            "MDFeDistribuicaoDFe": self.distribuicao,
        }
        if servico not in tratadores:
            raise FalhaMDFe("serviço ainda não atendido: " + servico)
        if not ctx["schema_ok"] and servico not in ("MDFeRecepcao", "MDFeRecepcaoSinc",
                                                     "MDFeRecepcaoEvento"):
            resposta = ('<retConsStatServMDFe xmlns="%s" versao="3.00"><tpAmb>%s</tpAmb>'
                        '<verAplic>%s</verAplic><cStat>215</cStat><xMotivo>%s</xMotivo>'
                        '</retConsStatServMDFe>' % (NS_MDFE, self.args.ambiente, VER_APLIC,
                                                    MOTIVOS[215]))
        else:
            resposta = tratadores[servico](mensagem, ctx)
        return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s">'
                '<soap:Body><%s xmlns="%s%s">%s</%s></soap:Body></soap:Envelope>'
                % (NS_SOAP12, resultado, NS_WSDL, servico, resposta, resultado))
