// The product window's pure rules: prices, the CEST's written form and the manual's path.

#include "registrations/produtos/cadastro_produto.h"

#include "app/tributos_item_nota.h"
#include "common/uglobal.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace zx::produtos {
namespace {

// A derived value whose computation fails (a division by zero, an overflow) is stored as 0.
double ou_zero(double valor, int casas) {
    return std::isfinite(valor) ? arredonda_valor(valor, casas) : 0.0;
}

}  // namespace

QString caminho_manual_produto(int empresa, int codigo) {
    return QDir(diretorio_servidor).filePath(QStringLiteral("Manual/Empresa_%1/Produto_%2.pdf")
                                                 .arg(empresa, 3, 10, QLatin1Char('0'))
                                                 .arg(codigo));
}

QString formata_cest(const QString& digitado) {
    QString d = digitado;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (d.size() < 7) {
        d += QLatin1Char('0');
    }
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5);
}

double lucro_pelo_custo(double custo, double venda) {
    return custo > 0 && venda > 0 ? ou_zero((venda - custo) / custo * 100.0, 4) : 0.0;
}

double venda_pelo_lucro(double custo, double lucro) {
    return custo > 0 ? ou_zero(lucro / 100.0 * custo + custo, 4) : 0.0;
}

double preco_unidade_calculo(double venda, double quantidade) {
    return ou_zero(quantidade > 0 ? venda / quantidade : venda, 2);
}

std::pair<double, double> precos_intervalo(double venda, double intervalo) {
    if (!(intervalo > 0)) {
        return {0.0, 0.0};
    }
    return {ou_zero(venda - intervalo / 100.0 * venda, 2), ou_zero(intervalo / 100.0 * venda + venda, 2)};
}

}  // namespace zx::produtos
