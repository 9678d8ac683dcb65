#include "common/configuracao_tls.h"

namespace zx {

ConfiguracaoTls configuracao_tls_empresa(const QString& valor) {
    ConfiguracaoTls c;
    if (valor == QStringLiteral("Não gerenciar")) {
        return c;
    }
    c.gerenciado = true;
    // "Utilizar versão 1.0" asked for SSL 3.0 and TLS 1.0: TLS 1.0 is as low as we go.
    c.versao_minima =
        valor == QStringLiteral("Utilizar versão 1.0") ? VersaoTls::Tls10 : VersaoTls::Tls12;
    return c;
}

}  // namespace zx
