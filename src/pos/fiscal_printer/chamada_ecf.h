#pragma once
// How the printer layer calls a vendor library: each library is a table of entry points fetched
// by name from the file loaded by its full path, and every call goes through `chama`, which
// turns a library or entry point that is not there into one message and a failed result
// instead of a crash.
//
//     std::string serie(15, ' ');
//     retorno_impressora_fiscal = chama(bematech.Bematech_FI_NumeroSerie, serie.data());
//     if (!analisa_retorno_bematech(QStringLiteral("bematech_fi_numeroserie"))) ...
//
// Texts go to the libraries as WIN1252 bytes (`win1252`, a null pointer where a Part passes a
// null text) and come back through `de_win1252`; reply buffers are `std::string buffer(N, ' ')`
// passed as `buffer.data()`.

#include "pos/fiscal_printer/entradas_ecf.h"

#include "platform/os/biblioteca_fornecedor.h"

#include <QString>

#include <climits>
#include <string>
#include <string_view>
#include <utility>

namespace zx::ecf {

// What `chama` gives back when the library or the entry point is missing. Every status
// analysis takes it as a failure without a message of its own (the missing piece was already
// named); callers that compare the result with a success value see a failure too.
inline constexpr int kRetornoEntradaAusente = INT_MIN;

// One vendor library: its file, loaded by full path, and its entry points.
class BibliotecaEcf {
public:
    explicit BibliotecaEcf(const char* arquivo) : arquivo_(QString::fromLatin1(arquivo)) {}
    virtual ~BibliotecaEcf() = default;
    BibliotecaEcf(const BibliotecaEcf&) = delete;
    BibliotecaEcf& operator=(const BibliotecaEcf&) = delete;

    // Loads the file and fetches every entry point by name (a missing one stays null). False
    // when the path is empty or the file does not load; `erro()` says why.
    bool carrega(const QString& caminho_absoluto);
    // Forgets the entry points and releases the file; false when the release failed.
    bool descarrega();
    bool carregada() const { return biblioteca_.carregada(); }
    // The configured path (empty when none was given) and the file's own name.
    const QString& caminho() const { return caminho_; }
    const QString& arquivo() const { return arquivo_; }
    const QString& erro() const { return biblioteca_.erro(); }

protected:
    void* busca(const char* nome) const { return biblioteca_.rotina(nome); }
    virtual void liga_entradas() = 0;
    virtual void desliga_entradas() = 0;

private:
    QString arquivo_;
    QString caminho_;
    os::BibliotecaFornecedor biblioteca_;
};

// One entry point of a library: its exported name, the library it lives in and its address
// (null until fetched).
template <class F>
struct Entrada {
    const char* nome;
    const BibliotecaEcf* biblioteca;
    F* funcao = nullptr;
};

// The message (shown once, logged with grava_log_erro_ecf) for a call that cannot be made:
// "Biblioteca da impressora fiscal não encontrada: <path>" or "Função <name> não encontrada na
// biblioteca <file>". Returns kRetornoEntradaAusente.
int entrada_ausente(const BibliotecaEcf& biblioteca, const char* nome);

template <class F, class... A>
int chama(const Entrada<F>& entrada, A&&... argumentos) {
    if (entrada.funcao == nullptr) {
        return entrada_ausente(*entrada.biblioteca, entrada.nome);
    }
    return entrada.funcao(std::forward<A>(argumentos)...);
}

// Builds the members of a table struct from the X-macro lists of entradas_ecf.h.
#define ZX_ECF_MEMBRO(nome, parametros) Entrada<nome##_t> nome{#nome, this};
#define ZX_ECF_LIGA(nome, parametros) nome.funcao = reinterpret_cast<nome##_t*>(busca(#nome));
#define ZX_ECF_DESLIGA(nome, parametros) nome.funcao = nullptr;

// WIN1252 bytes of a text for an input argument (kept alive by the caller's variable).
std::string win1252(const QString& texto);
// A reply buffer's bytes as text, as the library left them (up to the first NUL, if any).
QString de_win1252(std::string_view bytes);

}  // namespace zx::ecf
