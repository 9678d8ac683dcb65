/*
 * Helpers that filter, replace and pad text, work out dates and instalments, and change letter
 * case. The text routines return a new string and leave their argument alone; most filters share
 * filtra with a different test, and replacements by position share troca. Typed dates are read by
 * ui::leData, and today's date comes from relogio, so a fixed clock governs both
 * calcula_proxima_data_dia and monta_mensagem_aniversario. Those two also write dia_data, mes_data
 * and ano_data as a side effect.
 */
#include "common/rotinas_texto.h"

#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QStringList>
#include <QVariant>

#include <malloc.h>
#include <cmath>
#include <stdexcept>

namespace zx {
namespace {

bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Plain A to Z only: accented letters fail the test, so extrai_letras_numeros turns "Ação 1" into
// "Ao1". Run remove_acentos first where they matter.
bool letra(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

template <typename Mantem>
QString filtra(const QString& texto, Mantem mantem) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (mantem(c)) {
            r += c;
        }
    }
    return r;
}

// Each character of `de` becomes the one at the same place of `para`.
QString troca(const QString& texto, const QString& de, const QString& para) {
    QString r = texto;
    for (QChar& c : r) {
        // The index found in `de` is used in `para`, so the two strings must have the same length
        // and order. Characters not listed stay as they are.
        if (const qsizetype i = de.indexOf(c); i >= 0) {
            c = para[i];
        }
    }
    return r;
}

}  // namespace

// Text already longer than `tamanho` comes back whole, never cut; the other padding routines here
// do the same.
QString completa_espacos_esquerda(const QString& texto, int tamanho) {
    return texto.rightJustified(tamanho, u' ');
}
QString completa_espacos_direita(const QString& texto, int tamanho) {
    return texto.leftJustified(tamanho, u' ');
}
QString centraliza_texto(const QString& texto, int tamanho) {
    QString r = texto;
    // Each turn adds a space on both sides, so the length grows by two: "abc" with 6 goes to 5 and
    // then 7 characters.
    while (r.size() < tamanho) {
        r = u' ' + r + u' ';
    }
    return r;
}
QString completa_zeros_direita(const QString& texto, int tamanho) {
    return texto.leftJustified(tamanho, u'0');
}

QString extrai_somente_numeros(const QString& texto) {
    return filtra(texto, digito);
}
QString extrai_numeros_virgula_ponto(const QString& texto) {
    return filtra(texto, [](QChar c) { return digito(c) || c == u',' || c == u'.'; });
}
QString extrai_numeros_virgula(const QString& texto) {
    return filtra(texto, [](QChar c) { return digito(c) || c == u','; });
}
QString extrai_letras_numeros(const QString& texto) {
    return filtra(texto, [](QChar c) { return digito(c) || letra(c); });
}
QString extrai_alfanumericos(const QString& texto) {
    return extrai_letras_numeros(texto);
}
QString filtra_codigo_barras(const QString& texto, bool permite_letras) {
    return filtra(texto, [&](QChar c) {
        return digito(c) || c == u'*' || c == u',' || (permite_letras && letra(c));
    });
}
QString padrao_like_contendo(const QString& texto) {
    QString t = texto;
    // The backslash is doubled first; done later, it would also double the ones placed before %
    // and _. "50%" becomes "%50\%%". The LIKE that receives it must take the backslash as its
    // escape character.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QString remove_aspas_simples(const QString& texto) {
    return filtra(texto, [](QChar c) { return c != u'\''; });
}
QString remove_espacos(const QString& texto) {
    return filtra(texto, [](QChar c) { return c != u' '; });
}

// Each rejected character becomes one space, so the length and the positions are kept. Accented
// letters are rejected too: "São-1" gives "S o 1".
QString substitui_caracteres_especiais(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        if (!digito(c) && !letra(c) && c != u' ' && c != u',' && c != u'.') {
            c = u' ';
        }
    }
    return r;
}
QString substitui_quebra_linha(const QString& texto) {
    // Only the pair is replaced. A lone carriage return, such as obtem_quebra_linha gives, stays
    // in the text.
    return QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}
QString remove_acentos(const QString& texto) {
    return troca(texto, QStringLiteral("áàãâäéèêëíìîïóòõôöúùûüçÁÀÃÂÄÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ"),
                 QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC"));
}
QString converte_maiusculas(const QString& texto) {
    return troca(texto, QStringLiteral("abcdefghijklmnopqrstuvwxyzáàãâäéèêëíìîïóòõôöúùûüç"),
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÁÀÃÂÄÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ"));
}
QString remove_espacos_finais(const QString& texto) {
    qsizetype fim = texto.size();
    // Codes up to the space are cut, so tabs and line ends at the end go as well.
    while (fim > 0 && texto[fim - 1].unicode() <= u' ') {
        --fim;
    }
    return texto.left(fim);
}

QString formata_valor_duas_casas(double valor) {
    const QString t = ui::formataNumero(valor, QString());
    const qsizetype virgula = t.indexOf(u',');
    // Cuts after two decimals and does not round: a formatted "1,239" gives "1,23". Text with
    // fewer decimals is returned as it is, without added zeros.
    return virgula < 0 ? t : t.left(virgula + 3);
}

double calcula_valor_parcela(int parcelas, double taxa, double valor) {
    // A zero rate would make the divisor below zero, so it answers 0 like the other values that
    // are not positive.
    if (parcelas <= 0 || taxa <= 0 || valor <= 0) {
        return 0;
    }
    const double i = taxa / 100;
    // Fixed instalment with compound interest, not rounded. For 2 instalments at 10 percent on
    // 1000: 1.1 squared is 1.21, and 100 / (1 - 1 / 1.21) is about 576.19.
    return valor * i / (1 - 1 / calcula_potencia(parcelas, 1 + i));
}

double calcula_potencia(int expoente, double base) {
    // Starts at `base`, so the loop multiplies expoente - 1 times. Exponents are expected from 1
    // up, which calcula_valor_parcela ensures.
    double r = base;
    for (int k = 1; k < expoente; ++k) {
        r *= base;
    }
    return r;
}

QString monta_data_dia_mes(int dia, const QString& data_base, bool proximo_mes) {
    const QDate base = ui::leData(data_base).value_or(QDate());
    if (!base.isValid()) {
        return {};
    }
    const QDate mes = proximo_mes ? QDate(base.year(), base.month(), 1).addMonths(1)
                                  : QDate(base.year(), base.month(), 1);
    // A day the month lacks falls back to its last day: 31 with a base in January 2024 and
    // proximo_mes gives 29 February. In the normal case day and month are written without leading
    // zeros.
    if (QDate(mes.year(), mes.month(), dia).isValid()) {
        return QStringLiteral("%1/%2/%3").arg(dia).arg(mes.month()).arg(mes.year());
    }
    return ui::formataData(calcula_ultimo_dia_mes(mes));
}

QDate calcula_ultimo_dia_mes(const QDate& data) {
    // No month has more than 31 days, so 32 days after the first is in the following month: 1
    // January leads to 2 February, and the day before 1 February is the 31st.
    const QDate seguinte = calcula_primeiro_dia_mes(data).addDays(32);
    return QDate(seguinte.year(), seguinte.month(), 1).addDays(-1);
}

QDate calcula_primeiro_dia_mes(const QDate& data) {
    return QDate(data.year(), data.month(), 1);
}

QDate calcula_proxima_data_dia(int dia) {
    const QDate hoje = relogio().date();
    dia_data = hoje.day();
    mes_data = hoje.month();
    ano_data = hoje.year();
    // Days up to 28 exist in every month, so the date built below is valid. Other days answer
    // today.
    if (dia < 1 || dia > 28) {
        return hoje;
    }
    // Today does not count as the next date: on the 10th, day 15 falls in this month, while day 10
    // falls in the next.
    const QDate mes = hoje.day() < dia ? calcula_primeiro_dia_mes(hoje)
                                       : calcula_primeiro_dia_mes(hoje).addMonths(1);
    return QDate(mes.year(), mes.month(), dia);
}

QString formata_data_mes_dia_ano(const QString& data_hora) {
    // The date is what comes before the time, however many digits its day and month have.
    const auto d = ui::leData(data_hora.trimmed().section(u' ', 0, 0));
    return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString produto_etiqueta_balanca(const QString& codigo, bool usa_balanca, const QString& caracter, int inicio,
                                 int fim) {
    if (codigo.startsWith(QLatin1String("20")) && usa_balanca && !caracter.isEmpty() &&
        codigo.left(1) == caracter.left(1) && codigo.trimmed().size() == 13 && inicio > 0 && fim >= inicio) {
        // `inicio` and `fim` are positions counted from 1, both included: "2012345678901" with 3
        // and 7 gives "12345". A code that fails one of the conditions is returned whole.
        return codigo.mid(inicio - 1, fim - inicio + 1);
    }
    return codigo;
}

QString busca_nome_mes(int mes) {
    static const char* const nomes[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString escolhe_texto(bool condicao, const QString& a, const QString& b) {
    return condicao ? a : b;
}

bool verifica_texto_em_variant(const QString& texto, const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString) {
        return valor.toString() == texto;
    }
    // List elements are compared only when they are strings themselves: the text "1" does not
    // match a number 1. Other kinds of variant answer false.
    if (valor.typeId() == QMetaType::QStringList || valor.typeId() == QMetaType::QVariantList) {
        for (const QVariant& v : valor.toList()) {
            if (v.typeId() == QMetaType::QString && v.toString() == texto) {
                return true;
            }
        }
    }
    return false;
}

void libera_memoria_processo() {
    // malloc_trim hands free heap memory back to the system. processEvents then runs waiting
    // events, so other handlers can run before this call returns.
    malloc_trim(0);
    QApplication::processEvents();
}

void toca_aviso_sonoro() {
    for (int i = 0; i < 3; ++i) {
        // The beeps are queued at 0, 200 and 400 ms and the call returns at once; they sound only
        // while the event loop runs.
        QTimer::singleShot(i * 200, [] { QApplication::beep(); });
    }
}

QString busca_pasta_arquivos_programas() {
    const QString pasta = QStringLiteral("/usr");
    return QFileInfo(pasta).isDir() ? pasta : QString();
}

QString busca_nome_tipo_campo(const db::Field& campo) {
    switch (campo.dataType()) {
        case db::ColumnInfo::Type::Integer:
            return QStringLiteral("ftInteger");
        case db::ColumnInfo::Type::Date:
            return QStringLiteral("ftDate");
        default:
            return QStringLiteral("ftString");
    }
}

}  // namespace zx

namespace zx {

QString formata_data_extenso(const QDate& data) {
    return QString::number(data.day()) + QStringLiteral(" de ") + busca_nome_mes(data.month()) +
           QStringLiteral(" de ") + QString::number(data.year());
}

bool verifica_data_valida(const QString& texto) {
    return ui::leData(texto.trimmed()).has_value();
}

QString monta_mensagem_aniversario(const QString& nascimento) {
    // Blank text returns before the date globals are touched; text that is present but no date
    // throws below, so callers must be ready for the exception.
    if (nascimento.trimmed().isEmpty()) {
        return {};
    }
    const QDate hoje = relogio().date();
    dia_data = hoje.day();
    mes_data = hoje.month();
    ano_data = hoje.year();
    const auto data = ui::leData(nascimento.trimmed());
    if (!data) {
        throw std::invalid_argument("'" + nascimento.toStdString() + "' is not a valid date");
    }
    if (data->month() != mes_data) {
        return {};
    }
    if (data->day() == dia_data) {
        return QStringLiteral("Feliz Aniversário. Muitas Felicidades !!!");
    }
    // On 10 May, a birthday on the 10th gets the greeting, one on the 20th the good wishes in
    // advance, and one on the 3rd nothing.
    if (data->day() > dia_data) {
        return QStringLiteral("Desejamos a Você Cliente nos Próximos") + QChar(13) +
               QStringLiteral("Dias um Feliz Aniversário !!!");
    }
    return {};
}

QString substitui_texto(const QString& texto, const QString& antigo, const QString& novo) {
    // Replacing an empty string in Qt would insert `novo` between the characters, so the text is
    // returned unchanged.
    if (antigo.isEmpty()) {
        return texto;
    }
    return QString(texto).replace(antigo, novo, Qt::CaseSensitive);
}

QString remove_e_comercial(const QString& texto) {
    return QString(texto).remove(QLatin1Char('&'));
}

QString troca_ponto_virgula(const QString& texto) {
    QString r = texto;
    // Both signs are swapped in a single pass, "1.234,56" to "1,234.56"; two replacements in a row
    // would turn them all into the same sign.
    for (QChar& c : r) {
        if (c == QLatin1Char('.')) {
            c = QLatin1Char(',');
        } else if (c == QLatin1Char(',')) {
            c = QLatin1Char('.');
        }
    }
    return r;
}

QString troca_ponto_por_virgula(const QString& texto) {
    return QString(texto).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString obtem_quebra_linha() {
    // A carriage return alone, with no line feed.
    return QString(QChar(13));
}

QString obtem_quebra_linha_dupla() {
    return QString(2, QChar(13));
}

namespace {

// Paired with minusculas by position: a letter's index in one is its index in the other, so a
// letter must be added to both at the same place.
const QString& maiusculas() {
    static const QString s = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÁÀÃÂÄÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ");
    return s;
}
const QString& minusculas() {
    static const QString s = QStringLiteral("abcdefghijklmnopqrstuvwxyzáàãâäéèêëíìîïóòõôöúùûüç");
    return s;
}

QChar para_maiuscula(QChar c) {
    const qsizetype i = minusculas().indexOf(c);
    return i < 0 ? c : maiusculas().at(i);
}

QChar para_minuscula(QChar c) {
    const qsizetype i = maiusculas().indexOf(c);
    return i < 0 ? c : minusculas().at(i);
}

// Decides where words begin for formata_texto_maiusculas_minusculas. The hyphen is not in the
// list, so "GUARDA-ROUPA" is one word and becomes "Guarda-roupa".
bool separador(QChar c) {
    return QStringLiteral(" /\\(),.:;").contains(c);
}

}  // namespace

QString formata_texto_maiusculas_minusculas(const QString& texto, int modo) {
    static const QStringList uma = QStringLiteral(
        "A Á À Ã Â Ä E É È Ê Ë I Í Ì Î Ï O Ó Ò Õ Ô Ö U Ú Ù Û Ü X").split(QLatin1Char(' '));
    static const QStringList duas_maiusculas = {"BP", "UV", "TV"};
    static const QStringList duas_minusculas = {"MM", "CM", "MT", "KG", "EM",
                                                "DA", "DE", "DO", "AO"};
    static const QStringList tres = {"ABS", "MDF", "MDP", "PVC", "DAS", "DOS", "AOS"};
    QString r = texto;
    // Decisions read `texto` and results go to `r`, so letters already changed do not influence
    // later words. With modo 1 "MESA DE CENTRO PVC" gives "Mesa de Centro PVC"; with another modo
    // the C of "centro" stays small.
    const qsizetype n = texto.size();
    auto maiuscula_em = [&](qsizetype i) { return i < n ? para_maiuscula(texto[i]) : QChar(' '); };
    auto escreve = [&](qsizetype i, qsizetype k, bool alto) {
        for (qsizetype j = i; j < i + k && j < n; ++j) {
            r[j] = alto ? para_maiuscula(texto[j]) : para_minuscula(texto[j]);
        }
    };
    int pular = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (pular > 0) {
            --pular;
            continue;
        }
        const QChar anterior = i == 0 ? QChar(' ') : para_maiuscula(texto[i - 1]);
        if (!separador(anterior)) {
            r[i] = para_minuscula(texto[i]);
            continue;
        }
        // The word's length as the window of the current and next four characters shows it.
        int tamanho = 5;
        QString palavra;
        // Five characters are enough because the longest listed word has four; a length of 5 means
        // no listed word can match. The end of the text closes a word like a separator does, and
        // the word is collected in capitals so the lists match in either case.
        for (int k = 0; k < 5; ++k) {
            if (i + k >= n || separador(maiuscula_em(i + k))) {
                tamanho = k;
                break;
            }
            palavra += maiuscula_em(i + k);
        }
        if (tamanho == 1 && uma.contains(palavra)) {
            escreve(i, 1, i == 0);
            // Counts the rest of the word plus the separator after it, so the loop resumes at the
            // next word; the branches below do the same.
            pular = 1;
        } else if (tamanho == 2 && duas_maiusculas.contains(palavra)) {
            escreve(i, 2, true);
            pular = 2;
        } else if (tamanho == 2 && duas_minusculas.contains(palavra)) {
            escreve(i, 2, false);
            pular = 2;
        } else if (tamanho == 3 && tres.contains(palavra)) {
            escreve(i, 3, true);
            pular = 3;
        } else if (tamanho == 4 && palavra == QLatin1String("PARA")) {
            escreve(i, 4, false);
            pular = 4;
        } else {
            // Outside modo 1 a capital is given at the start of the text and after a full stop,
            // either directly or with one separator between.
            const bool alto = modo == 1 || i == 0 ||
                              (i >= 1 && texto[i - 1] == QLatin1Char('.')) ||
                              (i >= 2 && texto[i - 2] == QLatin1Char('.'));
            escreve(i, 1, alto);
        }
    }
    return r;
}

QString escapa_html(const QString& texto) {
    return texto.toHtmlEscaped();
}

}  // namespace zx
