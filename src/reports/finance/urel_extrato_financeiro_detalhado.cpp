#include "app/registro_telas.h"
#include "reports/finance/extrato_financeiro.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace extrato_financeiro_detalhado {

// Each account's entries with their stored balances, or summed by day and customer or by day
// with a running balance.
class Tfrmrel_extrato_financeiro_detalhado : public RelatorioExtrato {
public:
    explicit Tfrmrel_extrato_financeiro_detalhado(QWidget* pai) : RelatorioExtrato(true, pai) {}
};

}  // namespace extrato_financeiro_detalhado

void registra_extrato_financeiro_detalhado() {
    registerScreen(QStringLiteral("frmrel_extrato_financeiro_detalhado"),
                   QStringLiteral("Relatório do Extrato Financeiro Detalhado"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<extrato_financeiro_detalhado::Tfrmrel_extrato_financeiro_detalhado>(
                           pai);
                   });
}

}  // namespace zx::relatorios_financeiros
