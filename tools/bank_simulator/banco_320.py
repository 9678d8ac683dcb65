"""Bank 320 (BIC Banco) for the simulator: its refusal texts and its CNAB 400 return, written as
bank 291's with BIC's payee code right-aligned and one reason code at 135-136.
"""
import banco_291

# The bank's texts of the reasons it refuses a title with.
MOTIVOS = {
    "12": "12-Ocorrência não cadastrada", "13": "13-Cep não cadastrado - não atendido",
    "14": "14-Agência cobradora não permitida", "15": "15-Erro digito nosso número",
    "16": "16-Título vencido",
}

codigo_retorno_400 = banco_291.codigo_retorno_400


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    return banco_291.linhas_retorno_bcn(leiaute, ced, detalhes, data, numero, data_texto, "320",
                                        codigo_cedente=ced["convenio"].rjust(10))
