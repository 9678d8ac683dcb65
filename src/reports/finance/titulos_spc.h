#pragma once
// The two credit-bureau lists of the customers' titles, grouped by customer: those sent to the
// bureau (still there, or every one ever sent) and those removed from it.

#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace zx::relatorios_financeiros {

enum class ListaSpc { Enviados, Retirados };

// The window of the list, its screen name and caption.
std::unique_ptr<QDialog> cria_titulos_spc(ListaSpc lista, QWidget* pai);
QString tela_titulos_spc(ListaSpc lista);
QString titulo_titulos_spc(ListaSpc lista);

}  // namespace zx::relatorios_financeiros
