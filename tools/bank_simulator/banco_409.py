"""Bank 409 (Unibanco) for the simulator: the texts of its refusals and its CNAB 400 return
(header with the return's number at 392-394, one detail per occurrence, trailer).

The detail carries one date (111-116), the day of the occurrence; the reason of a refused entry
goes in its two-character rejection code (380-381).
"""
import leitor_cnab

# The bank's rejection texts.
MOTIVOS = {
    "05": "05-Tipo de transação / código do movimento inválido",
    "07": "07-Agência / conta e dígito inválido", "08": "08-Nosso número inválido",
    "09": "09-Nosso número duplicado", "10": "10-Carteira inválida",
    "11": "11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)",
    "12": "12-Tipo de documento inválido", "13": "13-Identificação de emissão de bloqueto inválido",
    "15": "15-Características cobrança incompatível", "16": "16-Data de vencimento inválida",
    "18": "18-Vencimento fora do prazo de operação",
}

# The simulator's occurrences as the bank writes them: a write-off asked for by the client is
# "10-BAIXADO CONFORME INSTRUÇÃO" (its 09 is the automatic one).
CODIGOS_400 = {"02": "02", "03": "03", "06": "06", "09": "10"}


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"], "conta": ced["conta"],
        "digito_conta": ced["digito_conta"], "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        codigo = CODIGOS_400[d["codigo"]]
        liquidado = codigo == "06"
        nn = t["nosso_numero"]
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"], "conta": ced["conta"],
            "digito_conta": ced["digito_conta"], "uso_empresa": t["numero_documento"],
            "nosso_numero": nn[:10], "digito_nosso_numero": nn[10:11] or "0",
            "carteira": t["carteira"][-1:] or " ", "codigo_movimento": codigo,
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
            "banco_cobrador": "409" if liquidado else "000",
            "agencia_cobradora": ced["agencia"] if liquidado else "0",
            "especie": "  ", "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0), "nome_sacado": t["nome_sacado"],
            "motivo": d.get("motivo", "") if codigo == "03" else "",
            "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
