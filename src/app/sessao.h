#pragma once
// Loading the login state from the database, and the company switches read from it.

#include <QString>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class Provider;
}  // namespace db

// The company, parameter and user rows each data module holds for the login state, read
// through the providers' own connection; the user row carries its company's trade name
// (FANTASIA_EMPRESA) and name (NOME_EMPRESA) and its department (DESCRICAO_DEPARTAMENTO_EMPRESA).
void prepara_linhas_sessao(db::Provider& dspempresa, db::ClientDataSet& qryempresa,
                           db::Provider& dspparametro_sistema,
                           db::ClientDataSet& qryparametro_sistema,
                           db::Provider& dspusuario_sistema, db::ClientDataSet& qryusuario_sistema);

// The login state after a successful login (the company and user codes set): the main
// module's rows and, on a till, the till module's. The main window and every test that works
// as a logged-in user come through here.
void inicia_sessao();
// Reopens the company (with the names of its city, state and country, the state's IBGE code
// and the country's code), software-house, parameter and user rows of the data module and fills
// `fantasia_empresa`, `login_usuario` and the report paper settings. A company row that cannot
// be opened shows its message and aborts the action.
void carrega_dados_sessao();
// The key of the PARAMETRO_SISTEMA row the login state reads (the company's own or row 1).
int linha_parametro_sistema();
// The same for the cash-register module, plus the till's own row; nothing unless the
// workstation is a till.
void carrega_dados_sessao_frente_caixa();
// CAD_TELA_SISTEMA.CADASTRO of the screen with that name in the till database; 0 when it has
// none (or no such table) or the workstation has no till database open.
int busca_codigo_tela_frente_caixa(const QString& nome_tela);
// Reopens the server connection after off-line work; false when it cannot (or must not).
bool reconecta_banco_servidor();
// The connection the point of sale reads customers and sellers from at this moment: the till
// database unless the company syncs its till data, else the server while it can be reached.
// The first call after the server was lost warns once and lets the server connection go.
db::Connection& obtem_conexao_frente_caixa();
// Where a point-of-sale lookup reads, in `origem_dados`: "Servidor" when the till's company
// syncs its data and the server can be reached, "Frente Caixa" otherwise.
void aplica_origem_dados_frente_caixa();
// The database the login window checks users against: the till's own while the workstation
// works from it (off-line, or the server connection failed at start-up).
db::Connection& conexao_login();
// The company row in use: the till's while the workstation works from its own database.
db::ClientDataSet& empresa_em_uso();

// True when the company row's column holds "2". A column the row does not have shows the
// system's message and reads as off.
bool verifica_parametro_empresa(const QString& coluna);
QString obtem_cnpj_empresa_numeros();
QString obtem_cnpj_empresa_formatado();
bool verifica_simples_nacional();
// The company's Simples Nacional ICMS rate; 0 outside the Simples Nacional.
double obtem_aliquota_simples_nacional();
// A typed barcode's digits, "*" and ","; letters too when the company switch
// UTILIZA_LETRAS_CODIGO_BARRA is "2" in the till's company row (`origem_dados` "Frente Caixa")
// or the server's.
QString filtra_codigo_barras(const QString& texto);
// Barcodes are held per supplier: the barcode kind "Grade" with the supplier switch on.
bool verifica_codigo_barra_grade_fornecedor();

// The return CFOP of a sale CFOP: the company's own map first, then the fixed pairs. A CFOP
// neither knows shows the system's message and aborts the action.
QString obtem_cfop_devolucao(const QString& cfop_venda);
// Reopens the data module's city row (with the state's IBGE code) for the city code.
void abre_consulta_cidade(int cidade);
// CADASTRO of the city with that name in that state (both trimmed, a to z upper-cased);
// 0 when either is empty or no city has them.
int obtem_codigo_cidade(const QString& nome, const QString& estado);

}  // namespace zx
