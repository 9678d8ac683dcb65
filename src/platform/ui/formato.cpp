/*
 * Writes numbers and dates as Brazilian text and reads typed text back, keeping no state between
 * calls. formataNumero cuts the mask into leading text, a run of digit characters and trailing
 * text, takes the rounded digits from arredonda as strings, then trims, pads, groups and signs
 * them. The version with a count of decimals only builds a mask and goes the same way. leNumero
 * and leData give nothing when the text does not parse. The last two functions serve the "#" masks
 * of line edits.
 */
#include "platform/ui/formato.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace zx::ui {
namespace {

bool caractereMascara(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Rounds the shortest decimal form of |valor| to `casas` digits, half away from zero:
// the whole digits and the decimal digits.
std::pair<std::string, std::string> arredonda(double valor, int casas) {
    // Room for a finite double in fixed form: at most 309 whole digits, or a tiny fraction of some
    // 325 characters.
    char buf[400];
    auto [fim, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed);
    std::string texto(buf, ec == std::errc() ? fim : buf);
    const auto ponto = texto.find('.');
    std::string inteiro = texto.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
    const auto n = static_cast<std::size_t>(std::max(casas, 0));
    // Only the first dropped digit decides: 2.675 to two places keeps "67" and drops a "5", so it
    // goes up.
    const bool sobe = fracao.size() > n && fracao[n] >= '5';
    fracao.resize(n, '0');
    if (sobe) {
        std::string digitos = inteiro + fracao;
        auto i = digitos.size();
        // The carry runs through the nines: 9.995 to two places turns "999" into "000", the added
        // 1 makes "1000", and the cut two digits from the end gives "10" and "00".
        while (i > 0 && digitos[i - 1] == '9') {
            digitos[--i] = '0';
        }
        if (i == 0) {
            digitos.insert(digitos.begin(), '1');
        } else {
            ++digitos[i - 1];
        }
        inteiro = digitos.substr(0, digitos.size() - n);
        fracao = digitos.substr(digitos.size() - n);
    }
    return {inteiro.empty() ? std::string("0") : inteiro, fracao};
}

QString agrupaMilhar(QString inteiro) {
    // Goes from right to left, so a dot put in does not shift the places still to come: "1234567"
    // gets one at 4, then at 1.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    return inteiro;
}

bool temDigitoNaoZero(const QString& s) {
    for (QChar c : s) {
        if (c >= u'1' && c <= u'9') {
            return true;
        }
    }
    return false;
}

// Up to 15 significant digits, as the windows show an unformatted number.
QString formaCurta(double valor) {
    QString t = QString::number(valor, 'g', 15);
    // 'g' turns to an exponent from 1e15 up and below 0.0001; those are written with two decimals
    // instead.
    if (t.contains(u'e')) {
        t = QString::number(valor, 'f', 2);
    }
    return t.replace(u'.', u',');
}

}  // namespace

QString formataNumero(double valor, const QString& mascara) {
    if (!std::isfinite(valor)) {
        return QStringLiteral("0");
    }
    if (mascara.isEmpty()) {
        return formaCurta(valor);
    }
    qsizetype inicio = 0;
    while (inicio < mascara.size() && !caractereMascara(mascara[inicio])) {
        ++inicio;
    }
    qsizetype fim = inicio;
    while (fim < mascara.size() && caractereMascara(mascara[fim])) {
        ++fim;
    }
    const QString digitos = mascara.mid(inicio, fim - inicio);
    const qsizetype ponto = digitos.indexOf(u'.');
    const QString mascaraInteiro = ponto < 0 ? digitos : digitos.left(ponto);
    const QString mascaraFracao = ponto < 0 ? QString() : digitos.mid(ponto + 1);
    const int minInteiro = static_cast<int>(mascaraInteiro.count(u'0'));
    // "0.0#" gives a minimum of 1 and a maximum of 2: 1.5 shows as "1,5" and 1.25 as "1,25".
    const int minFracao = static_cast<int>(mascaraFracao.count(u'0'));
    const int maxFracao = minFracao + static_cast<int>(mascaraFracao.count(u'#'));

    auto [i, f] = arredonda(valor, maxFracao);
    QString inteiro = QString::fromLatin1(i.c_str());
    QString fracao = QString::fromLatin1(f.c_str());
    while (fracao.size() > minFracao && fracao.endsWith(u'0')) {
        fracao.chop(1);
    }
    while (inteiro.size() > 1 && inteiro.startsWith(u'0')) {
        inteiro.remove(0, 1);
    }
    // With no "0" in the whole part, 0.5 through "#.00" gives ",50"; the zero stays when no
    // decimals follow, so the number never vanishes.
    if (inteiro == QLatin1String("0") && minInteiro == 0 && !fracao.isEmpty()) {
        inteiro.clear();
    }
    // Padding comes before grouping, so the forced zeros are grouped too: 12 through "0,000" gives
    // "0.012".
    inteiro = inteiro.rightJustified(minInteiro, u'0');
    if (mascaraInteiro.contains(u',')) {
        inteiro = agrupaMilhar(inteiro);
    }
    QString saida = fracao.isEmpty() ? inteiro : inteiro + u',' + fracao;
    // Tested on the rounded text, so -0.004 through "0.00" gives "0,00" without a sign. The sign
    // goes after the mask's leading text: "R$ -5,00".
    if (valor < 0 && temDigitoNaoZero(saida)) {
        saida.prepend(u'-');
    }
    return mascara.left(inicio) + saida + mascara.mid(fim);
}

QString formataNumero(double valor, int casas, bool milhar) {
    const QString decimais = casas > 0 ? QStringLiteral(".") + QString(casas, u'0') : QString();
    return formataNumero(valor, (milhar ? QStringLiteral(",0") : QStringLiteral("0")) + decimais);
}

std::optional<double> leNumero(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    if (!t.contains(u',')) {
        // A lone dot followed by other than three digits is a decimal point ("1234.56").
        const qsizetype ponto = t.indexOf(u'.');
        if (ponto >= 0 && t.count(u'.') == 1 && t.size() - ponto - 1 != 3) {
            t.replace(u'.', u',');
        }
    }
    // The thousands dots must go before the comma becomes a dot, or the decimal point would be
    // lost with them.
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

QString formataData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formataDataHora(const QDateTime& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

std::optional<QDate> leData(const QString& texto) {
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3 || partes[2].size() != 4) {
        return std::nullopt;
    }
    int v[3];
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        v[k] = partes[k].toInt(&ok);
        if (!ok || partes[k].isEmpty() || partes[k].size() > (k == 2 ? 4 : 2)) {
            return std::nullopt;
        }
    }
    // The parts come as day, month, year and QDate takes them reversed; it also refuses days such
    // as 31/02.
    const QDate data(v[2], v[1], v[0]);
    if (!data.isValid()) {
        return std::nullopt;
    }
    return data;
}

QString mascaraEntrada(const QString& mascara) {
    QString saida;
    for (QChar c : mascara) {
        if (c == u'#') {
            saida += u'9';
        } else if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c)) {
            saida += u'\\';
            saida += c;
        } else {
            saida += c;
        }
    }
    return saida + QStringLiteral(";_");
}

bool mascaraVazia(const QString& texto, const QString& mascara) {
    for (QChar c : texto) {
        // "#" in the text counts as content, since in the mask it stands for a digit and is no
        // literal.
        if (c != u' ' && c != u'_' && (c == u'#' || !mascara.contains(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace zx::ui
