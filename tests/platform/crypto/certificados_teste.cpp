/*
 * Runs bash, openssl and xmlsec1 as child processes to make the certificates, keys and signatures
 * the crypto tests need, and to check signed XML with a second implementation. The certificate
 * folder and the key pairs are built on first use and shared until the program ends. Building the
 * folder also changes ZX_TRUSTED_ROOTS for the whole process, so code that reads the variable
 * earlier sees the old value. A tool that reports failure while making something raises an
 * exception carrying its output.
 */
#include "platform/crypto/certificados_teste.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include "support/processos_teste.h"

namespace zx::crypto::teste {

// Arguments go as a list with no shell between, so spaces and quotes in a path arrive unchanged.
// `saida` is replaced, not appended to, with standard error ahead of standard output.
int Executa(const std::string& programa, const std::vector<std::string>& argumentos,
            std::string& saida) {
    QStringList args;
    for (const auto& a : argumentos)
        args << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(programa), args);
    zx::test::aguardaFim(p);
    saida = (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();
    // The exit code means something only after a normal exit. A child that crashed gives -1, which
    // callers testing for 0 take as failure.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

const std::string& PastaCertificados() {
    // Static, because the folder is deleted with this object and the returned path must outlive
    // the call.
    static QTemporaryDir dir;
    // The initialiser runs once. If it throws, `pasta` stays unset and the next call tries again.
    static std::string pasta = [] {
        const char* fonte = std::getenv("ZX_SOURCE_DIR");
        std::string script =
            std::string(fonte ? fonte : ".") + "/tests/platform/crypto/gera_certificados.sh";
        std::string saida;
        if (Executa("bash", {script, dir.path().toStdString()}, saida) != 0)
            throw std::runtime_error("certificados de teste não gerados: " + saida);
        // Documents the tests sign count as genuine once the test CA is trusted, as a company
        // trusts the ICP-Brasil roots: this program's CA, and the one of the process that started
        // it (whose certificates it may be handed) beside it.
        const std::string confiaveis = dir.path().toStdString() + "/confiaveis";
        // The inherited folder is read before setenv below replaces its name. The prefix keeps
        // both authorities: a parent's ca.pem becomes herdada_ca.pem beside this run's ca.pem.
        // With the error code, a folder that does not exist gives an empty loop instead of an
        // exception.
        if (const char* herdada = std::getenv("ZX_TRUSTED_ROOTS")) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(herdada, ec))
                std::filesystem::copy_file(e.path(), confiaveis + "/herdada_" + e.path().filename().string(),
                                           std::filesystem::copy_options::skip_existing, ec);
        }
        setenv("ZX_TRUSTED_ROOTS", confiaveis.c_str(), 1);
        // The trailing slash lets callers append a bare file name.
        return dir.path().toStdString() + "/";
    }();
    return pasta;
}

const ChavesAssinatura& Chaves() {
    static QTemporaryDir dir;
    static const ChavesAssinatura chaves = [] {
        // The private key comes first, since the public one is extracted from it: "rsa" gives
        // rsa.key, then rsa.pub.
        const auto par = [](const std::string& nome, const std::vector<std::string>& gera) {
            ParChaves p{dir.path().toStdString() + "/" + nome + ".key",
                        dir.path().toStdString() + "/" + nome + ".pub"};
            std::string saida;
            std::vector<std::string> args{"genpkey"};
            args.insert(args.end(), gera.begin(), gera.end());
            args.insert(args.end(), {"-out", p.privada});
            if (Executa("openssl", args, saida) != 0 ||
                Executa("openssl", {"pkey", "-in", p.privada, "-pubout", "-out", p.publica},
                        saida) != 0)
                throw std::runtime_error("chaves de teste não geradas: " + saida);
            return p;
        };
        const std::vector<std::string> ec{"-algorithm", "EC", "-pkeyopt",
                                          "ec_paramgen_curve:P-256"};
        return ChavesAssinatura{
            par("fabricante", ec), par("outra", ec),
            par("rsa", {"-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048"}),
            par("rsa_curta", {"-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024"})};
    }();
    return chaves;
}

// Reads raw bytes, so it serves binary signatures as well as PEM. A file that cannot be opened
// gives an empty string.
std::string LePem(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string AssinaComOpenssl(const std::string& dados, const std::string& privada) {
    QTemporaryDir dir;
    const std::string entrada = dir.path().toStdString() + "/dados";
    const std::string saida_sig = dir.path().toStdString() + "/dados.sig";
    // The unnamed stream closes at the end of this statement, so the data is on disk before
    // openssl opens it.
    std::ofstream(entrada, std::ios::binary) << dados;
    std::string saida;
    if (Executa("openssl", {"dgst", "-sha256", "-sign", privada, "-out", saida_sig, entrada},
                saida) != 0)
        throw std::runtime_error("assinatura de teste não feita: " + saida);
    return LePem(saida_sig);
}

// xmlsec1 does not know by itself that Id is an identifier; without --id-attr a reference such as
// "#doc1" would not resolve. False covers any non-zero exit, and `saida` tells the cause.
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
