#pragma once
// What the fiscal settings tests stand on: a program folder (its Schemas folder the NF-e
// package, a services list), a security settings file of the test's own, and the certificate
// store holding the test CA's company and third-party certificates with their sealed passwords.

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace zx::fiscal::teste_config {

struct AmbienteFiscal {
    explicit AmbienteFiscal(const std::string& servicos_nfe = {});
    ~AmbienteFiscal();
    AmbienteFiscal(const AmbienteFiscal&) = delete;
    AmbienteFiscal& operator=(const AmbienteFiscal&) = delete;

    // Adds a line to the security settings file's section.
    void ajuste(const QString& secao_chave, const QString& valor);

    QTemporaryDir dir;
    QString programa;
    QString seguranca;
    std::string serie_empresa;
    std::string serie_outra;

private:
    QByteArray seguranca_anterior_;
    QString programa_anterior_;
};

}  // namespace zx::fiscal::teste_config
