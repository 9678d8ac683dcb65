#include "platform/os/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace zx::os {

namespace {

struct FreeWriter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct FreeReader {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct FreeEntry {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

QString libarchiveError(archive* a) {
    const char* s = archive_error_string(a);
    return s ? QString::fromLocal8Bit(s) : QStringLiteral("erro desconhecido");
}

// Folders first, then files, each in name order: the same tree gives the same archive.
QStringList treeOf(const QString& folder, QStringList& files) {
    QStringList folders;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = base.relativeFilePath(fi.filePath());
        if (fi.isDir() && !fi.isSymLink()) {
            folders << rel + QLatin1Char('/');
        } else if (fi.isFile()) {
            files << rel;
        }
    }
    folders.sort();
    files.sort();
    return folders;
}

bool writeZip(const QString& folder, const QString& archivePath, const QStringList& folders,
              const QStringList& files, QString& error) {
    std::unique_ptr<archive, FreeWriter> a(archive_write_new());
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_open_filename(a.get(), QFile::encodeName(archivePath).constData()) !=
            ARCHIVE_OK) {
        error = libarchiveError(a.get());
        return false;
    }
    std::unique_ptr<archive_entry, FreeEntry> e(archive_entry_new());
    for (const QString& d : folders) {
        archive_entry_clear(e.get());
        archive_entry_set_pathname_utf8(e.get(), d.toUtf8().constData());
        archive_entry_set_filetype(e.get(), AE_IFDIR);
        archive_entry_set_perm(e.get(), 0755);
        archive_entry_set_mtime(
            e.get(), QFileInfo(QDir(folder).filePath(d)).lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) {
            error = libarchiveError(a.get());
            return false;
        }
    }
    for (const QString& f : files) {
        QFile in(QDir(folder).filePath(f));
        if (!in.open(QIODevice::ReadOnly)) {
            error = in.fileName() + QStringLiteral(": ") + in.errorString();
            return false;
        }
        const QByteArray data = in.readAll();
        archive_entry_clear(e.get());
        archive_entry_set_pathname_utf8(e.get(), f.toUtf8().constData());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        archive_entry_set_size(e.get(), data.size());
        archive_entry_set_mtime(e.get(), QFileInfo(in).lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), data.constData(), static_cast<size_t>(data.size())) !=
                data.size()) {
            error = libarchiveError(a.get());
            return false;
        }
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        error = libarchiveError(a.get());
        return false;
    }
    return true;
}

}  // namespace

std::optional<QStringList> zipEntries(const QString& archivePath) {
    std::unique_ptr<archive, FreeReader> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(),
                                   64 * 1024) != ARCHIVE_OK) {
        return std::nullopt;
    }
    QStringList entries;
    archive_entry* e = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* name = archive_entry_pathname_utf8(e);
        entries << QString::fromUtf8(name ? name : archive_entry_pathname(e));
        // Reading the data checks each entry's CRC.
        const void* buf = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int d = ARCHIVE_OK;
        while ((d = archive_read_data_block(a.get(), &buf, &size, &offset)) == ARCHIVE_OK) {
        }
        if (d != ARCHIVE_EOF) {
            return std::nullopt;
        }
    }
    if (r != ARCHIVE_EOF) {
        return std::nullopt;
    }
    return entries;
}

bool zipFolder(const QString& folder, const QString& archivePath, QString* error) {
    QString why;
    QStringList files;
    const QStringList folders = treeOf(folder, files);
    if (QFileInfo(archivePath).isFile()) {
        QFile::remove(archivePath);
    }
    bool ok = writeZip(folder, archivePath, folders, files, why);
    if (ok) {
        const auto read = zipEntries(archivePath);
        ok = read && *read == folders + files;
        if (!ok) {
            why = QStringLiteral("o arquivo gravado não pôde ser lido de volta");
        }
    }
    if (!ok) {
        if (QFileInfo(archivePath).isFile()) {
            QFile::remove(archivePath);
        }
        if (error) {
            *error = why;
        }
    }
    return ok;
}

}  // namespace zx::os
