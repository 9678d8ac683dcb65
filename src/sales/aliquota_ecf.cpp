// The fiscal printer's tax code of a coupon item.
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "common/formatacao.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/rotinas_venda.h"

namespace zx {
namespace {

// 17 gives "1700", 5 gives "0500".
QString digitosAliquota(double aliquota) {
    return completa_zeros_esquerda(extrai_somente_numeros(formata_numero(aliquota, 2)), 4);
}

// The first printer position holding the rate (both taken to two decimals); 0 when none. An
// empty position (0) holds no rate, so a rate of 0 is never found there.
int posicaoAliquota(double aliquota) {
    const double procurada = arredonda_valor(aliquota, 2);
    for (int i = 1; i <= 20; ++i) {
        const double programada = aliquotas_impressora[static_cast<std::size_t>(i)];
        if (programada > 0 && arredonda_valor(programada, 2) == procurada) {
            return i;
        }
    }
    return 0;
}

QString codigo(int posicao, QChar tipo, double aliquota) {
    return completa_zeros_esquerda(QString::number(posicao), 2) + tipo + digitosAliquota(aliquota);
}

}  // namespace

QString monta_codigo_aliquota_ecf(const QString& tipo, const QString& cst, double aliquota) {
    if (tipo == QStringLiteral("Prestação de Serviço")) {
        // The till's company row while the workstation sells from its own database.
        const db::Field* iss = empresa_em_uso().findField("ALIQUOTA_ISS");
        const double aliquota_iss = iss ? iss->asFloat() : 0.0;
        const int posicao = posicaoAliquota(aliquota_iss);
        return posicao > 0 ? codigo(posicao, QLatin1Char('S'), aliquota_iss) : QString();
    }
    if (cst == QLatin1String("060")) {
        return QStringLiteral("F1");
    }
    if (cst == QLatin1String("041")) {
        return QStringLiteral("N1");
    }
    if (cst == QLatin1String("040") || !(aliquota > 0)) {
        return QStringLiteral("I1");
    }
    bool programada = false;
    for (int i = 1; i <= 20; ++i) {
        programada = programada || aliquotas_impressora[static_cast<std::size_t>(i)] > 0;
    }
    if (programada) {
        const int posicao = posicaoAliquota(aliquota);
        return posicao > 0 ? codigo(posicao, QLatin1Char('T'), aliquota) : QString();
    }
    // A printer whose table could not be read: the usual positions of the four common rates.
    static const struct {
        double aliquota;
        const char* codigo;
    } padrao[] = {{7, "01T0700"}, {12, "02T1200"}, {17, "03T1700"}, {25, "04T2500"}};
    const double a = arredonda_valor(aliquota, 2);
    for (const auto& p : padrao) {
        if (a == p.aliquota) {
            return QString::fromLatin1(p.codigo);
        }
    }
    return {};
}

}  // namespace zx
