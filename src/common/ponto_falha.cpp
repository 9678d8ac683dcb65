#include "common/ponto_falha.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace zx::detalhe_ponto_falha {
namespace {

const char* le_ambiente() {
    const char* v = std::getenv("ZX_PONTO_FALHA");
    return v && *v ? v : nullptr;
}

struct Alvo {
    std::string nome;
    long vez = 1;
};

// "nome" or "nome@N"; a count that is not a positive number is the first pass.
Alvo le_alvo(const char* texto) {
    Alvo a;
    a.nome = texto;
    const std::string::size_type arroba = a.nome.rfind('@');
    if (arroba != std::string::npos) {
        char* fim = nullptr;
        const long n = std::strtol(a.nome.c_str() + arroba + 1, &fim, 10);
        if (fim && *fim == '\0' && n > 0) {
            a.vez = n;
        }
        a.nome.resize(arroba);
    }
    return a;
}

}  // namespace

const char* const armado = le_ambiente();

void passa(const char* nome) {
    static const Alvo alvo = le_alvo(armado);
    static std::atomic<long> passagens{0};
    if (alvo.nome != nome || ++passagens < alvo.vez) {
        return;
    }
    ::kill(::getpid(), SIGKILL);
    // SIGKILL cannot be caught; this line is never reached while the process lives.
    ::_exit(137);
}

}  // namespace zx::detalhe_ponto_falha
