#!/usr/bin/env python3
"""The TEF responder as the till sees it: requests dropped in its folder, answers and ledger read back.

The test plays the till: it writes each request as the till does (WIN1252, CR LF, "999-999 = 0" last),
waits for the answer files with a generous bound and reads the reply line by line as the layer would.
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
RESPONDER = os.path.join(AQUI, "responder_tef.py")
ESPERA = 600  # seconds; the machine may be busy
NOMES = {"Cielo": ("INTPOS.001", "INTPOS.STS"), "Convcard": ("crtsol.001", "crtsol.STS")}


def apaga(caminho):
    if os.path.exists(caminho):
        os.remove(caminho)


class TefRespondedor:
    """The responder running on a temporary request and reply folder."""

    def __init__(self, perfil, cenario):
        self._tmp = tempfile.TemporaryDirectory()
        base = self._tmp.name
        self.perfil = perfil
        self.req = os.path.join(base, "req")
        self.resp = os.path.join(base, "resp")
        os.mkdir(self.req)
        os.mkdir(self.resp)
        self.cenario = os.path.join(base, "cenario.json")
        self.livro = os.path.join(base, "livro.jsonl")
        self.base = base
        with open(self.cenario, "w", encoding="utf-8") as f:
            json.dump(cenario, f)
        self.proc = subprocess.Popen([sys.executable, RESPONDER, perfil, self.req, self.resp, self.cenario,
                                      self.livro], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        pronto = self.proc.stdout.readline()
        if not pronto.startswith("PRONTO "):
            raise RuntimeError("responder não ficou pronto: " + pronto + self.proc.stderr.read())

    def para(self):
        self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()
        self._tmp.cleanup()

    def arquivo(self):
        return NOMES[self.perfil][0]

    def status(self):
        return os.path.join(self.resp, NOMES[self.perfil][1])

    def resposta(self):
        return os.path.join(self.resp, self.arquivo())

    def envia(self, linhas):
        """A request as the till writes it: whole, then copied into the request folder."""
        tmp = os.path.join(self.base, "local.tmp")
        with open(tmp, "wb") as f:
            f.write(("\r\n".join(linhas) + "\r\n").encode("cp1252"))
        os.replace(tmp, os.path.join(self.req, self.arquivo()))

    def aguarda(self, condicao, o_que):
        limite = time.monotonic() + ESPERA
        while not condicao():
            if time.monotonic() > limite or self.proc.poll() is not None:
                raise AssertionError("não veio: %s (%s)" % (o_que, self.proc.stderr.read() if self.proc.poll()
                                                           is not None else "em execução"))
            time.sleep(0.02)

    def aguarda_arquivo(self, caminho):
        self.aguarda(lambda: os.path.exists(caminho), caminho)

    def eventos(self, evento=None):
        if not os.path.exists(self.livro):
            return []
        with open(self.livro, encoding="utf-8") as f:
            linhas = [json.loads(l) for l in f if l.endswith("\n")]
        return [l for l in linhas if evento is None or l["evento"] == evento]

    def aguarda_evento(self, evento, n=1):
        self.aguarda(lambda: len(self.eventos(evento)) >= n, "evento %s" % evento)
        return self.eventos(evento)

    def le_resposta(self):
        with open(self.resposta(), "rb") as f:
            dados = f.read()
        texto = dados.decode("cp1252")
        assert texto.endswith("\r\n"), repr(texto)
        return texto[:-2].split("\r\n")

    def transacao(self, ident, valor="1990", documento="001234", operacao="CRT"):
        self.envia(["000-000 = " + operacao, "001-000 = " + ident, "002-000 = " + documento,
                    "003-000 = " + valor, "004-000 = 0", "701-000 = Zentorix Deriravu v3.03.01", "706-000 = 3",
                    "716-000 = Zentorix Deriravu e Comércio Ltda", "999-999 = 0"])

    def responde(self, ident, **kw):
        """A card sale answered: status and reply read back as the till reads them."""
        self.transacao(ident, **kw)
        self.aguarda_arquivo(self.status())
        return self.le_resposta()

    def decide(self, operacao, linhas_resposta, ident):
        """The confirmation or undo the till builds from a reply: the lines it copies, a new 001."""
        copia = ("002", "010", "012", "027") if operacao == "CNF" else ("010", "012", "027")
        corpo = ["000-000 = " + operacao]
        for l in linhas_resposta:
            if l[:3] == "001":
                corpo.append("001-000 = " + ident)
            elif l[:3] in copia or l[:3] == "999":
                corpo.append(l)
        apaga(self.status())
        self.envia(corpo)
        self.aguarda_arquivo(self.status())
        # The till removes both once the manager acknowledged.
        apaga(self.status())
        apaga(self.resposta())


class ResponderTefTest(unittest.TestCase):

    def inicia(self, perfil, cenario=None):
        r = TefRespondedor(perfil, cenario or {})
        self.addCleanup(r.para)
        return r

    def test_atv_por_perfil(self):
        casos = [("Cielo", ["INTPOS.STS", "ativo.001"]), ("Convcard", ["crtsol.STS"])]
        for perfil, arquivos in casos:
            with self.subTest(perfil):
                r = self.inicia(perfil)
                r.envia(["000-000 = ATV", "001-000 = 101010", "999-999 = 0"])
                r.aguarda_arquivo(r.status())
                r.aguarda_evento("requisicao")
                self.assertEqual(sorted(os.listdir(r.resp)), sorted(arquivos))
                self.assertEqual(os.listdir(r.req), [], "the manager takes the request")
                with open(r.status(), "rb") as f:
                    self.assertEqual(f.read(), b"000-000 = ATV\r\n001-000 = 101010\r\n999-999 = 0\r\n")

    def test_aprovacao_com_os_campos_do_cenario(self):
        casos = [
            ("cortes", {"linhas": ["VIA 1", "CARTAO ****1234", "FIM 1", "VIA 2", "LOJA", "FIM 2"],
                        "recortes": "3", "rede": "CIELO", "nsu": "778899", "finalizacao": "F1",
                        "desconto": "150", "campo_200": "42"},
             ["000-000 = CRT", "001-000 = 140307", "002-000 = 001234", "003-000 = 1990", "009-000 = 0",
              "010-000 = CIELO", "012-000 = 778899", "027-000 = F1", "200-000 = 42", "709-000 = 150",
              "028-000 = 6", "028-001 = 3", '029-001 = "VIA 1"', '029-002 = "CARTAO ****1234"',
              '029-003 = "FIM 1"', '029-004 = "VIA 2"', '029-005 = "LOJA"', '029-006 = "FIM 2"',
              "030-000 = TRANSACAO APROVADA", "999-999 = 0"]),
            ("vias extras", {"linhas": ["A"], "nsu": "1", "finalizacao": "F2", "valor": "1500",
                             "mensagem": "Aprovada Nº 1", "vias_extras": {"710": ["R1", "R2"], "714": ["L1"]}},
             ["000-000 = CRT", "001-000 = 140307", "002-000 = 001234", "003-000 = 1500", "009-000 = 0",
              "010-000 = REDE TESTE", "012-000 = 1", "027-000 = F2", "028-000 = 1", '029-001 = "A"',
              "710-000 = 2", '711-001 = "R1"', '711-002 = "R2"', "714-000 = 1", '715-001 = "L1"',
              "030-000 = Aprovada Nº 1", "999-999 = 0"]),
            ("sem 012", {"linhas": ["A"], "finalizacao": "F3", "omite": ["012"]},
             ["000-000 = CRT", "001-000 = 140307", "002-000 = 001234", "003-000 = 1990", "009-000 = 0",
              "010-000 = REDE TESTE", "027-000 = F3", "028-000 = 1", '029-001 = "A"',
              "030-000 = TRANSACAO APROVADA", "999-999 = 0"]),
            ("cheque", {"operacao": "CHQ", "nsu": "9", "finalizacao": "F4", "mensagem": "CHEQUE OK"},
             ["000-000 = CHQ", "001-000 = 140307", "002-000 = 001234", "003-000 = 1990", "009-000 = 0",
              "010-000 = REDE TESTE", "012-000 = 9", "027-000 = F4", "030-000 = CHEQUE OK", "999-999 = 0"]),
        ]
        for nome, resposta, esperado in casos:
            with self.subTest(nome):
                operacao = resposta.pop("operacao", "CRT")
                r = self.inicia("Cielo", {operacao: [dict(resposta, tipo="aprovada")]})
                self.assertEqual(r.responde("140307", operacao=operacao), esperado)
                aprovada = r.eventos("aprovada")
                self.assertEqual(len(aprovada), 1)
                self.assertEqual((aprovada[0]["situacao"], aprovada[0]["valor"], aprovada[0]["documento"]),
                                 ("pendente", resposta.get("valor", "1990"), "001234"))
                self.assertEqual(os.listdir(r.req), [])

    def test_resposta_padrao_depois_da_fila(self):
        r = self.inicia("Cielo", {"CRT": [{"tipo": "negada"}],
                                  "padrao": {"CRT": {"tipo": "aprovada", "linhas": ["VIA"]}}})
        self.assertIn("009-000 = 5", r.responde("100000"))
        for ident in ("100002", "100004"):
            apaga(r.status())
            apaga(r.resposta())
            self.assertIn("009-000 = 0", r.responde(ident))
        self.assertEqual([(t["identificacao"], t["situacao"]) for t in r.eventos("aprovada")],
                         [("100002", "pendente"), ("100004", "pendente")])
        self.assertEqual([e["sem_cenario"] for e in r.eventos("requisicao")], [False, False, False])
        with open(r.cenario, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["padrao"], {"CRT": {"tipo": "aprovada", "linhas": ["VIA"]}})

    def test_confirmacao_e_desfazimento_uma_vez(self):
        # (decision sent, ledger situation, confirmations, undos)
        casos = [("CNF", "confirmada", 1, 0), ("NCN", "desfeita", 0, 1)]
        for operacao, situacao, cnf, ncn in casos:
            with self.subTest(operacao):
                r = self.inicia("Cielo", {"CRT": [{"tipo": "aprovada", "linhas": ["A"], "nsu": "5"},
                                                  {"tipo": "aprovada", "linhas": ["B"], "nsu": "6"}]})
                primeira = r.responde("100000", valor="1000")
                r.decide("CNF", primeira, "100002")
                segunda = r.responde("100005", valor="2500")
                r.decide(operacao, segunda, "100007")
                ts = {t["nsu"]: t for t in r.eventos() if "transacao" in t}
                self.assertEqual((ts["5"]["situacao"], ts["5"]["confirmacoes"], ts["5"]["desfazimentos"]),
                                 ("confirmada", 1, 0), "the earlier one is left as it was")
                self.assertEqual((ts["6"]["situacao"], ts["6"]["confirmacoes"], ts["6"]["desfazimentos"],
                                  ts["6"]["valor"], ts["6"]["casamento"]), (situacao, cnf, ncn, "2500", "027"))

    def test_decisao_repetida_fica_no_livro(self):
        # A second decision on the same transaction is what the tests must catch: it is counted.
        casos = [("CNF", "CNF", "confirmada", 2, 0), ("CNF", "NCN", "conflito", 1, 1)]
        for primeira, segunda, situacao, cnf, ncn in casos:
            with self.subTest(primeira + segunda):
                r = self.inicia("Convcard", {"CRT": [{"tipo": "aprovada", "linhas": ["A"]}]})
                linhas = r.responde("090000")
                r.decide(primeira, linhas, "090001")
                r.decide(segunda, linhas, "090002")
                t = r.eventos()[-1]
                self.assertEqual((t["situacao"], t["confirmacoes"], t["desfazimentos"]), (situacao, cnf, ncn))

    def test_desfazimento_sem_012_desfaz_a_transacao_do_gerenciador(self):
        r = self.inicia("Cielo", {"CRT": [{"tipo": "aprovada", "linhas": ["A"], "omite": ["012", "027"]}]})
        linhas = r.responde("120000")
        r.decide("NCN", linhas, "120001")
        t = r.eventos()[-1]
        self.assertEqual((t["evento"], t["situacao"], t["casamento"]), ("desfeita", "desfeita", "ultima"))

    def test_negada_e_recusada_nada_cobrado(self):
        casos = [
            ("negada", {"tipo": "negada", "status": "5", "mensagem": "SALDO INSUFICIENTE"},
             ["000-000 = CRT", "001-000 = 150000", "002-000 = 001234", "003-000 = 1990", "009-000 = 5",
              "010-000 = REDE TESTE", "030-000 = SALDO INSUFICIENTE", "999-999 = 0"]),
            ("recusada", {"tipo": "recusada", "mensagem": "OPERACAO CANCELADA"},
             ["000-000 = CRT", "001-000 = 150000", "030-000 = OPERACAO CANCELADA", "999-999 = 0"]),
        ]
        for nome, resposta, esperado in casos:
            with self.subTest(nome):
                r = self.inicia("Cielo", {"CRT": [resposta]})
                self.assertEqual(r.responde("150000"), esperado)
                r.envia(["000-000 = CNF", "001-000 = 150001", "010-000 = REDE TESTE", "999-999 = 0"])
                r.aguarda_evento("confirmacao_sem_transacao")
                self.assertEqual([e for e in r.eventos() if "transacao" in e], [], "nothing charged")
                self.assertEqual(r.eventos(nome)[0]["situacao"], nome)

    def test_resposta_de_identificacao_anterior_primeiro(self):
        r = self.inicia("Cielo", {"CRT": [{"tipo": "aprovada", "linhas": ["MINHA"], "resposta_anterior": "130000"}]})
        r.transacao("140307")
        r.aguarda_arquivo(r.status())
        velha = r.le_resposta()
        self.assertIn("001-000 = 130000", velha)
        self.assertEqual(r.eventos("aprovada"), [], "not charged before its own reply is out")
        os.remove(r.resposta())  # the till drops a reply of another request
        r.aguarda_arquivo(r.resposta())
        nova = r.le_resposta()
        self.assertEqual((nova[1], nova[-3]), ("001-000 = 140307", '029-001 = "MINHA"'))
        self.assertEqual(len(r.aguarda_evento("aprovada")), 1)

    def test_status_lento_e_sem_resposta(self):
        r = self.inicia("Cielo", {"CRT": [{"tipo": "aprovada", "linhas": ["A"], "status_apos": "libera"},
                                          {"tipo": "sem_resposta"}]})
        r.transacao("160000")
        r.aguarda_arquivo(r.resposta())
        self.assertFalse(os.path.exists(r.status()), "status held until the trigger")
        open(os.path.join(r.base, "libera"), "w").close()
        r.aguarda_arquivo(r.status())
        os.remove(r.status())
        os.remove(r.resposta())
        r.transacao("160500")
        r.aguarda_evento("sem_resposta")
        self.assertEqual((os.listdir(r.resp), os.listdir(r.req)), ([], ["INTPOS.001"]),
                         "an unanswered request stays where the till left it")
        # The till's next request replaces it and is answered.
        r.envia(["000-000 = ATV", "001-000 = 160600", "999-999 = 0"])
        r.aguarda_arquivo(r.status())
        self.assertEqual([e["operacao"] for e in r.eventos("requisicao")], ["CRT", "CRT", "ATV"])

    def test_requisicao_sem_fim_de_linha_e_cenario_errado(self):
        r = self.inicia("Cielo", {"CNF": [{"tipo": "aprovada"}]})
        with open(os.path.join(r.req, r.arquivo()), "wb") as f:
            f.write(b"000-000 = ATV\r\n001-000 = 170000\r\n999-999 = 0")
        r.aguarda_arquivo(r.status())
        pedido = r.eventos("requisicao")[0]
        self.assertEqual((pedido["completa"], pedido["texto"]),
                         (False, "000-000 = ATV\r\n001-000 = 170000\r\n999-999 = 0"))
        r.envia(["000-000 = CNF", "001-000 = 170001", "999-999 = 0"])
        self.assertEqual(r.proc.wait(ESPERA), 3, "an answer that does not fit the request stops the run")
        self.assertIn("aprovada", r.proc.stderr.read())


if __name__ == "__main__":
    unittest.main()
