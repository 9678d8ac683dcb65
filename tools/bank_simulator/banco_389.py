"""Bank 389 (Mercantil do Brasil) in the simulator: the check it makes of a CNAB 400 remittance
beyond the layout tables, its texts for a refused title, and its CNAB 400 return.

The return carries the bank's occurrence code at 109-110 (02 entry confirmed, 03 entry refused,
06 paid, 09 written off) and the reasons of a refusal at 302-311.
"""
import leitor_cnab

MOTIVOS = {
    "01": "01-Código do banco inválido", "02": "02-Registro fora de ordem",
    "05": "05-Código de ocorrência inválido", "07": "07-Agência/conta inválida",
    "08": "08-Nosso número inválido", "09": "09-Nosso número duplicado",
    "16": "16-Data de vencimento inválida", "20": "20-Valor do título inválido",
    "24": "24-Data de emissão inválida", "45": "45-Nome do sacado não informado",
    "46": "46-Inscrição do sacado inválida", "48": "48-CEP inválido",
    "60": "60-Movimento para título não cadastrado", "64": "64-Sequência do registro inválida",
    "88": "88-Arquivo em duplicidade",
}


def digito_nosso_numero(agencia, nosso_numero):
    """Modulus 11 of the agency (4) and the own number (10), weights 2 to 9 from the right;
    0 where 11 minus the rest is above 9."""
    soma, peso = 0, 2
    for d in reversed(agencia + nosso_numero):
        soma += int(d) * peso
        peso = 2 if peso == 9 else peso + 1
    dv = 11 - soma % 11
    return "0" if dv > 9 else str(dv)


def recusas_remessa(registros):
    """{line of the detail: reason code} for each title the bank refuses on its own rules."""
    recusas = {}
    for r in registros:
        if r["registro"] != "detalhe":
            continue
        c = r["campos"]
        if c["nosso_numero"].strip("0") == "" or \
                c["digito_nosso_numero"] != digito_nosso_numero(c["agencia"], c["nosso_numero"]):
            recusas[r["linha"]] = "08"
        elif not c["nome_sacado"].strip():
            recusas[r["linha"]] = "45"
        elif c["cep_sacado"].strip("0") == "":
            recusas[r["linha"]] = "48"
    return recusas


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "agencia": ced["agencia"], "cpf_cnpj_cedente": ced["cpf_cnpj"], "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        nn = t["nosso_numero"]  # ten digits and the check digit
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "agencia": ced["agencia"], "conta": ced["conta"], "codigo_cedente": ced["convenio"],
            "uso_empresa": t["numero_documento"], "conta_final": ced["conta"][-4:],
            "nosso_numero": nn[:10], "digito_nosso_numero": nn[10:] or "0", "codigo_movimento": d["codigo"],
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
            "banco_cobrador": "389" if liquidado else "000", "agencia_cobradora": ced["agencia"] if liquidado else "0",
            "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0), "data_credito": data_texto(d.get("credito"), 6),
            "motivos": d.get("motivo", "") if d["codigo"] == "03" else "", "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
