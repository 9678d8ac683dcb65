#!/usr/bin/env python3
"""The TEF manager's side of the file exchange, for the till's tests.

    responder_tef.py <perfil> <pasta_requisicao> <pasta_resposta> <cenario.json> <livro.jsonl>

It watches the request folder for the profile's request file, takes each complete request, answers
it in the reply folder as the scenario says and writes what happened to the ledger (one JSON object
per line, flushed before the answer appears). It prints "PRONTO <pid>" once it watches, and runs
until it is killed. See README.md for the scenario and the ledger.
"""
import json
import os
import sys
import time

PERFIS = {
    "Cielo": {"arquivo": "INTPOS.001", "status": "INTPOS.STS", "ativo": "ativo.001"},
    "Convcard": {"arquivo": "crtsol.001", "status": "crtsol.STS", "ativo": None},
}
CODIFICACAO = "cp1252"
FIM = "\r\n"
INTERVALO = 0.02  # seconds between looks at the request folder
ESPERA_LONGA = 600.0  # bound of the waits on the test's side (a busy machine)
TIPOS = {"ATV": ("ativo", "sem_resposta"), "CNF": ("ativo", "sem_resposta"), "NCN": ("ativo", "sem_resposta"),
         "CRT": ("aprovada", "negada", "recusada", "sem_resposta", "so_status"),
         "CHQ": ("aprovada", "negada", "recusada", "sem_resposta", "so_status")}
MENSAGENS = {"aprovada": "TRANSACAO APROVADA", "negada": "TRANSACAO NEGADA", "recusada": "OPERACAO CANCELADA"}


def linha(campo, valor):
    return "%s = %s" % (campo, valor)


def campos_de(linhas):
    """The request's fields by "NNN-NNN"; a repeated field keeps its last value."""
    campos = {}
    for l in linhas:
        if len(l) >= 10 and l[3] == "-" and l[7:10] == " = ":
            campos[l[:7]] = l[10:]
    return campos


def grava_atomico(caminho, dados):
    """The file appears whole or not at all: written beside it under a hidden name, then renamed."""
    pasta, nome = os.path.split(caminho)
    tmp = os.path.join(pasta, ".%s.%d.tmp" % (nome, os.getpid()))
    with open(tmp, "wb") as f:
        f.write(dados)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, caminho)


def remove(caminho):
    try:
        os.remove(caminho)
    except FileNotFoundError:
        pass


class Livro:
    """The ledger: every request taken and every change of a transaction, one line each."""

    def __init__(self, caminho):
        self.caminho = caminho
        self.n = 0
        self.transacoes = []  # approved ones, in order

    def grava(self, evento):
        self.n += 1
        evento = dict(n=self.n, hora=time.strftime("%Y-%m-%dT%H:%M:%S"), **evento)
        with open(self.caminho, "a", encoding="utf-8") as f:
            f.write(json.dumps(evento, ensure_ascii=False) + "\n")
            f.flush()
            os.fsync(f.fileno())

    @staticmethod
    def situacao(t):
        if t["confirmacoes"] and t["desfazimentos"]:
            return "conflito"
        if t["confirmacoes"]:
            return "confirmada"
        if t["desfazimentos"]:
            return "desfeita"
        return "pendente"

    def registra(self, evento, t, **extra):
        t["situacao"] = self.situacao(t)
        self.grava(dict(evento=evento, **t, **extra))

    def procura(self, campos):
        """The approved transaction a confirmation or an undo names: by its 027, else by its 012
        (and 010 when sent), else, with neither, the last one (the one the manager holds)."""
        if "027-000" in campos:
            achadas = [t for t in self.transacoes if t["finalizacao"] == campos["027-000"]]
            return (achadas[-1], "027") if achadas else (None, "027")
        if "012-000" in campos:
            achadas = [t for t in self.transacoes if t["nsu"] == campos["012-000"] and
                       ("010-000" not in campos or t["rede"] == campos["010-000"])]
            return (achadas[-1], "012") if achadas else (None, "012")
        return (self.transacoes[-1], "ultima") if self.transacoes else (None, "ultima")


class Responder:

    def __init__(self, perfil, requisicao, resposta, cenario, livro):
        if perfil not in PERFIS:
            raise SystemExit("perfil desconhecido: %s (Cielo ou Convcard)" % perfil)
        if os.path.realpath(requisicao) == os.path.realpath(resposta):
            raise SystemExit("as pastas de requisição e de resposta devem ser diferentes")
        self.perfil = perfil
        self.nomes = PERFIS[perfil]
        self.requisicao = requisicao
        self.resposta = resposta
        self.cenario = cenario
        self.livro = Livro(livro)
        self.sequencia = 0
        self.ignorada = None  # the request left unanswered in the folder, until it changes
        self.estado = os.path.splitext(livro)[0] + ".estado.json"
        self.ultimo_estado = None
        self.atendidas = 0

    def publica(self, livre, **condicao):
        """Whether the responder has something in hand, for a test whose pauses wait for its turn:
        free, or free only while a file is missing (a trigger) or still there (a reply the till
        is to delete). Written before the request is deleted and after the answer is out."""
        estado = dict(livre=livre, ignorada=[str(x) for x in self.ignorada] if self.ignorada else None,
                      atendidas=self.atendidas, **condicao)
        if estado != self.ultimo_estado:
            grava_atomico(self.estado, json.dumps(estado).encode("utf-8"))
            self.ultimo_estado = estado

    # --- the scenario: a queue of answers per request kind, consumed from the file itself ---

    def proxima_resposta(self, operacao):
        try:
            with open(self.cenario, encoding="utf-8") as f:
                cenario = json.load(f)
        except FileNotFoundError:
            cenario = {}
        fila = cenario.get(operacao) or []
        if not fila:
            # The standing answer of the kind, never used up: a till a person works by hand.
            padrao = (cenario.get("padrao") or {}).get(operacao)
            return dict(padrao) if padrao else None
        resposta = fila.pop(0)
        cenario[operacao] = fila
        grava_atomico(self.cenario, json.dumps(cenario, ensure_ascii=False, indent=1).encode("utf-8"))
        return resposta

    def caminho_gatilho(self, nome):
        return nome if os.path.isabs(nome) else os.path.join(os.path.dirname(os.path.abspath(self.cenario)), nome)

    # --- files of the reply folder ---

    def arquivo_resposta(self):
        return os.path.join(self.resposta, self.nomes["arquivo"])

    def arquivo_status(self):
        return os.path.join(self.resposta, self.nomes["status"])

    def escreve(self, caminho, linhas):
        grava_atomico(caminho, (FIM.join(linhas) + FIM).encode(CODIFICACAO, errors="replace"))

    def escreve_status(self, campos, resposta):
        """The status file (and the activity file of the first profile for ATV), when the scenario
        lets it appear: after a real pause, or once the test creates the trigger file."""
        atraso = float(resposta.get("atraso_status", 0))
        if atraso > 0:
            time.sleep(atraso)
        gatilho = resposta.get("status_apos")
        if gatilho:
            caminho = self.caminho_gatilho(gatilho)
            self.publica(True, livre_enquanto_faltar=caminho)
            limite = time.monotonic() + ESPERA_LONGA
            while not os.path.exists(caminho) and time.monotonic() < limite:
                time.sleep(INTERVALO)
            self.publica(False)
        linhas = [linha("000-000", campos.get("000-000", "")), linha("001-000", campos.get("001-000", "")),
                  linha("999-999", "0")]
        if campos.get("000-000") == "ATV" and self.nomes["ativo"]:
            self.escreve(os.path.join(self.resposta, self.nomes["ativo"]), linhas)
        self.escreve(self.arquivo_status(), linhas)

    # --- the request folder ---

    def le_requisicao(self):
        """The request file once it is whole: it holds the 999 line and did not change between two
        looks. A file that never gets its 999 line is taken after a while, marked incomplete."""
        caminho = os.path.join(self.requisicao, self.nomes["arquivo"])
        anterior = None
        desde = time.monotonic()
        while True:
            try:
                st = os.stat(caminho)
                with open(caminho, "rb") as f:
                    dados = f.read()
            except FileNotFoundError:
                return None
            marca = (st.st_ino, st.st_mtime_ns, st.st_size)
            if marca == self.ignorada:
                return None
            self.publica(False)
            texto = dados.decode(CODIFICACAO, errors="replace")
            completa = texto.endswith("\r\n") and texto[:-2].split("\r\n")[-1].startswith("999-999")
            if (marca, dados) != anterior:
                anterior = (marca, dados)
                desde = time.monotonic()
            elif completa or time.monotonic() - desde > 2.0:
                return caminho, marca, texto, completa
            time.sleep(INTERVALO)

    def executa(self):
        self.publica(True)
        print("PRONTO %d" % os.getpid(), flush=True)
        while True:
            lida = self.le_requisicao()
            if lida is None:
                self.publica(True)  # nothing there, or the request was withdrawn
                time.sleep(INTERVALO)
                continue
            caminho, marca, texto, completa = lida
            self.atende(caminho, marca, texto, completa)
            self.atendidas += 1
            self.publica(True)

    def atende(self, caminho, marca, texto, completa):
        linhas = texto.split("\r\n")
        if linhas and linhas[-1] == "":
            linhas.pop()
        campos = campos_de(linhas)
        operacao = campos.get("000-000", "")
        resposta = self.proxima_resposta(operacao)
        padrao = resposta is None
        if padrao:
            resposta = {"tipo": "sem_resposta" if operacao in ("CRT", "CHQ") else "ativo"}
        tipo = resposta.get("tipo", "ativo")
        if tipo not in TIPOS[operacao if operacao in TIPOS else "ATV"]:
            # A scenario the test got wrong stops the run where it shows, not as a strange answer.
            self.livro.grava(dict(evento="cenario_invalido", operacao=operacao, resposta=resposta))
            sys.stderr.write("resposta %r não serve para %s\n" % (tipo, operacao or "?"))
            sys.exit(3)
        self.livro.grava(dict(evento="requisicao", operacao=operacao, identificacao=campos.get("001-000", ""),
                              texto=texto, linhas=linhas, campos=campos, completa=completa,
                              resposta=tipo, sem_cenario=padrao))
        if tipo == "sem_resposta":
            # The manager never takes it: the request stays where the till left it.
            self.ignorada = marca
            if operacao in ("CRT", "CHQ"):
                self.livro.grava(dict(evento="sem_resposta", operacao=operacao,
                                      identificacao=campos.get("001-000", ""), situacao="sem_resposta"))
            return
        remove(caminho)
        remove(self.arquivo_status())
        if operacao in ("CRT", "CHQ"):
            self.transacao(operacao, campos, resposta)
            return
        if operacao in ("CNF", "NCN"):
            self.decisao(operacao, campos)
        self.escreve_status(campos, resposta)

    # --- card sale and cheque query ---

    def transacao(self, operacao, campos, r):
        tipo = r.get("tipo")
        ident = campos.get("001-000", "")
        base = dict(operacao=operacao, identificacao=ident, documento=campos.get("002-000", ""),
                    valor=str(r.get("valor", campos.get("003-000", ""))))
        if tipo == "so_status":
            self.livro.grava(dict(evento="so_status", situacao="sem_resposta", **base))
            self.escreve_status(campos, r)
            return
        if r.get("resposta_anterior"):
            anterior = r["resposta_anterior"]
            if anterior is True:
                anterior = "000000" if ident != "000000" else "999999"
            velha = [linha("000-000", operacao), linha("001-000", anterior),
                     linha("002-000", base["documento"]), linha("003-000", base["valor"]),
                     linha("009-000", "0"), linha("010-000", "REDE ANTERIOR"), linha("012-000", "999999"),
                     linha("027-000", "ANTERIOR"), linha("028-000", "1"),
                     linha("029-001", '"VIA DE OUTRA TRANSACAO"'), linha("030-000", "TRANSACAO ANTERIOR"),
                     linha("999-999", "0")]
            self.livro.grava(dict(evento="resposta_anterior", identificacao_anterior=anterior, **base))
            self.escreve(self.arquivo_resposta(), velha)
            self.escreve_status(campos, r)
            # The till deletes a reply of another request and waits for its own.
            self.publica(True, livre_enquanto_existir=self.arquivo_resposta())
            limite = time.monotonic() + ESPERA_LONGA
            while os.path.exists(self.arquivo_resposta()) and time.monotonic() < limite:
                time.sleep(INTERVALO)
            self.publica(False)
            corpo = self.linhas_resposta(operacao, campos, r, base)
            self.grava_transacao(tipo, base, r)
            self.escreve(self.arquivo_resposta(), corpo)
            return
        corpo = self.linhas_resposta(operacao, campos, r, base)
        self.grava_transacao(tipo, base, r)
        self.escreve(self.arquivo_resposta(), corpo)
        self.escreve_status(campos, r)

    def grava_transacao(self, tipo, base, r):
        if tipo == "aprovada":
            t = dict(base, transacao=len(self.livro.transacoes) + 1, rede=r["_rede"], nsu=r["_nsu"],
                     finalizacao=r["_finalizacao"], confirmacoes=0, desfazimentos=0)
            self.livro.transacoes.append(t)
            self.livro.registra("aprovada", t)
        else:
            self.livro.grava(dict(evento=tipo, situacao=tipo, status=str(r.get("status", "")), **base))

    def linhas_resposta(self, operacao, campos, r, base):
        tipo = r.get("tipo")
        omite = set(r.get("omite", []))
        self.sequencia += 1
        r["_rede"] = str(r.get("rede", "REDE TESTE"))
        r["_nsu"] = str(r.get("nsu", "%06d" % (100000 + self.sequencia)))
        r["_finalizacao"] = str(r.get("finalizacao", "%s%06d" % (time.strftime("%Y%m%d"), self.sequencia)))
        mensagem = r.get("mensagem", MENSAGENS.get(tipo, ""))
        saida = []

        def poe(campo, valor):
            if campo[:3] not in omite:
                saida.append(linha(campo, valor))

        poe("000-000", operacao)
        poe("001-000", base["identificacao"])
        if tipo == "recusada":
            # A refusal carries the operator's message alone.
            poe("030-000", mensagem)
            saida.extend(r.get("linhas_adicionais", []))
            poe("999-999", "0")
            return saida
        poe("002-000", base["documento"])
        poe("003-000", base["valor"])
        if tipo == "aprovada":
            poe("009-000", "0")
        else:
            poe("009-000", str(r.get("status", "5")))
        poe("010-000", r["_rede"])
        if tipo == "aprovada":
            poe("012-000", r["_nsu"])
            poe("027-000", r["_finalizacao"])
            if "campo_200" in r:
                poe("200-000", str(r["campo_200"]))
            if "desconto" in r:
                poe("709-000", str(r["desconto"]))
            vias = r.get("linhas", [])
            if vias:
                poe("028-000", str(len(vias)))
                if "recortes" in r:
                    poe("028-001", str(r["recortes"]))
                for i, texto in enumerate(vias, 1):
                    poe("029-%03d" % i, '"%s"' % texto)
            for contador, campo in (("710", "711"), ("712", "713"), ("714", "715")):
                extra = (r.get("vias_extras") or {}).get(contador)
                if extra:
                    poe(contador + "-000", str(len(extra)))
                    for i, texto in enumerate(extra, 1):
                        poe("%s-%03d" % (campo, i), '"%s"' % texto)
        poe("030-000", mensagem)
        saida.extend(r.get("linhas_adicionais", []))
        poe("999-999", "0")
        return saida

    # --- confirmation and undo ---

    def decisao(self, operacao, campos):
        t, por = self.livro.procura(campos)
        if t is None:
            self.livro.grava(dict(evento="confirmacao_sem_transacao" if operacao == "CNF" else
                                  "desfazimento_sem_transacao", operacao=operacao, campos=campos, casamento=por))
            return
        if operacao == "CNF":
            t["confirmacoes"] += 1
            self.livro.registra("confirmada", t, casamento=por)
        else:
            t["desfazimentos"] += 1
            self.livro.registra("desfeita", t, casamento=por)


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    _, perfil, requisicao, resposta, cenario, livro = argv
    Responder(perfil, requisicao, resposta, cenario, livro).executa()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
