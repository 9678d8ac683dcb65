"""Bank 104 (Caixa) for the bank simulator: its remittance layouts and its own return codes.

The CNAB 240 remittance comes in the layout the account is registered for: SIGCB (version 050
in the file header) or the older SICOB (030). Returns go out in CNAB 240 with the FEBRABAN
movement codes the simulator already uses, or in CNAB 400 with Caixa's own occurrence codes.
"""
import leitor_cnab

# Caixa's rejection texts of its CNAB 240 returns, for the simulator's refusals.
MOTIVOS = {
    "01": "01 - Codigo do banco invalido", "02": "02 - Código do registro invalido",
    "03": "03 - Código do segmento invalido", "05": "05 - Código de movimento invalido",
    "06": "06 - Tipo/numero de inscricao do cedente invalidos", "07": "07 - Agência/Conta/DV invalido",
    "08": "08 - Nosso numero invalido", "09": "09 - Nosso numero duplicado",
    "12": "12 - Tipo de documento invalido", "16": "16 - Data de vencimento invalida",
    "20": "20 - Valor do titulo invalido", "21": "21 - Especie do titulo invalida",
    "23": "23 - Aceite invalido", "24": "24 - Data da emissao invalida",
    "26": "26 - Codigo de juros de mora invalido", "27": "27 - Valor/Taxa de juros de mora invalido",
    "28": "28 - Codigo do desconto invalido", "37": "37 - Codigo para protesto invalido",
    "38": "38 - Prazo para protesto invalido", "42": "42 - Codigo para baixa/devolucao invalido",
    "43": "43 - Prazo para baixa/devolucao invalido", "44": "44 - Codigo da moeda invalido",
    "45": "45 - Nome do sacado nao informado", "46": "46 - Tipo/numero de inscricao do sacado invalidos",
    "47": "47 - Endereco do sacado não informado", "48": "48 - CEP invalido",
    "52": "52 - Unidade da federacao invalida", "57": "57 - Codigo da multa invalido",
    "58": "58 - Data da multa invalida", "59": "59 - Valor/Percentual da multa invalido",
    "60": "60 - Movimento para titulo nao cadastrado", "90": "90 - Numero sequencial do registro invalido",
}

# The simulator's occurrences (FEBRABAN codes) as Caixa's CNAB 400 return writes them:
# entry confirmed, written off, refused, paid.
CODIGOS_400 = {"02": "01", "09": "02", "03": "99", "06": "21"}


def leiaute_da_remessa(dados):
    tamanho = dados.find(b"\r\n")
    if tamanho == 400:
        return leitor_cnab.Leiaute("104", "400", "remessa")
    variante = "SICOB" if dados[163:166] == b"030" else "SIGCB"
    return leitor_cnab.Leiaute("104", "240", "remessa", variante)


def codigo_retorno_400(codigo):
    return CODIGOS_400.get(codigo, codigo)
