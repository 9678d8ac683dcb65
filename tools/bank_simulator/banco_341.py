"""Bank 341's CNAB 400 return, for the simulator: header, one detail per occurrence, trailer.

The reasons of a refusal go in the detail's four two-character error codes (378-385).
"""
import leitor_cnab

# The bank's error codes the scenarios may give a refused entry.
MOTIVOS = {
    "03": "03-CEP inválido", "04": "04-Sigla do estado inválida", "08": "08-Nome do sacado não informado",
    "10": "10-Logradouro não informado", "14": "14-Nosso número já registrado",
    "15": "15-Nosso número em duplicidade", "19": "19-Ocorrência inválida",
}


def valor_principal(d):
    """254-266, the "valor principal": what the bank put into the account, the payer's payment less
    the collection fee at 176-188."""
    pago = d.get("pago", 0)
    return max(pago - d.get("tarifa", 0), 0) if pago else 0


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "agencia": ced["agencia"], "conta": ced["conta"], "digito_conta": ced["digito_conta"],
        "nome_cedente": ced["nome"], "data_gravacao": data_texto(data, 6), "densidade": "01600",
        "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        nn = t["nosso_numero"][-8:]
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "agencia": ced["agencia"], "conta": ced["conta"], "digito_conta": ced["digito_conta"],
            "nosso_numero": nn, "carteira": t["carteira"],
            "nosso_numero_2": nn, "codigo_carteira": "I", "codigo_movimento": d["codigo"],
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "nosso_numero_3": nn, "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
            "banco_cobrador": "341" if liquidado else "000", "agencia_cobradora": ced["agencia"] if liquidado else "0",
            "especie": t.get("especie", "  "), "valor_tarifa": d.get("tarifa", 0),
            "valor_recebido": valor_principal(d), "valor_juros": d.get("juros", 0),
            "data_credito": data_texto(d.get("credito"), 6), "nome_sacado": t["nome_sacado"],
            "erros": d.get("motivo", "").ljust(8) if d["codigo"] == "03" else "",
            "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
