#pragma once
// "Opção de Filtro das Ordens de Serviço": the vehicle and the customer the management desk of
// workshop orders narrows its list to. Both values are 0 (no filter) whenever the dialog opens,
// and stay 0 when it is left without "Filtrar".

class QWidget;

namespace zx {

// The desk's filters (0: none); only the filter dialog sets them.
inline int filtro_veiculo_ordem_servico = 0;
inline int filtro_cliente_ordem_servico = 0;

namespace ordem_servico {

// Shows the filter dialog modally; it frees itself when it closes.
void mostra_filtro_ordem_servico(QWidget* pai);

}  // namespace ordem_servico
}  // namespace zx
