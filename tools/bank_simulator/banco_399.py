"""Bank 399 (HSBC) in the simulator: what it checks in a CNAB 240 remittance beyond the layout
tables, and its texts for a refused title.

The checks work on the records as leitor_cnab.le_arquivo read them, knowing nothing of the
program that wrote the file.
"""
import datetime

# The bank's rejection texts (FEBRABAN CNAB 240 reason codes).
MOTIVOS = {
    "01": "01-Código do Banco Inválido", "02": "02-Código do Registro Detalhe Inválido",
    "03": "03-Código do Segmento Inválido", "05": "05-Código de Movimento Inválido",
    "06": "06-Tipo/Número de Inscrição do Cedente Inválidos", "07": "07-Agência/Conta/DV Inválido",
    "08": "08-Nosso Número Inválido", "09": "09-Nosso Número Duplicado",
    "12": "12-Tipo de Documento Inválido", "16": "16-Data de Vencimento Inválida",
    "20": "20-Valor do Título Inválido", "21": "21-Espécie do Título Inválida",
    "23": "23-Aceite Inválido", "24": "24-Data da Emissão Inválida",
    "26": "26-Código de Juros de Mora Inválido", "27": "27-Valor/Taxa de Juros de Mora Inválido",
    "28": "28-Código do Desconto Inválido", "37": "37-Código para Protesto Inválido",
    "38": "38-Prazo para Protesto Inválido", "42": "42-Código para Baixa/Devolução Inválido",
    "43": "43-Prazo para Baixa/Devolução Inválido", "44": "44-Código da Moeda Inválido",
    "45": "45-Nome do Sacado Não Informado", "46": "46-Tipo/Número de Inscrição do Sacado Inválidos",
    "47": "47-Endereço do Sacado Não Informado", "48": "48-CEP Inválido",
    "52": "52-Unidade da Federação Inválida", "57": "57-Código da Multa Inválido",
    "58": "58-Data da Multa Inválida", "59": "59-Valor/Percentual da Multa Inválido",
    "60": "60-Movimento para Título Não Cadastrado", "64": "64-Número da Linha Inválido",
    "88": "88-Arquivo em Duplicidade",
}


def digito_nosso_numero(dez):
    """The bank's own-number digit: weights 2 to 7 from the right, modulus 11; 0 for rests 0 and 1."""
    soma, peso = 0, 2
    for d in reversed(dez):
        soma += int(d) * peso
        peso = 2 if peso == 7 else peso + 1
    resto = soma % 11
    return "0" if resto < 2 else str(11 - resto)


def _data(texto):
    try:
        return datetime.datetime.strptime(texto, "%d%m%Y").date()
    except ValueError:
        return None


def _recusa_p(p, conta):
    nn = p["nosso_numero"]
    if nn.strip("0") == "" or p["digito_nosso_numero"] != digito_nosso_numero(nn):
        return "08"
    if (p["agencia"], p["digito_agencia"], p["conta"], p["digito_conta"]) != conta:
        return "07"
    if (p["codigo_juros"] == "1") != (int(p["valor_juros"]) > 0):
        return "26" if p["codigo_juros"] == "1" else "27"
    if (p["codigo_desconto"] == "1") != (int(p["valor_desconto"]) > 0):
        return "28"
    dias = int(p["dias_protesto"])
    protesto = p["codigo_protesto"]
    if (protesto == "3") != (dias == 0):
        return "38"
    if (protesto == "2" and dias > 5) or (protesto == "1" and dias <= 5):
        return "37"
    if (p["codigo_baixa"] == "1") != (int(p["dias_baixa"]) > 0):
        return "43"
    return None


def _recusa_q(q):
    if not q["nome_sacado"].strip():
        return "45"
    if not q["endereco_sacado"].strip():
        return "47"
    if q["cep_sacado"].strip("0 ") == "" or not q["cep_sacado"].isdigit():
        return "48"
    return None


def _recusa_r(r, p):
    if r["codigo_multa"] == "0":
        return None if int(r["valor_multa"]) == 0 and r["data_multa"].strip("0") == "" else "57"
    multa, vencimento = _data(r["data_multa"]), _data(p["vencimento"])
    if multa is None or vencimento is None or multa <= vencimento:
        return "58"
    if int(r["valor_multa"]) == 0:
        return "59"
    return None


def recusas_remessa(registros):
    """{line of segment P: reason code} for each title the bank refuses on its own rules."""
    h = registros[0]["campos"]
    conta = (h["agencia"], h["digito_agencia"], h["conta"], h["digito_conta"])
    recusas = {}
    p = None
    for r in registros:
        nome, c = r["registro"], r["campos"]
        if nome == "segmento_P":
            p = r
            cod = _recusa_p(c, conta)
        elif nome == "segmento_Q" and p:
            cod = _recusa_q(c)
        elif nome == "segmento_R" and p:
            cod = _recusa_r(c, p["campos"])
        else:
            continue
        if cod and p["linha"] not in recusas:
            recusas[p["linha"]] = cod
    return recusas
