#!/usr/bin/env python3
"""The bank simulator as a program: remittances taken and refused, returns written and read back.

Remittances are typed by position (the helpers of the reader's own test); the returns are
judged by the independent reader and at the positions a bank's return carries its fields.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
CNAB = os.path.normpath(os.path.join(AQUI, "..", "..", "tests", "support", "cnab"))
SIMULADOR = os.path.join(AQUI, "simulador_banco.py")
LEITOR = os.path.join(CNAB, "leitor_cnab.py")
sys.path.insert(0, CNAB)
from test_leitor_cnab import junta, poe, registro, remessa_001_240_b, remessa_001_400, troca, z  # noqa: E402


def remessa_085_400():
    """Two titles of bank 085 in its CNAB 400 records (bank 001's older form, the agreement code
    as one field): 4 lines."""
    h = registro(400, [(1, "01REMESSA01"), (12, "COBRANCA"), (29, "12"), (31, "3"), (32, "1234567"),
                       (47, "EMPRESA TESTE LTDA"), (77, "085"), (80, "BANCO DO BRASIL"), (95, "100325"),
                       (101, "0000007"), (395, "000001")])

    def det(nn, seq, valor):
        return registro(400, [(1, "1"), (2, "02"), (4, "12345678000199"), (18, "0012"), (22, "3"),
                              (23, "1234567"), (63, nn.ljust(16, "0")), (83, "AI "), (86, "019"), (89, "0"),
                              (90, z(5)), (95, "0"), (96, z(6)), (107, "17"), (109, "01"), (111, "NF 1"),
                              (121, "100325"), (127, valor), (140, "085"), (143, "0000"), (147, "0"),
                              (148, "01"), (150, "N"), (151, "010325"), (157, "0000"), (161, z(13)),
                              (174, z(6)), (180, z(39)), (219, "01"), (221, "00012345678909"),
                              (235, "JOSE DA SILVA"), (275, "RUA DAS FLORES 10"), (327, "80000000"),
                              (335, "CURITIBA"), (350, "PR"), (395, seq)])
    return [h, det("123", "000002", "0000000010000"), det("124", "000003", "0000000005025"),
            registro(400, [(1, "9"), (395, "000004")])]

ESPERA = 600  # seconds; the machine may be busy


def remessa_240_b(nossos, numero="000007", banco="001"):
    """A variant-B remittance of bank 001 with one title per nosso número (11 digits + digit)."""
    h, hl, p, q, r, _, _ = remessa_001_240_b()
    h = poe(h, 158, numero)
    linhas = [h, hl]
    seq = 0
    for i, nn in enumerate(nossos):
        for modelo in (p, q, r):
            seq += 1
            l = poe(modelo, 9, "%05d" % seq)
            if modelo is p:
                l = poe(poe(l, 38, nn.ljust(20)), 196, nn[:11].ljust(25))
                l = poe(l, 86, "%015d" % (10000 * (i + 1)))
                l = poe(l, 63, ("NF %d" % (i + 1)).ljust(15))
            linhas.append(l)
    linhas.append(poe(remessa_001_240_b()[5], 18, "%06d" % (len(linhas))))
    linhas.append(poe(remessa_001_240_b()[6], 24, "%06d" % (len(linhas) + 1)))
    return [poe(l, 1, banco) for l in linhas]


class SimuladorTest(unittest.TestCase):

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.dir = self._tmp.name
        self.estado = os.path.join(self.dir, "estado")

    def tearDown(self):
        self._tmp.cleanup()

    def arquivo(self, nome, dados):
        caminho = os.path.join(self.dir, nome)
        with open(caminho, "wb") as f:
            f.write(dados)
        return caminho

    def roda(self, *args):
        return subprocess.run([sys.executable, SIMULADOR] + list(args), capture_output=True, text=True,
                              timeout=ESPERA)

    def remessa(self, banco, linhas, nome="r.rem"):
        return self.roda("remessa", "--banco", banco, "--estado", self.estado, self.arquivo(nome, junta(linhas)))

    def retorno(self, banco, layout, cenario):
        cen = self.arquivo("cenario.json", json.dumps(cenario).encode())
        saida = os.path.join(self.dir, "retorno.ret")
        p = self.roda("retorno", "--banco", banco, "--layout", layout, "--estado", self.estado, "--cenario", cen,
                      saida)
        self.assertEqual(p.returncode, 0, p.stderr)
        lido = subprocess.run([sys.executable, LEITOR, "--banco", banco, "--layout", layout, "--arquivo", "retorno",
                               saida], capture_output=True, text=True, timeout=ESPERA)
        self.assertEqual(lido.returncode, 0, lido.stderr)
        with open(saida, "rb") as f:
            return f.read().decode("cp1252").split("\r\n")[:-1]

    def test_remessas_recusadas(self):
        b = remessa_001_240_b()
        casos = [
            ("sequência quebrada", troca(b, 4, 9, "00003"), "linha 4: 64-Número da linha inválido"),
            ("registro do lote sem número seguido", troca(b, 5, 9, "00002"), "linha 5: 64-Número da linha inválido"),
            ("contagem do trailer", troca(b, 6, 18, "000004"), "linha 6: 64-Número da linha inválido"),
            ("banco errado no segmento", troca(b, 4, 1, "237"), "linha 4: 01-Código do banco inválido"),
            ("movimento desconhecido", troca(b, 3, 16, "03"), "linha 3: 05-Código de movimento inválido"),
            ("vencimento impossível", troca(b, 3, 78, "30022025"), "linha 3: 16-Data de vencimento inválida"),
            ("valor com letra", troca(b, 3, 90, "X"), "linha 3: 20-Valor do título inválido"),
            ("segmento R faltando", b[:4] + b[5:], "02-Código do registro detalhe inválido"),
        ]
        for nome, linhas, falta in casos:
            with self.subTest(nome):
                p = self.remessa("001", linhas)
                self.assertEqual(p.returncode, 1, p.stdout)
                self.assertIn(falta, p.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.estado, "estado.json")), "refused file kept")

    def test_duplicado_e_arquivo_repetido(self):
        p = self.remessa("001", remessa_240_b(["123456001234", "123456001245"]))
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(json.loads(p.stdout)["aceitos"], ["123456001234", "123456001245"])
        p = self.remessa("001", remessa_240_b(["123456001234", "123456001245"]))
        self.assertEqual(p.returncode, 1)
        self.assertIn("88-Arquivo em duplicidade", p.stderr)
        p = self.remessa("001", remessa_240_b(["123456001256", "123456001234"], numero="000008"))
        self.assertEqual(p.returncode, 2, p.stderr)
        self.assertIn("linha 6: 09-Nosso número duplicado (nosso número 123456001234)", p.stderr)
        self.assertEqual(json.loads(p.stdout)["aceitos"], ["123456001256"])
        linhas = self.retorno("001", "240", {"data": "11/03/2025", "numero": 3})
        ts = [l for l in linhas if l[13] == "T"]
        self.assertEqual([(t[15:17], t[37:49], t[213:215]) for t in ts],
                         [("02", "123456001234", "  "), ("02", "123456001245", "  "),
                          ("02", "123456001256", "  "), ("03", "123456001234", "09")])

    def test_retorno_240(self):
        nossos = ["123456001234", "123456001245", "123456001256"]
        self.assertEqual(self.remessa("001", remessa_240_b(nossos)).returncode, 0)
        cenario = {"data": "14/03/2025", "numero": 12,
                   "liquidar": [{"nosso_numero": "12345600123", "data": "12/03/2025", "credito": "13/03/2025",
                                 "valor": "101.50", "juros": "1.50", "tarifa": "2.35"},
                                {"nosso_numero": "12345600124", "data": "13/03/2025", "credito": "14/03/2025",
                                 "juros": "0.75", "tarifa": "1.10"}],
                   "recusar": [{"nosso_numero": "12345600125", "motivo": "48"}]}
        linhas = self.retorno("001", "240", cenario)
        self.assertEqual(len(linhas), 2 + 2 * 5 + 2)
        h, hl = linhas[0], linhas[1]
        self.assertEqual((h[0:3], h[7], h[142], h[143:151], h[157:163]), ("001", "0", "2", "14032025", "000012"))
        self.assertEqual(hl[8:11], "T01")
        t = [l for l in linhas if l[7] == "3" and l[13] == "T"]
        u = [l for l in linhas if l[7] == "3" and l[13] == "U"]
        self.assertEqual([x[8:13] for x in linhas[2:-2]], ["%05d" % i for i in range(1, 11)])
        self.assertEqual([(x[15:17], x[37:48]) for x in t],
                         [("02", "12345600123"), ("02", "12345600124"), ("03", "12345600125"),
                          ("06", "12345600123"), ("06", "12345600124")])
        self.assertEqual(t[2][213:223].rstrip(), "48")
        liq, liq2 = (t[3], u[3]), (t[4], u[4])
        self.assertEqual((liq[0][81:96], liq[0][198:213]), ("%015d" % 10000, "%015d" % 235))
        self.assertEqual((liq[1][17:32], liq[1][77:92], liq[1][137:145], liq[1][145:153]),
                         ("%015d" % 150, "%015d" % 10150, "12032025", "13032025"))
        self.assertEqual((liq2[0][81:96], liq2[1][17:32], liq2[1][77:92], liq2[0][198:213]),
                         ("%015d" % 20000, "%015d" % 75, "%015d" % 20075, "%015d" % 110))
        self.assertEqual(u[0][145:153], "00000000")
        self.assertEqual((linhas[-2][17:23], linhas[-1][23:29]), ("000012", "000014"))
        # what was liquidated or refused is not confirmed again, nor liquidated twice
        self.assertEqual(self.retorno("001", "240", {"data": "15/03/2025"})[2:-2], [])
        p = self.roda("retorno", "--banco", "001", "--layout", "240", "--estado", self.estado, "--cenario",
                      self.arquivo("c.json", json.dumps({"liquidar": [{"nosso_numero": "12345600123"}]}).encode()),
                      os.path.join(self.dir, "x.ret"))
        self.assertNotEqual(p.returncode, 0)
        self.assertIn("12345600123", p.stderr)

    def test_retorno_400_e_bancos(self):
        casos = [
            # bank, remittance lines, layout of the return, bank code the header carries
            ("001", remessa_001_400(), "400", "001"),
            ("085", remessa_085_400(), "400", "085"),
            ("756", remessa_240_b(["123456001234", "123456001245"]), "240", "001"),
        ]
        for banco, remessa, layout, cabecalho in casos:
            with self.subTest(banco):
                self.tearDown()
                self.setUp()
                if banco == "756":
                    remessa = [poe(poe(l, 164, "083"), 103, "VIACREDI".ljust(30)) if i == 0 else l
                               for i, l in enumerate(remessa)]
                    remessa = [poe(l, 14, "042") if i == 1 else l for i, l in enumerate(remessa)]
                    # variant G: no segment R, segment P's fields as that layout has them
                    remessa = [l for l in remessa if not (l[7] == "3" and l[13] == "R")]
                    seq = 0
                    for i, l in enumerate(remessa):
                        if l[7] == "3":
                            seq += 1
                            l = poe(l, 9, "%05d" % seq)
                            if l[13] == "P":
                                l = poe(poe(poe(poe(l, 58, "7"), 106, "5"), 196, " " * 25), 225, "   ")
                            remessa[i] = l
                    remessa[-2] = poe(remessa[-2], 18, "%06d" % (len(remessa) - 2))
                    remessa[-2] = poe(remessa[-2], 24, "%06d" % (len(remessa) - 2))
                    remessa[-1] = poe(poe(remessa[-1], 24, "%06d" % len(remessa)), 30, "      ")
                p = self.remessa(banco, remessa)
                self.assertEqual(p.returncode, 0, p.stderr)
                primeiro = "12300000000" if banco == "085" else "12345600123"
                linhas = self.retorno(banco, layout, {
                    "data": "14/03/2025", "liquidar": [{"nosso_numero": primeiro, "data": "12/03/2025",
                                                        "juros": "1.50", "tarifa": "2.35"}]})
                if layout == "400":
                    self.assertEqual((linhas[0][0:19], linhas[0][76:79], linhas[0][94:100]),
                                     ("02RETORNO01COBRANCA", cabecalho, "140325"))
                    d = linhas[1:-1]
                    nn = ["12300000000", "12400000000"] if banco == "085" else ["12345600123", "12345600124"]
                    self.assertEqual([(x[108:110], x[62:73]) for x in d],
                                     [("02", nn[0]), ("02", nn[1]), ("06", nn[0])])
                    liq = d[2]
                    self.assertEqual((liq[110:116], liq[152:165], liq[266:279], liq[188:201], liq[80:82]),
                                     ("120325", "%013d" % 10000, "%013d" % 150, "%013d" % 235, "00"))
                    self.assertEqual([x[394:400] for x in linhas], ["%06d" % i for i in range(1, 6)])
                else:
                    self.assertEqual(linhas[0][0:3], cabecalho)
                    self.assertEqual([x[15:17] for x in linhas if x[13] == "T"], ["02", "02", "06"])

    # Caixa (104): the registration its CNAB 240 remittance is read in, and its own CNAB 400 codes.
    def remessa_104(self, layout, variante=None, nossos=("000000123", "000000124")):
        import leitor_cnab
        leiaute = leitor_cnab.Leiaute("104", layout, "remessa", variante)
        m = lambda nome, **v: leitor_cnab.monta_registro(leiaute, nome, v)  # noqa: E731
        comum = {"tipo_inscricao_cedente": "2", "cpf_cnpj_cedente": "12345678000195", "agencia": "1234",
                 "nome_cedente": "ZENTORIX", "data_geracao": "01032025", "hora_geracao": "083015",
                 "numero_arquivo": "7", "data_gravacao": "01032025", "numero_remessa": "7"}
        titulo = {"vencimento": "10032025", "valor_titulo": "15000", "especie": "02", "aceite": "N",
                  "data_emissao": "01032025", "data_desconto": "01032025", "codigo_baixa": "2",
                  "emissao": "2", "distribuicao": "2" if variante == "SICOB" else "0",
                  "codigo_juros": "0", "codigo_desconto": "0", "codigo_multa": "0",
                  "tipo_inscricao_sacado": "1", "tipo_inscricao_avalista": "1", "codigo_movimento": "01",
                  "nome_sacado": "JOSE"}
        if layout == "400":
            linhas = [m("header", data_gravacao="010325", agencia="1234", conta="98765",
                        nome_cedente="ZENTORIX", numero_arquivo="7", sequencial=1)]
            for i, nn in enumerate(nossos):
                linhas.append(m("detalhe", **dict(titulo, especie="09", tipo_inscricao_cedente="02", tipo_inscricao_sacado="01",
                                                  nosso_numero=nn, carteira="12", numero_documento="NF%d" % i,
                                                  vencimento="100325", data_emissao="010325",
                                                  sequencial=len(linhas) + 1)))
            linhas.append(m("trailer", sequencial=len(linhas) + 1))
            return linhas
        linhas = [m("header_arquivo", **comum), m("header_lote", **comum)]
        seq = 0
        for nn in nossos:
            for seg in "PQR":
                seq += 1
                linhas.append(m("segmento_" + seg, **dict(titulo, sequencial=seq, nosso_numero=nn,
                                                            numero_documento=nn)))
        linhas.append(m("trailer_lote", quantidade_registros=len(linhas)))
        linhas.append(m("trailer_arquivo", quantidade_registros=len(linhas) + 1))
        return linhas

    def test_registro_da_remessa_240(self):
        for variante, versao in (("SIGCB", "050"), ("SICOB", "030")):
            with self.subTest(variante=variante):
                self.estado = os.path.join(self.dir, "estado-" + variante)
                linhas = self.remessa_104("240", variante)
                self.assertEqual(linhas[0][163:166], versao)
                p = self.remessa("104", linhas, "r%s.rem" % variante)
                self.assertEqual(p.returncode, 0, p.stderr)
                # a SICOB header read as SIGCB (or the reverse) is refused field by field
                trocado = [poe(linhas[0], 164, "050" if versao == "030" else "030")] + linhas[1:]
                p = self.remessa("104", trocado, "x%s.rem" % variante)
                self.assertEqual(p.returncode, 1)

    def test_retorno_400_com_codigos_da_caixa(self):
        p = self.remessa("104", self.remessa_104("400", nossos=("0000000123", "0000000124", "0000000125")))
        self.assertEqual(p.returncode, 0, p.stderr)
        linhas = self.retorno("104", "400", {
            "data": "14/03/2025", "numero": 12,
            "liquidar": [{"nosso_numero": "0000000123", "data": "12/03/2025", "juros": "1.50"}],
            "recusar": [{"nosso_numero": "0000000125", "motivo": "81"}]})
        d = linhas[1:-1]
        self.assertEqual([(x[108:110], x[62:72], x[79:82]) for x in d],
                         [("01", "0000000123", "000"), ("01", "0000000124", "000"),
                          ("99", "0000000125", "081"), ("21", "0000000123", "000")])


if __name__ == "__main__":
    unittest.main()
