#pragma once
// The Bematech DP-20 cheque printer's library BemaDP32: its entry points, fetched by name.

#include "pos/fiscal_printer/chamada_ecf.h"

namespace zx::ecf {

struct Dp20 : BibliotecaEcf {
    Dp20() : BibliotecaEcf("BemaDP32") {}
    ~Dp20() override;
    ZX_ECF_ENTRADAS_DP20(ZX_ECF_MEMBRO)

protected:
    void liga_entradas() override;
    void desliga_entradas() override;
};

}  // namespace zx::ecf
