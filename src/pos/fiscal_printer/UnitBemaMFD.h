#pragma once
// The Bematech MFD library BemaMFD, held loaded beside BEMAFI32 from start-up to exit; the
// till calls nothing in it.

#include "pos/fiscal_printer/chamada_ecf.h"

#include <QString>

namespace zx::ecf {

struct BemaMFD : BibliotecaEcf {
    BemaMFD() : BibliotecaEcf("BemaMFD") {}
    ~BemaMFD() override;
    ZX_ECF_ENTRADAS_BEMAMFD(ZX_ECF_MEMBRO)

protected:
    void liga_entradas() override;
    void desliga_entradas() override;
};

// Holds BemaMFD loaded while it lives. Loading by full path; `carregada` tells whether the
// file came up. Destroying it releases the file and, when the release fails, shows the
// loader's error text in a message box.
class TDLLBemaMFD {
public:
    explicit TDLLBemaMFD(const QString& caminho_absoluto);
    ~TDLLBemaMFD();
    TDLLBemaMFD(const TDLLBemaMFD&) = delete;
    TDLLBemaMFD& operator=(const TDLLBemaMFD&) = delete;

    bool carregada() const { return carregada_; }
    const BemaMFD& biblioteca() const { return biblioteca_; }

private:
    bool carregada_ = false;
    BemaMFD biblioteca_;
};

}  // namespace zx::ecf
