#pragma once
// The process-wide login state: who works, where the data lives, how this workstation works.
// Only the interface thread reads and writes it.

#include <QString>

namespace zx {

// Start-up configuration (the INI file).
inline int empresa_atual = 0;
inline QString diretorio_servidor;
inline QString diretorio_linux;
inline QString porta_servidor;
inline QString numero_caixa;

// Workstation mode.
inline QString usa_impressora_fiscal;
inline bool modo_off_line = false;
inline bool falha_conexao_servidor = false;
inline QString erro_conexao_servidor;
inline bool modo_atualizacao_ativo = false;
inline bool modo_atualizacao_desta_estacao = false;

// Database login, kept as Base64 text and decoded where a connection is made.
inline QString usuario_banco_base64;
inline QString senha_banco_base64;

// Login.
inline int usuario_logado = 0;
inline QString login_usuario;
inline QString nome_usuario_logado;  // NOME of the user row, for the audit trail

// The window in use and the last dialog's answer.
inline int tela_sistema_atual = 0;
inline QString titulo_tela_atual;
inline bool senha_prevencao_confirmada = false;

// Dialog results.
inline bool confirmado = false;
inline QString opcao_impressao;

// Issue date (dd/mm/yyyy) of the document whose instalments are being typed.
inline QString data_emissao_titulos;

// "7" becomes "007"; longer texts stay as they are.
QString completa_zeros_esquerda(const QString& texto, int tamanho);

}  // namespace zx
