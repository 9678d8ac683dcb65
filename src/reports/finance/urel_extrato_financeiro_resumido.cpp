/*
 * Registers the summarised financial statement screen, which is RelatorioExtrato built with false
 * and has no query or layout of its own.
 */
#include "app/registro_telas.h"
#include "reports/finance/extrato_financeiro.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace extrato_financeiro_resumido {

// One line per account and day with the balance stored at the day's close.
class Tfrmrel_extrato_financeiro_resumido : public RelatorioExtrato {
public:
    // The detailed statement passes true here; this flag is the one difference between the two
    // constructors.
    explicit Tfrmrel_extrato_financeiro_resumido(QWidget* pai) : RelatorioExtrato(false, pai) {}
};

}  // namespace extrato_financeiro_resumido

void registra_extrato_financeiro_resumido() {
    // Registering builds no window: the dialog is constructed when the lambda is called with its
    // parent.
    registerScreen(QStringLiteral("frmrel_extrato_financeiro_resumido"),
                   QStringLiteral("Relatório do Extrato Financeiro Resumido"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<extrato_financeiro_resumido::Tfrmrel_extrato_financeiro_resumido>(
                           pai);
                   });
}

}  // namespace zx::relatorios_financeiros
