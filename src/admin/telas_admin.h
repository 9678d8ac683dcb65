#pragma once
// The administration windows with rules of their own, registered with the screen registry.

namespace zx::forms {
struct DeclaracaoCadastro;
}

namespace zx::admin {

void registra_tela_configuracao_usuario();
void registra_tela_empresa();
// The database backup window.
void registra_tela_backup();
// The company window's declaration, as the registration family's checks read it.
forms::DeclaracaoCadastro declaracao_empresa();

}  // namespace zx::admin
