"""Bank 479 (BankBoston) in the simulator: the check it makes of a CNAB 400 remittance beyond the
layout tables, its texts for a refused title, and its CNAB 400 return.

The return carries the bank's occurrence code at 109-110 (02 entry confirmed, 03 entry refused,
06 paid, 09 written off) and the reasons of a refusal at 332-341.
"""
import leitor_cnab

MOTIVOS = {
    "01": "01-Código do banco inválido", "02": "02-Registro fora de ordem",
    "05": "05-Código de ocorrência inválido", "08": "08-Nosso número inválido",
    "09": "09-Nosso número duplicado", "16": "16-Data de vencimento inválida",
    "20": "20-Valor do título inválido", "21": "21-Espécie do título inválida",
    "24": "24-Data de emissão inválida", "28": "28-Valor do desconto inválido",
    "45": "45-Nome do sacado não informado", "46": "46-Inscrição do sacado inválida",
    "48": "48-CEP inválido", "60": "60-Movimento para título não cadastrado",
    "64": "64-Sequência do registro inválida", "88": "88-Arquivo em duplicidade",
}


def recusas_remessa(registros):
    """{line of the detail: reason code} for each title the bank refuses on its own rules."""
    recusas = {}
    for r in registros:
        if r["registro"] != "detalhe":
            continue
        c = r["campos"]
        if c["nosso_numero"].strip("0") == "":
            recusas[r["linha"]] = "08"
        # the discount stands twice in the record, and both must agree
        elif int(c["valor_desconto_1"]) != int(c["valor_desconto"]):
            recusas[r["linha"]] = "28"
        elif not c["nome_sacado"].strip():
            recusas[r["linha"]] = "45"
        elif c["cep_sacado"].strip("0") == "":
            recusas[r["linha"]] = "48"
    return recusas


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "codigo_cedente": ced["convenio"], "nome_cedente": ced["nome"], "data_gravacao": data_texto(data, 6),
        "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "uso_empresa": t["numero_documento"], "nosso_numero": t["nosso_numero"],
            "codigo_movimento": d["codigo"], "data_ocorrencia": data_texto(d["data"], 6),
            "numero_documento": t["numero_documento"], "vencimento": data_texto(t["vencimento"], 6),
            "valor_titulo": t["valor"], "banco_cobrador": "479" if liquidado else "000",
            "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0), "data_credito": data_texto(d.get("credito"), 6),
            "nome_sacado": t["nome_sacado"], "motivos": d.get("motivo", "") if d["codigo"] == "03" else "",
            "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
