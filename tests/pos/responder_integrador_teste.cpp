/*
 * Runs a python3 child on three folders of a temporary directory and drives it in step with the
 * client under test, over the child's standard input and output. Liga hands the client two of
 * those folders and a clock whose waits come back into Passo. Each wait moves the simulated time,
 * sends it as "passo <ms>" and blocks until the child prints "PRONTO", so client and child share
 * one timeline that does not depend on how fast the machine is.
 */
#include "responder_integrador_teste.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/processos_teste.h"

namespace zx::integrador::teste {

namespace {

namespace fs = std::filesystem;

std::string FonteIntegrador() {
    return ZX_INTEGRADOR_RESPONDER;
}

// Liga moves this clock into the client, but it keeps only a reference to the responder: the
// responder must outlive the client's last use of the clock.
class RelogioPassos : public TRelogioIntegrador {
public:
    explicit RelogioPassos(ResponderIntegrador& r) : r_(r) {}
    Momento Agora() override { return r_.agora; }
    void Espera(int milissegundos) override { r_.Passo(milissegundos); }

private:
    ResponderIntegrador& r_;
};

}  // namespace

ResponderIntegrador::ResponderIntegrador(const std::string& cenario,
                                         const std::vector<std::string>& argumentos)
    : processo_(std::make_unique<QProcess>()) {
    const std::string raiz = dir_.path().toStdString() + "/";
    entrada = raiz + "Input/";
    saida = raiz + "Output/";
    recebidos = raiz + "recebidos/";
    for (const std::string& p : {entrada, saida, recebidos})
        fs::create_directories(p);
    // A fixed start, read as local time; SegundosDecorridos works on differences, so the time zone
    // does not affect it.
    const QDateTime zero(QDate(2026, 12, 17), QTime(10, 0, 0));
    inicio = agora =
        TRelogioIntegrador::Momento(std::chrono::milliseconds(zero.toMSecsSinceEpoch()));
    QStringList args{QString::fromStdString(FonteIntegrador()),
                     "--entrada",
                     QString::fromStdString(entrada),
                     "--saida",
                     QString::fromStdString(saida),
                     "--recebidos",
                     QString::fromStdString(recebidos),
                     "--passos"};
    if (!cenario.empty()) {
        std::ofstream(raiz + "cenario.json") << cenario;
        args << "--cenario" << QString::fromStdString(raiz + "cenario.json");
    }
    for (const std::string& a : argumentos)
        args << QString::fromStdString(a);
    processo_->start("python3", args);
    // The order matters: LeLinha is reached only once the process has started, and it throws by
    // itself when no line comes.
    if (!test::aguardaInicio(*processo_) || LeLinha() != "INICIADO")
        throw std::runtime_error("o responder do Integrador não iniciou: " +
                                 processo_->readAllStandardError().toStdString());
}

ResponderIntegrador::~ResponderIntegrador() {
    test::encerra(*processo_);
}

void ResponderIntegrador::Liga(TZxIntegrador& integrador) {
    integrador.DefinePastaInput(entrada);
    integrador.DefinePastaOutput(saida);
    integrador.DefineRelogio(std::make_unique<RelogioPassos>(*this));
}

std::string ResponderIntegrador::LeLinha() {
    if (!test::aguardaLinha(*processo_))
        throw std::runtime_error("o responder do Integrador parou: " +
                                 processo_->readAllStandardError().toStdString());
    return processo_->readLine().trimmed().toStdString();
}

void ResponderIntegrador::Passo(int milissegundos) {
    pausas.push_back(milissegundos);
    // The child gets the absolute time, not the pause: after Passo(500) and Passo(250) it has been
    // sent inicio + 750 ms, and SegundosDecorridos gives 0.75.
    agora += std::chrono::milliseconds(milissegundos);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count();
    processo_->write(QByteArray("passo ") + QByteArray::number(static_cast<qint64>(ms)) + "\n");
    processo_->waitForBytesWritten(test::kEsperaProcessoMs);
    // Reading up to PRONTO keeps replies matched to their step; a line left unread would be taken
    // as the answer to the next one.
    for (std::string linha = LeLinha(); linha != "PRONTO"; linha = LeLinha())
        linhas.push_back(linha);
    // Called after PRONTO, so the hook sees what the child did in this step before the client
    // resumes.
    if (aoPausar)
        aoPausar();
}

double ResponderIntegrador::SegundosDecorridos() const {
    return std::chrono::duration<double>(agora - inicio).count();
}

std::vector<std::string> ResponderIntegrador::Arquivos(const std::string& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta))
        nomes.push_back(e.path().filename().string());
    // The directory iterator gives no fixed order; sorting lets tests compare whole lists.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::string XPath(const std::string& arquivo, const std::string& expressao) {
    QProcess p;
    p.start("xmllint",
            {"--xpath", QString::fromStdString(expressao), QString::fromStdString(arquivo)});
    // An expression that prints nothing also gives an empty string, so the caller cannot tell it
    // from a failure.
    if (!test::aguardaInicio(p) || !test::aguardaFim(p) || p.exitCode() != 0)
        return {};
    std::string saida = p.readAllStandardOutput().toStdString();
    while (!saida.empty() && saida.back() == '\n')
        saida.pop_back();
    return saida;
}

}  // namespace zx::integrador::teste
