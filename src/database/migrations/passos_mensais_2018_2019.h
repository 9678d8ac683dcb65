#pragma once
// The monthly steps of the main database from 2018-04 to 2019-09, each behind the gate of its
// own month, and their registration.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2018_04(MotorAtualizacao& m);
void atualiza_banco_2018_05(MotorAtualizacao& m);
void atualiza_banco_2018_06(MotorAtualizacao& m);
void atualiza_banco_2018_07(MotorAtualizacao& m);
void atualiza_banco_2018_08(MotorAtualizacao& m);
void atualiza_banco_2018_09(MotorAtualizacao& m);
void atualiza_banco_2018_10(MotorAtualizacao& m);
void atualiza_banco_2018_11(MotorAtualizacao& m);
void atualiza_banco_2018_12(MotorAtualizacao& m);
void atualiza_banco_2019_01(MotorAtualizacao& m);
void atualiza_banco_2019_02(MotorAtualizacao& m);
void atualiza_banco_2019_03(MotorAtualizacao& m);
void atualiza_banco_2019_04(MotorAtualizacao& m);
void atualiza_banco_2019_05(MotorAtualizacao& m);
void atualiza_banco_2019_06(MotorAtualizacao& m);
void atualiza_banco_2019_07(MotorAtualizacao& m);
void atualiza_banco_2019_08(MotorAtualizacao& m);
void atualiza_banco_2019_09(MotorAtualizacao& m);

// Registers the steps above, one per month, in calendar order.
void registra_passos_mensais_2018_04_a_2019_09(RegistroAtualizacao& registro);

}  // namespace zx
