#pragma once
// The administration windows with rules of their own, registered with the screen registry.

namespace zx::admin {

void registra_tela_configuracao_usuario();
void registra_tela_empresa();

}  // namespace zx::admin
