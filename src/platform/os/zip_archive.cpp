/*
 * Writes a folder's tree as a ZIP and reads or unpacks archives, all through libarchive. Packing
 * lists the tree, writes the entries in that order and reads the result back, accepting it only if
 * the names match the list exactly. Listing and unpacking share one way of opening an archive and
 * walk its entries in stored order, since libarchive reads them as a stream: an entry's data has
 * to be consumed before the next header is asked for. Internal functions report failure through a
 * reference to a text, which the public ones copy to the caller's pointer only when the operation
 * failed.
 */
#include "platform/os/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zx::os {

namespace {

// Freeing a libarchive handle also closes it, so each early return releases the open file through
// these deleters.
struct FreeWriter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct FreeReader {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct FreeEntry {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// archive_error_string() gives null when no message was recorded, hence the fallback text.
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
    // The iterator does not descend into linked folders. A link to a folder matches neither branch
    // below and is left out; a link to a file counts as a file, and its target's content is
    // packed.
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = base.relativeFilePath(fi.filePath());
        if (fi.isDir() && !fi.isSymLink()) {
            // The slash marks a folder in the list just as in the names read back, which zipFolder
            // compares with this list.
            folders << rel + QLatin1Char('/');
        } else if (fi.isFile()) {
            files << rel;
        }
    }
    // Sorting puts a parent before its children, since "a/" is a prefix of "a/b/".
    folders.sort();
    files.sort();
    return folders;
}

// Stops at the first failure and may leave a partial file behind; zipFolder removes it.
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
        // One entry object serves the whole archive; clearing it keeps the fields of the previous
        // entry, such as its size, out of this one.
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
        // Holding the whole content in memory makes the size put in the header and the bytes
        // written agree, even if the file on disk changes meanwhile. The cost is memory equal to
        // the largest file.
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
    // The ZIP's central directory is written on closing, so a full disk may show up only here. The
    // deleter would close the archive as well, but would drop the result.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        error = libarchiveError(a.get());
        return false;
    }
    return true;
}

}  // namespace

namespace arquivo_compactado {

// A reader for ZIP alone, or for every format and filter libarchive knows (it tells them by
// their content, whatever the file's name).
std::unique_ptr<archive, FreeReader> openReader(const QString& archivePath, bool zipOnly,
                                                QString& error) {
    std::unique_ptr<archive, FreeReader> a(archive_read_new());
    // With ZIP alone no filter is enabled, so a ZIP wrapped in another compression is not
    // accepted.
    if (zipOnly) {
        archive_read_support_format_zip(a.get());
    } else {
        archive_read_support_format_all(a.get());
        archive_read_support_filter_all(a.get());
    }
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(),
                                   64 * 1024) != ARCHIVE_OK) {
        error = libarchiveError(a.get());
        return nullptr;
    }
    return a;
}

// Falls back to the raw bytes in the local encoding when the name cannot be had as UTF-8, and to
// an empty string when there is no name at all.
QString entryPath(archive_entry* e) {
    if (const char* utf8 = archive_entry_pathname_utf8(e)) {
        return QString::fromUtf8(utf8);
    }
    const char* raw = archive_entry_pathname(e);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

std::optional<QStringList> readEntries(const QString& archivePath, bool zipOnly, QString& error) {
    auto a = openReader(archivePath, zipOnly, error);
    if (!a) {
        return std::nullopt;
    }
    QStringList entries;
    archive_entry* e = nullptr;
    int r = ARCHIVE_OK;
    // Anything but ARCHIVE_OK ends the loop, warnings included, and only ARCHIVE_EOF then counts
    // as success: the caller gets the full list or none.
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        entries << entryPath(e);
        // Reading the data checks each entry's CRC.
        const void* buf = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int d = ARCHIVE_OK;
        while ((d = archive_read_data_block(a.get(), &buf, &size, &offset)) == ARCHIVE_OK) {
        }
        if (d != ARCHIVE_EOF) {
            error = libarchiveError(a.get());
            return std::nullopt;
        }
    }
    if (r != ARCHIVE_EOF) {
        error = libarchiveError(a.get());
        return std::nullopt;
    }
    return entries;
}

// The stored name's last part, whichever separator the packing system used; empty for a name
// that is no file's ("", ".", "..").
QString flatName(const QString& stored) {
    // lastIndexOf() gives -1 when a separator is absent, so a plain name is kept whole. For
    // "a/b\c.txt" the cuts are 1 and 3, and the name is "c.txt"; "docs/" gives an empty name.
    const qsizetype cut = std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    const QString name = stored.mid(cut + 1);
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

// One entry's data into a new temporary file of the folder; its path, or empty on failure.
QString writeTemporary(archive* a, archive_entry* e, const QString& folder, QString& error) {
    // The temporary file is made in the destination folder because rename() cannot move a file
    // between file systems.
    QTemporaryFile out(QDir(folder).filePath(QStringLiteral(".extraindo_XXXXXX")));
    // The file must outlive this object to be renamed by extract, so the failure path below has to
    // delete it by hand.
    out.setAutoRemove(false);
    if (!out.open()) {
        error = folder + QStringLiteral(": ") + out.errorString();
        return {};
    }
    const void* buf = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    la_int64_t written = 0;
    int d = ARCHIVE_OK;
    bool ok = true;
    while (ok && (d = archive_read_data_block(a, &buf, &size, &offset)) == ARCHIVE_OK) {
        // Sparse entries leave holes between blocks.
        if (offset != written) {
            ok = out.seek(offset);
        }
        ok = ok && out.write(static_cast<const char*>(buf), static_cast<qint64>(size)) ==
                       static_cast<qint64>(size);
        // Keeps the end of the last block. If that is 4096 and the next block starts at 8192, the
        // seek above leaves 4096 bytes that read as zeros.
        written = offset + static_cast<la_int64_t>(size);
    }
    // A hole at the end of a sparse file brings no block of its own. With a declared size of 10000
    // and the last block ending at 6000, the resize adds the missing 4000 zero bytes.
    if (ok && d == ARCHIVE_EOF && archive_entry_size_is_set(e) && out.size() < archive_entry_size(e)) {
        ok = out.resize(archive_entry_size(e));
    }
    // Pushes buffered data out now, so that a write error is seen before the file takes its final
    // name.
    ok = ok && out.flush();
    if (!ok || d != ARCHIVE_EOF) {
        // A code other than OK or EOF means the archive could not be read; otherwise the output
        // file failed.
        error = d != ARCHIVE_EOF && d != ARCHIVE_OK ? libarchiveError(a) : out.errorString();
        const QString path = out.fileName();
        out.close();
        QFile::remove(path);
        return {};
    }
    // Windows packers store no permissions: such files get the usual ones.
    const mode_t stored = archive_entry_perm(e) & 0755;
    const QFileDevice::Permissions exec =
        (stored & 0100) ? (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)
                        : QFileDevice::Permissions();
    // Only the owner's execute bit is taken from the archive: stored 0700 becomes 0755, while 0444
    // or 0 becomes 0644.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther | exec);
    // The stored time stays: the program compares file dates to find a newer version.
    if (archive_entry_mtime_is_set(e)) {
        // Has to follow the last write, which would set the time anew, and precede close(), since
        // Qt needs the file open for it.
        out.setFileTime(QDateTime::fromSecsSinceEpoch(archive_entry_mtime(e)),
                        QFileDevice::FileModificationTime);
    }
    const QString path = out.fileName();
    out.close();
    return path;
}

// Files are put in place one by one, so those already renamed stay in the folder when a later
// entry fails.
std::optional<QStringList> extract(const QString& archivePath, const QString& folder, QString& error) {
    auto a = openReader(archivePath, false, error);
    if (!a) {
        return std::nullopt;
    }
    QStringList written;
    archive_entry* e = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const QString name = flatName(entryPath(e));
        // A hard link can be typed as a regular file, so it needs its own test.
        if (archive_entry_filetype(e) != AE_IFREG || archive_entry_hardlink(e) || name.isEmpty()) {
            if (archive_read_data_skip(a.get()) != ARCHIVE_OK) {
                error = libarchiveError(a.get());
                return std::nullopt;
            }
            continue;
        }
        const QString temporary = writeTemporary(a.get(), e, folder, error);
        if (temporary.isEmpty()) {
            return std::nullopt;
        }
        // rename() replaces whatever stands at the name, a link included, and never follows it.
        const QString target = QDir(folder).filePath(name);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            error = target + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(temporary);
            return std::nullopt;
        }
        // With the folders dropped, "a/x.txt" and "b/x.txt" share one target: the later entry
        // replaces the earlier, and the name is listed twice.
        written << name;
    }
    if (r != ARCHIVE_EOF) {
        error = libarchiveError(a.get());
        return std::nullopt;
    }
    return written;
}

}  // namespace arquivo_compactado

std::optional<QStringList> zipEntries(const QString& archivePath) {
    QString error;
    return arquivo_compactado::readEntries(archivePath, true, error);
}

std::optional<QStringList> archiveEntries(const QString& archivePath, QString* error) {
    QString why;
    auto r = arquivo_compactado::readEntries(archivePath, false, why);
    if (!r && error) {
        *error = why;
    }
    return r;
}

std::optional<QStringList> extractFlat(const QString& archivePath, const QString& folder,
                                       QString* error) {
    QString why;
    auto r = arquivo_compactado::extract(archivePath, folder, why);
    if (!r && error) {
        *error = why;
    }
    return r;
}

bool zipFolder(const QString& folder, const QString& archivePath, QString* error) {
    QString why;
    QStringList files;
    const QStringList folders = treeOf(folder, files);
    // Only a file is removed; if a folder stands at this path it is left alone, and opening the
    // archive then fails.
    if (QFileInfo(archivePath).isFile()) {
        QFile::remove(archivePath);
    }
    bool ok = writeZip(folder, archivePath, folders, files, why);
    if (ok) {
        const auto read = zipEntries(archivePath);
        // The order counts too: writeZip stores all folders before the files, so the names must
        // come back as folders + files.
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
