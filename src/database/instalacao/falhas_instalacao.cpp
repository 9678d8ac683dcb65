// The update log read back: which statements failed, and whether a first installation failed
// only where a fresh database is known to refuse a statement.
#include "database/instalacao/instalacao.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QDir>
#include <QFile>

#include <set>
#include <stdexcept>
#include <string_view>

namespace zx::instalacao {

std::string_view texto_falhas_instalacao();

// Cuts the log at its separator lines of 100 '=' signs and keeps the entries holding an "Erro..:"
// line. The set sorts the keys and drops duplicates, so a statement that failed twice is listed
// once.
QStringList falhas_log(const QString& log) {
    std::set<QString> v;
    const QString regra = QString(100, QLatin1Char('=')) + QStringLiteral("\r\n");
    for (const QString& e : log.split(regra, Qt::SkipEmptyParts)) {
        if (!e.contains(QStringLiteral("\r\nErro..:  "))) {
            continue;
        }
        const QStringList l = e.split(QStringLiteral("\r\n"));
        QString chave = l.value(0).simplified();
        // A first line such as "ALTER TABLE T" has exactly two blanks and does not say which
        // change failed, so the second line joins the key; "ALTER TABLE T ADD X" has four and
        // stays as it is.
        if (chave.count(QLatin1Char(' ')) == 2 && chave.startsWith(QLatin1String("ALTER TABLE"))) {
            chave += QLatin1Char(' ') + l.value(1).simplified();
        }
        v.insert(chave);
    }
    return {v.begin(), v.end()};
}

const std::map<QString, QString>& falhas_revisadas() {
    static const std::map<QString, QString> m = [] {
        std::map<QString, QString> r;
        const std::string_view t = texto_falhas_instalacao();
        for (const QString& l : QString::fromUtf8(t.data(), qsizetype(t.size())).split(u'\n')) {
            if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#'))) {
                continue;
            }
            // The key ends at the first tab; without a tab the value is empty, and a repeated key
            // keeps its last value. The key is not trimmed and must equal the text
            // falhas_nao_revisadas looks up, year marks included.
            r[l.section(QLatin1Char('\t'), 0, 0)] = l.section(QLatin1Char('\t'), 1);
        }
        return r;
    }();
    return m;
}

QStringList falhas_nao_revisadas(const QString& arquivo_log, int ano) {
    QFile f(arquivo_log);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable log yields an entry of its own, since an empty list means that no
        // unreviewed failure was found.
        return {QStringLiteral("(registro da atualização ilegível: ") + arquivo_log +
                QLatin1Char(')')};
    }
    const QByteArray b = f.readAll();
    QStringList fora;
    for (const QString& falha :
         falhas_log(db::fromWin1252(std::string_view(b.constData(), std::size_t(b.size()))))) {
        // The yearly generators carry the year of the run.
        QString chave = falha;
        // With ano 2030, a key ending in _2031 is looked up as _<ANO+1>; the caller still gets the
        // text with the real year.
        chave.replace(QString::number(ano + 1), QStringLiteral("<ANO+1>"));
        chave.replace(QString::number(ano), QStringLiteral("<ANO>"));
        if (falhas_revisadas().count(chave) == 0) {
            fora << falha;
        }
    }
    return fora;
}

// Runs before the update's steps, so that a module that does not load stops the installation
// early.
void verifica_modulo_funcoes_servidor(db::Connection& c) {
    try {
        db::Statement st(c, "SELECT UDF_COPY('abc', 2, 5) FROM RDB$DATABASE");
        st.execute();
        const bool confere = st.next() && st.field(0).asString() == QLatin1String("bc");
        st.close();
        if (confere) {
            return;
        }
        // Caught just below, so a wrong answer and an engine error leave as the same
        // runtime_error.
        throw db::Error("UDF_COPY('abc', 2, 5) did not answer 'bc'");
    } catch (const db::Error& e) {
        const QString raiz = QString::fromStdString(db::firebirdRoot());
        const QString modulo =
            raiz.isEmpty() ? QStringLiteral("Udf.so na pasta UDF do Firebird")
                           : QDir(raiz).filePath(QStringLiteral("UDF/Udf.so"));
        throw std::runtime_error(
            (QStringLiteral("o módulo de funções do servidor (Udf) não carrega: ") + modulo +
             QStringLiteral(". Nenhum passo da atualização foi executado. Compile o módulo "
                            "(scripts/build o compila com o programa) e rode de novo. "
                            "Resposta do Firebird: ") +
             e.message())
                .toStdString());
    }
}

}  // namespace zx::instalacao
