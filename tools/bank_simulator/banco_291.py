"""Bank 291 (BCN) for the simulator: the texts of its refusals and the CNAB 400 return that
banks 291, 320 and 353 write alike (header, one detail per occurrence, trailer), each in its own
tables. A write-off is answered as done by instruction (code 10 in all three banks).
"""
import leitor_cnab

# The bank's texts of the reasons it refuses a title with (its list at 299-308).
MOTIVOS = {
    "14": "14-CEP inválido", "19": "19-Nome do sacado inválido",
    "20": "20-Endereço do sacado inválido", "51": "51-Registro de entrada em duplicidade",
}

CODIGOS_400 = {"09": "10"}


def codigo_retorno_400(codigo):
    return CODIGOS_400.get(codigo, codigo)


def linhas_retorno_bcn(leiaute, ced, detalhes, data, numero, data_texto, banco, codigo_cedente=None,
                       campo_motivo="motivo", motivo=lambda codigo: codigo):
    """The return in the bank's own tables; a refusal's reason goes in `campo_motivo` as `motivo`
    fits it."""
    comum = {"agencia": ced["agencia"], "digito_agencia": ced["digito_agencia"], "conta": ced["conta"],
             "digito_conta": ced["digito_conta"],
             "codigo_cedente": codigo_cedente if codigo_cedente is not None else ced["convenio"]}
    linhas = [leitor_cnab.monta_registro(leiaute, "header", dict(
        comum, nome_cedente=ced["nome"], data_gravacao=data_texto(data, 6), numero_retorno=numero,
        sequencial=1))]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", dict(
            comum, tipo_inscricao_cedente=ced["tipo_inscricao"].zfill(2), cpf_cnpj_cedente=ced["cpf_cnpj"],
            nosso_numero=t["nosso_numero"], carteira=t["carteira"],
            codigo_movimento=codigo_retorno_400(d["codigo"]), data_ocorrencia=data_texto(d["data"], 6),
            numero_documento=t["numero_documento"], vencimento=data_texto(t["vencimento"], 6),
            valor_titulo=t["valor"], banco_recebedor=banco if liquidado else "000",
            agencia_recebedora=ced["agencia"] if liquidado else "0",
            valor_tarifa=d.get("tarifa", 0), valor_recebido=d.get("pago", 0), valor_juros=d.get("juros", 0),
            data_credito=data_texto(d.get("credito"), 6), nome_sacado=t["nome_sacado"],
            sequencial=len(linhas) + 1, **{campo_motivo: motivo(d["motivo"]) if d["codigo"] == "03" else ""})))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    return linhas_retorno_bcn(leiaute, ced, detalhes, data, numero, data_texto, "291")
