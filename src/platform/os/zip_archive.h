#pragma once
// ZIP archives of a folder's tree, written and read back with libarchive.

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

}  // namespace zx::os
