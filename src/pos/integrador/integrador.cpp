/*
 * Exchanges commands with the Integrador through two folders: a request goes out as an XML file in
 * one, and the answer is picked up from the other by its session number. The caller fills in the
 * component, method and parameters, then ExecutaMetodo draws the number, has the XML written into
 * the shared Gerador and passes it to TComandoIntegrador. That class writes the file, polls for
 * the answer until a deadline and unwraps it, blocking the calling thread meanwhile. Failures are
 * logged and thrown as exceptions, and waits and timestamps go through a replaceable clock.
 */
#include "pos/integrador/integrador.h"

#include <QDateTime>
#include <QDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace zx::integrador {

namespace fs = std::filesystem;
using fiscal::fcInteiro;
using fiscal::fcTexto;

namespace arquivos_integrador {

// How long a request may lie untouched in the input folder before it is written again under
// another name.
constexpr int kSegundosReescrita = 5;
// Floor for the wait: a shorter timeout is raised to this.
constexpr int kEsperaMinimaSegundos = 25;
constexpr int kPausaVarreduraMs = 100;
constexpr int kPausaListagemMs = 50;
constexpr int kPausaReleituraMs = 500;
// Rereads after the first attempt: up to six reads of one file, with five pauses of 500 ms, so a
// file that stays unreadable holds a scan for about 2.5 seconds.
constexpr int kReleituras = 5;

std::string Minusculas(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for the negative values
    // that accented bytes take where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Apara(std::string_view s) {
    return std::string(fiscal::Apara(s));
}

std::string PastaPadrao(const char* nome) {
    // The closing slash matters, since file names are appended to the folder directly.
    return (QDir::homePath() + "/Integrador/" + nome + "/").toStdString();
}

// A folder as the exchange keeps it: trimmed, ending in the separator (empty stays empty).
std::string ComBarraFinal(const std::string& pasta) {
    std::string p = Apara(pasta);
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

using Momento = TRelogioIntegrador::Momento;

std::string Texto(Momento t, const char* formato) {
    // Goes through milliseconds since the epoch, so formats with "zzz" keep their fraction; Qt
    // renders the result in local time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count())
        .toString(QString::fromLatin1(formato))
        .toStdString();
}

}  // namespace arquivos_integrador

using namespace arquivos_integrador;

Momento TRelogioIntegrador::Agora() {
    return std::chrono::system_clock::now();
}

void TRelogioIntegrador::Espera(int milissegundos) {
    QThread::msleep(static_cast<unsigned long>(milissegundos));
}

// Empty fields in the middle are kept, so positions stay stable, but a final separator adds no
// field: "a||b|" gives "a", "" and "b". An empty text gives no fields.
std::vector<std::string> SeparaCampos(const std::string& texto) {
    std::vector<std::string> campos;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t barra = texto.find('|', inicio);
        if (barra == std::string::npos) {
            campos.push_back(texto.substr(inicio));
            break;
        }
        campos.push_back(texto.substr(inicio, barra - inicio));
        inicio = barra + 1;
    }
    return campos;
}

// ---------------------------------------------------------------------------------------------

TComandoIntegrador::TComandoIntegrador(TZxIntegrador& owner)
    : Owner(owner), pastaInput_(PastaPadrao("Input")), pastaOutput_(PastaPadrao("Output")) {}

void TComandoIntegrador::DefinePastaInput(const std::string& pasta) {
    if (pasta != pastaInput_)
        pastaInput_ = ComBarraFinal(pasta);
}

void TComandoIntegrador::DefinePastaOutput(const std::string& pasta) {
    if (pasta != pastaOutput_)
        pastaOutput_ = ComBarraFinal(pasta);
}

// Wipes what the previous command left, so that an old error text or timeout mark cannot be read
// as the outcome of the next one.
void TComandoIntegrador::Limpa() {
    Erro.clear();
    ErroTimeout = false;
    Resposta.clear();
    IntegradorResposta.Limpa();
}

// Does not return, and callers rely on that to stop. The message is logged before the throw, so it
// is on record even if the exception is swallowed further up.
void TComandoIntegrador::GeraExcecao(const std::string& mensagem) {
    Owner.GravaLog("EComandoIntegradorException: " + mensagem);
    throw EComandoIntegradorException(mensagem);
}

// Writes under a ".tmp" name and renames to ".xml" once complete, so a reader that looks for
// ".xml" files does not meet a half-written request. Returns the final name, which the caller
// needs in order to remove the file later.
std::string TComandoIntegrador::CriaArquivo(const std::string& base, const std::string& dados) {
    const std::string temporario = base + ".tmp";
    Owner.GravaLog("Criando arquivo: " + temporario);
    {
        // The inner block closes the stream, and so flushes it, before the file is checked and
        // renamed.
        std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
        f << dados;
    }
    std::error_code ec;
    if (!fs::exists(temporario, ec))
        GeraExcecao("Erro ao criar o arquivo: " + temporario);
    const std::string final = base + ".xml";
    Owner.GravaLog("Renomeando arquivo: " + temporario + " para: " + final);
    // The overload with an error code is used so that a failed rename is logged and thrown as this
    // class's own exception.
    fs::rename(temporario, final, ec);
    if (ec)
        GeraExcecao("Erro ao renomear o arquivo: " + temporario + " para: " + final);
    return final;
}

std::string TComandoIntegrador::EnviaComando(int numero, const std::string& comando,
                                             const std::string& dados, int timeout) {
    // Sends one request and waits for its answer. Returns the unwrapped content, or throws when
    // the deadline passes; the raw answer stays in Resposta either way it is unwrapped.
    Resposta.clear();
    Limpa();
    TRelogioIntegrador& relogio = Owner.Relogio();
    const std::string base = pastaInput_ + Minusculas(comando) + "-" + std::to_string(numero);
    std::string arquivo = CriaArquivo(base, dados);

    using std::chrono::seconds;
    const Momento inicio = relogio.Agora();
    Momento proximaReescrita = inicio + seconds(kSegundosReescrita);
    // A timeout of 0 or less selects the configured one, which is what ExecutaMetodo asks for.
    const int limite = timeout > 0 ? timeout : timeout_;
    // A limit of 10 seconds becomes 25, while one of 40 stays 40.
    const Momento prazo = inicio + seconds(std::max(limite, kEsperaMinimaSegundos));

    std::string resposta = AguardaArqResposta(numero);
    Momento verificado = inicio;
    while (resposta.empty() && verificado < prazo) {
        relogio.Espera(kPausaVarreduraMs);
        resposta = AguardaArqResposta(numero);
        // The time is read after the folder was searched, so an answer found on the pass that
        // crosses the deadline is still accepted.
        verificado = relogio.Agora();
        if (verificado > proximaReescrita) {
            proximaReescrita = verificado + seconds(kSegundosReescrita);
            std::error_code ec;
            if (fs::exists(arquivo, ec)) {
                // Not taken yet: a file of a new name makes the Integrador look again.
                Owner.GravaLog("Apagando arquivo não processado: " + arquivo);
                fs::remove(arquivo, ec);
                // Same data and so the same session number: an answer is recognised whichever of
                // the file names was taken. The variable follows the new name so that the cleanup
                // below removes the right file.
                arquivo = CriaArquivo(base + "-" + Texto(verificado, "HHmmss"), dados);
            }
        }
    }
    std::error_code ec;
    // Done before the timeout is raised, so that an abandoned request is not left in the folder to
    // be carried out later.
    if (fs::exists(arquivo, ec)) {
        Owner.GravaLog("Apagando arquivo: " + arquivo);
        fs::remove(arquivo, ec);
    }
    if (resposta.empty()) {
        ErroTimeout = true;
        GeraExcecao("Sem Resposta do Integrador");
    }
    Owner.GravaLog("RespostaIntegrador: " + resposta);
    Resposta = resposta;
    IntegradorResposta.LeResposta(resposta);
    // Here the caller gets the whole answer instead of its unwrapped content, and Erro stays
    // empty.
    if (IntegradorResposta.Codigo == "EE")
        return resposta;
    return TrataResposta(resposta);
}

std::string TComandoIntegrador::LeArquivo(const std::string& nome) {
    // A file its writer still holds locked is being written: the read fails.
    int fd = ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("ilegível");
    // LOCK_NB makes a held lock fail at once instead of blocking; AguardaArqResposta catches the
    // exception, pauses and tries again.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        throw std::runtime_error("em uso");
    }
    std::string bruto;
    char buf[8192];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bruto.append(buf, static_cast<size_t>(n));
    ::flock(fd, LOCK_UN);
    ::close(fd);
    std::string texto;
    size_t inicio = 0;
    // Rebuilds the text with CRLF after each line, whatever the file used: "a\nb" becomes
    // "a\r\nb\r\n". A final line break adds no extra line, and an empty file gives an empty text.
    while (inicio < bruto.size()) {
        size_t fim = bruto.find('\n', inicio);
        std::string linha = bruto.substr(inicio, fim == std::string::npos ? fim : fim - inicio);
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        texto += linha + "\r\n";
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return texto;
}

// One pass over the output folder. It returns the trimmed answer of this session, or an empty text
// when there is none yet, which EnviaComando takes as a reason to keep polling.
std::string TComandoIntegrador::AguardaArqResposta(int numero) {
    TRelogioIntegrador& relogio = Owner.Relogio();
    Owner.GravaLog(Texto(relogio.Agora(), "dd/MM/yyyy HH:mm:ss") +
                   " - AguardaArqResposta, sessao: " + std::to_string(numero));
    std::vector<std::string> arquivos;
    std::error_code ec;
    // The error code keeps a missing or unreadable folder from throwing: the loop just does not
    // run, and the pass finds nothing.
    for (fs::directory_iterator it(pastaOutput_, ec), fim; !ec && it != fim; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".xml" && it->is_regular_file(ec))
            arquivos.push_back(p.string());
    }
    // The names are gathered first and read after this pause, which gives a file that has just
    // appeared a moment to be completed.
    relogio.Espera(kPausaListagemMs);
    for (const std::string& arquivo : arquivos) {
        std::string texto;
        for (int tentativa = 0; tentativa <= kReleituras; ++tentativa) {
            try {
                texto = LeArquivo(arquivo);
                break;
            } catch (const std::exception&) {
                texto.clear();
                if (tentativa < kReleituras)
                    relogio.Espera(kPausaReleituraMs);
            }
        }
        // Unreadable or empty files are left in place, to be tried again on the next pass.
        if (texto.empty())
            continue;
        Leitor.AtribuiArquivo(texto);
        if (Leitor.ExtraiGrupo(1, "Identificador").empty())
            continue;
        // Answers to other sessions stay in the folder for whoever is waiting for them.
        if (Leitor.LeCampo(fcInteiro, "Valor").Inteiro() != numero)
            continue;
        // Removed only once it has matched, so an answer is consumed once and does not turn up in
        // later scans.
        fs::remove(arquivo, ec);
        return Apara(texto);
    }
    return {};
}

// Takes the content of "retorno", or failing that of "Resposta", and notes "Erro" on the side.
// When only an error is present the result is empty and ExecutaMetodo turns Erro into the
// exception; when none of them is present the whole answer is returned.
std::string TComandoIntegrador::TrataResposta(const std::string& resposta) {
    std::string resultado;
    Leitor.AtribuiArquivo(resposta);
    if (!Leitor.ExtraiGrupo(1, "retorno").empty())
        resultado = Leitor.LeCampo(fcTexto, "retorno").Texto();
    else if (!Leitor.ExtraiGrupo(1, "Resposta").empty())
        resultado = Leitor.LeCampo(fcTexto, "Resposta").Texto();
    std::string_view erro = Leitor.ExtraiGrupo(1, "Erro");
    if (!erro.empty())
        Erro = std::string(erro);
    if (resultado.empty() && Erro.empty())
        resultado = resposta;
    return resultado;
}

// ---------------------------------------------------------------------------------------------

void TMetodo::GravaAbertura(int numero, const std::string& componente, const std::string& metodo) {
    // Opens the envelope and leaves "Parametros" open, so the TParametro entries must follow
    // before GravaFechamento closes the groups in reverse order.
    gerador_.GravaGrupo("Integrador");
    gerador_.GravaGrupo("Identificador");
    gerador_.GravaCampo(fcInteiro, "", "Valor", 1, 99, 1, numero);
    gerador_.GravaGrupo("/Identificador");
    // The names go into the tags as they are.
    gerador_.GravaGrupo("Componente Nome=\"" + componente + "\"");
    gerador_.GravaGrupo("Metodo Nome=\"" + metodo + "\"");
    gerador_.GravaGrupo("Parametros");
}

void TMetodo::GravaFechamento() {
    gerador_.GravaGrupo("/Parametros");
    gerador_.GravaGrupo("/Metodo");
    gerador_.GravaGrupo("/Componente");
    gerador_.GravaGrupo("/Integrador");
}

void TParametro::Grava(const std::string& nome, const std::string& valor) {
    gerador_.GravaGrupo("Parametro");
    gerador_.GravaCampo(fcTexto, "", "Nome", 1, 99, 1, nome);
    // A CDATA section carries its own text: cleaning would break it.
    const bool bruto = valor.find("<![CDATA[") != std::string::npos;
    gerador_.GravaCampo(fcTexto, "", "Valor", 1, 99, 1, valor, {}, !bruto);
    gerador_.GravaGrupo("/Parametro");
}

// ---------------------------------------------------------------------------------------------

TZxIntegrador::TZxIntegrador()
    : relogio_(std::make_unique<TRelogioIntegrador>()),
      comando_(std::make_unique<TComandoIntegrador>(*this)),
      parametro_(std::make_unique<TParametro>(Gerador)),
      metodo_(std::make_unique<TMetodo>(Gerador)) {
    LimpaComando();
}

TZxIntegrador::~TZxIntegrador() {
    // The list is moved out first, so a callback that calls RemoveAviso changes the emptied member
    // and not the list being walked.
    auto avisos = std::move(avisos_);
    for (auto& [quem, aoLiberar] : avisos)
        aoLiberar();
}

void TZxIntegrador::DefineRelogio(std::unique_ptr<TRelogioIntegrador> relogio) {
    // A null clock brings back the real one, so relogio_ is never left empty. Do not swap it
    // during an exchange, because EnviaComando holds a reference to the clock it started with.
    relogio_ = relogio ? std::move(relogio) : std::make_unique<TRelogioIntegrador>();
}

void TZxIntegrador::RegistraAviso(const void* quem, std::function<void()> aoLiberar) {
    // Removing first keeps a single notice per registrant, the latest one.
    RemoveAviso(quem);
    avisos_.emplace_back(quem, std::move(aoLiberar));
}

void TZxIntegrador::RemoveAviso(const void* quem) {
    std::erase_if(avisos_, [quem](const auto& a) { return a.first == quem; });
}

void TZxIntegrador::LimpaComando() {
    // ExecutaMetodo does not call this, so parameters survive a command. Call it before building
    // the next one, or old entries, an inserted numeroSessao among them, are sent again.
    NumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TZxIntegrador::DefineNomeMetodo(const std::string& nome, bool homologacao) {
    NomeMetodo = homologacao ? "H" + nome : nome;
}

void TZxIntegrador::DefineParametro(std::string_view nome, const std::string& valor) {
    // The "=" is part of the comparison, so setting "chave" does not touch "chaveAcesso=1". An
    // existing entry is changed in place, which matters because MontaXML writes the parameters in
    // list order.
    const std::string prefixo = std::string(nome) + "=";
    for (std::string& linha : Parametros)
        if (linha.compare(0, prefixo.size(), prefixo) == 0) {
            linha = prefixo + valor;
            return;
        }
    Parametros.push_back(prefixo + valor);
}

std::string TZxIntegrador::ValorParametro(std::string_view nome) const {
    const std::string prefixo = std::string(nome) + "=";
    for (const std::string& linha : Parametros)
        if (linha.compare(0, prefixo.size(), prefixo) == 0)
            return linha.substr(prefixo.size());
    // An absent parameter and one with an empty value look the same to the caller.
    return {};
}

void TZxIntegrador::GravaLog(const std::string& linha) {
    // The handler may set this to true to take the line over; otherwise it also goes to the log
    // file.
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (!tratado)
        GravaArqLog(linha);
}

void TZxIntegrador::GravaArqLog(const std::string& linha) {
    if (ArqLOG.empty())
        return;
    // The log never stops the exchange.
    try {
        std::ofstream f(ArqLOG, std::ios::binary | std::ios::app);
        f << Texto(relogio_->Agora(), "dd/MM/yy HH:mm:ss:zzz") << " - " << linha << "\r\n";
    } catch (...) {
    }
}

void TZxIntegrador::GeraExcecao(const std::string& mensagem) {
    GravaLog("EIntegradorException: " + mensagem);
    throw EIntegradorException(mensagem);
}

int TZxIntegrador::GeraNumeroSessao() {
    // A number of 0 would match an answer that carries none, so the draw starts at 1.
    static thread_local std::mt19937 gerador{std::random_device{}()};
    const int sorteado = std::uniform_int_distribution<int>(1, 999998)(gerador);
    int numero = sorteado;
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(numero);
    // The handler may replace the number, but a result of 0 or less is discarded in favour of the
    // draw.
    return numero > 0 ? numero : sorteado;
}

std::string TZxIntegrador::MontaXML() {
    // The generator is shared and appends, so what the previous command left is cleared before
    // writing.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.LayoutArquivoTXT.clear();
    metodo_->GravaAbertura(NumeroSessao, NomeComponente, NomeMetodo);
    if (metodo_->AdicionarParametros)
        for (const std::string& linha : Parametros) {
            // Split at the first "=", so "a=b=c" gives the name "a" and the value "b=c". A line
            // without one becomes a name with an empty value.
            size_t igual = linha.find('=');
            parametro_->Grava(linha.substr(0, igual),
                              igual == std::string::npos ? std::string() : linha.substr(igual + 1));
        }
    metodo_->GravaFechamento();
    return Gerador.ArquivoFormatoXML;
}

std::string TZxIntegrador::ExecutaMetodo(bool numeroSessaoPrimeiro) {
    // Emptied before anything can throw, so a failed call does not leave the fields of the
    // previous answer behind.
    Respostas.clear();
    comando_->Limpa();
    // Drawn before the XML is built, because the number is written into it and is what the answer
    // is matched by.
    NumeroSessao = GeraNumeroSessao();
    if (numeroSessaoPrimeiro)
        Parametros.insert(Parametros.begin(), "numeroSessao=" + std::to_string(NumeroSessao));
    const std::string dados = MontaXML();
    if (NomeMetodo.empty())
        GeraExcecao("NomeMetodo não definido");
    const std::string comando = NomeMetodo + "-" + Texto(relogio_->Agora(), "yyyyMMddHHmmss");
    const std::string numero = std::to_string(NumeroSessao);
    GravaLog("Sessão: " + numero + ", Dados: " + dados);
    std::string resposta = comando_->EnviaComando(NumeroSessao, comando, dados, 0);
    GravaLog("Sessão: " + numero + ", Resposta: " + resposta);
    // EnviaComando throws by itself on a timeout, so an empty text here means that an answer came
    // without usable content, and its own error message is preferred.
    if (resposta.empty())
        GeraExcecao(comando_->Erro.empty() ? std::string("Sem resposta do Integrador")
                                           : comando_->Erro);
    // Drops a backslash and quote at the very start, which would otherwise stick to the first
    // field; the same pair elsewhere is left alone.
    if (resposta.rfind("\\\"", 0) == 0)
        resposta.erase(0, 2);
    Respostas = SeparaCampos(resposta);
    return resposta;
}

}  // namespace zx::integrador
