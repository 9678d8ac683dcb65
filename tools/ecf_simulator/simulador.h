#pragma once
// One call of a simulated vendor library: its arguments as received, the injected fault it
// consumes, the command run against the printer loaded from the state folder, the replies
// written into the caller's buffers, the journal line, and the state written back before the
// call returns.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "impressora.h"
#include "json.h"

#define ZX_SIM_EXPORTA __attribute__((visibility("default")))

namespace zx::ecf_sim {

// Results of the Epson library: 0 is success. The till takes 1 as done too, so no refusal
// answers 0 or 1.
inline constexpr int kEpsonParametro = 2;       // an argument did not read
inline constexpr int kEpsonSemComunicacao = 3;  // no answer from the printer
inline constexpr int kEpsonErro = 4;            // the printer refused: see its state

class Chamada {
public:
    Chamada(const char* biblioteca, const char* funcao, Protocolo protocolo);

    // The arguments in call order.
    Chamada& texto(const char* t);
    Chamada& inteiro(int v);
    Chamada& buffer(char* b);
    Chamada& saida(int* p);
    // A status query: reports what the printer holds and leaves it unchanged.
    Chamada& consulta();

    // Within the command: reply buffer i receives text (WIN1252 bytes), cut to its size.
    void responde(std::size_t i, const std::string& texto);
    std::size_t tamanho(std::size_t i) const;
    void define_saida(std::size_t i, int valor);
    // Within a status query: its own result (what the printer reports about itself).
    void define_retorno(int valor) {
        retorno_consulta_ = valor;
        retorno_definido_ = true;
    }
    // Within the command: more members of the journal line.
    Json& diario() { return extra_; }

    int executa(const std::function<Falha(Impressora&)>& comando);

private:
    struct Buffer {
        char* destino = nullptr;
        std::size_t tamanho = 0;
        bool respondido = false;
        std::string texto;
    };
    struct Saida {
        int* destino = nullptr;
        int valor = 0;
        bool definido = false;
        std::size_t argumento = 0;
    };

    int resultado(Falha f, Impressora& imp) const;
    void atualiza_estado_epson(Falha f, Impressora& imp) const;
    Json entrega_respostas(const Json& falha);
    Json linha_diario(std::int64_t n, int retorno, bool excecao, bool tem_falha,
                      const Estado& estado, Json respostas) const;

    std::string biblioteca_, funcao_;
    Protocolo protocolo_;
    bool consulta_ = false;
    Json args_ = Json::lista();
    std::vector<Buffer> buffers_;
    std::vector<Saida> saidas_;
    Json extra_ = Json::objeto();
    int retorno_consulta_ = 0;
    bool retorno_definido_ = false;
};

// A text argument: empty for a null pointer.
inline std::string txt(const char* t) {
    return t ? std::string(t) : std::string();
}

// Amount arguments. A text with a separator reads as a decimal number; digits alone carry
// `implicitas` implied decimals. The result in `casas` decimals.
bool le_valor(const char* texto, int implicitas, int casas, std::int64_t& saida);
// Digits with their decimal count given apart (the Epson way), or a decimal text.
bool le_valor_casas(const char* texto, int casas_texto, int casas, std::int64_t& saida);
// Zero-filled decimal text of the given width (the low digits when it is too wide).
std::string zeros(std::int64_t valor, std::size_t largura);
// Left-aligned text, blank-filled or cut to the width.
std::string campo(const std::string& texto, std::size_t largura);
// "dd/mm/yyyy", "dd/mm/yy", "ddmmyyyy" or "ddmmyy" -> "yyyy-mm-dd"; false when not a date.
bool le_data(const std::string& texto, std::string& iso);

}  // namespace zx::ecf_sim
