#pragma once
// The Integrador responder of tools/integrador_simulator started on folders of its own, run
// step by step on the test's clock: every pause of the client advances that clock and lets the
// responder take one look at its input folder.

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pos/integrador/integrador.h"

namespace zx::integrador::teste {

class ResponderIntegrador {
public:
    // `cenario` is the scenario's JSON text (empty: the plain responder); `argumentos` go to the
    // responder as they are (the authority's address and certificates).
    explicit ResponderIntegrador(const std::string& cenario = {},
                                 const std::vector<std::string>& argumentos = {});
    ~ResponderIntegrador();

    // Points the client at the folders and puts the step clock in place.
    void Liga(TZxIntegrador& integrador);

    std::string entrada, saida, recebidos;
    TRelogioIntegrador::Momento inicio, agora;
    // Every pause the client asked for, in order, and what the responder said meanwhile.
    std::vector<int> pausas;
    std::vector<std::string> linhas;
    // Runs after each step, while the client pauses.
    std::function<void()> aoPausar;

    double SegundosDecorridos() const;
    void Passo(int milissegundos);
    // Files of a folder, by name.
    static std::vector<std::string> Arquivos(const std::string& pasta);

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> processo_;
    std::string LeLinha();
};

// Runs xmllint --xpath on a file and gives what it printed (empty on failure).
std::string XPath(const std::string& arquivo, const std::string& expressao);

}  // namespace zx::integrador::teste
