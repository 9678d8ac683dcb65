#include "fiscal/config/repositorio_certificados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <exception>

#include "app/usenha_prevencao.h"
#include "common/segredos.h"
#include "fiscal/dfe/dfe_configuracoes.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/secret.h"

namespace zx::fiscal {
namespace {

const QString kSecao = QStringLiteral("Certificados/");

QString ajuste(const QString& chave, const QString& padrao = {}) {
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    return s.value(kSecao + chave, padrao).toString();
}

QString ao_lado_das_configuracoes(const QString& nome) {
    return QFileInfo(arquivoSeguranca()).absolutePath() + QLatin1Char('/') + nome;
}

// Serial numbers compared as the certificate writes them: upper-case hexadecimal, no blanks,
// no leading zeros.
QString normaliza_serie(const QString& serie) {
    QString r;
    for (QChar c : serie) {
        if (!c.isSpace()) {
            r += c.toUpper();
        }
    }
    while (r.size() > 1 && r.startsWith(QLatin1Char('0'))) {
        r.remove(0, 1);
    }
    return r;
}

}  // namespace

std::string chave_segredos() {
    return chave_instalacao_segredos();
}

std::string abre_senha_certificado(const std::string& selada) {
    std::exception_ptr sem_chave;
    try {
        return crypto::openText(chave_segredos(), selada);
    } catch (const crypto::CryptoError&) {
    } catch (const SegredoSemChave&) {
        sem_chave = std::current_exception();
    }
    // Sealed before the installation's key existed: under this workstation's own key file,
    // which is read, never created, here.
    const QString antiga = ajuste(QStringLiteral("ArquivoChave"),
                                  ao_lado_das_configuracoes(QStringLiteral("segredos.chave")));
    if (sem_chave && !QFileInfo::exists(antiga)) {
        std::rethrow_exception(sem_chave);
    }
    return crypto::openText(crypto::readKeyFile(antiga.toStdString()), selada);
}

QString pasta_certificados() {
    return ajuste(QStringLiteral("Pasta"),
                  ao_lado_das_configuracoes(QStringLiteral("certificados")));
}

void grava_senha_certificado(const QString& nome_arquivo, const QString& senha) {
    const std::string selada = crypto::sealText(chave_segredos(), senha.toStdString());
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    s.setValue(kSecao + QStringLiteral("Senhas/") + QFileInfo(nome_arquivo).fileName(),
               QString::fromStdString(selada));
    s.sync();
    // The file holds secrets: only its owner may read it.
    QFile::setPermissions(arquivoSeguranca(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::string instala_certificado(const QString& arquivo, const QString& senha) {
    const auto certificado =
        crypto::Certificate::fromPkcs12File(arquivo.toStdString(), senha.toStdString());
    const QString pasta = pasta_certificados();
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString destino = pasta + QLatin1Char('/') + QFileInfo(arquivo).fileName();
    if (QFileInfo(destino).absoluteFilePath() != QFileInfo(arquivo).absoluteFilePath()) {
        QFile::remove(destino);
        if (!QFile::copy(arquivo, destino)) {
            throw crypto::CryptoError(
                crypto::CryptoError::Code::Failure,
                "Não foi possível copiar o certificado para " + destino.toStdString());
        }
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    grava_senha_certificado(destino, senha);
    return certificado.serialNumber();
}

std::vector<CertificadoArmazenado> certificados_armazenados(QStringList* de_outra_chave) {
    std::vector<CertificadoArmazenado> lista;
    const QDir pasta(pasta_certificados());
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12"),
                                                  QStringLiteral("*.PFX"), QStringLiteral("*.P12")},
                                                 QDir::Files, QDir::Name);
    if (arquivos.isEmpty()) {
        return lista;
    }
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    for (const QString& nome : arquivos) {
        const QString selada = s.value(kSecao + QStringLiteral("Senhas/") + nome).toString();
        if (selada.isEmpty()) {
            continue;
        }
        CertificadoArmazenado c;
        c.arquivo = pasta.filePath(nome).toStdString();
        try {
            c.senha = abre_senha_certificado(selada.toStdString());
        } catch (const crypto::CryptoError&) {
            // Sealed under another installation's key: the caller names it, with the remedy.
            if (de_outra_chave) {
                de_outra_chave->append(pasta.filePath(nome));
            }
            continue;
        }
        try {
            const auto certificado = crypto::Certificate::fromPkcs12File(c.arquivo, c.senha);
            c.numero_serie = certificado.serialNumber();
            c.titular = certificado.subject();
            c.validade = certificado.notAfter();
            lista.push_back(std::move(c));
        } catch (const crypto::CryptoError&) {
            // A damaged file: not a certificate of the store.
        }
    }
    return lista;
}

std::optional<CertificadoArmazenado> localiza_certificado(const QString& numero_serie) {
    const QString procurada = normaliza_serie(numero_serie);
    if (procurada.isEmpty()) {
        return std::nullopt;
    }
    for (CertificadoArmazenado& c : certificados_armazenados()) {
        if (normaliza_serie(QString::fromStdString(c.numero_serie)) == procurada) {
            return std::move(c);
        }
    }
    return std::nullopt;
}

void aplica_certificado(TConfiguracoes& configuracoes, const QString& numero_serie) {
    TCertificadosConf& c = configuracoes.Certificados();
    c.DefineDadosPFX({});
    c.DefineArquivoPFX({});
    c.DefineSenha({});
    c.DefineNumeroSerie(numero_serie.toStdString());
    if (const auto achado = localiza_certificado(numero_serie)) {
        c.DefineArquivoPFX(achado->arquivo);
        c.DefineSenha(achado->senha);
        c.DefineNumeroSerie(achado->numero_serie);
    }
}

}  // namespace zx::fiscal
