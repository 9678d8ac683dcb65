"""Bank 394 (BMC) for the bank simulator: bank 745's CNAB 400 return with the file number in the
header and the reasons of a refusal written out in the bank's words at 302-351.
"""
import banco_745

# The bank's words for each of the simulator's reasons (the common codes).
MOTIVOS = {
    "01": "BANCO COBRADOR INVALIDO", "02": "TIPO DE REGISTRO INVALIDO",
    "05": "CODIGO DE OCORRENCIA INVALIDO", "07": "CONTA INFORMADA INVALIDA",
    "08": "NOSSO NUMERO INVALIDO", "09": "TITULO JA CADASTRADO",
    "16": "DATA DE VENCIMENTO INVALIDA", "20": "VALOR DO TITULO INVALIDO",
    "21": "ESPECIE DO TITULO INVALIDA", "23": "ACEITE INVALIDO", "24": "DATA DE EMISSAO INVALIDA",
    "38": "CODIGO DE INSTRUCAO INVALIDO", "44": "TIPO DE MOEDA INVALIDO",
    "45": "FALTA NOME DO SACADO", "46": "INSCRICAO DO SACADO INVALIDA",
    "47": "FALTA ENDERECO DO SACADO", "48": "CEP DO SACADO INVALIDO",
    "52": "FALTA SIGLA DA UF DO SACADO", "60": "TITULO NAO CADASTRADO",
    "64": "SEQUENCIA DE REGISTRO INVALIDA", "88": "ARQUIVO EM DUPLICIDADE",
}


def motivos_do_banco(codigo):
    return "%s-%s" % (codigo, MOTIVOS.get(codigo, "REGISTRO INVALIDO"))


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    return banco_745.linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto, motivos_do_banco)
