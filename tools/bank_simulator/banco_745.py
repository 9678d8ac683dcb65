"""Bank 745 (Citibank) for the bank simulator: its CNAB 400 return, in the bank's own codes.

The simulator names its reasons with the common codes (bank 001's, see MOTIVO_DO_CAMPO); this
bank sends its own codes, up to ten of two digits at 302-321, and its own occurrence codes.
"""
import leitor_cnab

# The simulator's reasons as this bank codes them.
CODIGOS_MOTIVO = {
    "01": "29", "02": "16", "05": "25", "07": "84", "08": "22", "09": "81", "16": "27", "20": "28",
    "21": "31", "23": "32", "24": "33", "38": "34", "44": "89", "45": "43", "46": "41", "47": "44",
    "48": "46", "52": "48", "60": "71", "64": "50",
}
TEXTOS = {
    "16": "16-Id.registro de dados diferente de 1 (pos 1)", "22": "22-Número bancário inválido (pos 63)",
    "25": "25-Id.ocorrência inválido (pos.109)", "27": "27-Data de vencimento inválida (pos 121)",
    "28": "28-Valor do título inválido (pos 127)", "29": "29-Banco cobrador inválido (pos 140)",
    "31": "31-Espécie de título inválida (pos 148)", "32": "32-Código de aceite diferente de N (pos 150)",
    "33": "33-Data de emissão inválida (pos 151)", "34": "34-Código de instrução inválido (pos 157)",
    "41": "41-Id.inscrição sacado inválida (pos 219)", "43": "43-Falta nome do sacado (pos 235)",
    "44": "44-Falta endereço do sacado (pos 275)", "46": "46-Cep inválido (pos 330)",
    "48": "48-Falta sigla da UF do sacado (pos 350)", "50": "50-Número de seq. de dados inválida (pos 395)",
    "71": "71-Alteração para título não cadastrado", "81": "81-Inclusão de título já cadastrado",
    "84": "84-Conta informada inválida", "89": "89-Tipo de moeda inválida (pos 394)",
}
# The bank's words for each of the simulator's reasons.
MOTIVOS = {comum: TEXTOS[proprio] for comum, proprio in CODIGOS_MOTIVO.items()}

# The simulator's occurrences (entry confirmed, refused, paid, written off) in the bank's codes.
CODIGOS_OCORRENCIA = {"02": "02", "03": "03", "06": "06", "09": "10"}


def motivos_do_banco(codigo):
    """The reasons field of a refusal: the bank's code for the simulator's reason."""
    return CODIGOS_MOTIVO.get(codigo, codigo)


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto, motivos=motivos_do_banco):
    """Header, one detail per occurrence, trailer; `motivos` fills the reasons of a refusal."""
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "codigo_cedente": ced["convenio"], "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "codigo_cedente": ced["convenio"], "seu_numero": t["numero_documento"],
            "nosso_numero": t["nosso_numero"], "carteira": t["carteira"],
            "codigo_movimento": CODIGOS_OCORRENCIA.get(d["codigo"], d["codigo"]),
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "valor_titulo": t["valor"], "banco_cobrador": leiaute.banco if liquidado else "000",
            "agencia_cobradora": ced["agencia"] or "0", "digito_conta": ced["digito_conta"],
            "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0),
            "motivos": motivos(d.get("motivo", "")) if d["codigo"] == "03" else "",
            "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
