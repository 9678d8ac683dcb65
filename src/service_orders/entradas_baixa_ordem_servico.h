#pragma once
// Entries both closing windows of a service order treat alike, kept apart from either window.

class QLineEdit;

namespace zx::ordem_servico {

class BaixaOrdemServico;

// The closing-date field entered while the window edits the order: today's date goes in when it
// holds no valid one.
void entra_data_fechamento(BaixaOrdemServico& janela, QLineEdit* edit);

}  // namespace zx::ordem_servico
