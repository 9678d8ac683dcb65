#pragma once
// Archives through libarchive: ZIP archives of a folder's tree, written and read back; and
// archives of any kind it reads by their content (RAR, ZIP, 7-Zip), checked and unpacked.

#include <QString>
#include <QStringList>

#include <optional>

namespace zx::os {

// Packs every folder and file below `folder` into a new ZIP at `archive` (replacing one that is
// there), with paths relative to `folder`. The archive is read back before it counts as
// written: false, with the reason in `error`, when any step fails; no partial file is left.
bool zipFolder(const QString& folder, const QString& archive, QString* error = nullptr);

// The entry paths of a ZIP (folders end with "/"), or nothing when it cannot be read whole.
std::optional<QStringList> zipEntries(const QString& archive);

// The entry paths of an archive of any kind libarchive reads, each entry's data read through
// (its checksum checked); nothing, with the reason in `error`, when it cannot be read whole.
std::optional<QStringList> archiveEntries(const QString& archive, QString* error = nullptr);

// Unpacks every file entry into `folder` under its file name alone: stored folders and ".."
// dropped, a file of that name replaced. Links and other special entries are skipped, never
// made nor followed; each file goes in under a temporary name and is then renamed, so a link
// already standing at a name is replaced, not written through. The names written, in archive
// order; nothing, with the reason in `error`, when a step fails.
std::optional<QStringList> extractFlat(const QString& archive, const QString& folder,
                                       QString* error = nullptr);

}  // namespace zx::os
