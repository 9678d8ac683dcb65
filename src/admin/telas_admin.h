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
// The program's update fetched over FTP.
void registra_tela_atualizacao_ftp();
// The product catalogue copied into another database.
void registra_tela_mov_exportacao_cadastro();
// Who may do what, per user, module, routine and screen.
void registra_tela_rel_privilegio_acesso();
// The B2W price sheet turned into CNova's price file or into the products' prices.
void registra_telas_atualizar_preco();
// The company's own authorised NF-e files read back into sales invoices (support entry 4.3).
void registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
// The technicians' tool box "frmsuporte" and, once, every repair its menu runs.
void registra_tela_suporte();
// The company window's declaration, as the registration family's checks read it.
forms::DeclaracaoCadastro declaracao_empresa();

}  // namespace zx::admin
