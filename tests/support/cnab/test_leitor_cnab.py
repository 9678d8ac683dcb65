#!/usr/bin/env python3
"""The CNAB reader against files typed here by position, good and broken.

The good files are laid out from the banks' record tables by hand (positions written out
below), not from the reader's own TSV tables, so a wrong table shows as a fault on a good file.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
LEITOR = os.path.join(AQUI, "leitor_cnab.py")
sys.path.insert(0, AQUI)
import leitor_cnab  # noqa: E402

ESPERA = 600  # seconds; a busy machine may be slow to start python


def poe(linha, pos, texto):
    return linha[:pos - 1] + texto + linha[pos - 1 + len(texto):]


def registro(tamanho, campos):
    linha = " " * tamanho
    for pos, texto in campos:
        linha = poe(linha, pos, texto)
    assert len(linha) == tamanho
    return linha


def z(n):
    return "0" * n


def remessa_001_240_b():
    """One title, bank 001, layout 'BANCO DO BRASIL': 7 lines."""
    ced = [(18, "2")]
    h = registro(240, [(1, "001"), (4, "0000"), (8, "0"), (18, "2"), (19, "12345678000199"),
                       (33, "001234560019"), (53, "01234"), (58, "5"), (59, "000000012345"), (71, "6"),
                       (73, "EMPRESA TESTE LTDA"), (103, "BANCO DO BRASIL S.A."), (143, "1"),
                       (144, "10032025"), (152, "083000"), (158, "000007"), (164, "084"), (167, z(5))])
    hl = registro(240, [(1, "001"), (4, "0001"), (8, "1"), (9, "R"), (10, "01"), (14, "043")] + ced + [
        (19, "012345678000199"), (34, "001234560019"), (54, "01234"), (59, "5"), (60, "000000012345"),
        (72, "6"), (74, "EMPRESA TESTE LTDA"), (184, "00000007"), (192, "10032025"), (200, z(8))])
    p = registro(240, [(1, "001"), (4, "0001"), (8, "3"), (9, "00001"), (14, "P"), (16, "01"), (18, "01234"),
                       (23, "5"), (24, "000000012345"), (36, "6"), (38, "123456001234"), (58, "7"), (59, "1"),
                       (60, "1"), (61, "22"), (63, "NF 123"), (78, "10032025"), (86, "000000000123456"),
                       (101, "01234"), (107, "02"), (109, "N"), (110, "01032025"), (118, "0"), (119, z(8)),
                       (127, z(15)), (142, "0"), (143, z(8)), (151, z(15)), (166, z(15)), (181, z(15)),
                       (196, "12345600123"), (221, "3"), (222, "00"), (224, "2"), (225, "000"), (228, "09"),
                       (230, z(10))])
    q = registro(240, [(1, "001"), (4, "0001"), (8, "3"), (9, "00002"), (14, "Q"), (16, "01"), (18, "1"),
                       (19, "000012345678909"), (34, "JOSE DA SILVA"), (74, "RUA DAS FLORES 10"),
                       (114, "CENTRO"), (129, "89140000"), (137, "IBIRAMA"), (152, "SC"), (154, "0"),
                       (155, z(15)), (210, "000")])
    r = registro(240, [(1, "001"), (4, "0001"), (8, "3"), (9, "00003"), (14, "R"), (16, "01"), (18, "0"),
                       (19, z(8)), (27, z(15)), (42, "0"), (43, z(8)), (51, z(15)), (66, "1"), (67, "11032025"),
                       (75, "000000000000200"), (180, z(7)), (187, z(13)), (200, z(8))])
    tl = registro(240, [(1, "001"), (4, "0001"), (8, "5"), (18, "000005"), (24, z(92))])
    ta = registro(240, [(1, "001"), (4, "9999"), (8, "9"), (18, "000001"), (24, "000007")])
    return [h, hl, p, q, r, tl, ta]


def remessa_001_400(sete=False):
    """Two titles, bank 001, CNAB 400, typed from the bank's layout: 4 lines. An agreement of six
    digits gives details of type 1 (CBR641), one of seven details of type 7 (CBR643)."""
    h = registro(400, [(1, "01REMESSA01"), (12, "COBRANCA"), (27, "0012"), (31, "3"), (32, "00012345"),
                       (40, "6"), (41, "000000" if sete else "123456"), (47, "EMPRESA TESTE LTDA"), (77, "001"),
                       (80, "BANCODOBRASIL"), (95, "100325"), (101, "0000007"),
                       (130, "1234567" if sete else "0000000"), (395, "000001")])

    def det(nn, seq, valor):
        if sete:
            inicio = [(1, "7"), (2, "02"), (4, "12345678000199"), (18, "0012"), (22, "3"), (23, "00012345"),
                      (31, "6"), (32, "1234567"), (64, ("1234567" + nn.zfill(10))), (81, z(4)), (89, "AI "),
                      (92, "019"), (95, z(7))]
        else:
            inicio = [(1, "1"), (2, "02"), (4, "12345678000199"), (18, "0012"), (22, "3"), (23, "00012345"),
                      (31, "6"), (32, "123456"), (63, "123456" + nn.zfill(5)), (74, "X"), (75, z(4)),
                      (83, "AI "), (86, "019"), (89, z(13))]
        return registro(400, inicio + [
            (107, "17"), (109, "01"), (111, "NF 1"), (121, "100325"), (127, valor), (140, "001"), (143, "0000"),
            (148, "01"), (150, "N"), (151, "010325"), (157, "0000"), (161, z(13)),
            (174, z(6)), (180, z(39)), (219, "01"), (221, "00012345678909"),
            (235, "JOSE DA SILVA"), (275, "RUA DAS FLORES 10"), (327, "80000000"),
            (335, "CURITIBA"), (350, "PR"), (395, seq)])
    return [h, det("123", "000002", "0000000010000"), det("124", "000003", "0000000005025"),
            registro(400, [(1, "9"), (395, "000004")])]


def remessa_341_400():
    """One title of bank 341 with its fine record, typed from the bank's CNAB 400 layout."""
    h = registro(400, [(1, "01REMESSA01COBRANCA"), (27, "0057"), (31, "00"), (33, "12345"), (38, "7"),
                       (47, "EMPRESA TESTE LTDA"), (77, "341"), (80, "BANCO ITAU SA"), (95, "050325"),
                       (395, "000001")])
    d = registro(400, [(1, "102"), (4, "12345678000199"), (18, "0057"), (22, "00"), (24, "12345"), (29, "7"),
                       (34, z(4)), (38, "PARC 1"), (63, "12345678"), (71, z(13)), (84, "109"), (108, "I"),
                       (109, "01"), (111, "NF 123"), (121, "310325"), (127, "0000000015025"), (140, "341"),
                       (143, z(5)), (148, "01"), (150, "N"), (151, "010325"), (157, "0000"), (161, z(13)),
                       (174, z(6)), (180, z(39)), (219, "01"), (221, "00012345678909"), (235, "JOSE DA SILVA"),
                       (275, "RUA DAS FLORES 10"), (315, "CENTRO"), (327, "89140000"), (335, "IBIRAMA"),
                       (350, "SC"), (386, z(8)), (395, "000002")])
    m = registro(400, [(1, "21"), (3, "01042025"), (11, "0000000000200"), (395, "000003")])
    return [h, d, m, registro(400, [(1, "9"), (395, "000004")])]


def junta(linhas, fim=b"\r\n"):
    return b"".join(l.encode("cp1252") + fim for l in linhas)


def troca(linhas, n, pos, texto):
    """The lines with line n (from 1) changed at position pos."""
    novas = list(linhas)
    novas[n - 1] = poe(novas[n - 1], pos, texto)
    return novas


class LeitorArquivosTest(unittest.TestCase):

    def le(self, banco, layout, tipo, variante, dados):
        return leitor_cnab.le_arquivo(dados, leitor_cnab.Leiaute(banco, layout, tipo, variante))

    def test_arquivos_bons_e_quebrados(self):
        b = remessa_001_240_b()
        c4 = remessa_001_400()
        sem_r = b[:4] + b[5:]
        casos = [
            # name, bank, layout, variant, bytes, fault expected ('' = none)
            ("240 B bom", "001", "240", "B", junta(b), ""),
            ("400 bom", "001", "400", None, junta(c4), ""),
            ("400 bom, convênio de 7", "001", "400", None, junta(remessa_001_400(True)), ""),
            ("400 tipo 7 com o convênio de 6", "001", "400", None,
             junta(troca(c4, 2, 1, "7")), "linha 2, detalhe, nosso_numero (064-080): numérico"),
            ("400 agência com brancos", "001", "400", None, junta(troca(c4, 1, 27, "  12")),
             "linha 1, header, agencia (027-030): numérico"),
            ("sequência do Q quebrada", "001", "240", "B", junta(troca(b, 4, 9, "00003")),
             "linha 4, segmento_Q, sequencial (009-013): sequência no lote '00003', esperado 00002"),
            ("contagem do lote", "001", "240", "B", junta(troca(b, 6, 18, "000006")),
             "linha 6, trailer_lote, quantidade_registros (018-023): registros do lote '000006', esperado 000005"),
            ("contagem do arquivo", "001", "240", "B", junta(troca(b, 7, 24, "000006")),
             "registros do arquivo '000006', esperado 000007"),
            ("linha com 239", "001", "240", "B", junta(b[:2] + [b[2][:239]] + b[3:]),
             "linha 3: 239 caracteres, esperados 240"),
            ("só LF no fim", "001", "240", "B", junta(b, b"\n"), "não termina em CR LF"),
            ("LF solto", "001", "240", "B", junta(b[:3]) + b[3].encode() + b"\n" + junta(b[4:]), "CR ou LF soltos"),
            ("letra em valor", "001", "240", "B", junta(troca(b, 3, 100, "A")),
             "linha 3, segmento_P, valor_titulo (086-100): numérico"),
            ("vencimento impossível", "001", "240", "B", junta(troca(b, 3, 78, "31022025")),
             "vencimento (078-085): data inválida '31022025'"),
            ("acento no nome", "001", "240", "B", junta(troca(b, 4, 34, "JOSÉ")),
             "nome_sacado (034-073): caracteres não permitidos 'É'"),
            ("minúscula no nome", "001", "240", "B", junta(troca(b, 4, 34, "Jose")), "caracteres não permitidos"),
            ("byte fora do cp1252", "001", "240", "B",
             junta(b[:3]) + b[3][:40].encode() + b"\x81" + b[3][41:].encode() + b"\r\n" + junta(b[4:]),
             "linha 4: byte fora do Windows-1252 na posição 41"),
            ("sem segmento R", "001", "240", "B", junta(sem_r), "esperado segmento_R"),
            ("R lido como variante G", "001", "240", "G", junta(b), "tipo de registro desconhecido '3/R'"),
            ("header de retorno", "001", "240", "B", junta(troca(b, 1, 143, "2")),
             "codigo_remessa (143-143): esperado '1', encontrado '2'"),
            ("movimento fora da tabela", "001", "240", "B", junta(troca(b, 3, 16, "03")), "'03' fora dos códigos"),
            ("nome do banco", "001", "240", "B", junta(troca(b, 1, 103, "BANCO DO BRAZIL")),
             "nome_banco (103-132): esperado"),
            ("sequência 400", "001", "400", None, junta(troca(c4, 3, 395, "000002")),
             "linha 3, detalhe, sequencial (395-400): sequência no arquivo '000002', esperado 000003"),
            ("400 sem trailer", "001", "400", None, junta(c4[:3]), "o último registro deve ser o trailer"),
            ("400 data de desconto", "001", "400", None, junta(troca(c4, 2, 174, "320325")),
             "data_desconto (174-179): data inválida"),
            ("400 lido como 240", "001", "240", "B", junta(c4), "linha 1: 400 caracteres, esperados 240"),
            ("vazio", "001", "400", None, b"", "arquivo vazio"),
        ]
        for nome, banco, layout, var, dados, falta in casos:
            with self.subTest(nome):
                registros, faltas = self.le(banco, layout, "remessa", var, dados)
                if falta:
                    self.assertTrue(any(falta in f for f in faltas), "%r not in %r" % (falta, faltas))
                else:
                    self.assertEqual(faltas, [])

    def test_remessa_341_com_registro_de_multa(self):
        r = remessa_341_400()
        casos = [
            ("bom", r, ""),
            ("sem a multa", [r[0], r[1], troca(r, 4, 395, "000003")[3]], ""),
            ("multa antes do detalhe", [r[0], troca(r, 3, 395, "000002")[2], troca(r, 2, 395, "000003")[1], r[3]],
             "linha 2: registro multa fora de ordem"),
            ("data da multa impossível", troca(r, 3, 3, "31042025"), "data_multa (003-010): data inválida"),
            ("nome do banco sem os brancos", troca(r, 1, 80, "BANCO ITAU S.A."), "nome_banco (080-094): esperado"),
            ("ocorrência fora da tabela", troca(r, 2, 109, "03"), "'03' fora dos códigos"),
        ]
        for nome, linhas, falta in casos:
            with self.subTest(nome):
                registros, faltas = self.le("341", "400", "remessa", None, junta(linhas))
                if falta:
                    self.assertTrue(any(falta in f for f in faltas), "%r not in %r" % (falta, faltas))
                else:
                    self.assertEqual(faltas, [])
        registros, _ = self.le("341", "400", "remessa", None, junta(r))
        self.assertEqual([x["registro"] for x in registros], ["header", "detalhe", "multa", "trailer"])
        self.assertEqual(registros[2]["campos"]["valor_multa"], "0000000000200")

    def test_campos_lidos(self):
        registros, faltas = self.le("001", "240", "remessa", "B", junta(remessa_001_240_b()))
        self.assertEqual(faltas, [])
        self.assertEqual([r["registro"] for r in registros],
                         ["header_arquivo", "header_lote", "segmento_P", "segmento_Q", "segmento_R",
                          "trailer_lote", "trailer_arquivo"])
        p = registros[2]["campos"]
        self.assertEqual(p["nosso_numero"], "123456001234".ljust(20))
        self.assertEqual(p["valor_titulo"], "000000000123456")
        self.assertEqual(p["uso_empresa"], "12345600123".ljust(25))
        self.assertEqual(registros[4]["campos"]["valor_multa"], "000000000000200")
        self.assertEqual(registros[3]["campos"]["cep_sacado"], "89140000")
        d = self.le("001", "400", "remessa", None, junta(remessa_001_400()))[0][1]["campos"]
        self.assertEqual((d["convenio"], d["nosso_numero"], d["vencimento"], d["cep_sacado"]),
                         ("123456", "12345600123", "100325", "80000000"))
        r7 = self.le("001", "400", "remessa", None, junta(remessa_001_400(True)))[0][1]
        self.assertEqual((r7["registro"], r7["tabela"], r7["campos"]["convenio"], r7["campos"]["nosso_numero"]),
                         ("detalhe", "detalhe_7", "1234567", "12345670000000123"))

    def test_soma_e_segmento_r_opcional_do_085(self):
        lei = leitor_cnab.Leiaute("085", "240", "remessa")

        def m(reg, **v):
            return leitor_cnab.monta_registro(lei, reg, v)
        datas = dict(vencimento="10032025", data_emissao="01032025", codigo_movimento="01",
                     emissao_distribuicao="22", especie="02", aceite="N", codigo_juros="3",
                     codigo_desconto="0", codigo_protesto="3", codigo_baixa="2", tipo_inscricao_sacado="1")
        linhas = [m("header_arquivo", tipo_inscricao_cedente="2", data_geracao="10032025", hora_geracao="101010"),
                  m("header_lote", tipo_inscricao_cedente="2", data_gravacao="10032025"),
                  m("segmento_P", sequencial=1, valor_titulo=10000, **datas),
                  m("segmento_Q", sequencial=2, codigo_movimento="01", tipo_inscricao_sacado="1"),
                  m("segmento_R", sequencial=3, codigo_movimento="01", data_multa="11032025"),
                  m("segmento_P", sequencial=4, valor_titulo=5025, **datas),
                  m("segmento_Q", sequencial=5, codigo_movimento="01", tipo_inscricao_sacado="1"),
                  m("trailer_lote", quantidade_registros=7, quantidade_simples=7, valor_simples=15025),
                  m("trailer_arquivo", quantidade_registros=9)]
        self.assertEqual(linhas[7][29:46], "00000000000015025")
        for nome, lin, falta in [
            ("bom", linhas, ""),
            ("soma errada", troca(linhas, 8, 30, "00000000000015024"), "soma dos valores '00000000000015024'"),
            ("segmento Q faltando", linhas[:6] + linhas[7:], "esperado segmento_Q"),
        ]:
            with self.subTest(nome):
                faltas = leitor_cnab.le_arquivo(junta(lin), lei)[1]
                if falta:
                    self.assertTrue(any(falta in f for f in faltas), faltas)
                else:
                    self.assertEqual(faltas, [])


class CodigosTest(unittest.TestCase):

    def test_codigo_barras_e_linha(self):
        casos = [
            ("--codigo-barras", "00197812100000123450000001234567000000000117", 0,
             "00190.00009 01234.567004 00000.001172 7 81210000012345"),
            ("--codigo-barras", "00191100000000123450000001234567000000000117", 0,
             "00190.00009 01234.567004 00000.001172 1 10000000012345"),
            ("--codigo-barras", "00198812100000123450000001234567000000000117", 1, "dígito geral 8, calculado 7"),
            ("--codigo-barras", "0019781210000012345000000123456700000000011", 1, "esperados 44"),
            ("--linha-digitavel", "00190.00009 01234.567004 00000.001172 7 81210000012345", 0,
             "00197812100000123450000001234567000000000117"),
            ("--linha-digitavel", "00190.00009 01234.567004 00000.001173 7 81210000012345", 1,
             "campo 3: dígito 3, calculado 2"),
            ("--linha-digitavel", "00190.00008 01234.567004 00000.001172 7 81210000012345", 1,
             "campo 1: dígito 8, calculado 9"),
            ("--linha-digitavel", "00190000090123456700400000001172781210000012345", 0,
             "00197812100000123450000001234567000000000117"),
            ("--linha-digitavel", "0019.000009 01234.567004 00000.001172 7 81210000012345", 1, "mal disposta"),
        ]
        for opcao, valor, rc, espera in casos:
            with self.subTest(valor):
                p = subprocess.run([sys.executable, LEITOR, opcao, valor], capture_output=True, text=True,
                                   timeout=ESPERA)
                self.assertEqual(p.returncode, rc, p.stderr)
                if rc == 0:
                    campos = json.loads(p.stdout)
                    chave = "linha_digitavel" if opcao == "--codigo-barras" else "codigo_barras"
                    self.assertEqual(campos[chave], espera)
                else:
                    self.assertIn(espera, p.stderr)

    def test_modulos(self):
        for digitos, m10 in (("0", "0"), ("001900000", "9"), ("0123456700", "4"), ("0000000117", "2")):
            self.assertEqual(leitor_cnab.modulo10(digitos), m10, digitos)


class ProgramaTest(unittest.TestCase):

    def test_programa_imprime_json_e_faltas(self):
        with tempfile.TemporaryDirectory() as d:
            bom = os.path.join(d, "bom.rem")
            ruim = os.path.join(d, "ruim.rem")
            with open(bom, "wb") as f:
                f.write(junta(remessa_001_240_b()))
            with open(ruim, "wb") as f:
                f.write(junta(troca(remessa_001_240_b(), 5, 9, "00004")))
            p = subprocess.run([sys.executable, LEITOR, "--banco", "001", "--layout", "240", "--arquivo", "remessa",
                                "--variante", "B", bom], capture_output=True, text=True, timeout=ESPERA)
            self.assertEqual(p.returncode, 0, p.stderr)
            saida = json.loads(p.stdout)
            self.assertEqual(saida["registros"][6]["campos"]["quantidade_registros"], "000007")
            p = subprocess.run([sys.executable, LEITOR, "--banco", "001", "--layout", "240", "--arquivo", "remessa",
                                "--variante", "B", ruim], capture_output=True, text=True, timeout=ESPERA)
            self.assertEqual(p.returncode, 1)
            self.assertIn("linha 5, segmento_R, sequencial (009-013)", p.stderr)


if __name__ == "__main__":
    unittest.main()
