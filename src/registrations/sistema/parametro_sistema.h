#pragma once
// The system parameters window ("Parâmetros do Sistema...") and the stored forms of its FTP
// user and password, for whoever reads them back.

#include <QString>

namespace zx::sistema {

// The folder a new parameter row starts with: the update package's on the update server.
inline constexpr const char* kDiretorioFtpPadrao = "/atualizacoes/zentorix/";

QString le_usuario_ftp(const QString& guardado);
QString guarda_usuario_ftp(const QString& usuario);
// The stored password in clear: the marked stored form, or an old Base64 value.
QString le_senha_ftp(const QString& guardado);
QString guarda_senha_ftp(const QString& senha);

// A password of the system's rows sealed (common/segredos); an empty one stays empty.
QString guarda_senha_selada(const QString& senha);
bool senha_selada(const QString& guardado);
// A stored password in clear: a sealed value opened, an older one (the marked transform, or
// the password itself) read as it was kept.
QString le_senha_guardada(const QString& guardado);

void registra_parametro_sistema();

}  // namespace zx::sistema
