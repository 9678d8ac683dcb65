#pragma once
// The keys every registration window shares: F2 opens the product lookup, Ctrl+H the audit
// history of the current record. (Enter, Esc and the arrows are the window base's.)

class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}

// `modo_shift` is 2 when Ctrl is the only modifier held, else 1. The key is never consumed.
void trata_tecla_cadastro(int tecla, int modo_shift, QWidget* janela, db::ClientDataSet& dataset);

}  // namespace zx
