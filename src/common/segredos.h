#pragma once
// The secrets the system keeps in its rows (mail, FTP and service passwords, tokens) are sealed
// with AES-256-GCM under the installation's key: a file only its owner may read, kept beside the
// server-function settings (Udf.conf) in the UDF folder of the Firebird root, never in the
// database. Every workstation of the installation holds a copy of that one file.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>

namespace zx {

// How a column kept its secret before it was sealed. Such a value still reads; the next save
// seals it.
enum class FormaAntiga {
    Claro,            // the text itself
    Base64,           // Base64 of the text's UTF-8
    Transformada,     // the keyed byte transform of the e-mail passwords
    Marcada,          // "*" and Base64 of that transform; any other value is the text itself
    MarcadaOuBase64,  // "*" and Base64 of the transform, else Base64 of the text
};

// This workstation cannot seal or open: the key file is missing or unusable. The message names
// the file and says how to get it.
class SegredoSemChave : public std::runtime_error {
public:
    SegredoSemChave(const QString& arquivo, const std::string& mensagem)
        : std::runtime_error(mensagem), arquivo_(arquivo) {}
    const QString& arquivo() const { return arquivo_; }

private:
    QString arquivo_;
};

// The installation's key file. Tests point it elsewhere (empty: back to the default).
QString arquivo_chave_segredos();
void define_arquivo_chave_segredos(const QString& arquivo);

// Creates the key file when missing: the installation does, on the machine holding the databases.
void cria_chave_segredos();
// The key. A missing file is created only when the main database lies on this machine (this
// machine holds the installation); elsewhere SegredoSemChave, never a key of its own.
std::string chave_instalacao_segredos();

bool segredo_selado(const QString& guardado);
// The stored form of a secret; an empty one stays empty.
QString sela_segredo(const QString& claro);
// The secret in clear from its stored form: sealed, or the column's older form. A sealed value
// without the key raises SegredoSemChave; a sealed value that does not open raises
// std::runtime_error with the system's message.
QString abre_segredo(const QString& guardado, FormaAntiga antiga);
QString abre_segredo(const QByteArray& guardado, FormaAntiga antiga);

// The width a column needs for the sealed form of a secret of up to `caracteres` characters
// (each at most 3 bytes of UTF-8).
constexpr int tamanho_segredo_selado(int caracteres) {
    return 5 + 4 * ((12 + 16 + 3 * caracteres + 2) / 3);
}

}  // namespace zx
