#pragma once
// The authority of the shared-server day: the simulator of tools/ on loopback, once per scenario,
// answering the NF-e, CT-e and MDF-e services, and the fiscal settings every workstation reads
// (the program folder with the services lists and schemas, the certificate store with the
// company's test certificate). The workstations find them through the environment the scenario
// passes on (see preparaAutoridade).

#include <QString>

#include <memory>
#include <string>

namespace zx::net::teste {
class Simulador;
}
namespace zx::fiscal::teste_config {
struct AmbienteFiscal;
}

namespace zx::test::cenario {

class Autoridade {
public:
    // `agenda` ("after:slow:seconds", empty for none): after that many requests the next ones
    // answered slowly, then every request refused for that many seconds or until encerraRecusa().
    // `pasta` is the scenario's folder, where the company's fiscal files go (the server folder).
    Autoridade(const QString& agenda, const QString& pasta);
    ~Autoridade();
    Autoridade(const Autoridade&) = delete;
    Autoridade& operator=(const Autoridade&) = delete;

    // The company's certificate, as the company's settings name it.
    const std::string& certificado() const;
    // Ends the scheduled refusal for the requests that come from now on.
    void encerraRecusa();
    // What the simulator said of its schedule so far ("agenda: recusa", "agenda: recusada ...").
    QString agenda() const;

private:
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente_;
    std::unique_ptr<net::teste::Simulador> sim_;
    QString fim_;
    QString diario_;
};

// The company as the authority knows it (CNPJ of the certificate, state, homologation) and its
// certificate for NF-e, CT-e and MDF-e; written by the seed.
void semeiaAutoridade(const Autoridade& a);

}  // namespace zx::test::cenario
