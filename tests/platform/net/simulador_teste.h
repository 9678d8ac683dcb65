#pragma once

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

namespace zx::net::teste {

// The authority simulator of tools/ running as a subprocess on a free loopback port, stopped
// when the object goes. It trusts the test CA of the client certificates; clients trust
// ArquivoCA(). With `intruso` it presents a self-signed certificate that no client trusts.
class Simulador {
public:
    explicit Simulador(const std::vector<std::string>& argumentos = {}, bool intruso = false);
    ~Simulador();
    Simulador(const Simulador&) = delete;
    Simulador& operator=(const Simulador&) = delete;

    int Porta() const { return porta_; }
    std::string Url(const std::string& caminho) const;
    // Authority of the simulator's server certificate (PEM).
    static std::string ArquivoCA();
    // What the simulator wrote to its standard error, for failure reports.
    std::string Erros();

private:
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
};

// The NF-e services list of SP in homologation naming the simulator's services under `base`
// (its Url("/ws/")), as the program's services file holds it.
std::string ServicosNFe(const std::string& base);

}  // namespace zx::net::teste
