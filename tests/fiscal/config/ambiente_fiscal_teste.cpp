/*
 * Builds a throwaway fiscal installation on disk and points the process at it for as long as the
 * object lives. The constructor redirects the settings variable and the program folder first, then
 * fills the certificate store, so that the passwords are recorded in the temporary settings file.
 * The destructor undoes the redirection. Both are process-wide, so two of these objects should not
 * overlap.
 */
#include "ambiente_fiscal_teste.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <fstream>

#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/repositorio_certificados.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal::teste_config {

// Members are initialised in declaration order: dir comes first because both paths derive from it,
// and the previous values are saved before the body overwrites them.
AmbienteFiscal::AmbienteFiscal(const std::string& servicos_nfe)
    : programa(dir.path() + QStringLiteral("/programa")),
      seguranca(dir.path() + QStringLiteral("/conf/seguranca.conf")),
      seguranca_anterior_(qgetenv("ZX_SECURITY_SETTINGS")),
      programa_anterior_(diretorio_programa) {
    QDir().mkpath(programa);
    QDir().mkpath(dir.path() + QStringLiteral("/conf"));
    qputenv("ZX_SECURITY_SETTINGS", seguranca.toUtf8());
    diretorio_programa = programa;
    const char* schemas = std::getenv("ZX_SCHEMAS_DIR");
    QFile::link(QString::fromUtf8(schemas ? schemas : "") + QStringLiteral("/nfe-PL_009_V4"),
                programa + QStringLiteral("/Schemas"));
    if (!servicos_nfe.empty()) {
        std::ofstream((programa + QStringLiteral("/ZxNFeServicos.ini")).toStdString())
            << servicos_nfe;
    }
    const std::string pasta = crypto::teste::PastaCertificados();
    QDir().mkpath(pasta_certificados());
    const QString senha = QString::fromLatin1(crypto::teste::kSenha);
    serie_empresa = instala_certificado(QString::fromStdString(pasta + "empresa.pfx"), senha);
    serie_outra = instala_certificado(QString::fromStdString(pasta + "outra.pfx"), senha);
    // A damaged file with a password on record: the store passes over it.
    QFile::copy(QString::fromStdString(pasta + "corrompido.pfx"),
                pasta_certificados() + QStringLiteral("/corrompido.pfx"));
    grava_senha_certificado(QStringLiteral("corrompido.pfx"), senha);
}

AmbienteFiscal::~AmbienteFiscal() {
    // qgetenv gives an empty array for an unset variable too, so empty is restored as unset.
    if (seguranca_anterior_.isEmpty()) {
        qunsetenv("ZX_SECURITY_SETTINGS");
    } else {
        qputenv("ZX_SECURITY_SETTINGS", seguranca_anterior_);
    }
    diretorio_programa = programa_anterior_;
    // Tests replace this global clock; it goes back to system time whether or not one did.
    relogio = [] { return QDateTime::currentDateTime(); };
}

void AmbienteFiscal::ajuste(const QString& secao_chave, const QString& valor) {
    // The key is written as section, slash, name, as in Certificados/ArquivoChave. The change
    // reaches the file at the latest when this local object is destroyed on return.
    QSettings s(seguranca, QSettings::IniFormat);
    s.setValue(secao_chave, valor);
}

}  // namespace zx::fiscal::teste_config
