#pragma once
// The certificate store: PKCS#12 files in a folder the security settings name, each with its
// password sealed under the installation's key (common/segredos). A component asks for a serial
// number and gets the file whose certificate carries it.
//
// Security settings file (ZX_SECURITY_SETTINGS, else ~/.config/zentorix/seguranca.conf),
// section [Certificados]: Pasta (default: "certificados" beside the settings file), ArquivoChave
// (the older workstation key, default "segredos.chave" beside it) and Senhas/<file name> = the
// sealed password.

#include <QString>
#include <QStringList>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zx::fiscal {

class TConfiguracoes;

struct CertificadoArmazenado {
    std::string arquivo;
    std::string senha;
    std::string numero_serie;  // as the certificate writes it
    std::string titular;       // the certificate's subject
    std::time_t validade = 0;  // the end of its validity
};

// The key of the secrets sealed by the system (certificate and service passwords): the
// installation's (common/segredos).
std::string chave_segredos();
// A certificate password from its sealed form; one sealed under the workstation's older key file
// (ArquivoChave) still opens. Raises crypto::CryptoError when neither opens it.
std::string abre_senha_certificado(const std::string& selada);
QString pasta_certificados();
// Stores the sealed password of a file of the store's folder (by its file name).
void grava_senha_certificado(const QString& nome_arquivo, const QString& senha);
// Copies a PKCS#12 file into the store's folder (readable by its owner only) and seals its
// password; returns the certificate's serial number. Raises crypto::CryptoError, storing
// nothing, when the file does not open with the password.
std::string instala_certificado(const QString& arquivo, const QString& senha);
// Every certificate of the folder that opens with its stored password, by file name (what the
// certificate chooser lists). The files whose password does not open with this installation's
// key (sealed by another installation) go to `de_outra_chave`.
std::vector<CertificadoArmazenado> certificados_armazenados(QStringList* de_outra_chave = nullptr);
// The file of the folder whose certificate has this serial number (hexadecimal; case, blanks
// and leading zeros do not matter). Files without a stored password, or that do not open with
// it, are passed over.
std::optional<CertificadoArmazenado> localiza_certificado(const QString& numero_serie);
// Clears a component's certificate settings and points them at the store's file for the serial
// number (only the serial when none has it). Nothing is loaded here.
void aplica_certificado(TConfiguracoes& configuracoes, const QString& numero_serie);

}  // namespace zx::fiscal
