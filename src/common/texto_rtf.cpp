#include "common/texto_rtf.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>
#include <vector>

namespace zx {
namespace {

struct Estado {
    int fonte = 0;
    double tamanho = 12;  // points
    bool negrito = false, italico = false, sublinhado = false;
    bool ignora = false;  // inside a destination that is not text
    int destino = 0;      // 1: font table
};

QString decodifica1252(int codigo) {
    // Windows-1252 differs from Latin-1 only in 0x80-0x9F.
    static const char16_t faixa[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (codigo >= 0x80 && codigo <= 0x9F) {
        return QString(QChar(faixa[codigo - 0x80]));
    }
    return QString(QChar(codigo));
}

int codigo1252(QChar c) {
    const ushort u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    for (int i = 0x80; i <= 0x9F; ++i) {
        if (decodifica1252(i) == QString(c)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

bool e_texto_rtf(const QString& texto) {
    return texto.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void le_rtf(const QString& rtf, QTextDocument& documento) {
    documento.clear();
    QTextCursor cursor(&documento);
    std::map<int, QString> fontes;
    std::vector<Estado> pilha{Estado{}};
    QString nomeFonte;
    int fonteAtual = -1;
    // Paragraph properties: they hold until \pard and go to the paragraph its \par ends.
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool marcador = false;
    QTextList* lista = nullptr;  // the list the previous paragraph's bullet joined
    const auto fechaParagrafo = [&] {
        QTextBlockFormat b = cursor.blockFormat();
        b.setAlignment(alinhamento);
        cursor.setBlockFormat(b);
        if (!marcador) {
            lista = nullptr;
        } else if (lista) {
            lista->add(cursor.block());
        } else {
            lista = cursor.createList(QTextListFormat::ListDisc);
        }
    };
    int pularAposUnicode = 1, pular = 0;
    const auto formato = [&] {
        const Estado& e = pilha.back();
        QTextCharFormat f;
        if (const auto it = fontes.find(e.fonte); it != fontes.end()) {
            f.setFontFamilies({it->second});
        }
        f.setFontPointSize(e.tamanho);
        f.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italico);
        f.setFontUnderline(e.sublinhado);
        return f;
    };
    const auto insere = [&](const QString& t) {
        if (pular > 0) {
            pular -= static_cast<int>(t.size());
            return;
        }
        const Estado& e = pilha.back();
        if (e.ignora) {
            return;
        }
        if (e.destino == 1) {
            nomeFonte += t;
            return;
        }
        cursor.insertText(t, formato());
    };
    const int n = static_cast<int>(rtf.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            pilha.push_back(pilha.back());
            if (i + 2 < n && rtf[i + 1] == QLatin1Char('\\') && rtf[i + 2] == QLatin1Char('*')) {
                pilha.back().ignora = true;
            }
        } else if (c == QLatin1Char('}')) {
            if (pilha.back().destino == 1 && fonteAtual >= 0 && !nomeFonte.isEmpty()) {
                fontes[fonteAtual] = nomeFonte.trimmed().remove(QLatin1Char(';'));
                nomeFonte.clear();
            }
            if (pilha.size() > 1) {
                pilha.pop_back();
            }
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar p = rtf[i + 1];
            if (p == QLatin1Char('\\') || p == QLatin1Char('{') || p == QLatin1Char('}')) {
                insere(QString(p));
                ++i;
            } else if (p == QLatin1Char('\'') && i + 3 < n) {
                bool ok = false;
                const int codigo = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    insere(decodifica1252(codigo));
                }
                i += 3;
            } else if (p.isLetter()) {
                int j = i + 1;
                while (j < n && rtf[j].isLetter()) {
                    ++j;
                }
                const QString palavra = rtf.mid(i + 1, j - i - 1);
                int k = j;
                if (k < n && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
                    ++k;
                    while (k < n && rtf[k].isDigit()) {
                        ++k;
                    }
                }
                const QString numero = rtf.mid(j, k - j);
                const bool temNumero = !numero.isEmpty();
                const int valor = numero.toInt();
                if (k < n && rtf[k] == QLatin1Char(' ')) {
                    ++k;
                }
                i = k - 1;
                Estado& e = pilha.back();
                if (palavra == QLatin1String("fonttbl")) {
                    e.destino = 1;
                } else if (palavra == QLatin1String("pard")) {
                    alinhamento = Qt::AlignLeft;
                    marcador = false;
                } else if (palavra == QLatin1String("ql") || palavra == QLatin1String("qc") ||
                           palavra == QLatin1String("qr") || palavra == QLatin1String("qj")) {
                    alinhamento = palavra == QLatin1String("qc")   ? Qt::AlignHCenter
                                  : palavra == QLatin1String("qr") ? Qt::AlignRight
                                  : palavra == QLatin1String("qj") ? Qt::AlignJustify
                                                                   : Qt::AlignLeft;
                } else if (palavra == QLatin1String("pnlvlblt")) {
                    marcador = true;
                } else if (palavra == QLatin1String("pntext")) {
                    // The bullet as drawn by the writer: the paragraph's list draws its own.
                    e.ignora = true;
                } else if (palavra == QLatin1String("colortbl") || palavra == QLatin1String("stylesheet") ||
                           palavra == QLatin1String("info") || palavra == QLatin1String("pict") ||
                           palavra == QLatin1String("header") || palavra == QLatin1String("footer")) {
                    e.ignora = true;
                } else if (palavra == QLatin1String("f")) {
                    if (e.destino == 1) {
                        fonteAtual = valor;
                        nomeFonte.clear();
                    } else {
                        e.fonte = valor;
                    }
                } else if (palavra == QLatin1String("fs")) {
                    e.tamanho = valor / 2.0;
                } else if (palavra == QLatin1String("b")) {
                    e.negrito = !temNumero || valor != 0;
                } else if (palavra == QLatin1String("i")) {
                    e.italico = !temNumero || valor != 0;
                } else if (palavra == QLatin1String("ul")) {
                    e.sublinhado = !temNumero || valor != 0;
                } else if (palavra == QLatin1String("ulnone")) {
                    e.sublinhado = false;
                } else if (palavra == QLatin1String("plain")) {
                    e.negrito = e.italico = e.sublinhado = false;
                    e.tamanho = 12;
                } else if (palavra == QLatin1String("par")) {
                    if (!e.ignora && e.destino == 0) {
                        fechaParagrafo();
                        cursor.insertBlock(QTextBlockFormat(), formato());
                    }
                } else if (palavra == QLatin1String("line")) {
                    insere(QString(QChar::LineSeparator));
                } else if (palavra == QLatin1String("tab")) {
                    insere(QStringLiteral("\t"));
                } else if (palavra == QLatin1String("uc")) {
                    pularAposUnicode = valor;
                } else if (palavra == QLatin1String("u")) {
                    insere(QString(QChar(static_cast<char16_t>(valor < 0 ? valor + 65536 : valor))));
                    pular = pularAposUnicode;
                }
            } else {
                ++i;  // a control symbol we do not use
            }
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            continue;
        } else {
            insere(QString(c));
        }
    }
    if (!cursor.block().text().isEmpty()) {
        fechaParagrafo();
    }
    // The writer ends every paragraph with \par: the last one leaves an empty block behind.
    QTextCursor fim(&documento);
    fim.movePosition(QTextCursor::End);
    if (fim.block().text().isEmpty() && documento.blockCount() > 1) {
        fim.deletePreviousChar();
    }
}

QString escreve_rtf(const QTextDocument& documento) {
    std::vector<QString> fontes;
    const auto indiceFonte = [&](const QString& nome) {
        for (std::size_t i = 0; i < fontes.size(); ++i) {
            if (fontes[i] == nome) {
                return static_cast<int>(i);
            }
        }
        fontes.push_back(nome);
        return static_cast<int>(fontes.size() - 1);
    };
    const QString padrao = documento.defaultFont().family();
    indiceFonte(padrao);
    QString corpo;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        corpo += QStringLiteral("\\pard");
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) {
            corpo += QStringLiteral("\\qc");
        } else if (a & (Qt::AlignRight | Qt::AlignTrailing)) {
            corpo += QStringLiteral("\\qr");
        } else if (a & Qt::AlignJustify) {
            corpo += QStringLiteral("\\qj");
        }
        // A bullet as RichEdit writes one: the drawn bullet, then the numbering that makes it.
        if (b.textList()) {
            corpo += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}"
                                    "\\fi-200\\li200")
                         .arg(indiceFonte(QStringLiteral("Symbol")));
        }
        corpo += QLatin1Char(' ');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            const QStringList familias = c.fontFamilies().toStringList();
            const QString familia = familias.isEmpty() ? padrao : familias.first();
            const double pontos = c.fontPointSize() > 0 ? c.fontPointSize() : documento.defaultFont().pointSizeF();
            corpo += QStringLiteral("\\plain\\f%1\\fs%2").arg(indiceFonte(familia)).arg(qRound(pontos * 2));
            if (c.fontWeight() >= QFont::Bold) {
                corpo += QStringLiteral("\\b");
            }
            if (c.fontItalic()) {
                corpo += QStringLiteral("\\i");
            }
            if (c.fontUnderline()) {
                corpo += QStringLiteral("\\ul");
            }
            corpo += QLatin1Char(' ');
            for (const QChar ch : f.text()) {
                if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
                    corpo += QLatin1Char('\\') + QString(ch);
                } else if (ch == QChar::LineSeparator) {
                    corpo += QStringLiteral("\\line ");
                } else if (ch == QLatin1Char('\t')) {
                    corpo += QStringLiteral("\\tab ");
                } else if (ch.unicode() < 0x80) {
                    corpo += ch;
                } else if (const int k = codigo1252(ch); k >= 0) {
                    corpo += QStringLiteral("\\'%1").arg(k, 2, 16, QLatin1Char('0'));
                } else {
                    corpo += QStringLiteral("\\u%1?").arg(static_cast<short>(ch.unicode()));
                }
            }
        }
        if (b.next().isValid()) {
            corpo += QStringLiteral("\\par\n");
        }
    }
    QString tabela;
    for (std::size_t i = 0; i < fontes.size(); ++i) {
        tabela += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(fontes[i]);
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl") + tabela +
           QStringLiteral("}\\uc1") + corpo + QStringLiteral("\\par\n}");
}

}  // namespace zx
