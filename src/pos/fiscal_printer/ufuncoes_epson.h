#pragma once
// The Epson fiscal printers' library InterfaceEpson: its entry points, fetched by name.

#include "pos/fiscal_printer/chamada_ecf.h"

namespace zx::ecf {

struct Epson : BibliotecaEcf {
    Epson() : BibliotecaEcf("InterfaceEpson") {}
    ~Epson() override;
    ZX_ECF_ENTRADAS_EPSON(ZX_ECF_MEMBRO)

protected:
    void liga_entradas() override;
    void desliga_entradas() override;
};

}  // namespace zx::ecf
