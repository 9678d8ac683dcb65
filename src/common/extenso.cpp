#include "common/extenso.h"

#include "common/formatacao.h"
#include "common/mensagens.h"

namespace zx {
namespace {

const char* const kUnidades[] = {"um", "dois", "tres", "quatro", "cinco",
                                 "seis", "sete", "oito", "nove"};
const char* const kOnzeDezenove[] = {"onze", "doze", "treze", "quatorze", "quinze",
                                     "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"dez", "vinte", "trinta", "quarenta", "cinquenta",
                                "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"cento", "duzentos", "trezentos", "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos",
                                 "novecentos"};

int digito_extenso(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

}  // namespace

QString escreve_centena_extenso(const QString& cdu) {
    const auto em = [&cdu](int i) { return i < cdu.size() ? cdu[i] : QChar(u'0'); };
    const int c = digito_extenso(em(0)), d = digito_extenso(em(1)), u = digito_extenso(em(2));
    QString dezena, unidade, centena;
    if (d != 1 || u == 0) {
        if (d > 0) {
            dezena = QLatin1String(kDezenas[d - 1]);
        }
        if (u > 0) {
            unidade = QLatin1String(kUnidades[u - 1]);
        }
    } else {
        unidade = QLatin1String(kOnzeDezenove[u - 1]);
    }
    if (c == 1 && dezena.isEmpty() && unidade.isEmpty()) {
        centena = QStringLiteral("cem");
    } else if (c > 0) {
        centena = QLatin1String(kCentenas[c - 1]);
    }
    QString r = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty())) {
        r += QStringLiteral(" e ");
    }
    r += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty()) {
        r += QStringLiteral(" e ");
    }
    return r + unidade;
}

QString escreve_valor_extenso(double x) {
    if (x > 999999.99 || x < 0) {
        mostra_mensagem(QStringLiteral("O valor está fora do intervalo permitido.") +
                        QStringLiteral("O número deve ser maior ou igual a zero e menor que "
                                       "999.999,99.") +
                        QStringLiteral(" Se não for corrigido o número não será escrito por "
                                       "extenso."));
        return {};
    }
    // The digits come from the decimal form the whole system rounds with ("000000.00").
    QString s = formata_numero(x, 2);
    s.remove(u'.');
    if (s == QLatin1String("0,00")) {
        return {};
    }
    s = s.rightJustified(9, u'0');
    const QString m = escreve_centena_extenso(s.mid(0, 3));
    const QString c = escreve_centena_extenso(s.mid(3, 3));
    const QString v = escreve_centena_extenso(QStringLiteral("0") + s.mid(7, 2));
    QString r = m;
    if (!m.isEmpty()) {
        r += s.mid(3, 3) == QLatin1String("000") ? QStringLiteral(" mil reais")
                                                 : QStringLiteral(" mil, ");
    }
    if (!c.isEmpty() && ((s.mid(3, 2) == QLatin1String("00") && !m.isEmpty() && s[5] != u'0') ||
                         v.isEmpty())) {
        r += QStringLiteral("  ");
    }
    r += c;
    if (m.isEmpty() && s.mid(3, 3) == QLatin1String("001")) {
        r += QStringLiteral(" real");
    } else if (s.mid(3, 3) != QLatin1String("000")) {
        r += QStringLiteral(" reais");
    }
    if (v.isEmpty()) {
        return r + QStringLiteral(".");
    }
    if (m.isEmpty() && c.isEmpty()) {
        r = v;
    } else {
        r += QStringLiteral(", e ") + v;
    }
    return r + (s.mid(7, 2) == QLatin1String("01") ? QStringLiteral(" centavo.")
                                                    : QStringLiteral(" centavos."));
}

void monta_extenso_cheque(double valor) {
    extenso_cheque = escreve_valor_extenso(valor);
    extenso_cheque_linha_1 = extenso_cheque.mid(0, 44);
    extenso_cheque_linha_2 = extenso_cheque.mid(44, 117);
    if (extenso_cheque_linha_1.size() < 43) {
        for (int i = static_cast<int>(extenso_cheque_linha_1.size()); i <= 44; ++i) {
            extenso_cheque_linha_1 += QStringLiteral(" *");
        }
    }
    if (extenso_cheque_linha_2.size() < 72) {
        for (int i = static_cast<int>(extenso_cheque_linha_2.size()); i <= 73; ++i) {
            extenso_cheque_linha_2 += QStringLiteral(" *");
        }
    }
}

}  // namespace zx
