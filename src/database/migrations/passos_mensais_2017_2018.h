#pragma once
// The monthly steps of the main database from 2017-08 to 2018-03, each behind the gate of its
// own month, and their registration.

#include <QString>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_08(MotorAtualizacao& m);
void atualiza_banco_2017_09(MotorAtualizacao& m);
void atualiza_banco_2017_10(MotorAtualizacao& m);
void atualiza_banco_2017_11(MotorAtualizacao& m);
void atualiza_banco_2017_12(MotorAtualizacao& m);
void atualiza_banco_2018_01(MotorAtualizacao& m);
void atualiza_banco_2018_02(MotorAtualizacao& m);
void atualiza_banco_2018_03(MotorAtualizacao& m);

// The update server's folder, user and password that the 2017-09 step writes into the system
// parameters: the settings file (ZX_SECURITY_SETTINGS, else
// ~/.config/zentorix/seguranca.conf), section [AtualizacaoFtp], keys Diretorio, Usuario and
// Senha (Base64 texts for the last two), each with its default.
QString diretorio_ftp_atualizacao();
QString usuario_ftp_atualizacao();
QString senha_ftp_atualizacao();

// Registers each month as its own step {year, month, 1}.
void registra_passos_mensais_2017_08_a_2018_03(RegistroAtualizacao& registro);

}  // namespace zx
