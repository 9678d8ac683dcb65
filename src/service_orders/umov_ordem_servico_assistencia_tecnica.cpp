/*
 * Gives the screen a registered name and a factory that builds a bare window on each opening, with
 * no fields, dataset or handlers; the object name equals the registration key, and the unique_ptr
 * hands ownership to the caller.
 */
#include "service_orders/umov_ordem_servico_assistencia_tecnica.h"

#include "app/registro_telas.h"

namespace zx {

Tfrmmov_ordem_servico_assistencia_tecnica::Tfrmmov_ordem_servico_assistencia_tecnica(QWidget* pai)
    : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"));
    setWindowTitle(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"));
}

void registra_tela_abertura_assistencia_tecnica() {
    registerScreen(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"),
                   QStringLiteral("Abertura da Ordem de Serviço (Assistência Técnica)"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_ordem_servico_assistencia_tecnica>(pai);
                   });
}

}  // namespace zx
