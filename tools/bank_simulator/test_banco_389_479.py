#!/usr/bin/env python3
"""Banks 389 and 479 in the simulator: a CNAB 400 remittance typed from the layout tables is
taken, and a title is refused alone, with the bank's text, for what the bank checks on its own
(389: the own-number digit; 479: the discount that stands twice in the record); the return the
bank answers passes the same tables."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(AQUI, "..", "..", "tests", "support", "cnab")))
sys.path.insert(0, AQUI)
import banco_389  # noqa: E402
import leitor_cnab  # noqa: E402

SIMULADOR = os.path.join(AQUI, "simulador_banco.py")
ESPERA = 600  # seconds; a busy machine may be slow to start python


def remessa(banco, titulos):
    """The bytes of a remittance; each title a dict of detail fields over a valid default."""
    lei = leitor_cnab.Leiaute(banco, "400", "remessa")
    linhas = [leitor_cnab.monta_registro(lei, "header", {
        "agencia": "0012", "cpf_cnpj_cedente": "12345678000195", "codigo_cedente": "987",
        "nome_cedente": "ZENTORIX", "data_gravacao": "010325", "numero_arquivo": "7",
        "sequencial": 1})]
    for mudancas in titulos:
        nn = mudancas.get("nosso_numero", "345")
        d = {"tipo_inscricao_cedente": "02", "cpf_cnpj_cedente": "12345678000195", "agencia": "0012",
             "conta": "98765", "codigo_cedente": "9871", "nosso_numero": nn, "codigo_movimento": "01",
             "numero_documento": "PARC 1", "vencimento": "310325", "valor_titulo": 15025,
             "data_emissao": "010325", "tipo_inscricao_sacado": "01", "cpf_cnpj_sacado": "12345678909",
             "nome_sacado": "JOSE", "cep_sacado": "89140000", "cidade_sacado": "IBIRAMA", "uf_sacado": "SC",
             "sequencial": len(linhas) + 1}
        if banco == "479":
            d["especie"] = "DM"
        if banco == "389":
            d["digito_nosso_numero"] = banco_389.digito_nosso_numero("0012", nn.zfill(10))
        d.update(mudancas)
        linhas.append(leitor_cnab.monta_registro(lei, "detalhe", d))
    linhas.append(leitor_cnab.monta_registro(lei, "trailer", {"sequencial": len(linhas) + 1}))
    return b"".join(l.encode("cp1252") + b"\r\n" for l in linhas)


def simula(pasta, *argumentos):
    p = subprocess.run([sys.executable, SIMULADOR] + list(argumentos), capture_output=True, text=True,
                       timeout=ESPERA)
    return p.returncode, json.loads(p.stdout) if p.stdout.strip() else None, p.stderr


def envia(pasta, banco, dados):
    arquivo = os.path.join(pasta, "remessa.rem")
    with open(arquivo, "wb") as f:
        f.write(dados)
    return simula(pasta, "remessa", "--banco", banco, "--estado", os.path.join(pasta, "banco"), arquivo)


class Bancos389e479(unittest.TestCase):
    def test_digito_do_nosso_numero_389(self):
        # modulus 11 of agency and own number, weights 2 to 9; above 9 gives 0
        for agencia, dez, dv in (("0012", "0000000345", "8"), ("1234", "0000012345", "0"),
                                 ("0057", "9999999999", "1"), ("0012", "0000000010", "6")):
            self.assertEqual(banco_389.digito_nosso_numero(agencia, dez), dv, dez)

    def test_remessa_valida_aceita_e_retorno_conforme_as_tabelas(self):
        for banco, aceitos in (("389", ["00000003458", "00000003466"]), ("479", ["000000345", "000000346"])):
            with self.subTest(banco=banco), tempfile.TemporaryDirectory() as pasta:
                codigo, saida, erros = envia(pasta, banco, remessa(banco, [{}, {"nosso_numero": "346"}]))
                self.assertEqual(codigo, 0, erros)
                self.assertEqual(saida["aceitos"], aceitos)
                cenario = os.path.join(pasta, "cenario.json")
                with open(cenario, "w", encoding="utf-8") as f:
                    json.dump({"data": "13/03/2025", "numero": 8,
                               "liquidar": [{"nosso_numero": aceitos[0], "juros": "1.50"}]}, f)
                retorno = os.path.join(pasta, "retorno.ret")
                codigo, _, erros = simula(pasta, "retorno", "--banco", banco, "--layout", "400", "--estado",
                                          os.path.join(pasta, "banco"), "--cenario", cenario, retorno)
                self.assertEqual(codigo, 0, erros)
                with open(retorno, "rb") as f:
                    registros, faltas = leitor_cnab.le_arquivo(f.read(), leitor_cnab.Leiaute(banco, "400", "retorno"))
                self.assertEqual(faltas, [])
                movimentos = [(r["campos"]["nosso_numero"], r["campos"]["codigo_movimento"])
                              for r in registros if r["registro"] == "detalhe"]
                nn = [a[:10] if banco == "389" else a for a in aceitos]
                self.assertEqual(movimentos, [(nn[0], "02"), (nn[1], "02"), (nn[0], "06")])
                pago = [r["campos"] for r in registros if r["registro"] == "detalhe"][2]
                self.assertEqual(pago["valor_juros"], "0000000000150")
                self.assertEqual(pago["valor_recebido"], "0000000015175")

    def test_titulo_recusado_sozinho_com_o_texto_do_banco(self):
        casos = [
            ("389", {"digito_nosso_numero": "9"}, "08", "08-Nosso número inválido"),
            ("389", {"cep_sacado": "0"}, "48", "48-CEP inválido"),
            ("479", {"valor_desconto_1": 300, "valor_desconto": 200}, "28", "28-Valor do desconto inválido"),
            ("479", {"nome_sacado": ""}, "45", "45-Nome do sacado não informado"),
        ]
        for banco, mudancas, motivo, texto in casos:
            with self.subTest(banco=banco, motivo=motivo), tempfile.TemporaryDirectory() as pasta:
                codigo, saida, erros = envia(pasta, banco, remessa(banco, [{}, dict(mudancas, nosso_numero="346")]))
                self.assertEqual(codigo, 2, erros)
                self.assertEqual(len(saida["aceitos"]), 1)
                self.assertEqual([(r["motivo"], r["texto"]) for r in saida["recusados"]], [(motivo, texto)])


if __name__ == "__main__":
    unittest.main()
