#pragma once
// The steps of a fresh installation from the new-installation folder, used by the
// installation itself.

#include <QList>
#include <QString>

#include <utility>

namespace zx::instalacao {

// Copies the folder's three databases beside their places in `pasta`, under working names,
// permissions as the engine made them. Answers (working name, real name) in the order the names
// are taken, the main database last. Nothing is left behind when a copy fails.
QList<std::pair<QString, QString>> copia_bancos_modelo(const QString& modelo, const QString& pasta);
// Writes this installation's update log (named by this moment) from the folder's: each entry as
// the update wrote it when it ran, the database it names being the file now in `pasta`.
// Answers its path.
QString grava_log_modelo(const QString& modelo, const QString& pasta);

}  // namespace zx::instalacao
