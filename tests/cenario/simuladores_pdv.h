#pragma once
// The peers of the scenario's tills: for each workstation that sells at the counter, its own
// folder with a fiscal printer simulator (one printer per counter, as in a shop) and a TEF
// manager answering its card requests. Started by the scenario before the workstations and
// stopped with it; read back by the checks.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zx::test {
class SimuladorEcf;
class ResponderTef;
}  // namespace zx::test

namespace zx::test::cenario {

class SimuladoresPdv {
public:
    // One till for each workstation (index in `estacoes`) whose roles hold "pdv"; the TEF
    // manager approves up to `cartoes` cards of each; `duraveis`: each printer flushes every
    // command to the disk.
    SimuladoresPdv(const QString& pasta, const QStringList& estacoes, int cartoes, bool duraveis = true);
    ~SimuladoresPdv();

    struct Caixa {
        int estacao = 0;
        QString numero;  // "001"...
        QString pasta;
        std::unique_ptr<SimuladorEcf> ecf;
        std::unique_ptr<ResponderTef> tef;
    };
    const std::vector<Caixa>& caixas() const { return caixas_; }
    // The workstation's till in its environment, when it has one.
    void ambiente(int estacao, QProcessEnvironment& env) const;
    QString erro() const { return erro_; }

private:
    std::vector<Caixa> caixas_;
    QString erro_;
};

struct Configuracao;
// The server's side of the tills: their rows, the seller and the card operator the coupons
// name, the payment conditions and the tills' cash account.
void semeiaPdv(const Configuracao& c);

// Whether a workstation's roles sell at the counter.
bool vendeNoBalcao(const QString& papeis);

}  // namespace zx::test::cenario
