#!/usr/bin/env python3
"""A local stand-in for the tax authority's NF-e web services (layout 4.00), for tests.

HTTPS on 127.0.0.1 that requires a client certificate issued by the given authority, SOAP 1.2
checked strictly, every request validated against the published schemas (xmllint) and every
signature verified (xmlsec1). It answers with the authority's status codes and keeps what it
authorised in memory, so that later queries, events and the distribution see it.

Written on its own, with the standard library only: it shares no code with the system it tests.

Prints "PORTA <n>" on standard output once it listens.
"""

import argparse
import base64
import datetime
import gzip
import http.server
import json
import os
import re
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import simulador_blocox  # noqa: E402
import simulador_cte  # noqa: E402
import simulador_mdfe  # noqa: E402

NS_NFE = "http://www.portalfiscal.inf.br/nfe"
NS_SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
NS_WSDL = NS_NFE + "/wsdl/"
VER_APLIC = "SIMSEFAZ-1.0"

# service path -> (SOAP operation, body element expected, message root, schema file)
SERVICOS = {
    "NFeStatusServico4": ("nfeStatusServicoNF", "nfeDadosMsg", "consStatServ",
                          "consStatServ_v4.00.xsd"),
    "NFeAutorizacao4": ("nfeAutorizacaoLote", "nfeDadosMsg", "enviNFe", "enviNFe_v4.00.xsd"),
    "NFeRetAutorizacao4": ("nfeRetAutorizacaoLote", "nfeDadosMsg", "consReciNFe",
                           "consReciNFe_v4.00.xsd"),
    "NFeConsultaProtocolo4": ("nfeConsultaNF", "nfeDadosMsg", "consSitNFe",
                              "consSitNFe_v4.00.xsd"),
    "NFeInutilizacao4": ("nfeInutilizacaoNF", "nfeDadosMsg", "inutNFe", "inutNFe_v4.00.xsd"),
    "NFeRecepcaoEvento4": ("nfeRecepcaoEvento", "nfeDadosMsg", "envEvento",
                           "envEvento_v1.00.xsd"),
    "CadConsultaCadastro4": ("consultaCadastro", "nfeDadosMsg", "ConsCad", "consCad_v2.00.xsd"),
    "NFeDistribuicaoDFe": ("nfeDistDFeInteresse", "nfeDistDFeInteresse", "distDFeInt",
                           "distDFeInt_v1.01.xsd"),
    # The published packages carry no schema of the NFC-e security codes: checked by hand.
    "CscNFCe": ("admCscNFCe", "nfeDadosMsg", "admCscNFCe", None),
}

# Event type -> (schema of the batch, description of the registered event)
EVENTOS = {
    "110110": ("envCCe_v1.00.xsd", "Carta de Correção registrada"),
    "110111": ("envEventoCancNFe_v1.00.xsd", "Cancelamento registrado"),
    "210200": ("envConfRecebto_v1.00.xsd", "Confirmação da Operação registrada"),
    "210210": ("envConfRecebto_v1.00.xsd", "Ciência da Operação registrada"),
    "210220": ("envConfRecebto_v1.00.xsd", "Desconhecimento da Operação registrado"),
    "210240": ("envConfRecebto_v1.00.xsd", "Operação não Realizada registrada"),
}

MOTIVOS = {
    100: "Autorizado o uso da NF-e",
    101: "Cancelamento de NF-e homologado",
    102: "Inutilização de número homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    106: "Lote não localizado",
    107: "Serviço em Operação",
    111: "Consulta cadastro com uma ocorrência",
    128: "Lote de Evento Processado",
    135: "Evento registrado e vinculado a NF-e",
    137: "Nenhum documento localizado",
    138: "Documento localizado",
    213: "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
    215: "Rejeição: Falha no schema XML",
    217: "Rejeição: NF-e não consta na base de dados da SEFAZ",
    222: "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
    150: "Consulta de CSC realizada",
    151: "Novo CSC gerado",
    152: "CSC revogado",
    225: "Rejeição: Falha no Schema XML da NFe",
    228: "Rejeição: Data de Emissão muito atrasada",
    703: "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento",
    704: "Rejeição: NFC-e com Data-Hora de emissão atrasada",
    464: "Rejeição: CSC a revogar não confere com o ativo",
    252: "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
    253: "Rejeição: Digito Verificador da chave de acesso composta inválida",
    297: "Rejeição: Assinatura difere do calculado",
    301: "Uso Denegado: Irregularidade fiscal do emitente",
    563: "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização",
    573: "Rejeição: Duplicidade de Evento",
    778: "Rejeição: Informado NCM inexistente",
}

FUSO = datetime.timezone(datetime.timedelta(hours=-3))


def agora():
    return datetime.datetime.now(FUSO).strftime("%Y-%m-%dT%H:%M:%S-03:00")


def rejeicao_emissao(ide):
    """The authority's checks of dhEmi against the moment of receipt, or None."""
    try:
        emissao = datetime.datetime.fromisoformat(busca(ide, "dhEmi"))
    except (TypeError, ValueError):
        return None
    if emissao.tzinfo is None:
        return None
    atraso = datetime.datetime.now(FUSO) - emissao
    tolerancia = datetime.timedelta(minutes=5)
    if atraso < -tolerancia:
        return 703
    # A normal NFC-e is sent as it is issued; an NF-e may be up to 30 days old.
    if busca(ide, "mod") == "65" and busca(ide, "tpEmis") == "1" and atraso > tolerancia:
        return 704
    if atraso > datetime.timedelta(days=30):
        return 228
    return None


def local(tag):
    return tag.rsplit("}", 1)[-1]


def filho(elem, nome):
    for f in elem:
        if local(f.tag) == nome:
            return f
    return None


def busca(elem, caminho):
    """Text of the first element along a path of local names, or an empty text."""
    atual = elem
    for nome in caminho.split("/"):
        if atual is None:
            return ""
        atual = next((e for e in atual.iter() if local(e.tag) == nome and e is not atual), None)
    return (atual.text or "").strip() if atual is not None else ""


def trechos(texto, nome):
    """Each element `nome` of the text, exactly as written (they do not nest)."""
    return re.findall(r"<%s[\s>].*?</%s>" % (nome, nome), texto, re.S)


def digito_chave(chave43):
    soma, peso = 0, 2
    for c in reversed(chave43):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    dv = 11 - soma % 11
    return 0 if dv >= 10 else dv


def sem_declaracao(texto):
    return re.sub(r"^\s*<\?xml[^>]*\?>", "", texto)


class Autoridade:
    """What the authority knows: authorised documents, batches, events, voided ranges."""

    def __init__(self, args):
        self.args = args
        self.trava = threading.Lock()
        self.seq_prot = 0
        self.seq_rec = 0
        self.notas = {}          # key -> dict
        self.numeros = {}        # (cnpj, mod, serie, nNF) -> key
        self.lotes = {}          # nRec -> dict
        self.inutilizacoes = set()
        self.documentos = []     # distribution: (cnpj, schema, xml)
        self.cscs = {}           # CNPJ root -> [(id, code)], the active security codes
        self.falhas = {}         # service -> [mode, remaining]
        for f in args.falha or []:
            servico, modo = f.split("=", 1)
            vezes = 1
            if ":" in modo:
                modo, vezes = modo.split(":", 1)
            self.falhas[servico] = [modo, int(vezes)]
        self.temp = tempfile.mkdtemp(prefix="simsefaz")
        if args.semear_distribuicao:
            self.semeia_distribuicao(args.semear_distribuicao)
        if args.terceiro:
            self.semeia_terceiro(args.terceiro)

    # --- numbering

    def protocolo(self):
        self.seq_prot += 1
        return "135%s%010d" % (datetime.date.today().strftime("%y"), self.seq_prot)

    def recibo(self):
        self.seq_rec += 1
        return "35%013d" % self.seq_rec

    def falha_de(self, servico):
        with self.trava:
            f = self.falhas.get(servico)
            if not f or f[1] <= 0:
                return None
            f[1] -= 1
            return f[0]

    # --- outside checkers

    def arquivo(self, texto):
        fd, nome = tempfile.mkstemp(suffix=".xml", dir=self.temp)
        with os.fdopen(fd, "wb") as f:
            f.write(texto.encode("utf-8"))
        return nome

    def valida_schema(self, texto, schema):
        if schema is None:
            return self.valida_csc(texto)
        nome = self.arquivo(texto)
        try:
            r = subprocess.run(["xmllint", "--noout", "--schema",
                                os.path.join(self.args.schemas, schema), nome],
                               capture_output=True, text=True)
            return r.returncode == 0, r.stderr.strip()
        finally:
            os.unlink(nome)

    def verifica_assinatura(self, texto, elemento):
        nome = self.arquivo(texto)
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--trusted-pem", self.args.ca_clientes,
                                "--id-attr:Id", elemento, nome], capture_output=True, text=True)
            return r.returncode == 0
        finally:
            os.unlink(nome)

    # --- distribution store

    def guarda_documento(self, cnpjs, schema, xml):
        for cnpj in set(c for c in cnpjs if c):
            self.documentos.append((cnpj, schema, xml))

    def semeia_distribuicao(self, cnpj):
        terceiro = "11444777000161"
        chave43 = "3519%s550010000007771123456789" % terceiro
        chave = chave43 + str(digito_chave(chave43))
        res = ('<resNFe xmlns="%s" versao="1.01"><chNFe>%s</chNFe><CNPJ>%s</CNPJ>'
               '<xNome>FORNECEDOR TERCEIRO LTDA</xNome><IE>111111111111</IE>'
               '<dhEmi>2019-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF>'
               '<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>'
               '<dhRecbto>2019-05-10T10:00:05-03:00</dhRecbto><nProt>135190000000777</nProt>'
               '<cSitNFe>1</cSitNFe></resNFe>') % (NS_NFE, chave, terceiro)
        self.guarda_documento([cnpj], "resNFe_v1.01.xsd", res)
        self.guarda_documento([cnpj], "resGTIN_v9.99.xsd",
                              '<resGTIN xmlns="%s"><GTIN>7891234567895</GTIN></resGTIN>' % NS_NFE)
        # A hostile server's key: the name of a saved file must not follow it anywhere.
        hostil = res.replace("<chNFe>%s</chNFe>" % chave,
                             "<chNFe>../../%s/x</chNFe>" % chave)
        self.guarda_documento([cnpj], "resNFe_v1.01.xsd", hostil)
        evento = ('<resEvento xmlns="%s" versao="1.01"><cOrgao>35</cOrgao><CNPJ>%s</CNPJ>'
                  '<chNFe>%s</chNFe><dhEvento>2019-05-11T09:00:00-03:00</dhEvento>'
                  '<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>'
                  '<xEvento>Cancelamento</xEvento><dhRecbto>2019-05-11T09:00:02-03:00</dhRecbto>'
                  '<nProt>135190000000778</nProt></resEvento>') % (NS_NFE, terceiro, chave)
        self.guarda_documento([cnpj], "resEvento_v1.01.xsd", evento)


    # --- documents a third party issued to the company

    def assina(self, texto, elemento, id_):
        """The text with an enveloped signature of the element whose Id is id_, made with
        the third party's key (xmlsec1)."""
        assinatura = ('<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
                      '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/'
                      'REC-xml-c14n-20010315"/><SignatureMethod Algorithm="http://www.w3.org/'
                      '2000/09/xmldsig#rsa-sha1"/><Reference URI="#%s"><Transforms><Transform '
                      'Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>'
                      '<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
                      '</Transforms><DigestMethod Algorithm="http://www.w3.org/2000/09/'
                      'xmldsig#sha1"/><DigestValue></DigestValue></Reference></SignedInfo>'
                      '<SignatureValue></SignatureValue><KeyInfo><X509Data/></KeyInfo>'
                      '</Signature>' % id_)
        fim = "</%s>" % elemento
        # Declared UTF-8, so that xmlsec1 writes accented letters as they are, not as references.
        texto = '<?xml version="1.0" encoding="UTF-8"?>' + texto.replace(fim, fim + assinatura, 1)
        entrada = self.arquivo(texto)
        saida = entrada + ".assinado"
        try:
            r = subprocess.run(["xmlsec1", "--sign", "--privkey-pem",
                                "%s,%s" % (self.args.terceiro_chave, self.args.terceiro_certificado),
                                "--id-attr:Id", elemento, "--output", saida, entrada],
                               capture_output=True, text=True)
            if r.returncode != 0:
                raise RuntimeError("xmlsec1 --sign: " + r.stderr)
            with open(saida, encoding="utf-8") as f:
                return sem_declaracao(f.read()).strip()
        finally:
            for nome in (entrada, saida):
                if os.path.exists(nome):
                    os.unlink(nome)

    def nfe_terceiro(self, chave, dest):
        """The full procNFe of a third party's NF-e to `dest`, signed, with its protocol."""
        t = self.terceiros[chave]
        v = t["vNF"]
        icms = "%.2f" % (float(v) * 0.18)
        nfe = ('<NFe xmlns="%s"><infNFe versao="4.00" Id="NFe%s"><ide><cUF>35</cUF>'
               '<cNF>%s</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>%d</serie>'
               '<nNF>%d</nNF><dhEmi>%s</dhEmi><tpNF>%s</tpNF><idDest>1</idDest>'
               '<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%s</cDV>'
               '<tpAmb>%s</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres>'
               '<procEmi>0</procEmi><verProc>%s</verProc></ide>'
               '<emit><CNPJ>%s</CNPJ><xNome>%s</xNome><enderEmit><xLgr>RUA DAS PAINEIRAS'
               '</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>'
               '<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais>'
               '<xPais>BRASIL</xPais></enderEmit><IE>%s</IE><CRT>3</CRT></emit>'
               '<dest><CNPJ>%s</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR '
               'FISCAL</xNome><enderDest><xLgr>AVENIDA BRASIL</xLgr><nro>1</nro>'
               '<xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>'
               '<CEP>01002000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>'
               '<indIEDest>9</indIEDest></dest>'
               '<det nItem="1"><prod><cProd>001</cProd><cEAN>SEM GTIN</cEAN>'
               '<xProd>AÇÚCAR CRISTAL ESPECIAL</xProd><NCM>17019900</NCM><CFOP>5102</CFOP>'
               '<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>%s</vUnCom><vProd>%s</vProd>'
               '<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>'
               '<vUnTrib>%s</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00>'
               '<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%s</vBC><pICMS>18.00</pICMS>'
               '<vICMS>%s</vICMS></ICMS00></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS>'
               '<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>'
               '<total><ICMSTot><vBC>%s</vBC><vICMS>%s</vICMS><vICMSDeson>0.00</vICMSDeson>'
               '<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>'
               '<vFCPSTRet>0.00</vFCPSTRet><vProd>%s</vProd><vFrete>0.00</vFrete>'
               '<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>'
               '<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>'
               '<vOutro>0.00</vOutro><vNF>%s</vNF></ICMSTot></total>'
               '<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>'
               '<vPag>%s</vPag></detPag></pag></infNFe></NFe>'
               % (NS_NFE, chave, chave[35:43], int(chave[22:25]), int(chave[25:34]),
                  t["dhEmi"], t["tpNF"], chave[43], self.args.ambiente, VER_APLIC,
                  t["cnpj"], t["xNome"], t["IE"], dest, v, v, v, v, icms, v, icms, v, v, v))
        assinada = self.assina(nfe, "infNFe", "NFe" + chave)
        digest = re.search(r"<DigestValue>([^<]*)</DigestValue>", assinada).group(1)
        return ('<nfeProc xmlns="%s" versao="4.00">%s<protNFe versao="4.00"><infProt>'
                '<tpAmb>%s</tpAmb><verAplic>%s</verAplic><chNFe>%s</chNFe>'
                '<dhRecbto>%s</dhRecbto><nProt>%s</nProt><digVal>%s</digVal><cStat>100</cStat>'
                '<xMotivo>%s</xMotivo></infProt></protNFe></nfeProc>'
                % (NS_NFE, assinada, self.args.ambiente, VER_APLIC, chave, t["dhRecbto"],
                   t["nProt"], digest, MOTIVOS[100]))

    def semeia_terceiro(self, dest):
        """A supplier's NF-e addressed to `dest`: an outgoing one with a resumed and a full
        correction-letter event, one it declared incoming and a cancelled one. Each accepts the
        recipient's manifestation; the acknowledgement of one makes its full procNFe available."""
        emissor = "11444777000161"
        self.terceiros = {}
        casos = [(901, "1", "1", "1234.56"), (902, "0", "1", "80.00"), (903, "1", "3", "99.90")]
        chaves = []
        for numero, tpnf, csit, vnf in casos:
            chave43 = "351905%s55001%09d1%08d" % (emissor, numero, numero)
            chave = chave43 + str(digito_chave(chave43))
            chaves.append(chave)
            self.terceiros[chave] = {
                "cnpj": emissor, "xNome": "FORNECEDOR AÇÚCAR &amp; CIA LTDA",
                "IE": "111111111111", "dhEmi": "2019-05-10T10:00:00-03:00", "tpNF": tpnf,
                "vNF": vnf, "dhRecbto": "2019-05-10T10:00:05-03:00",
                "nProt": "1351900000%05d" % numero, "dest": dest}
            self.notas[chave] = {"nRec": "", "nProt": self.terceiros[chave]["nProt"],
                                 "cStat": 100 if csit == "1" else 101, "protNFe": "",
                                 "nfe": "", "eventos": [], "seq": set(), "cnpj": emissor}
            t = self.terceiros[chave]
            res = ('<resNFe xmlns="%s" versao="1.01"><chNFe>%s</chNFe><CNPJ>%s</CNPJ>'
                   '<xNome>%s</xNome><IE>%s</IE><dhEmi>%s</dhEmi><tpNF>%s</tpNF>'
                   '<vNF>%s</vNF><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>'
                   '<dhRecbto>%s</dhRecbto><nProt>%s</nProt><cSitNFe>%s</cSitNFe></resNFe>'
                   % (NS_NFE, chave, emissor, t["xNome"], t["IE"], t["dhEmi"], tpnf, vnf,
                      t["dhRecbto"], t["nProt"], csit))
            self.guarda_documento([dest], "resNFe_v1.01.xsd", res)
            if numero == 901:
                self.guarda_documento([dest], "resEvento_v1.01.xsd", (
                    '<resEvento xmlns="%s" versao="1.01"><cOrgao>35</cOrgao><CNPJ>%s</CNPJ>'
                    '<chNFe>%s</chNFe><dhEvento>2019-05-11T09:00:00-03:00</dhEvento>'
                    '<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>'
                    '<xEvento>Carta de Correcao</xEvento><dhRecbto>2019-05-11T09:00:02-03:00'
                    '</dhRecbto><nProt>135190000000901</nProt></resEvento>'
                    % (NS_NFE, emissor, chave)))
                self.guarda_documento([dest], "procEventoNFe_v1.00.xsd",
                                      self.cce_terceiro(chave, emissor))

    def cce_terceiro(self, chave, emissor):
        id_ = "ID110110%s01" % chave
        evento = ('<evento xmlns="%s" versao="1.00"><infEvento Id="%s"><cOrgao>35</cOrgao>'
                  '<tpAmb>%s</tpAmb><CNPJ>%s</CNPJ><chNFe>%s</chNFe>'
                  '<dhEvento>2019-05-11T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>'
                  '<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>'
                  '<detEvento versao="1.00"><descEvento>Carta de Correcao</descEvento>'
                  '<xCorrecao>Peso bruto correto: 12,5 kg</xCorrecao><xCondUso>A Carta de '
                  'Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 '
                  'de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido '
                  'na emissao de documento fiscal, desde que o erro nao esteja relacionado com: '
                  'I - as variaveis que determinam o valor do imposto tais como: base de '
                  'calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da '
                  'prestacao; II - a correcao de dados cadastrais que implique mudanca do '
                  'remetente ou do destinatario; III - a data de emissao ou de saida.'
                  '</xCondUso></detEvento></infEvento></evento>'
                  % (NS_NFE, id_, self.args.ambiente, emissor, chave))
        assinado = self.assina(evento, "infEvento", id_)
        return ('<procEventoNFe xmlns="%s" versao="1.00">%s<retEvento versao="1.00">'
                '<infEvento><tpAmb>%s</tpAmb><verAplic>%s</verAplic><cOrgao>35</cOrgao>'
                '<cStat>135</cStat><xMotivo>%s</xMotivo><chNFe>%s</chNFe>'
                '<tpEvento>110110</tpEvento><xEvento>Carta de Correcao registrada</xEvento>'
                '<nSeqEvento>1</nSeqEvento><dhRegEvento>2019-05-11T09:00:02-03:00'
                '</dhRegEvento><nProt>135190000000902</nProt></infEvento></retEvento>'
                '</procEventoNFe>' % (NS_NFE, assinado, self.args.ambiente, VER_APLIC,
                                      MOTIVOS[135], chave))

    # --- services

    def status(self, msg, ctx):
        uf = busca(msg, "cUF") or "35"
        return ('<retConsStatServ versao="4.00" xmlns="%s"><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cStat>107</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                '<dhRecbto>%s</dhRecbto><tMed>1</tMed></retConsStatServ>'
                % (NS_NFE, self.args.ambiente, VER_APLIC, MOTIVOS[107], uf, agora()))

    def ret_envi(self, cstat, extra=""):
        return ('<retEnviNFe versao="4.00" xmlns="%s"><tpAmb>%s</tpAmb><verAplic>%s</verAplic>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto>%s'
                '</retEnviNFe>' % (NS_NFE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat],
                                   agora(), extra))

    def autorizacao(self, msg, ctx):
        texto = ctx["mensagem"]
        notas = trechos(texto, "NFe")
        if not ctx["schema_ok"]:
            for n in notas:
                ok, _ = self.valida_schema(n, "nfe_v4.00.xsd")
                if not ok:
                    return self.ret_envi(225)
            return self.ret_envi(215)
        sincrono = busca(msg, "indSinc") == "1"
        # The signatures are checked side by side, as the authority serves its clients at once:
        # only the numbering and the store wait for one another.
        assinadas = [self.verifica_assinatura(n, "infNFe") for n in notas]
        with self.trava:
            nrec = self.recibo()
            protocolos = [self.processa_nota(n, nrec, ctx, a) for n, a in zip(notas, assinadas)]
        if sincrono and len(notas) == 1:
            return self.ret_envi(104, protocolos[0])
        self.lotes[nrec] = {"restantes": self.args.processamentos, "protocolos": protocolos}
        return self.ret_envi(103, "<infRec><nRec>%s</nRec><tMed>1</tMed></infRec>" % nrec)

    def processa_nota(self, texto, nrec, ctx, assinada):
        doc = ET.fromstring(texto)
        inf = filho(doc, "infNFe")
        chave = re.sub(r"\D", "", inf.get("Id", ""))
        ide = filho(inf, "ide")
        emit = filho(inf, "emit")
        cnpj = busca(emit, "CNPJ") or busca(emit, "CPF")
        dest = busca(filho(inf, "dest"), "CNPJ") if filho(inf, "dest") is not None else ""
        digest = busca(doc, "DigestValue")
        numero = (cnpj, busca(ide, "mod"), busca(ide, "serie"), busca(ide, "nNF"))
        prot = ""
        if busca(ide, "tpAmb") != self.args.ambiente:
            cstat, motivo = 252, MOTIVOS[252]
        elif not assinada:
            cstat, motivo = 297, MOTIVOS[297]
        elif len(chave) != 44 or digito_chave(chave[:43]) != int(chave[43]):
            cstat, motivo = 253, MOTIVOS[253]
        elif cnpj[:8] != ctx["cnpj_certificado"][:8]:
            cstat, motivo = 213, MOTIVOS[213]
        elif self.args.confere_emissao and rejeicao_emissao(ide):
            cstat = rejeicao_emissao(ide)
            motivo = MOTIVOS[cstat]
        elif chave in self.notas:
            cstat = 204
            motivo = "Rejeição: Duplicidade de NF-e [nRec:%s]" % self.notas[chave]["nRec"]
        elif numero in self.numeros:
            outra = self.numeros[numero]
            cstat = 539
            motivo = ("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso "
                      "[chNFe: %s][nRec:%s]" % (outra, self.notas[outra]["nRec"]))
        elif int(busca(ide, "nNF") or 0) in (self.args.rejeitar or []):
            cstat, motivo = 778, MOTIVOS[778]
        elif int(busca(ide, "nNF") or 0) in (self.args.denegar or []):
            cstat, motivo, prot = 301, MOTIVOS[301], self.protocolo()
        else:
            cstat, motivo, prot = 100, MOTIVOS[100], self.protocolo()
        recebido = agora()
        protocolo = ('<protNFe versao="4.00"><infProt><tpAmb>%s</tpAmb><verAplic>%s</verAplic>'
                     '<chNFe>%s</chNFe><dhRecbto>%s</dhRecbto>%s<digVal>%s</digVal>'
                     '<cStat>%d</cStat><xMotivo>%s</xMotivo></infProt></protNFe>'
                     % (self.args.ambiente, VER_APLIC, chave, recebido,
                        "<nProt>%s</nProt>" % prot if prot else "", digest, cstat, motivo))
        if cstat in (100, 301):
            self.notas[chave] = {"nRec": nrec, "nProt": prot, "cStat": cstat, "protNFe": protocolo,
                                 "nfe": texto, "eventos": [], "seq": set(), "cnpj": cnpj}
            self.numeros[numero] = chave
            proc = '<nfeProc xmlns="%s" versao="4.00">%s%s</nfeProc>' % (
                NS_NFE, re.sub(r"^<NFe[^>]*>", '<NFe xmlns="%s">' % NS_NFE, texto), protocolo)
            self.guarda_documento([cnpj, dest], "procNFe_v4.00.xsd", proc)
        return protocolo

    def ret_recepcao(self, msg, ctx):
        nrec = busca(msg, "nRec")
        lote = self.lotes.get(nrec)
        base = ('<retConsReciNFe versao="4.00" xmlns="%s"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><nRec>%s</nRec><cStat>%%d</cStat><xMotivo>%%s</xMotivo><cUF>35</cUF>'
                '<dhRecbto>%s</dhRecbto>' % (NS_NFE, self.args.ambiente, VER_APLIC, nrec, agora()))
        if lote is None:
            return base % (106, MOTIVOS[106]) + "</retConsReciNFe>"
        with self.trava:
            if lote["restantes"] > 0:
                lote["restantes"] -= 1
                return base % (105, MOTIVOS[105]) + "</retConsReciNFe>"
        return base % (104, MOTIVOS[104]) + "".join(lote["protocolos"]) + "</retConsReciNFe>"

    def consulta(self, msg, ctx):
        chave = busca(msg, "chNFe")
        nota = self.notas.get(chave)
        cstat = nota["cStat"] if nota else 217
        corpo = ('<retConsSitNFe versao="4.00" xmlns="%s"><tpAmb>%s</tpAmb><verAplic>%s'
                 '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                 '<dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>'
                 % (NS_NFE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat], chave[:2],
                    agora(), chave))
        if nota:
            protocolo = nota["protNFe"]
            if self.args.versao_protocolo_consulta:
                protocolo = protocolo.replace(
                    '<protNFe versao="4.00"',
                    '<protNFe versao="%s"' % self.args.versao_protocolo_consulta, 1)
            corpo += protocolo + "".join(nota["eventos"])
        return corpo + "</retConsSitNFe>"

    def inutilizacao(self, msg, ctx):
        texto = ctx["mensagem"]
        inf = filho(msg, "infInut")
        campos = {n: busca(inf, n) for n in
                  ("cUF", "ano", "CNPJ", "mod", "serie", "nNFIni", "nNFFin")}
        nprot = ""
        if not self.verifica_assinatura(texto, "infInut"):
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
        return ('<retInutNFe versao="4.00" xmlns="%s"><infInut><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>'
                '<ano>%s</ano><CNPJ>%s</CNPJ><mod>%s</mod><serie>%s</serie><nNFIni>%s</nNFIni>'
                '<nNFFin>%s</nNFFin><dhRecbto>%s</dhRecbto>%s</infInut></retInutNFe>'
                % (NS_NFE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat],
                   campos["cUF"], campos["ano"], campos["CNPJ"], campos["mod"], campos["serie"],
                   campos["nNFIni"], campos["nNFFin"], agora(),
                   "<nProt>%s</nProt>" % nprot if nprot else ""))

    def evento(self, msg, ctx):
        texto = ctx["mensagem"]
        tipos = {busca(e, "tpEvento") for e in msg if local(e.tag) == "evento"}
        if len(tipos) == 1 and next(iter(tipos)) in EVENTOS:
            ok, erro = self.valida_schema(texto, EVENTOS[next(iter(tipos))][0])
            if not ok:
                return self.ret_evento(msg, 215, "")
        retornos = []
        for bruto, ev in zip(trechos(texto, "evento"),
                             [e for e in msg if local(e.tag) == "evento"]):
            retornos.append(self.registra_evento(bruto, ev, ctx))
        return self.ret_evento(msg, 128, "".join(retornos))

    def ret_evento(self, msg, cstat, retornos):
        return ('<retEnvEvento versao="1.00" xmlns="%s"><idLote>%s</idLote><tpAmb>%s</tpAmb>'
                '<verAplic>%s</verAplic><cOrgao>35</cOrgao><cStat>%d</cStat>'
                '<xMotivo>%s</xMotivo>%s</retEnvEvento>'
                % (NS_NFE, busca(msg, "idLote"), self.args.ambiente, VER_APLIC, cstat,
                   MOTIVOS[cstat], retornos))

    def registra_evento(self, bruto, ev, ctx):
        inf = filho(ev, "infEvento")
        chave, tipo = busca(inf, "chNFe"), busca(inf, "tpEvento")
        seq = busca(inf, "nSeqEvento")
        corgao = busca(inf, "cOrgao")
        nprot = ""
        assinado = self.verifica_assinatura(bruto, "infEvento")
        with self.trava:
            nota = self.notas.get(chave)
            if not assinado:
                cstat, motivo = 297, MOTIVOS[297]
            elif nota is None:
                cstat, motivo = 217, MOTIVOS[217]
            elif (tipo, seq) in nota["seq"]:
                cstat, motivo = 573, MOTIVOS[573]
            elif tipo == "110111" and busca(filho(inf, "detEvento"), "nProt") != nota["nProt"]:
                cstat, motivo = 222, MOTIVOS[222]
            else:
                cstat, motivo = 135, MOTIVOS[135]
                nprot = self.protocolo()
        ret = ('<retEvento versao="1.00"><infEvento><tpAmb>%s</tpAmb><verAplic>%s</verAplic>'
               '<cOrgao>%s</cOrgao><cStat>%d</cStat><xMotivo>%s</xMotivo><chNFe>%s</chNFe>'
               '<tpEvento>%s</tpEvento><xEvento>%s</xEvento><nSeqEvento>%s</nSeqEvento>'
               '<dhRegEvento>%s</dhRegEvento>%s</infEvento></retEvento>'
               % (self.args.ambiente, VER_APLIC, corgao, cstat, motivo, chave, tipo,
                  EVENTOS.get(tipo, ("", "Evento"))[1], seq, agora(),
                  "<nProt>%s</nProt>" % nprot if nprot else ""))
        if cstat == 135:
            with self.trava:
                nota["seq"].add((tipo, seq))
                evento_ns = re.sub(r"^<evento[^>]*>", '<evento xmlns="%s" versao="1.00">' % NS_NFE,
                                   bruto)
                proc = ('<procEventoNFe xmlns="%s" versao="1.00">%s%s</procEventoNFe>'
                        % (NS_NFE, evento_ns, ret))
                nota["eventos"].append(proc)
                if tipo == "110111":
                    nota["cStat"] = 101
                self.guarda_documento([nota["cnpj"]], "procEventoNFe_v1.00.xsd", proc)
                terceiro = getattr(self, "terceiros", {}).get(chave)
                if (terceiro and tipo in ("210200", "210210") and not terceiro.get("completa")
                        and busca(inf, "CNPJ") == terceiro["dest"]):
                    terceiro["completa"] = True
                    self.guarda_documento([terceiro["dest"]], "procNFe_v4.00.xsd",
                                          self.nfe_terceiro(chave, terceiro["dest"]))
        return ret

    def cadastro(self, msg, ctx):
        cnpj = busca(msg, "CNPJ")
        uf = busca(msg, "UF")
        return ('<retConsCad versao="2.00" xmlns="%s"><infCons><verAplic>%s</verAplic>'
                '<cStat>111</cStat><xMotivo>%s</xMotivo><UF>%s</UF><CNPJ>%s</CNPJ>'
                '<dhCons>%s</dhCons><cUF>35</cUF><infCad><IE>111111111111</IE><CNPJ>%s</CNPJ>'
                '<UF>%s</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>'
                '<xNome>EMPRESA CADASTRADA LTDA</xNome><xRegApur>NORMAL</xRegApur>'
                '<CNAE>4751201</CNAE><dIniAtiv>2010-01-04</dIniAtiv><ender><xLgr>RUA UM</xLgr>'
                '<nro>10</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>'
                '<xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad></infCons>'
                '</retConsCad>' % (NS_NFE, VER_APLIC, MOTIVOS[111], uf, cnpj, agora(), cnpj, uf))

    @staticmethod
    def valida_csc(texto):
        """The layout of admCscNFCe 1.00, element by element."""
        try:
            m = ET.fromstring(texto)
        except ET.ParseError as e:
            return False, str(e)
        nomes = [local(f.tag) for f in m]
        op = busca(m, "indOp")
        esperado = ["tpAmb", "indOp", "raizCNPJ"] + (["dadosCsc"] if op == "3" else [])
        if m.get("versao") != "1.00" or nomes != esperado:
            return False, "elementos %s, esperados %s" % (nomes, esperado)
        if busca(m, "tpAmb") not in ("1", "2") or op not in ("1", "2", "3"):
            return False, "tpAmb ou indOp inválido"
        if not re.fullmatch(r"\d{8}", busca(m, "raizCNPJ")):
            return False, "raizCNPJ deve ter 8 dígitos"
        if op == "3":
            d = filho(m, "dadosCsc")
            if [local(f.tag) for f in d] != ["idCsc", "codigoCsc"] or \
                    not re.fullmatch(r"\d{6}", busca(d, "idCsc")) or \
                    not re.fullmatch(r"[0-9A-Za-z]{16}", busca(d, "codigoCsc")):
                return False, "dadosCsc inválido"
        return True, ""

    def csc(self, msg, ctx):
        raiz = busca(msg, "raizCNPJ")
        op = busca(msg, "indOp")
        with self.trava:
            ativos = self.cscs.setdefault(raiz, [("000001", "A1B2C3D4E5F6G7H8")])
            if op == "2":
                novo = ("%06d" % (int(ativos[-1][0]) + 1 if ativos else 1),
                        base64.b32encode(os.urandom(10)).decode()[:16])
                ativos.append(novo)
                cstat, lista = 151, [novo]
            elif op == "3":
                pedido = (busca(msg, "dadosCsc/idCsc"), busca(msg, "dadosCsc/codigoCsc"))
                if pedido in ativos:
                    ativos.remove(pedido)
                    cstat, lista = 152, []
                else:
                    cstat, lista = 464, []
            else:
                cstat, lista = 150, list(ativos)
        dados = "".join("<dadosCsc><idCsc>%s</idCsc><codigoCsc>%s</codigoCsc></dadosCsc>" % d
                        for d in lista)
        return ('<retAdmCscNFCe versao="1.00" xmlns="%s"><tpAmb>%s</tpAmb><indOp>%s</indOp>'
                '<cStat>%d</cStat><xMotivo>%s</xMotivo>%s</retAdmCscNFCe>'
                % (NS_NFE, self.args.ambiente, op, cstat, MOTIVOS[cstat], dados))

    def distribuicao(self, msg, ctx):
        cnpj = busca(msg, "CNPJ") or busca(msg, "CPF")
        meus = [(i + 1, d) for i, d in enumerate(
            d for d in self.documentos if d[0] == cnpj)]
        maximo = len(meus)
        ult = busca(msg, "ultNSU")
        nsu = busca(msg, "NSU")
        chave = busca(msg, "chNFe")
        if nsu:
            escolhidos = [(n, d) for n, d in meus if n == int(nsu)]
        elif chave:
            escolhidos = [(n, d) for n, d in meus
                          if d[1].startswith("procNFe") and chave in d[2]][:1]
        else:
            escolhidos = [(n, d) for n, d in meus if n > int(ult or 0)][:50]
        ultimo = escolhidos[-1][0] if escolhidos else int(ult or nsu or 0)
        cstat = 138 if escolhidos else 137
        if self.args.nsu_parado and not chave and not nsu:
            # A faulty service: documents found, but the NSU it hands back never moves on.
            ultimo, maximo, cstat = int(ult or 0), maximo + 10, 138
        docs = ""
        for n, (_, schema, xml) in escolhidos:
            if n in (self.args.doczip_alterado or []):
                xml = re.sub(r"<(xCorrecao|vNF)>[^<]*<", r"<\1>9<", xml, count=1)
            dados = base64.b64encode(gzip.compress(xml.encode("utf-8"))).decode("ascii")
            if n in (self.args.doczip_quebrado or []):
                # Base64 of bytes that are no compressed stream.
                dados = base64.b64encode(b"no gzip").decode("ascii")
            docs += '<docZip NSU="%015d" schema="%s">%s</docZip>' % (n, schema, dados)
        return ('<retDistDFeInt versao="1.01" xmlns="%s"><tpAmb>%s</tpAmb><verAplic>%s'
                '</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><dhResp>%s</dhResp>'
                '<ultNSU>%015d</ultNSU><maxNSU>%015d</maxNSU>%s</retDistDFeInt>'
                % (NS_NFE, self.args.ambiente, VER_APLIC, cstat, MOTIVOS[cstat], agora(),
                   ultimo, maximo, "<loteDistDFeInt>%s</loteDistDFeInt>" % docs if docs else ""))


def envelope(servico, operacao, corpo):
    if servico == "NFeDistribuicaoDFe":
        conteudo = ('<nfeDistDFeInteresseResponse xmlns="%s%s"><nfeDistDFeInteresseResult>%s'
                    '</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse>'
                    % (NS_WSDL, servico, corpo))
    else:
        conteudo = '<nfeResultMsg xmlns="%s%s">%s</nfeResultMsg>' % (NS_WSDL, servico, corpo)
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>%s</soap:Body>'
            '</soap:Envelope>' % (NS_SOAP12, conteudo))


class SoapFalha(Exception):
    pass


class Agenda:
    """A fault over time, for a whole run: after a number of requests the next ones are answered
    slowly, then every request is refused for a while (or until a file appears)."""

    def __init__(self, args):
        self.trava = threading.Lock()
        self.apos, self.lentas, self.segundos = (0, 0, 0.0)
        self.ativa = bool(args.agenda)
        if self.ativa:
            apos, lentas, segundos = args.agenda.split(":")
            self.apos, self.lentas, self.segundos = int(apos), int(lentas), float(segundos)
        self.fim = args.agenda_fim
        self.diario = args.agenda_diario
        self.atendidas = 0
        self.inicio_recusa = None
        self.encerrada = False

    def diz(self, texto):
        if self.diario:
            with open(self.diario, "a") as f:
                f.write("agenda: %s\n" % texto)

    def modo(self, servico):
        """"normal", "lento" or "recusa" for the request that just arrived."""
        if not self.ativa:
            return "normal"
        with self.trava:
            if self.encerrada:
                return "normal"
            self.atendidas += 1
            n = self.atendidas
            if n <= self.apos:
                return "normal"
            if n <= self.apos + self.lentas:
                if n == self.apos + 1:
                    self.diz("lenta")
                return "lento"
            agora_ = time.monotonic()
            if self.inicio_recusa is None:
                self.inicio_recusa = agora_
                self.diz("recusa")
            if agora_ - self.inicio_recusa >= self.segundos or (self.fim and os.path.exists(self.fim)):
                self.encerrada = True
                self.diz("normal")
                return "normal"
            self.diz("recusada " + servico)
            return "recusa"


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SimuladorSEFAZ/1.0"

    def setup(self):
        self.request.settimeout(30)
        self.request.do_handshake()
        super().setup()

    def handle(self):
        try:
            super().handle()
        except (ssl.SSLError, ConnectionError, socket.timeout, OSError):
            pass

    def finish(self):
        try:
            super().finish()
        except OSError:
            pass

    def log_message(self, formato, *args):
        if self.server.autoridade.args.verboso:
            sys.stderr.write("simulador: " + formato % args + "\n")

    def cnpj_certificado(self):
        cert = self.request.getpeercert() or {}
        for rdn in cert.get("subject", ()):
            for nome, valor in rdn:
                if nome == "commonName" and ":" in valor:
                    return re.sub(r"\D", "", valor.rsplit(":", 1)[1])
        return ""

    def responde(self, status, tipo, corpo):
        dados = corpo.encode("utf-8") if isinstance(corpo, str) else corpo
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)
        self.wfile.flush()

    def responde_falha_soap(self, motivo):
        corpo = ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s">'
                 '<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value>'
                 '</soap:Code><soap:Reason><soap:Text xml:lang="pt-BR">%s</soap:Text>'
                 '</soap:Reason></soap:Fault></soap:Body></soap:Envelope>'
                 % (NS_SOAP12, motivo.replace("&", "&amp;").replace("<", "&lt;")))
        self.responde(500, "application/soap+xml; charset=utf-8", corpo)

    def corta_conexao(self):
        # SO_LINGER with zero time: the close sends a reset instead of an orderly end.
        self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        socket.socket.close(self.request)
        self.close_connection = True

    def aplica_falha(self, modo, resposta):
        if modo == "atraso":
            time.sleep(self.server.autoridade.args.atraso)
            self.responde(200, "application/soap+xml; charset=utf-8", resposta)
        elif modo == "reset":
            self.corta_conexao()
        elif modo == "http503":
            self.responde(503, "text/html; charset=utf-8",
                          "<html><head><title>503 Service Unavailable</title></head><body>"
                          "<h1>Service Unavailable</h1><p>O servidor está sobrecarregado."
                          "</p></body></html>")
        elif modo == "vazio":
            self.responde(200, "application/soap+xml; charset=utf-8", b"")
        elif modo == "truncado":
            dados = resposta.encode("utf-8")
            self.responde(200, "application/soap+xml; charset=utf-8", dados[: len(dados) // 2])
        else:
            self.responde(200, "application/soap+xml; charset=utf-8", resposta)

    def do_GET(self):
        self.responde(405, "text/plain; charset=utf-8", "use POST")

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho)
        caminho = self.path.split("?", 1)[0]
        if caminho.startswith("/eco"):
            return self.eco(caminho, corpo)
        servico = caminho.rsplit("/", 1)[-1]
        agendado = self.server.agenda.modo(servico)
        if agendado == "recusa":
            # Refused before the authority sees it: nothing of the request is kept.
            return self.aplica_falha("http503", "")
        if agendado == "lento":
            time.sleep(self.server.autoridade.args.atraso)
        cte = self.server.autoridade_cte
        if cte is not None and servico in simulador_cte.SERVICOS:
            try:
                resposta = cte.atende(servico, corpo, self.headers.get("Content-Type", ""),
                                      self.cnpj_certificado())
            except simulador_cte.FalhaCTe as e:
                return self.responde_falha_soap(str(e))
            return self.aplica_falha(self.server.autoridade.falha_de(servico), resposta)
        mdfe = self.server.autoridade_mdfe
        if mdfe is not None and servico in simulador_mdfe.SERVICOS:
            try:
                resposta = mdfe.atende(servico, corpo, self.headers.get("Content-Type", ""),
                                       self.cnpj_certificado())
            except simulador_mdfe.FalhaMDFe as e:
                return self.responde_falha_soap(str(e))
            return self.aplica_falha(self.server.autoridade.falha_de(servico), resposta)
        if servico not in SERVICOS:
            return self.responde(404, "text/plain; charset=utf-8", "servico desconhecido")
        try:
            resposta = self.atende(servico, corpo)
        except SoapFalha as e:
            return self.responde_falha_soap(str(e))
        modo = self.server.autoridade.falha_de(servico)
        self.aplica_falha(modo, resposta)

    def atende(self, servico, corpo):
        autoridade = self.server.autoridade
        operacao, elemento_corpo, raiz, schema = SERVICOS[servico]
        acao_esperada = NS_WSDL + servico + "/" + operacao
        tipo = self.headers.get("Content-Type", "")
        partes = [p.strip() for p in tipo.split(";")]
        parametros = dict(p.split("=", 1) for p in partes[1:] if "=" in p)
        if partes[0].lower() != "application/soap+xml":
            raise SoapFalha("Content-Type deve ser application/soap+xml: " + tipo)
        if parametros.get("charset", "").strip('"').lower() != "utf-8":
            raise SoapFalha("charset deve ser utf-8: " + tipo)
        if parametros.get("action", "").strip('"') != acao_esperada:
            raise SoapFalha("action deve ser %s: %s" % (acao_esperada, tipo))
        try:
            texto = corpo.decode("utf-8")
            doc = ET.fromstring(corpo)
        except (UnicodeDecodeError, ET.ParseError) as e:
            raise SoapFalha("XML mal formado: %s" % e)
        if doc.tag != "{%s}Envelope" % NS_SOAP12:
            raise SoapFalha("o elemento raiz deve ser o Envelope do SOAP 1.2")
        corpo_soap = [f for f in doc if f.tag == "{%s}Body" % NS_SOAP12]
        if len(corpo_soap) != 1 or len(corpo_soap[0]) != 1:
            raise SoapFalha("o Envelope deve ter um Body com um elemento")
        dados = corpo_soap[0][0]
        if dados.tag != "{%s%s}%s" % (NS_WSDL, servico, elemento_corpo):
            raise SoapFalha("elemento do Body inesperado: " + dados.tag)
        if servico == "NFeDistribuicaoDFe":
            dados = filho(dados, "nfeDadosMsg")
            if dados is None:
                raise SoapFalha("nfeDadosMsg ausente")
        if servico == "CadConsultaCadastro4":
            # Mato Grosso wants the query inside a second nfeDadosMsg; no other state does.
            interno = len(dados) == 1 and local(dados[0].tag) == "nfeDadosMsg"
            consulta = dados[0][0] if interno and len(dados[0]) == 1 else \
                (dados[0] if len(dados) == 1 else None)
            mt = consulta is not None and busca(consulta, "infCons/UF") == "MT"
            if interno != mt:
                raise SoapFalha("nfeDadosMsg interno é só do MT")
            if interno:
                dados = dados[0]
        if len(dados) != 1 or dados[0].tag != "{%s}%s" % (NS_NFE, raiz):
            raise SoapFalha("mensagem %s ausente" % raiz)
        msg = dados[0]
        achado = re.search(r"<%s[\s>].*</%s>" % (raiz, raiz), texto, re.S)
        mensagem = achado.group(0)
        ok, erro = autoridade.valida_schema(mensagem, schema)
        ctx = {"mensagem": mensagem, "schema_ok": ok, "erro_schema": erro,
               "cnpj_certificado": self.cnpj_certificado()}
        if not ok and servico != "NFeAutorizacao4":
            return envelope(servico, operacao, self.rejeicao_schema(servico))
        tratadores = {
            "NFeStatusServico4": autoridade.status,
            "NFeAutorizacao4": autoridade.autorizacao,
            "NFeRetAutorizacao4": autoridade.ret_recepcao,
            "NFeConsultaProtocolo4": autoridade.consulta,
            "NFeInutilizacao4": autoridade.inutilizacao,
            "NFeRecepcaoEvento4": autoridade.evento,
            "CadConsultaCadastro4": autoridade.cadastro,
            "NFeDistribuicaoDFe": autoridade.distribuicao,
            "CscNFCe": autoridade.csc,
        }
        return envelope(servico, operacao, tratadores[servico](msg, ctx))

    def rejeicao_schema(self, servico):
        raizes = {"NFeStatusServico4": ("retConsStatServ", "4.00"),
                  "NFeRetAutorizacao4": ("retConsReciNFe", "4.00"),
                  "NFeConsultaProtocolo4": ("retConsSitNFe", "4.00"),
                  "NFeInutilizacao4": ("retInutNFe", "4.00"),
                  "NFeRecepcaoEvento4": ("retEnvEvento", "1.00"),
                  "CadConsultaCadastro4": ("retConsCad", "2.00"),
                  "NFeDistribuicaoDFe": ("retDistDFeInt", "1.01"),
                  "CscNFCe": ("retAdmCscNFCe", "1.00")}
        raiz, versao = raizes[servico]
        return ('<%s versao="%s" xmlns="%s"><tpAmb>%s</tpAmb><verAplic>%s</verAplic>'
                '<cStat>215</cStat><xMotivo>%s</xMotivo></%s>'
                % (raiz, versao, NS_NFE, self.server.autoridade.args.ambiente, VER_APLIC,
                   MOTIVOS[215], raiz))

    def eco(self, caminho, corpo):
        modo = caminho[len("/eco"):].strip("/")
        info = json.dumps({"tipo": self.headers.get("Content-Type", ""),
                           "corpo": corpo.decode("utf-8", "replace"),
                           "cliente": self.cnpj_certificado(),
                           "tls": self.request.version()}, ensure_ascii=False)
        if modo == "grande":
            return self.responde(200, "text/plain", b"x" * (2 * 1024 * 1024))
        self.aplica_falha(modo or None, info)


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # Refused handshakes are part of the tests; say nothing unless asked to.
        if self.autoridade.args.verboso:
            super().handle_error(request, client_address)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--porta", type=int, default=0)
    p.add_argument("--certificado", required=True, help="server certificate (PEM)")
    p.add_argument("--chave", required=True, help="server private key (PEM)")
    p.add_argument("--ca-clientes", required=True, help="authority of the client certificates")
    p.add_argument("--schemas", required=True, help="folder of the NF-e 4.00 schema package")
    p.add_argument("--schemas-cte", help="folder of the CT-e 3.00 schema package")
    p.add_argument("--schemas-cte-dist", help="folder of the CT-e package with the distribution")
    p.add_argument("--schemas-mdfe", help="folder of the MDF-e 3.00 schema package")
    p.add_argument("--cte-sinc-lote", action="store_true",
                   help="answer a synchronous CT-e as a batch: 103 with a receipt")
    p.add_argument("--ambiente", default="2", choices=["1", "2"])
    p.add_argument("--versao-protocolo-consulta", metavar="VERSAO",
                   help="the versao the situation query gives the stored protNFe")
    p.add_argument("--processamentos", type=int, default=1,
                   help="times a receipt answers 105 before 104")
    p.add_argument("--falha", action="append",
                   help="SERVICE=MODE[:TIMES], MODE one of atraso, reset, http503, vazio, truncado")
    p.add_argument("--atraso", type=float, default=30.0,
                   help="seconds of the atraso fault and of each slow reply of --agenda")
    p.add_argument("--agenda", metavar="APOS:LENTAS:SEGUNDOS",
                   help="after APOS requests, answer the next LENTAS after --atraso seconds, then "
                        "refuse every request (503) for SEGUNDOS seconds")
    p.add_argument("--agenda-fim", metavar="ARQUIVO",
                   help="the refusal of --agenda also ends once this file exists")
    p.add_argument("--agenda-diario", metavar="ARQUIVO",
                   help="where --agenda writes down each change and each refused request")
    p.add_argument("--semear-distribuicao", metavar="CNPJ",
                   help="put third-party documents in the distribution of this CNPJ")
    p.add_argument("--terceiro", metavar="CNPJ",
                   help="NF-e a supplier issued to this CNPJ, with their events, in its "
                        "distribution; their full procNFe after the acknowledgement")
    p.add_argument("--terceiro-certificado", help="the supplier's certificate (PEM)")
    p.add_argument("--terceiro-chave", help="the supplier's private key (PEM)")
    p.add_argument("--nsu-parado", action="store_true",
                   help="the distribution answers 138 with an ultNSU that never advances")
    p.add_argument("--doczip-quebrado", type=int, action="append", metavar="NSU",
                   help="the distribution sends this NSU's docZip as data that does not unpack")
    p.add_argument("--doczip-alterado", type=int, action="append", metavar="NSU",
                   help="the distribution sends this NSU's document with its first value of "
                        "xCorrecao or vNF changed after it was signed")
    p.add_argument("--rejeitar", type=int, action="append", metavar="NNF",
                   help="NF-e of this number are rejected (778)")
    p.add_argument("--denegar", type=int, action="append", metavar="NNF",
                   help="NF-e of this number are denied (301), with a protocol")
    p.add_argument("--cce-nao-vinculada", type=int, action="append", metavar="NCT",
                   help="correction letters of the CT-e of this number are registered without "
                        "being linked to it (136)")
    p.add_argument("--confere-emissao", action="store_true",
                   help="check each NF-e's and NFC-e's dhEmi against the receipt as the authority "
                        "does (703, 704, 228)")
    p.add_argument("--verboso", action="store_true")
    p.add_argument("--blocox-porta", type=int, metavar="PORTA",
                   help="also serve the Bloco X services over plain HTTP on this port (0: any)")
    simulador_blocox.acrescenta_argumentos(p, "blocox-")
    args = p.parse_args()

    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.minimum_version = ssl.TLSVersion.TLSv1_2
    contexto.load_cert_chain(args.certificado, args.chave)
    contexto.verify_mode = ssl.CERT_REQUIRED
    contexto.load_verify_locations(args.ca_clientes)

    servidor = Servidor(("127.0.0.1", args.porta), Tratador)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True,
                                           do_handshake_on_connect=False)
    servidor.autoridade = Autoridade(args)
    servidor.agenda = Agenda(args)
    servidor.autoridade_cte = simulador_cte.AutoridadeCTe(args) if args.schemas_cte else None
    servidor.autoridade_mdfe = (simulador_mdfe.AutoridadeMDFe(
        args, servidor.autoridade_cte or simulador_cte.AutoridadeCTe(args))
        if args.schemas_mdfe else None)
    print("PORTA %d" % servidor.server_address[1], flush=True)
    if args.blocox_porta is not None:
        blocox = simulador_blocox.inicia(args.blocox_porta, simulador_blocox.autoridade_de(args),
                                         args.verboso)
        print("PORTA_BLOCOX %d" % blocox.server_address[1], flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
