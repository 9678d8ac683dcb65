/*
 * Makes a reusable folder of freshly installed databases and starts new data folders from copies
 * of it. prepara_modelo_instalacao runs a whole installation in a temporary folder, then stores
 * the databases, the update log and a manifest of what they were made for. motivo_modelo_inutil
 * recomputes that identity and compares it with the manifest, so both sides must go through
 * identidade. Once it answers empty, copia_bancos_modelo places the databases under provisional
 * names and grava_log_modelo rewrites the log for its new folder. The manifest also carries the
 * folder of origin, which the log rewriting needs to recognise the old paths.
 */
#include "database/instalacao/modelo_instalacao.h"

#include "database/instalacao/instalacao.h"
#include "database/schema/senha_hash.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/win1252.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace zx::instalacao {

// The digest of the sources the schema and its update come from, written by the build.
extern const char kImpressaoEsquema[];

namespace {

// Both files lie beside the databases in the folder. The manifest is UTF-8 text with one key=value
// pair a line.
const char kManifesto[] = "modelo.txt";
const char kLogModelo[] = "atualizacao.txt";

// Passing an empty folder and keeping only the file name leaves the path functions as the one
// place that names the databases. The copies follow this order, the main database last.
QStringList nomes_bancos() {
    return {QFileInfo(caminho_banco_historico(QString())).fileName(),
            QFileInfo(caminho_banco_frente_caixa(QString())).fileName(),
            QFileInfo(caminho_banco_dados(QString())).fileName()};
}

// The steps and installers the update runs, in their order: a build whose list differs, even
// with the same sources (a test's own registry), makes other databases.
QString impressao_passos(const RegistroAtualizacao& registro) {
    // The letter before each entry names its list, so moving a step from one list to another
    // changes the digest even when the step itself is the same. Step 1 of 2020-3 named X enters as
    // "P 2020-3 1 X" or "F 2020-3 1 X". Reordering a list changes it too.
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto passos = [&h](char lista, const std::vector<PassoAtualizacao>& v) {
        for (const auto& p : v) {
            h.addData(QStringLiteral("%1 %2-%3 %4 %5\n")
                          .arg(QLatin1Char(lista))
                          .arg(p.ano)
                          .arg(p.mes)
                          .arg(p.ordem)
                          .arg(p.nome)
                          .toUtf8());
        }
    };
    const auto objetos = [&h](char lista, const std::vector<InstaladorObjeto>& v) {
        for (const auto& o : v) {
            h.addData(QStringLiteral("%1 %2 %3\n").arg(QLatin1Char(lista)).arg(o.ordem).arg(o.nome)
                          .toUtf8());
        }
    };
    passos('P', registro.passos());
    passos('E', registro.passos_especificos());
    passos('F', registro.passos_frente_caixa());
    objetos('T', registro.instaladores_trigger());
    objetos('R', registro.instaladores_procedure());
    return QString::fromLatin1(h.result().toHex());
}

// What a folder must have been made for to serve this program today. The day too: some steps
// write the date of the run (the cash-register database's yearly generators, columns filled
// with the current date).
std::map<QString, QString> identidade(const RegistroAtualizacao& registro) {
    return {{QStringLiteral("esquema"), QString::fromLatin1(kImpressaoEsquema)},
            {QStringLiteral("passos"), impressao_passos(registro)},
            {QStringLiteral("dia"), QDate::currentDate().toString(Qt::ISODate)}};
}

// A manifest that cannot be opened gives an empty map, which motivo_modelo_inutil then turns down
// at the first key it looks for.
std::map<QString, QString> le_manifesto(const QString& modelo) {
    std::map<QString, QString> r;
    QFile f(QDir(modelo).filePath(QLatin1String(kManifesto)));
    if (!f.open(QIODevice::ReadOnly)) {
        return r;
    }
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Splits at the first equals sign only, so a folder whose path holds one survives:
        // "pasta=/a=b" gives the value "/a=b". Lines without a key, such as the empty one after
        // the last line break, are skipped.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0) {
            r[linha.left(igual)] = linha.mid(igual + 1);
        }
    }
    return r;
}

void copia(const QString& de, const QString& para) {
    // QFile::copy refuses to overwrite, so a leftover of an earlier run has to go first. When
    // there is none, the failed removal does not matter.
    QFile::remove(para);
    if (!QFile::copy(de, para)) {
        throw std::runtime_error("Cannot copy " + de.toStdString() + " to " + para.toStdString());
    }
}

}  // namespace

QString pasta_modelo_programa() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("instalacao-nova"));
}

void prepara_modelo_instalacao(const QString& destino, const RegistroAtualizacao& registro) {
    // A short folder: the log's headers hold the path as the update saw it, cut at its width.
    QTemporaryDir trabalho(QDir::tempPath() + QStringLiteral("/zx-modelo-XXXXXX"));
    if (!trabalho.isValid()) {
        throw std::runtime_error("Cannot create a working folder for the new-installation databases");
    }
    OpcoesInstalacao o;
    // pasta_modelo stays empty in these options, so the update really runs here instead of copying
    // an earlier result.
    o.pasta = QDir(trabalho.path()).filePath(QStringLiteral("dados"));
    // Replaced by each installation's own.
    o.senha_administrador = schema::geraSenhaAleatoria();
    const ResultadoInstalacao r = prepara_pasta_dados(o, registro);
    if (!r.falhas_nao_revisadas.isEmpty()) {
        throw std::runtime_error("The installation has unreviewed failures:\n" +
                                 r.falhas_nao_revisadas.join(QLatin1Char('\n')).toStdString());
    }
    // Built beside the destination, so the final rename stays within one parent folder. Whatever a
    // stopped run left under this name is removed first.
    const QString novo = destino + QStringLiteral(".novo");
    QDir(novo).removeRecursively();
    if (!QDir().mkpath(novo)) {
        throw std::runtime_error("Cannot create " + novo.toStdString());
    }
    for (const QString& nome : nomes_bancos()) {
        copia(QDir(o.pasta).filePath(nome), QDir(novo).filePath(nome));
    }
    copia(r.log_atualizacao, QDir(novo).filePath(QLatin1String(kLogModelo)));
    QStringList manifesto;
    for (const auto& [chave, valor] : identidade(registro)) {
        manifesto << chave + QLatin1Char('=') + valor;
    }
    // Kept out of identidade because it differs on each run and would never match. It has to be
    // the path the update saw, since grava_log_modelo looks for it at the start of the log's
    // headers.
    manifesto << QStringLiteral("pasta=") + QDir(o.pasta).absolutePath();
    QFile f(QDir(novo).filePath(QLatin1String(kManifesto)));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write((manifesto.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0) {
        throw std::runtime_error("Cannot write " + f.fileName().toStdString());
    }
    // Closed before the rename: the buffered text reaches the file, and Windows does not rename a
    // folder that holds an open file.
    f.close();
    QDir(destino).removeRecursively();
    if (!QDir().rename(novo, destino)) {
        throw std::runtime_error("Cannot name " + destino.toStdString());
    }
}

QString motivo_modelo_inutil(const QString& pasta_modelo, const RegistroAtualizacao& registro) {
    if (pasta_modelo.isEmpty() || !QFileInfo(pasta_modelo).isDir()) {
        return QStringLiteral("no new-installation folder");
    }
    const auto manifesto = le_manifesto(pasta_modelo);
    for (const auto& [chave, valor] : identidade(registro)) {
        const auto it = manifesto.find(chave);
        // Values must match exactly, the day included: a folder made on 5 March is turned down on
        // 6 March. Keys come in map order, so an empty manifest is reported as made for another
        // "dia".
        if (it == manifesto.end() || it->second != valor) {
            return QStringLiteral("made for another %1").arg(chave);
        }
    }
    if (manifesto.count(QStringLiteral("pasta")) == 0) {
        return QStringLiteral("no folder of origin");
    }
    QStringList arquivos = nomes_bancos();
    arquivos << QLatin1String(kLogModelo);
    for (const QString& nome : arquivos) {
        if (!QFileInfo(QDir(pasta_modelo).filePath(nome)).isFile()) {
            return QStringLiteral("%1 missing").arg(nome);
        }
    }
    return {};
}

QList<std::pair<QString, QString>> copia_bancos_modelo(const QString& modelo, const QString& pasta) {
    QList<std::pair<QString, QString>> r;
    try {
        for (const QString& nome : nomes_bancos()) {
            const QString caminho = QDir(pasta).filePath(nome);
            // Recorded before the copy starts, so that the cleanup below also covers the file
            // whose copy failed. The caller receives pairs of provisional and final path; nothing
            // here gives a file its final name.
            r.append({caminho + QStringLiteral(".criando"), caminho});
            copia(QDir(modelo).filePath(nome), r.last().first);
        }
    } catch (...) {
        for (const auto& [provisorio, caminho] : r) {
            QFile::remove(provisorio);
        }
        throw;
    }
    return r;
}

QString grava_log_modelo(const QString& modelo, const QString& pasta) {
    // The closing slash keeps a sibling folder with the same beginning from matching, and makes
    // the cut below leave just the file name.
    const QString origem = le_manifesto(modelo)[QStringLiteral("pasta")] + QLatin1Char('/');
    QFile de(QDir(modelo).filePath(QLatin1String(kLogModelo)));
    if (!de.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + de.fileName().toStdString());
    }
    const QByteArray bytes = de.readAll();
    QStringList linhas = db::fromWin1252(std::string_view(bytes.constData(), bytes.size()))
                             .split(QStringLiteral("\r\n"));
    // The last 19 characters of a header are the moment, the rest is the path. With a log width of
    // 100, the path takes the first 81.
    const int largura = MotorAtualizacao::obtem_largura_log_atualizacao() - 19;
    const QString regra = MotorAtualizacao::monta_linha_separadora_log();
    // The header before each rule line: the database's path, padded to its width, and the moment
    // the statement ran.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const QString& l = linhas[i];
        // All three conditions must hold, so statement text that merely mentions the folder stays
        // as it is.
        if (linhas[i + 1] != regra || !l.startsWith(origem) || l.size() != largura + 19) {
            continue;
        }
        const QString caminho = QDir(pasta).filePath(l.left(largura).trimmed().mid(origem.size()));
        // Cutting and padding to the same width keeps the moment in its column and the line at its
        // full length, even when the new folder's path is longer than the old one.
        linhas[i] = caminho.left(largura).leftJustified(largura, QLatin1Char(' ')) + l.mid(largura);
    }
    const QString upgrade = QDir(pasta).filePath(QStringLiteral("Upgrade"));
    QDir().mkpath(upgrade);
    QFile para(
        QDir(upgrade).filePath(MotorAtualizacao::nome_log_atualizacao(QDateTime::currentDateTime())));
    const std::string texto = db::toWin1252(linhas.join(QStringLiteral("\r\n")));
    if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        para.write(texto.data(), qint64(texto.size())) != qint64(texto.size())) {
        throw std::runtime_error("Cannot write the update log " + para.fileName().toStdString());
    }
    return para.fileName();
}

}  // namespace zx::instalacao
