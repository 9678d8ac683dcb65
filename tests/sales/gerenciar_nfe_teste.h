#pragma once
// What the management window's tests stand on: the company with the test certificate, the
// authority simulator on loopback, and generated NF-e whose XML files lie where the window
// reads them.

#include "support/janela_teste.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zx::fiscal {
class TNFe;
namespace teste {
struct ComponenteTeste;
}
namespace teste_config {
struct AmbienteFiscal;
}
}  // namespace zx::fiscal
namespace zx::net::teste {
class Simulador;
}

namespace zx::test {

// The authority simulator on loopback and the fiscal environment whose services point at it;
// the company issuing in homologation with the environment's certificate.
struct AutoridadeSimulada {
    std::unique_ptr<net::teste::Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::string servicos;  // the services list naming the simulator
};
// Starts the simulator with its arguments and points the data module's component at it.
AutoridadeSimulada inicia_autoridade_simulada(const std::vector<std::string>& argumentos = {});
// The management window of the document kind (the sales screens registered), shown.
std::unique_ptr<QDialog> abre_gerenciar_nfe(const QString& modelo = QStringLiteral("NFe"));
// xmllint's verdict on a text against a schema of the NF-e package; empty when valid.
std::string invalido_pelo_schema(const QString& xml, const char* xsd);

class GerenciarNFeTest : public JanelaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator with its arguments and points the company's component at it.
    void inicia(const std::vector<std::string>& argumentos = {});
    // An invoice row of `status` whose signed-to-be XML (the example NF-e numbered `numero`)
    // lies in the company's NF-e folder; its access key.
    QString nota(int numero, const QString& status, int lote = 1, const std::function<void(fiscal::TNFe&)>& ajusta = {});
    // The invoice sent to the authority by another component, as an earlier send would have.
    void autorizaFora(int numero);
    // The management window of the document kind, shown.
    std::unique_ptr<QDialog> janela(const QString& modelo = QStringLiteral("NFe"));
    void empresa(const std::string& atribuicoes);
    // The user's mail account on a port nobody listens on: mails stay queued.
    void contaEmailSemServidor();
    // The window of that kind mails the row the list key shows, the question answered "Sim".
    void pedeEmail(const QString& modelo = QStringLiteral("NFe"), int lista = Qt::Key_F9);
    static std::string invalidoPeloSchema(const QString& xml, const char* xsd) { return invalido_pelo_schema(xml, xsd); }

    std::unique_ptr<net::teste::Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::unique_ptr<fiscal::teste::ComponenteTeste> gerador;
};

}  // namespace zx::test
