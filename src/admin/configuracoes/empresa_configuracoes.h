#pragma once
// The system settings window: the company row's switches page by page, through three datasets
// (general, services, purchases) saved in one transaction.

namespace zx::admin {

void registra_tela_empresa_configuracoes();

}  // namespace zx::admin
