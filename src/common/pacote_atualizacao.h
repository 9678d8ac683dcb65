#pragma once
// The program's update package is taken in only when it carries the vendor's detached signature,
// verified with the vendor's public key over the package's own bytes, and holds no name that
// leaves the Upgrade folder. The updater and the copies it installs run only when each is the
// signed package's own file.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zx {

// The package in the server's Upgrade folder; its signature lies beside it, under its name
// followed by kExtensaoAssinatura.
inline const QString kPacoteAtualizacao = QStringLiteral("Atualizar.rar");
inline const QString kExtensaoAssinatura = QStringLiteral(".sig");
// No signature of a key taken here comes near this size.
inline constexpr qint64 kTamanhoMaximoAssinatura = 16 * 1024;

// The workstation's setting (key Chave_Publica_Atualizacao of zentorix.ini): a PEM file holding
// the vendor's public key. Empty: the key this build was made with.
inline QString arquivo_chave_atualizacao;
// The key this build was made with (PEM).
const char* chave_atualizacao_embutida();

// Why the package's signature does not stand, for the log: none, one that is not the vendor's
// over these very bytes, or no usable key. Empty when it is the vendor's.
QString problema_assinatura_pacote(const QString& pacote, const QByteArray& assinatura);
// The same for a file kept with its signature file beside it. Empty when it is the vendor's.
QString problema_assinatura_guardada(const QString& arquivo);
// The first stored name of the archive that leaves the folder (empty: none).
QString nome_fora_da_pasta(const QStringList& nomes);
// Everything above for a package kept with its signature file beside it, and the archive read
// whole. Empty when it is sound.
QString problema_pacote_guardado(const QString& pacote);

// Why the files may not run or be installed: the package kept in `pasta` must be sound (as
// above), and each file must hold the very bytes of the package's entry of its name. Empty when
// every file passes.
QString problema_arquivos_pacote(const QString& pasta, const QStringList& arquivos);

// A stored name that would land outside the folder it is unpacked into, taken with its folders:
// absolute, with a drive, or climbing with "..".
bool nome_sai_da_pasta(const QString& nome);

}  // namespace zx
