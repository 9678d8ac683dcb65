#pragma once
// One workstation of the shared-server scenario: the roles it plays, each step a document saved
// through its real window, driven as the clerk drives it. The scenario test and the benchmark
// both run it as a process of its own (zx_cenario_estacao).

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

namespace zx::test::cenario {

// What every workstation draws from, written by semeia() before any of them starts.
inline constexpr int kClientesNota[] = {1, 12};  // customers the counter sells to
inline constexpr int kProdutos[] = {1, 3};       // products the counter sells
inline constexpr int kClienteTitulos = 12;       // the customer whose titles finance settles
inline constexpr int kContas[] = {1, 2};         // accounts the transfers go between
inline constexpr double kValorTitulo = 1000;     // each seeded title's value
inline constexpr int kMaiorBaixaCentavos = 1500;  // the most one settlement pays

// The outcome of one step: `documento` names what was saved ("nota 12", "baixa NF/1/3/1",
// "transferencia 4"), empty when the step saved nothing; `conflitos` the saves the system refused
// with its conflict message and the clerk tried again.
struct Passo {
    QString documento;
    int conflitos = 0;
    QStringList falhas;  // what went wrong, for the scenario's report
};

// A clerk told another workstation was saving the same rows saves again after a moment; with
// eight of them on one customer's titles that can take a while.
inline constexpr int kTentativas = 30;

// One attempt at a save: the messages it showed and the document it saved (empty: none), or
// what kept it from being tried at all.
struct Tentativa {
    QStringList vistas;
    QString documento;
    QString falha;
};

// This process's processor time so far, in milliseconds.
qint64 cpuMs();

// A piece of a step timed on its own, wall and processor time from its construction: told as one
// "parte <ms> <processor ms> <conflicts> <kind> <what>" line on the standard output, which the
// scenario keeps apart from the step's save (the saves per step stay one).
class Parte {
public:
    Parte();
    void relata(int conflitos, const QString& documento) const;

private:
    QElapsedTimer parede_;
    qint64 cpu_ = 0;
};

// The moment a clerk waits before saving again.
void aguardaMomento(std::mt19937& sorte);
// The system's answer to two workstations saving the same rows at once.
bool conflito(const QStringList& vistas);
// What a conflict told the clerk, one "conflito <what>: <messages>" line on the standard output,
// which the scenario hands with the save to whoever reads where the saves met.
void relataConflito(const QString& oque, const QStringList& vistas);
// The save tried again while the system answers that another workstation holds its rows.
Passo repete(const QString& oque, std::mt19937& sorte, const std::function<Tentativa()>& tenta);

// The screens and registrations each role's windows need, once per process after login, and
// the workstation's till started when it has one.
void preparaEstacao();
// Closes the windows kept open between steps, before the data module goes.
void encerraEstacao();

// The receivables window open on the shared customer's titles (the customer lookup answered by
// the caller), one drawn and marked; null, with `falha` said, when it did not open or listed none.
std::unique_ptr<QDialog> receberComTituloMarcado(std::mt19937& sorte, QString& falha);

// One document of each role.
Passo passoBalcao(std::mt19937& sorte);
Passo passoFinanceiro(std::mt19937& sorte);
Passo passoTransferencia(std::mt19937& sorte);

// The step of role `papel` ("balcao", "financeiro"); finance alternates settlements and transfers.
Passo passo(const QString& papel, int indice, std::mt19937& sorte);

}  // namespace zx::test::cenario
