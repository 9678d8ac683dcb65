#!/usr/bin/env python3
"""Bank 399 in the simulator: a CNAB 240 remittance typed from the layout tables is taken, and a
title is refused alone, with the bank's text, for a wrong own-number digit or codes that contradict
their days."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(AQUI, "..", "..", "tests", "support", "cnab")))
sys.path.insert(0, AQUI)
import banco_399  # noqa: E402
import leitor_cnab  # noqa: E402

SIMULADOR = os.path.join(AQUI, "simulador_banco.py")
CONTA = {"agencia": "1234", "digito_agencia": "5", "conta": "98765", "digito_conta": "07"}


def remessa(titulos):
    """The bytes of a remittance; each title a dict of segment P fields over a valid default."""
    lei = leitor_cnab.Leiaute("399", "240", "remessa")
    cab = dict(CONTA, tipo_inscricao_cedente="2", cpf_cnpj_cedente="12345678000195", nome_cedente="ZENTORIX",
               codigo_cedente="1234567")
    linhas = [leitor_cnab.monta_registro(lei, "header_arquivo", dict(cab, data_geracao="01032024",
                                                                     hora_geracao="083015", numero_arquivo=7)),
              leitor_cnab.monta_registro(lei, "header_lote", dict(cab, numero_remessa=7, data_gravacao="01032024"))]
    seq = 0
    for mudancas in titulos:
        nn = mudancas.get("nosso_numero", "1234500678")
        p = dict(CONTA, codigo_movimento="01", nosso_numero=nn,
                 digito_nosso_numero=banco_399.digito_nosso_numero(nn), carteira="1",
                 emissao_distribuicao="22", numero_documento="NF 1", vencimento="10032024",
                 valor_titulo=10000, especie="02", aceite="N", data_emissao="01032024", codigo_juros="0",
                 codigo_desconto="0", codigo_protesto="3", codigo_baixa="2")
        p.update(mudancas)
        seq += 1
        linhas.append(leitor_cnab.monta_registro(lei, "segmento_P", dict(p, sequencial=seq)))
        seq += 1
        linhas.append(leitor_cnab.monta_registro(lei, "segmento_Q", {
            "sequencial": seq, "codigo_movimento": "01", "tipo_inscricao_sacado": "1",
            "cpf_cnpj_sacado": "12345678909", "nome_sacado": "JOSE", "endereco_sacado": "RUA A 1",
            "cep_sacado": "89140000", "cidade_sacado": "IBIRAMA", "uf_sacado": "SC"}))
        seq += 1
        linhas.append(leitor_cnab.monta_registro(lei, "segmento_R", {
            "sequencial": seq, "codigo_movimento": "01", "codigo_multa": "0"}))
    linhas.append(leitor_cnab.monta_registro(lei, "trailer_lote", {"quantidade_registros": len(linhas)}))
    linhas.append(leitor_cnab.monta_registro(lei, "trailer_arquivo", {"quantidade_registros": len(linhas) + 1}))
    return b"".join(l.encode("cp1252") + b"\r\n" for l in linhas)


def envia(dados):
    with tempfile.TemporaryDirectory() as pasta:
        arquivo = os.path.join(pasta, "remessa.rem")
        with open(arquivo, "wb") as f:
            f.write(dados)
        p = subprocess.run([sys.executable, SIMULADOR, "remessa", "--banco", "399", "--estado",
                            os.path.join(pasta, "banco"), arquivo], capture_output=True, text=True, timeout=600)
        return p.returncode, json.loads(p.stdout) if p.stdout.strip() else None, p.stderr


class Banco399(unittest.TestCase):
    def test_digito_do_nosso_numero(self):
        # weights 2 to 7 from the right; rests 0 and 1 give 0
        for dez, dv in (("1234500678", "6"), ("1234567800", "8"), ("0000100002", "0"), ("0000000010", "8")):
            self.assertEqual(banco_399.digito_nosso_numero(dez), dv, dez)

    def test_remessa_valida_aceita(self):
        codigo, saida, erros = envia(remessa([{}, {"nosso_numero": "1234500679", "codigo_protesto": "2",
                                                   "dias_protesto": "05"}]))
        self.assertEqual(codigo, 0, erros)
        self.assertEqual(saida["aceitos"], ["12345006786", "12345006794"])

    def test_titulo_recusado_sozinho_com_o_texto_do_banco(self):
        casos = [
            ({"digito_nosso_numero": "9"}, "08", "08-Nosso Número Inválido"),
            ({"codigo_protesto": "2", "dias_protesto": "06"}, "37", "37-Código para Protesto Inválido"),
            ({"codigo_protesto": "1", "dias_protesto": "00"}, "38", "38-Prazo para Protesto Inválido"),
            ({"codigo_baixa": "1", "dias_baixa": "000"}, "43", "43-Prazo para Baixa/Devolução Inválido"),
            ({"codigo_juros": "1"}, "26", "26-Código de Juros de Mora Inválido"),
            ({"conta": "98766"}, "07", "07-Agência/Conta/DV Inválido"),
        ]
        for mudancas, motivo, texto in casos:
            with self.subTest(motivo=motivo):
                codigo, saida, erros = envia(remessa([{}, dict(mudancas, nosso_numero="1234500679")]))
                self.assertEqual(codigo, 2, erros)
                self.assertEqual(saida["aceitos"], ["12345006786"])
                self.assertEqual([(r["motivo"], r["texto"]) for r in saida["recusados"]], [(motivo, texto)])


if __name__ == "__main__":
    unittest.main()
