#include "platform/crypto/certificados_teste.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include "support/processos_teste.h"

namespace zx::crypto::teste {

int Executa(const std::string& programa, const std::vector<std::string>& argumentos,
            std::string& saida) {
    QStringList args;
    for (const auto& a : argumentos)
        args << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(programa), args);
    zx::test::aguardaFim(p);
    saida = (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

const std::string& PastaCertificados() {
    static QTemporaryDir dir;
    static std::string pasta = [] {
        const char* fonte = std::getenv("ZX_SOURCE_DIR");
        std::string script =
            std::string(fonte ? fonte : ".") + "/tests/platform/crypto/gera_certificados.sh";
        std::string saida;
        if (Executa("bash", {script, dir.path().toStdString()}, saida) != 0)
            throw std::runtime_error("certificados de teste não gerados: " + saida);
        return dir.path().toStdString() + "/";
    }();
    return pasta;
}

bool Xmlsec1Verifica(const std::string& xml, const std::string& elemento, std::string& saida) {
    QTemporaryDir dir;
    std::string arquivo = dir.path().toStdString() + "/assinado.xml";
    std::ofstream(arquivo, std::ios::binary) << xml;
    return Executa("xmlsec1",
                   {"--verify", "--trusted-pem", PastaCertificados() + "ca.pem", "--id-attr:Id",
                    elemento, arquivo},
                   saida) == 0;
}

}  // namespace zx::crypto::teste
