/*
 * Prepares a test database and two process-wide settings so that mail goes to the given test
 * server. The account row takes its port and password from that server, and the user rows are then
 * pointed at the account.
 */
#include "platform/net/conta_email_teste.h"

#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"

namespace zx::net::teste {

void contaEmailNoServidor(db::Connection& banco, const ServidorSmtp& srv) {
    // Both assignments outlast this call and hold for later code in the same process.
    arquivo_ca_email = QString::fromStdString(ServidorSmtp::ArquivoCA());
    sonda_conexao_internet = [] { return true; };
    db::Statement st(banco, R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA,
        SENHA, SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
        VALUES (3, 'Loja', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
    // The column receives the output of cifra_senha_email, not the plain password.
    st.param("SENHA") = db::Value::bytes(
        cifra_senha_email(QString::fromStdString(srv.opcoes().senha)).toStdString());
    st.param("PORTA") = srv.Porta();
    st.execute();
    // With no WHERE, every user in the table gets account 3.
    db::Statement usuario(banco,
                          R"sql(UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2',
        UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = 3)sql");
    usuario.execute();
}

}  // namespace zx::net::teste
