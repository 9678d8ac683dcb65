#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/gerador.h"
#include "fiscal/xml/leitor.h"
#include "pos/integrador/integrador_resposta.h"

namespace zx::integrador {

class EIntegradorException : public std::runtime_error {
public:
    explicit EIntegradorException(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

class EComandoIntegradorException : public std::runtime_error {
public:
    explicit EComandoIntegradorException(const std::string& mensagem)
        : std::runtime_error(mensagem) {}
};

using TZxGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;
using TZxIntegradorGetNumeroSessao = std::function<void(int& NumeroSessao)>;

// Every reading of the clock and every pause of the exchange goes through here, so that tests
// put their own clock in its place and never sleep.
class TRelogioIntegrador {
public:
    using Momento = std::chrono::system_clock::time_point;
    virtual ~TRelogioIntegrador() = default;
    virtual Momento Agora();
    virtual void Espera(int milissegundos);
};

class TZxIntegrador;

// The file exchange of one command: the command file in the input folder, the wait, and the
// answer taken from the output folder by its command number.
class TComandoIntegrador {
public:
    explicit TComandoIntegrador(TZxIntegrador& owner);

    TZxIntegrador& Owner;
    fiscal::TLeitor Leitor;
    std::string Erro;
    bool ErroTimeout = false;
    std::string Resposta;
    TIntegradorResposta IntegradorResposta;

    const std::string& PastaInput() const { return pastaInput_; }
    const std::string& PastaOutput() const { return pastaOutput_; }
    int Timeout() const { return timeout_; }
    void DefinePastaInput(const std::string& pasta);
    void DefinePastaOutput(const std::string& pasta);
    void DefineTimeout(int segundos) { timeout_ = segundos; }

    void Limpa();
    // Writes the command and waits for its answer; `timeout` above 0 replaces `Timeout`.
    std::string EnviaComando(int numero, const std::string& comando, const std::string& dados,
                             int timeout);

private:
    std::string pastaInput_;
    std::string pastaOutput_;
    int timeout_ = 30;

    std::string CriaArquivo(const std::string& base, const std::string& dados);
    std::string AguardaArqResposta(int numero);
    std::string LeArquivo(const std::string& nome);
    std::string TrataResposta(const std::string& resposta);
    [[noreturn]] void GeraExcecao(const std::string& mensagem);
};

// Writes the pieces of the command XML into the integrator's writer.
class TMetodo {
public:
    explicit TMetodo(fiscal::TGerador& gerador) : gerador_(gerador) {}
    bool AdicionarParametros = true;
    void GravaAbertura(int numero, const std::string& componente, const std::string& metodo);
    void GravaFechamento();

private:
    fiscal::TGerador& gerador_;
};

class TParametro {
public:
    explicit TParametro(fiscal::TGerador& gerador) : gerador_(gerador) {}
    void Grava(const std::string& nome, const std::string& valor);

private:
    fiscal::TGerador& gerador_;
};

// The client of the state's Integrador: one command written to its input folder, answered in
// its output folder by a file that carries the same command number, split into fields.
class TZxIntegrador {
public:
    TZxIntegrador();
    ~TZxIntegrador();
    TZxIntegrador(const TZxIntegrador&) = delete;
    TZxIntegrador& operator=(const TZxIntegrador&) = delete;

    std::string ArqLOG;
    TZxGravarLog OnGravarLog;
    TZxIntegradorGetNumeroSessao OnGetNumeroSessao;

    const std::string& PastaInput() const { return comando_->PastaInput(); }
    const std::string& PastaOutput() const { return comando_->PastaOutput(); }
    int Timeout() const { return comando_->Timeout(); }
    void DefinePastaInput(const std::string& pasta) { comando_->DefinePastaInput(pasta); }
    void DefinePastaOutput(const std::string& pasta) { comando_->DefinePastaOutput(pasta); }
    void DefineTimeout(int segundos) { comando_->DefineTimeout(segundos); }
    bool ErroTimeout() const { return comando_->ErroTimeout; }
    TComandoIntegrador& ComandoIntegrador() { return *comando_; }

    std::string NomeMetodo;
    std::string NomeComponente;
    int NumeroSessao = 0;
    // name=value lines, in order.
    std::vector<std::string> Parametros;
    std::vector<std::string> Respostas;
    fiscal::TGerador Gerador;

    void LimpaComando();
    void DefineNomeMetodo(const std::string& nome, bool homologacao);
    // The value of a parameter line replaced, or the line added at the end.
    void DefineParametro(std::string_view nome, const std::string& valor);
    std::string ValorParametro(std::string_view nome) const;
    // Sends the command (its number first among the parameters when asked) and gives the
    // answer; raises when there is none.
    std::string ExecutaMetodo(bool numeroSessaoPrimeiro);
    void GravaLog(const std::string& linha);
    [[noreturn]] void GeraExcecao(const std::string& mensagem);

    TRelogioIntegrador& Relogio() { return *relogio_; }
    void DefineRelogio(std::unique_ptr<TRelogioIntegrador> relogio);
    // Tells `quem` through `aoLiberar` when this integrator is destroyed, until removed.
    void RegistraAviso(const void* quem, std::function<void()> aoLiberar);
    void RemoveAviso(const void* quem);

private:
    std::unique_ptr<TRelogioIntegrador> relogio_;
    std::unique_ptr<TComandoIntegrador> comando_;
    std::unique_ptr<TParametro> parametro_;
    std::unique_ptr<TMetodo> metodo_;
    std::vector<std::pair<const void*, std::function<void()>>> avisos_;

    int GeraNumeroSessao();
    std::string MontaXML();
    void GravaArqLog(const std::string& linha);
};

// Splits at every "|": an empty field between two bars counts, a bar at the very end adds none.
std::vector<std::string> SeparaCampos(const std::string& texto);

}  // namespace zx::integrador
