/*
 * Keeps an INI file in memory as a list of its lines and edits that list, so comments, blank lines
 * and unknown entries survive a save. The constructor loads the lines once; reads and writes then
 * find the section header, the end of its section and the key between the two. A write changes the
 * list and saves the whole file right away, while later changes made on disk by others are not
 * noticed.
 */
#include "common/arquivo_ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <stdexcept>

namespace zx {

ArquivoIni::ArquivoIni(QString caminho) : caminho_(std::move(caminho)) {
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    existe_ = true;
    const QByteArray bytes = f.readAll();
    // Files written on Windows are in the ANSI code page; ours are UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // UTF-8 is tried first because ANSI text with accents is rarely valid in it: a lone byte E7
    // followed by "a" sets the error. Latin-1 accepts every byte, so the second attempt cannot
    // fail.
    QString texto = utf8(bytes);
    if (utf8.hasError()) {
        texto = QString::fromLatin1(bytes);
    }
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    linhas_ = texto.split(QLatin1Char('\n'));
    // Splitting "a\n" gives "a" and an empty piece. Dropping that piece keeps the file from
    // gaining a blank line at each save, since grava ends the text with a newline itself.
    if (!linhas_.isEmpty() && linhas_.last().isEmpty()) {
        linhas_.removeLast();
    }
}

bool ArquivoIni::existe() const {
    return existe_;
}

int ArquivoIni::procura_secao(const QString& secao) const {
    for (int i = 0; i < linhas_.size(); ++i) {
        const QString l = linhas_[i].trimmed();
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')) &&
            l.mid(1, l.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Returns the index just past the section's last line: the next header, or the size of the list
// for the last section.
int ArquivoIni::fim_secao(int inicio) const {
    int i = inicio + 1;
    while (i < linhas_.size() && !linhas_[i].trimmed().startsWith(QLatin1Char('['))) {
        ++i;
    }
    return i;
}

int ArquivoIni::procura_chave(int inicio, int fim, const QString& chave) const {
    for (int i = inicio + 1; i < fim; ++i) {
        const QString& l = linhas_[i];
        const int igual = l.indexOf(QLatin1Char('='));
        // A line needs something before the "=" to count as a key, and lines starting with ";" are
        // comments.
        if (igual > 0 && !l.trimmed().startsWith(QLatin1Char(';')) &&
            l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const {
    const int s = procura_secao(secao);
    if (s < 0) {
        return padrao;
    }
    const int k = procura_chave(s, fim_secao(s), chave);
    if (k < 0) {
        return padrao;
    }
    const QString& l = linhas_[k];
    // Only the first "=" separates, so "A=b=c" gives "b=c".
    return l.mid(l.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor) {
    int s = procura_secao(secao);
    if (s < 0) {
        linhas_ << QLatin1Char('[') + secao + QLatin1Char(']');
        s = static_cast<int>(linhas_.size()) - 1;
    }
    const int fim = fim_secao(s);
    const int k = procura_chave(s, fim, chave);
    const QString linha = chave + QLatin1Char('=') + valor;
    if (k >= 0) {
        linhas_[k] = linha;
    } else {
        // After the section's last non-blank line, so a blank separator stays below it.
        int pos = fim;
        // With the header at 3, keys at 4 and 5, a blank at 6 and the next header at 7, pos goes
        // from 7 to 6.
        while (pos > s + 1 && linhas_[pos - 1].trimmed().isEmpty()) {
            --pos;
        }
        linhas_.insert(pos, linha);
    }
    // QSaveFile replaces the old file only at commit, so a failed write leaves it as it was. The
    // file comes out in UTF-8 with plain newlines, whatever it had before.
    QSaveFile f(caminho_);
    if (!f.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + caminho_.toStdString());
    }
    f.write((linhas_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit()) {
        throw std::runtime_error("cannot write " + caminho_.toStdString());
    }
    existe_ = true;
}

}  // namespace zx
