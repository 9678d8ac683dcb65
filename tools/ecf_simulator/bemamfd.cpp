// BemaMFD: held loaded beside BEMAFI32; its one entry point tells a loaded library from a
// stray file.

#include "pos/fiscal_printer/entradas_ecf.h"
#include "simulador.h"

using namespace zx::ecf_sim;

#define ZX_SIM_DECLARA(nome, parametros) extern "C" ZX_SIM_EXPORTA int nome parametros;
ZX_ECF_ENTRADAS_BEMAMFD(ZX_SIM_DECLARA)
#undef ZX_SIM_DECLARA

extern "C" int BemaMFD_Versao(char* versao) {
    Chamada c("BemaMFD", __func__, Protocolo::bematech);
    c.buffer(versao).consulta();
    return c.executa([&](Impressora&) {
        c.responde(0, "1.00");
        return Falha::nenhuma;
    });
}

#define ZX_SIM_ENDERECO(nome, parametros) reinterpret_cast<void*>(&nome),
[[gnu::used]] static void* const kEntradasBemaMfd[] = {ZX_ECF_ENTRADAS_BEMAMFD(ZX_SIM_ENDERECO)};
#undef ZX_SIM_ENDERECO
