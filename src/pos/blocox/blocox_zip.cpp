/*
 * Writes one XML text to a temporary folder, packs that folder into a ZIP and returns the archive
 * as Base64 text.
 */
#include "pos/blocox/blocox_zip.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/os/zip_archive.h"
#include "pos/blocox/blocox_comum.h"

namespace zx::pos::blocox {

std::string ZiparXML(const std::string& xml, const std::string& nomeEntrada) {
    QTemporaryDir pasta;
    // Every temporary file lives under pasta, which removes itself on return or throw. The QFile
    // objects are declared after it, so they are destroyed, and closed, before the folder goes.
    if (!pasta.isValid())
        throw EZxBlocoXException("Não foi possível criar a pasta temporária do arquivo ZIP");
    // The packer takes a folder: the entry alone in one, the archive beside it.
    const QString conteudo = pasta.filePath(QStringLiteral("conteudo"));
    QDir().mkpath(conteudo);
    QFile entrada(QDir(conteudo).filePath(QString::fromStdString(nomeEntrada)));
    // A short write fails too: write returns the bytes taken, or -1, and only the full size
    // passes.
    if (!entrada.open(QIODevice::WriteOnly) ||
        entrada.write(xml.data(), static_cast<qint64>(xml.size())) !=
            static_cast<qint64>(xml.size())) {
        throw EZxBlocoXException("Não foi possível gravar " + nomeEntrada + ": " +
                                 entrada.errorString().toStdString());
    }
    // Closing flushes the buffered bytes; the packer reads the entry by path and could otherwise
    // find it cut short.
    entrada.close();
    const QString arquivo = pasta.filePath(QStringLiteral("arquivo.zip"));
    QString erro;
    if (!os::zipFolder(conteudo, arquivo, &erro))
        throw EZxBlocoXException("Não foi possível compactar o XML: " + erro.toStdString());
    QFile zip(arquivo);
    if (!zip.open(QIODevice::ReadOnly))
        throw EZxBlocoXException("Não foi possível ler o arquivo ZIP: " +
                                 zip.errorString().toStdString());
    return zip.readAll().toBase64().toStdString();
}

}  // namespace zx::pos::blocox
