#pragma once
// Loading the login state from the database, and the company switches read from it.

#include <QString>

namespace zx {

// Reopens the company, software-house, parameter and user rows of the data module and fills
// `fantasia_empresa`, `login_usuario` and the report paper settings. A company row that cannot
// be opened shows its message and aborts the action.
void carrega_dados_sessao();
// The same for the cash-register module; nothing unless the workstation is a till.
void carrega_dados_sessao_frente_caixa();
// Reopens the server connection after off-line work; false when it cannot (or must not).
bool reconecta_banco_servidor();

// True when the company row's column holds "2". A column the row does not have shows the
// system's message and reads as off.
bool verifica_parametro_empresa(const QString& coluna);
QString obtem_cnpj_empresa_numeros();
QString obtem_cnpj_empresa_formatado();
bool verifica_simples_nacional();

}  // namespace zx
