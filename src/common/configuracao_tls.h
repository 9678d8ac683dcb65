#pragma once
// How the program's HTTPS calls (the fiscal web services) negotiate TLS, from the company's
// CONFIGURACAO_TLS. "Não gerenciar" leaves the library's choice (TLS 1.2 or later); any other
// value asked the system for TLS 1.0 and 1.2 alone, which here is TLS 1.2 alone: nothing below
// 1.2 is ever offered, and the server's certificate and name are always verified.

#include <QString>

namespace zx {

struct ConfiguracaoTls {
    bool gerenciado = false;
    // Newer versions than 1.2 are left out.
    bool somente_tls12 = false;
};

inline ConfiguracaoTls configuracao_tls;

// From the value of CAD_EMPRESA.CONFIGURACAO_TLS.
ConfiguracaoTls configuracao_tls_empresa(const QString& valor);
// Keeps the setting in configuracao_tls and hands it to the HTTPS layer.
void aplica_configuracao_tls(const ConfiguracaoTls& configuracao);

}  // namespace zx
