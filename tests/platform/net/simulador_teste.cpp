/*
 * Starts the Python authority simulator as a child process on a port the system chooses, and
 * builds the addresses that lead to it. The TLS files are generated when first needed and shared
 * by the simulators of the program, so the authority file given to clients matches the server's
 * certificate. The constructor returns only after the port is known, which `Url` depends on, and
 * the destructor ends the process.
 */
#include "platform/net/simulador_teste.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/crypto/certificados_teste.h"
#include "support/processos_teste.h"

namespace zx::net::teste {

namespace {

std::string Fonte() {
    const char* fonte = std::getenv("ZX_SOURCE_DIR");
    return fonte ? fonte : ".";
}

// The simulator's TLS files, made once per test program.
const std::string& PastaServidor() {
    static QTemporaryDir dir;
    // The initialiser runs once, and again only if an earlier try threw, so later simulators reuse
    // the same certificates.
    static std::string pasta = [] {
        std::string saida;
        std::string script = Fonte() + "/tools/authority_simulator/gera_certificados_servidor.sh";
        if (crypto::teste::Executa("bash", {script, dir.path().toStdString()}, saida) != 0)
            throw std::runtime_error("certificados do simulador não gerados: " + saida);
        return dir.path().toStdString() + "/";
    }();
    return pasta;
}

}  // namespace

std::string Simulador::ArquivoCA() {
    return PastaServidor() + "ac_simulador.pem";
}

// Port 0 lets the system pick a free one, so simulators can run side by side. Two authorities are
// involved: the server's files come from `PastaServidor`, while `--ca-clientes` names the
// authority from the certificate tests that client certificates are checked against. `argumentos`
// goes last, after the fixed options.
Simulador::Simulador(const std::vector<std::string>& argumentos, bool intruso)
    : processo_(std::make_unique<QProcess>()) {
    const char* schemas = std::getenv("ZX_SCHEMAS_DIR");
    std::string nome = intruso ? "intruso" : "servidor";
    QStringList args{
        QString::fromStdString(Fonte() + "/tools/authority_simulator/simulador_sefaz.py"),
        "--porta",
        "0",
        "--certificado",
        QString::fromStdString(PastaServidor() + nome + ".pem"),
        "--chave",
        QString::fromStdString(PastaServidor() + nome + ".key"),
        "--ca-clientes",
        QString::fromStdString(crypto::teste::PastaCertificados() + "ca.pem"),
        "--schemas",
        QString::fromStdString(std::string(schemas ? schemas : "") + "/nfe-PL_009_V4")};
    for (const std::string& a : argumentos)
        args << QString::fromStdString(a);
    processo_->start("python3", args);
    if (!test::aguardaInicio(*processo_))
        throw std::runtime_error("simulador não iniciou");
    // The first line says the port it listens on.
    if (!test::aguardaLinha(*processo_))
        throw std::runtime_error("simulador não informou a porta: " + Erros());
    std::string linha = processo_->readLine().trimmed().toStdString();
    // With 0 as the start position, `rfind` tests only the beginning of the line, so this is a
    // prefix check.
    if (linha.rfind("PORTA ", 0) != 0)
        throw std::runtime_error("simulador respondeu: " + linha + Erros());
    // "PORTA 8443" leaves "8443" after the six characters; text that is not a number makes `stoi`
    // throw.
    porta_ = std::stoi(linha.substr(6));
}

Simulador::~Simulador() {
    test::encerra(*processo_);
}

std::string Simulador::Url(const std::string& caminho) const {
    return "https://127.0.0.1:" + std::to_string(porta_) + caminho;
}

// Builds INI text with one section that maps each service key to its address. `base` is joined to
// the name as it is, so it has to bring its own final slash: "B/" gives the line
// "NfeStatusServico_4.00=B/NFeStatusServico4".
std::string ServicosNFe(const std::string& base) {
    std::string ini = "[NFe_SP_H]\n";
    for (const auto& [chave, servico] :
         std::vector<std::pair<const char*, const char*>>{{"NfeStatusServico_4.00", "NFeStatusServico4"},
                                                          {"NfeAutorizacao_4.00", "NFeAutorizacao4"},
                                                          {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4"},
                                                          {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4"},
                                                          {"NfeInutilizacao_4.00", "NFeInutilizacao4"},
                                                          {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4"}}) {
        ini += std::string(chave) + "=" + base + servico + "\n";
    }
    return ini;
}

// Reading empties the buffer, so a second call returns only what has arrived since the first.
std::string Simulador::Erros() {
    return processo_->readAllStandardError().toStdString();
}

}  // namespace zx::net::teste
