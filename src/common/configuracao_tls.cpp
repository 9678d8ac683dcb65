#include "common/configuracao_tls.h"

#include "platform/net/https_client.h"

namespace zx {

ConfiguracaoTls configuracao_tls_empresa(const QString& valor) {
    ConfiguracaoTls c;
    if (valor == QStringLiteral("Não gerenciar")) {
        return c;
    }
    c.gerenciado = true;
    // "Utilizar versão 1.0" asked for SSL 3.0 and TLS 1.0 too: TLS 1.2 is as low as we go.
    c.somente_tls12 = true;
    return c;
}

void aplica_configuracao_tls(const ConfiguracaoTls& configuracao) {
    configuracao_tls = configuracao;
    net::setTlsPolicy({.onlyTls12 = configuracao.somente_tls12});
}

}  // namespace zx
