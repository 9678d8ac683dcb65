#pragma once
// The steps of the cash-register database (FRENTE_CAIXA.FDB), each behind the cash-register
// gate of its month, and their registration.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// Company and cash-register settings, persons, coupon taxes, supplier bar codes, the fiscal
// classification table, TEF settings, row hashes, card operators and the coupon triggers.
void atualiza_banco_frente_caixa_2019_07(MotorAtualizacao& m);
// The database's own version stamp and the wider supplier bar codes.
void atualiza_banco_frente_caixa_2019_08(MotorAtualizacao& m);
// The yearly generators, while the 2019-07 gate still passes.
void atualiza_banco_frente_caixa_2019_09(MotorAtualizacao& m);

void registra_passos_frente_caixa(RegistroAtualizacao& registro);

}  // namespace zx
