#include "pos/fiscal_printer/UnitBemaMFD.h"

#include "common/mensagens.h"

namespace zx::ecf {

BemaMFD::~BemaMFD() {
    desliga_entradas();
}

void BemaMFD::liga_entradas() {
    ZX_ECF_ENTRADAS_BEMAMFD(ZX_ECF_LIGA)
}

void BemaMFD::desliga_entradas(){ZX_ECF_ENTRADAS_BEMAMFD(ZX_ECF_DESLIGA)}

TDLLBemaMFD::TDLLBemaMFD(const QString& caminho_absoluto) {
    carregada_ = biblioteca_.carrega(caminho_absoluto);
}

TDLLBemaMFD::~TDLLBemaMFD() {
    if (!carregada_) {
        return;
    }
    if (!biblioteca_.descarrega()) {
        mostra_mensagem(biblioteca_.erro());
    }
}

}  // namespace zx::ecf
