#include "common/rotinas_texto.h"

#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QVariant>

#include <malloc.h>
#include <cmath>

namespace zx {
namespace {

bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}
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
        if (const qsizetype i = de.indexOf(c); i >= 0) {
            c = para[i];
        }
    }
    return r;
}

}  // namespace

QString completa_espacos_esquerda(const QString& texto, int tamanho) {
    return texto.rightJustified(tamanho, u' ');
}
QString completa_espacos_direita(const QString& texto, int tamanho) {
    return texto.leftJustified(tamanho, u' ');
}
QString centraliza_texto(const QString& texto, int tamanho) {
    QString r = texto;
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
QString remove_aspas_simples(const QString& texto) {
    return filtra(texto, [](QChar c) { return c != u'\''; });
}
QString remove_espacos(const QString& texto) {
    return filtra(texto, [](QChar c) { return c != u' '; });
}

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
    while (fim > 0 && texto[fim - 1].unicode() <= u' ') {
        --fim;
    }
    return texto.left(fim);
}

QString formata_valor_duas_casas(double valor) {
    const QString t = ui::formataNumero(valor, QString());
    const qsizetype virgula = t.indexOf(u',');
    return virgula < 0 ? t : t.left(virgula + 3);
}

double calcula_valor_parcela(int parcelas, double taxa, double valor) {
    if (parcelas <= 0 || taxa <= 0 || valor <= 0) {
        return 0;
    }
    const double i = taxa / 100;
    return valor * i / (1 - 1 / calcula_potencia(parcelas, 1 + i));
}

double calcula_potencia(int expoente, double base) {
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
    if (QDate(mes.year(), mes.month(), dia).isValid()) {
        return QStringLiteral("%1/%2/%3").arg(dia).arg(mes.month()).arg(mes.year());
    }
    return ui::formataData(calcula_ultimo_dia_mes(mes));
}

QDate calcula_ultimo_dia_mes(const QDate& data) {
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
    if (dia < 1 || dia > 28) {
        return hoje;
    }
    const QDate mes = hoje.day() < dia ? calcula_primeiro_dia_mes(hoje)
                                       : calcula_primeiro_dia_mes(hoje).addMonths(1);
    return QDate(mes.year(), mes.month(), dia);
}

QString formata_data_mes_dia_ano(const QString& data_hora) {
    const auto d = ui::leData(data_hora.trimmed().left(10));
    return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : QString();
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
    malloc_trim(0);
    QApplication::processEvents();
}

void toca_aviso_sonoro() {
    for (int i = 0; i < 3; ++i) {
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
