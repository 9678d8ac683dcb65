#!/usr/bin/env python3
"""Bank 422 (Safra) in the simulator: a CNAB 400 remittance typed here by position is taken, a
broken one refused with the bank's texts, and the return carries Safra's codes and reasons.

The remittance is laid out from the bank's record tables by hand (positions written out below),
not from the reader's TSV tables, so a wrong table shows as a fault on a good file.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(AQUI, "..", "..", "tests", "support", "cnab")))
sys.path.insert(0, AQUI)
import banco_422  # noqa: E402
import leitor_cnab  # noqa: E402

SIMULADOR = os.path.join(AQUI, "simulador_banco.py")
ESPERA = 600  # seconds; the machine may be busy


def poe(linha, pos, texto):
    return linha[:pos - 1] + texto + linha[pos - 1 + len(texto):]


def registro(campos):
    linha = " " * 400
    for pos, texto in campos:
        linha = poe(linha, pos, texto)
    assert len(linha) == 400
    return linha


def remessa(nossos, numero="007", desconto="      "):
    """A remittance with one title of 100.00 per own number; the last title has `desconto`."""
    linhas = [registro([(1, "01REMESSA01COBRANCA"), (27, "4567890"), (47, "ZENTORIX COMERCIO LTDA"),
                        (77, "422BANCO SAFRA"), (95, "010325"), (392, numero), (395, "000001")])]
    for i, nn in enumerate(nossos):
        linhas.append(registro([
            (1, "102"), (4, "12345678000195"), (18, "4567890"), (38, "PARC %d" % (i + 1)), (63, nn),
            (102, "000 00"), (108, "1"), (109, "01"), (111, "NF %d" % (1001 + i)), (121, "310325"),
            (127, "0000000010000"), (140, "4220123"), (147, "4"), (148, "01N010325"), (157, "0000"),
            (161, "0" * 13), (174, desconto if i == len(nossos) - 1 else "      "), (180, "0" * 39),
            (219, "0100012345678909"), (235, "JOSE DA CONCEICAO"), (275, "RUA SAO JOAO 100"),
            (315, "CENTRO"), (327, "89140000IBIRAMA"), (350, "SC"), (389, "422"), (392, numero),
            (395, "%06d" % (i + 2))]))
    linhas.append(registro([(1, "9"), (369, "%08d" % len(nossos)), (377, "%015d" % (10000 * len(nossos))),
                            (392, numero), (395, "%06d" % (len(nossos) + 2))]))
    return linhas


def junta(linhas):
    return b"".join(l.encode("cp1252") + b"\r\n" for l in linhas)


class Banco422(unittest.TestCase):

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.dir = self._tmp.name
        self.bancos = 0
        self.novo_banco()

    def novo_banco(self):
        """A bank that has taken nothing yet."""
        self.bancos += 1
        self.estado = os.path.join(self.dir, "estado%d" % self.bancos)

    def tearDown(self):
        self._tmp.cleanup()

    def roda(self, *args):
        return subprocess.run([sys.executable, SIMULADOR] + list(args), capture_output=True, text=True,
                              timeout=ESPERA)

    def envia(self, linhas, nome="r.rem"):
        caminho = os.path.join(self.dir, nome)
        with open(caminho, "wb") as f:
            f.write(junta(linhas))
        return self.roda("remessa", "--banco", "422", "--estado", self.estado, caminho)

    def retorno(self, cenario):
        arquivo = os.path.join(self.dir, "cenario.json")
        with open(arquivo, "w") as f:
            json.dump(cenario, f)
        saida = os.path.join(self.dir, "retorno.ret")
        p = self.roda("retorno", "--banco", "422", "--layout", "400", "--estado", self.estado,
                      "--cenario", arquivo, saida)
        self.assertEqual(p.returncode, 0, p.stderr)
        with open(saida, "rb") as f:
            dados = f.read()
        registros, faltas = leitor_cnab.le_arquivo(dados, leitor_cnab.Leiaute("422", "400", "retorno"))
        self.assertEqual(faltas, [])
        return dados.decode("cp1252").split("\r\n")[:-1]

    def test_remessa_tipada_aceita_com_ou_sem_data_de_desconto(self):
        for desconto in ("      ", "050325"):
            with self.subTest(desconto=desconto):
                self.novo_banco()
                p = self.envia(remessa(["000000021", "000000022"], desconto=desconto))
                self.assertEqual(p.returncode, 0, p.stderr)
                self.assertEqual(json.loads(p.stdout)["aceitos"], ["000000021", "000000022"])

    def test_remessa_quebrada_recusada_inteira(self):
        boa = remessa(["000000021", "000000022"])
        casos = [
            ("ocorrência fora da tabela", 1, 109, "00", "026-CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"),
            ("espécie 00", 2, 148, "00", "042-ESPÉCIE DE TÍTULO INVÁLIDO"),
            ("data de desconto em zeros", 1, 174, "000000", "data inválida '000000'"),
            ("data de desconto em letras", 1, 174, "05MA25", "numérico com '05MA25'"),
            ("outro banco", 1, 140, "237", "esperado '422'"),
            ("total do trailer", 3, 377, "%015d" % 20001, "soma dos valores"),
            ("sequência", 2, 395, "000002", "sequência no arquivo"),
        ]
        for nome, linha, pos, texto, motivo in casos:
            with self.subTest(nome):
                self.novo_banco()
                linhas = list(boa)
                linhas[linha] = poe(linhas[linha], pos, texto)
                p = self.envia(linhas)
                self.assertEqual(p.returncode, 1, p.stdout)
                self.assertIn(motivo, p.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.estado, "estado.json")))

    def test_retorno_com_codigos_e_motivos_do_safra(self):
        self.assertEqual(self.envia(remessa(["000000021", "000000022", "000000023"])).returncode, 0)
        # the same own number again, in another file: refused alone, with Safra's text
        p = self.envia(remessa(["000000021"], numero="008"), "r2.rem")
        self.assertEqual(p.returncode, 2)
        self.assertEqual(json.loads(p.stdout)["recusados"][0]["texto"], "072-TÍTULO JÁ EXISTE (COB)")
        linhas = self.retorno({"data": "13/03/2025", "numero": 9,
                               "liquidar": [{"nosso_numero": "000000022", "data": "12/03/2025",
                                             "juros": "1.50", "tarifa": "2.35"}],
                               "recusar": [{"nosso_numero": "000000023", "motivo": "48"}]})
        cab, detalhes, trailer = linhas[0], linhas[1:-1], linhas[-1]
        self.assertEqual(cab[:19], "02RETORNO01COBRANCA")
        self.assertEqual((cab[76:79], cab[94:100], cab[391:394]), ("422", "130325", "009"))
        por_ocorrencia = {(d[62:71], d[108:110]): d for d in detalhes}
        self.assertEqual(sorted(por_ocorrencia), [("000000021", "02"), ("000000021", "03"),
                                                  ("000000022", "02"), ("000000022", "06"),
                                                  ("000000023", "03")])
        self.assertEqual(por_ocorrencia[("000000021", "02")][104:107], "000")
        self.assertEqual(por_ocorrencia[("000000021", "03")][104:107], "072")
        self.assertEqual(por_ocorrencia[("000000023", "03")][104:107], "068")
        pago = por_ocorrencia[("000000022", "06")]
        self.assertEqual(pago[110:116], "120325")
        self.assertEqual(pago[152:165], "0000000010000")
        self.assertEqual(pago[165:168], "422")
        self.assertEqual(pago[175:188], "0000000000235")
        self.assertEqual(pago[253:266], "0000000010150")
        self.assertEqual(pago[266:279], "0000000000150")
        self.assertEqual(trailer[:7], "9201422")

    def test_motivos_do_simulador_em_codigos_do_safra(self):
        for codigo, safra in ((None, "000"), ("", "000"), ("48", "068"), ("09", "072"), ("15", "015")):
            self.assertEqual(banco_422.motivo_safra(codigo), safra, codigo)


if __name__ == "__main__":
    unittest.main()
