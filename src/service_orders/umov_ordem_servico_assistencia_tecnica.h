#pragma once
// The opening of a technical-assistance order: this system keeps no such window, so the menu
// entry and the person history open an empty one that reads and writes nothing.

#include "platform/ui/janela.h"

namespace zx {

class Tfrmmov_ordem_servico_assistencia_tecnica : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_ordem_servico_assistencia_tecnica(QWidget* pai = nullptr);
};

// Registers it under "frmmov_ordem_servico_assistencia_tecnica".
void registra_tela_abertura_assistencia_tecnica();

}  // namespace zx
