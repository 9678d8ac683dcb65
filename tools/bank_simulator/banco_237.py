"""Bank 237 for the simulator: the texts of its refusals and its CNAB 400 return (header, one
detail per occurrence, trailer).
The reason of a refusal goes in the detail's first rejection code (319-320); "00" otherwise.
"""
import leitor_cnab

# The bank's texts of the reasons it refuses a title with.
MOTIVOS = {
    "21": "21 - Espécie do Título inválido", "24": "24 - Data da emissão inválida",
    "38": "38 - Prazo para protesto inválido", "45": "45 - Nome do Sacado inválido",
    "46": "46 - Tipo/num. de inscrição do Sacado inválidos", "47": "47 - Endereço do Sacado não informado",
    "48": "48 - CEP irregular",
}


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "codigo_empresa": ced["convenio"], "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "densidade": "01600000", "numero_retorno": numero,
        "data_credito": data_texto(data, 6), "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "carteira": t["carteira"], "agencia": ced["agencia"], "conta": ced["conta"],
            "digito_conta": ced["digito_conta"], "controle_participante": t["nosso_numero"][:11],
            "nosso_numero": t["nosso_numero"][:11], "digito_nosso_numero": t["nosso_numero"][11:12] or "0",
            "codigo_carteira": t["carteira"][-1:], "codigo_movimento": d["codigo"],
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "nosso_numero_2": t["nosso_numero"], "vencimento": data_texto(t["vencimento"], 6),
            "valor_titulo": t["valor"], "banco_cobrador": "237" if liquidado else "000",
            "agencia_cobradora": ced["agencia"] if liquidado else "0", "especie": "01",
            "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0), "data_credito": data_texto(d.get("credito"), 6),
            "motivos": d.get("motivo", "00"), "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
