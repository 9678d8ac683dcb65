"""Bank 353 (Santander) for the simulator: its CNAB 400 return, written as bank 291's with
Santander's account block; the reason of a refusal goes in the first of its three-digit error
codes (137-145).
"""
import banco_291

# Santander's return carries no reason the library reads: refusals keep the simulator's words.
MOTIVOS = {}

codigo_retorno_400 = banco_291.codigo_retorno_400


def linhas_retorno_400(leiaute, ced, detalhes, data, numero, data_texto):
    return banco_291.linhas_retorno_bcn(leiaute, ced, detalhes, data, numero, data_texto, "353",
                                        campo_motivo="erros", motivo=lambda codigo: codigo.zfill(3))
