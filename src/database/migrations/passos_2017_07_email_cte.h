#pragma once
// The 2017-07 steps of the e-mail queue, favourite screens and wider telephones, and of the
// CT-e, MDF-e, product catalogue, mailing, tax-burden and borderô tables.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_07_email(MotorAtualizacao& m);
void atualiza_banco_2017_07_cte_mdfe_produtos(MotorAtualizacao& m);

// Registers them as steps 36 and 37 of the 2017-07 group.
void registra_passos_2017_07_email_cte(RegistroAtualizacao& registro);

}  // namespace zx
