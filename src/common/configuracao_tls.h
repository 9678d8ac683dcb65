#pragma once
// How the program's HTTPS calls (the fiscal web services) negotiate TLS. Start-up fills it from
// the company's CONFIGURACAO_TLS; the HTTP layer reads it for every request.

#include <QString>

namespace zx {

enum class VersaoTls { Tls10, Tls12 };

struct ConfiguracaoTls {
    // Whether the caller changes anything ("Não gerenciar" leaves the library's defaults).
    bool gerenciado = false;
    // Lowest protocol version offered. SSL 3.0 is never offered.
    VersaoTls versao_minima = VersaoTls::Tls12;
    // Revocation lists are not consulted: the authorities' chains often lack reachable ones.
    bool verifica_revogacao = false;
    // The server's certificate and name are always verified.
    bool verifica_certificado = true;
};

inline ConfiguracaoTls configuracao_tls;

// From the value of CAD_EMPRESA.CONFIGURACAO_TLS.
ConfiguracaoTls configuracao_tls_empresa(const QString& valor);

}  // namespace zx
