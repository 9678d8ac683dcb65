#pragma once
// The company's e-mail password column wide enough for the sealed form the settings write.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// What the column must hold: the sealed form of a password of up to 30 characters.
inline constexpr int kTamanhoSenhaEmailEmpresa = 60;

void alarga_senha_email_empresa(MotorAtualizacao& m);
void registra_passo_senha_email_empresa(RegistroAtualizacao& registro);

}  // namespace zx
