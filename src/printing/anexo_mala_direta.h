#pragma once
// The file a mass mail carries must lie in the company's folder for mass-mail attachments,
// links resolved: a user can send out only what was put there for the purpose, never another
// user's file from the sending workstation. Checked when the mail is composed, and again, on
// the file opened, when each message is built.

#include <QString>

namespace zx::net {
struct MimeAttachment;
}

namespace zx::printing {

// Larger than any mail server takes.
inline constexpr qint64 kLimiteAnexoMalaDireta = 25ll * 1024 * 1024;

// The folder: the setting (key Pasta_Anexos_Mala_Direta of zentorix.ini), else the
// company's folder under the server data folder, Anexos_Mala_Direta/<company>.
QString pasta_anexos_mala_direta_empresa();

// Why the file may not go with the company's mass mail, in the system's words; empty when it
// may.
QString problema_anexo_mala_direta(const QString& arquivo);

// The attachment read through the file opened, which must still lie in the folder; false when
// it does not, is not a file, is past the limit or cannot be read, with the reason in `motivo`.
bool le_anexo_mala_direta(const QString& arquivo, net::MimeAttachment& anexo, QString* motivo = nullptr);

}  // namespace zx::printing
