"""Bank 021 (BANESTES) for the simulator: its CNAB 400 return (header, one detail per
occurrence, trailer).

The return carries the occurrence code (109-110) and no reason of a refusal; the reasons the
simulator refuses a remittance's titles with are said in plain words. The remittance sends the
own number with its two check places (63-72), which the return repeats.
"""
import leitor_cnab

MOTIVOS = {}


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "conta": ced["conta"], "digito_conta": ced["digito_conta"] or " ", "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "conta": ced["conta"] + ced["digito_conta"], "uso_empresa": t["numero_documento"],
            "nosso_numero": t["nosso_numero"][:8], "digito_nosso_numero": t["nosso_numero"][8:10],
            "carteira": t["carteira"], "codigo_movimento": d["codigo"],
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
            "banco_cobrador": "021" if liquidado else "000",
            "agencia_cobradora": "0", "valor_tarifa": d.get("tarifa", 0),
            "valor_recebido": d.get("pago", 0), "valor_juros": d.get("juros", 0),
            "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
