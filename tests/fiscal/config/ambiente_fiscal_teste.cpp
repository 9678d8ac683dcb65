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
#include "platform/crypto/certificate.h"

namespace zx::fiscal::teste_config {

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
        std::ofstream((programa + QStringLiteral("/ZxNFeServicos.ini")).toStdString()) << servicos_nfe;
    }
    const std::string pasta = crypto::teste::PastaCertificados();
    QDir().mkpath(pasta_certificados());
    for (const char* nome : {"empresa.pfx", "outra.pfx", "corrompido.pfx"}) {
        QFile::copy(QString::fromStdString(pasta + nome), pasta_certificados() + QLatin1Char('/') + nome);
        grava_senha_certificado(QString::fromLatin1(nome), QString::fromLatin1(crypto::teste::kSenha));
    }
    serie_empresa = crypto::Certificate::fromPkcs12File(pasta + "empresa.pfx", crypto::teste::kSenha).serialNumber();
    serie_outra = crypto::Certificate::fromPkcs12File(pasta + "outra.pfx", crypto::teste::kSenha).serialNumber();
}

AmbienteFiscal::~AmbienteFiscal() {
    if (seguranca_anterior_.isEmpty()) {
        qunsetenv("ZX_SECURITY_SETTINGS");
    } else {
        qputenv("ZX_SECURITY_SETTINGS", seguranca_anterior_);
    }
    diretorio_programa = programa_anterior_;
    relogio = [] { return QDateTime::currentDateTime(); };
}

void AmbienteFiscal::ajuste(const QString& secao_chave, const QString& valor) {
    QSettings s(seguranca, QSettings::IniFormat);
    s.setValue(secao_chave, valor);
}

}  // namespace zx::fiscal::teste_config
