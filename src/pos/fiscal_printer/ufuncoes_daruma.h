#pragma once
// The Daruma fiscal printers' library Daruma32: its entry points, fetched by name.

#include "pos/fiscal_printer/chamada_ecf.h"

namespace zx::ecf {

struct Daruma : BibliotecaEcf {
    Daruma() : BibliotecaEcf("Daruma32") {}
    ~Daruma() override;
    ZX_ECF_ENTRADAS_DARUMA(ZX_ECF_MEMBRO)

protected:
    void liga_entradas() override;
    void desliga_entradas() override;
};

}  // namespace zx::ecf
