#include "finance/payables/credor_pagar.h"

#include "common/uglobal.h"

namespace zx::pagar {

std::optional<QString> teste_credor(const forms::LinhaCodigo& l) {
    const auto sim = [&l](const char* c) { return forms::coluna_linha(l, c).trimmed() == QLatin1String("2"); };
    const auto daEmpresa = [&l](const char* c) {
        return forms::coluna_linha(l, c).trimmed() == QString::number(empresa_atual);
    };
    if (sim("TIPO_FORNECEDOR") || sim("TIPO_TRANSPORTADORA") || (sim("TIPO_VENDEDOR") && daEmpresa("VEN_EMPRESA")) ||
        (sim("TIPO_FUNCIONARIO") && daEmpresa("FUN_EMPRESA"))) {
        return std::nullopt;
    }
    const QString nome = forms::coluna_linha(l, "NOME");
    if (sim("TIPO_CLIENTE")) {
        return nome + QStringLiteral(" está configurado como Cliente. Verifique...");
    }
    if (sim("TIPO_CONVENIO")) {
        return nome + QStringLiteral(" está configurado como Convênio. Verifique...");
    }
    return QString();
}

}  // namespace zx::pagar
