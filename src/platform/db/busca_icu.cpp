// Where the embedded engine looks for ICU.
//
// Firebird 3's engine finds ICU by trying library names one after another ("libicuuc.so.5",
// "libicuuc.so.4_19", ... down to "libicuuc.so.72"), about 230 of them before the one this
// machine has. Each name that is not there costs the dynamic loader a search that maps and
// unmaps its cache, and in a process with threads every unmap interrupts each core the process
// runs on: 0.3 to 0.8 s of system time in every process that opens a database. The process
// already holds the system's ICU (Qt's), which is the one the engine ends up with; so an ICU
// name that is not loaded is looked for by its full path in that ICU's folder only: one lookup
// instead of a search, and the same failure (or the same library) as before.
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace zx::db {

namespace {

using DlopenFn = void* (*)(const char*, int);

DlopenFn dlopenDoSistema() {
    static const auto f = reinterpret_cast<DlopenFn>(::dlsym(RTLD_NEXT, "dlopen"));
    return f;
}

bool nomeIcu(const char* nome) {
    return std::strncmp(nome, "libicuuc.so.", 12) == 0 || std::strncmp(nome, "libicui18n.so.", 14) == 0;
}

// The folder of the ICU the process has loaded, and whether <nome> is one of its files.
struct IcuCarregada {
    const char* nome = nullptr;
    std::string pasta;
    bool carregado = false;
};

int procuraIcu(dl_phdr_info* info, size_t, void* dados) {
    auto* icu = static_cast<IcuCarregada*>(dados);
    const char* caminho = info->dlpi_name;
    const char* barra = caminho ? std::strrchr(caminho, '/') : nullptr;
    if (!barra || !nomeIcu(barra + 1)) {
        return 0;
    }
    icu->pasta.assign(caminho, barra);
    icu->carregado = icu->carregado || std::strcmp(barra + 1, icu->nome) == 0;
    return 0;
}

}  // namespace

// Referenced from initFirebirdRoot, so that every program that opens a database links this.
bool buscaIcuNaPastaCarregada() {
    return dlopenDoSistema() != nullptr;
}

}  // namespace zx::db

// The programs export this (see the library's link options), so the engine's calls come here.
extern "C" void* dlopen(const char* nome, int modo) noexcept {
    const auto sistema = zx::db::dlopenDoSistema();
    if (nome && zx::db::nomeIcu(nome)) {
        zx::db::IcuCarregada icu;
        icu.nome = nome;
        dl_iterate_phdr(zx::db::procuraIcu, &icu);
        if (!icu.pasta.empty() && !icu.carregado) {
            return sistema((icu.pasta + '/' + nome).c_str(), modo);
        }
    }
    return sistema(nome, modo);
}
