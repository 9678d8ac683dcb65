/*
 * Puts a prepared database copy in place of the current one by two renames, driven by a marker
 * file. marca_restauracao_pendente writes the marker and aplica_restauracao_pendente acts on it at
 * a later start. The marker goes away only when the swap is done or the copy is gone, so after
 * other refusals the next start tries again.
 */
#include "common/restauracao_pendente.h"

#include "common/relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace zx {
namespace {

const QString kMarcaRestauracao = QStringLiteral("RESTAURACAO_PENDENTE");

// The error_code overload reports a failed rename as false instead of throwing, which lets the
// caller undo the first step.
bool renomeia(const QString& de, const QString& para) {
    std::error_code ec;
    std::filesystem::rename(de.toStdString(), para.toStdString(), ec);
    return !ec;
}

}  // namespace

bool marca_restauracao_pendente(const QString& pasta) {
    QFile f(QDir(pasta).filePath(kMarcaRestauracao));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // The content is informative: aplica_restauracao_pendente tests only that the marker exists.
    f.write(kArquivoRestaurado);
    f.write("\n");
    return f.flush();
}

QString aplica_restauracao_pendente(const QString& pasta, const std::function<bool()>& outros_conectados) {
    const QDir d(pasta);
    // The empty path is refused first because QDir would take it for the current directory.
    if (pasta.isEmpty() || !d.exists(kMarcaRestauracao)) {
        return {};
    }
    const QString pronto = d.filePath(QString::fromLatin1(kArquivoRestaurado));
    const QString banco = d.filePath(QStringLiteral("DADOS.FDB"));
    if (!QFileInfo::exists(pronto)) {
        QFile::remove(d.filePath(kMarcaRestauracao));
        return QStringLiteral("A Restauração da Cópia de Segurança foi Cancelada: a cópia preparada (") + pronto +
               QStringLiteral(") não foi encontrada.");
    }
    if (outros_conectados && outros_conectados()) {
        return QStringLiteral("A Cópia de Segurança Preparada não foi Restaurada: há outras máquinas com o Sistema "
                              "Aberto. Feche o Sistema em Todas as Máquinas e Entre Novamente.");
    }
    const QString antigo =
        d.filePath(QStringLiteral("DADOS_ANTES_RESTAURACAO_") +
                   relogio().toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss")) + QStringLiteral(".FDB"));
    if (!renomeia(banco, antigo)) {
        return QStringLiteral("A Cópia de Segurança não foi Restaurada: não foi possível guardar o banco atual como ") +
               antigo + QLatin1Char('.');
    }
    if (!renomeia(pronto, banco)) {
        renomeia(antigo, banco);  // the database in use goes back where it was
        return QStringLiteral("A Cópia de Segurança não foi Restaurada: não foi possível pôr a cópia no lugar de ") +
               banco + QLatin1Char('.');
    }
    // Removed last. A marker left after the swap would make the next start report a cancelled
    // restore, since the prepared copy has been renamed away.
    QFile::remove(d.filePath(kMarcaRestauracao));
    return QStringLiteral("Cópia de Segurança Restaurada. O Banco de Dados Anterior foi Guardado como ") + antigo +
           QLatin1Char('.');
}

}  // namespace zx
