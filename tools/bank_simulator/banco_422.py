"""Bank 422 (Safra) for the bank simulator: its rejection texts and its CNAB 400 return (header,
one detail per occurrence, trailer).

The simulator's reasons (FEBRABAN codes, given by the scenarios or found by the simulator itself)
go out as Safra's three-digit rejection codes at 105-107; a code Safra has no match for goes as it
is, zero-filled. The simulator's write-off (09) is Safra's "10-BAIXADO CONFORME INSTRUÇÕES".
"""
import leitor_cnab

# The simulator's reason codes with Safra's text for each.
MOTIVOS = {
    "05": "026-CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO", "08": "028-NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO",
    "09": "072-TÍTULO JÁ EXISTE (COB)", "16": "037-DATA DE VENCIMENTO INVÁLIDA",
    "20": "044-VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO", "21": "042-ESPÉCIE DE TÍTULO INVÁLIDO",
    "23": "041-CÓDIGO DE ACEITE INVÁLIDO", "24": "036-DATA DE EMISSÃO INVÁLIDA",
    "27": "046-VALOR DE JUROS NÃO NUMÉRICO OU ZERADO", "44": "001-MOEDA INVÁLIDA",
    "45": "054-NOME DO SACADO EM BRANCO",
    "46": "052-CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    "47": "055-ENDEREÇO DO SACADO EM BRANCO", "48": "068-CEP DO SACADO NÃO CONSTA NA TABELA",
    "52": "059-ESTADO DO SACADO INVÁLIDO", "60": "078-TÍTULO INEXISTENTE (COB)",
}

MOVIMENTOS = {"09": "10"}


def motivo_safra(codigo):
    """Safra's three-digit code for a reason of the simulator."""
    if not codigo:
        return "000"
    return MOTIVOS[codigo][:3] if codigo in MOTIVOS else codigo.zfill(3)


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    linhas = [leitor_cnab.monta_registro(leiaute, "header", {
        "codigo_cedente": ced["convenio"], "nome_cedente": ced["nome"],
        "data_gravacao": data_texto(data, 6), "numero_retorno": numero, "sequencial": 1})]
    for d in detalhes:
        t = d["titulo"]
        liquidado = d["codigo"] == "06"
        linhas.append(leitor_cnab.monta_registro(leiaute, "detalhe", {
            "tipo_inscricao_cedente": ced["tipo_inscricao"].zfill(2), "cpf_cnpj_cedente": ced["cpf_cnpj"],
            "codigo_cedente": ced["convenio"], "seu_numero": t["numero_documento"],
            "nosso_numero": t["nosso_numero"], "motivo": motivo_safra(d.get("motivo")),
            "carteira": t["carteira"], "codigo_movimento": MOVIMENTOS.get(d["codigo"], d["codigo"]),
            "data_ocorrencia": data_texto(d["data"], 6), "numero_documento": t["numero_documento"],
            "vencimento": data_texto(t["vencimento"], 6), "valor_titulo": t["valor"],
            "banco_cobrador": "422" if liquidado else "000", "agencia": ced["agencia"],
            "digito_conta": ced["digito_agencia"] or " ", "especie": "  ",
            "valor_tarifa": d.get("tarifa", 0), "valor_recebido": d.get("pago", 0),
            "valor_juros": d.get("juros", 0), "sequencial": len(linhas) + 1}))
    linhas.append(leitor_cnab.monta_registro(leiaute, "trailer", {"sequencial": len(linhas) + 1}))
    return linhas
