#pragma once
// The Bematech fiscal printers' library BEMAFI32: its entry points, fetched by name.

#include "pos/fiscal_printer/chamada_ecf.h"

namespace zx::ecf {

struct Bematech : BibliotecaEcf {
    Bematech() : BibliotecaEcf("BEMAFI32") {}
    ~Bematech() override;
    ZX_ECF_ENTRADAS_BEMATECH(ZX_ECF_MEMBRO)

protected:
    void liga_entradas() override;
    void desliga_entradas() override;
};

}  // namespace zx::ecf
