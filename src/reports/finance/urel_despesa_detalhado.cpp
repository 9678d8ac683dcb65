#include "app/registro_telas.h"
#include "reports/finance/receitas_despesas.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace despesa_detalhado {

// The expense entries under their cost centres and accounts, entry by entry under its account.
class Tfrmrel_despesa_detalhado : public RelatorioLancamentos {
public:
    explicit Tfrmrel_despesa_detalhado(QWidget* pai)
        : RelatorioLancamentos(Lancamento::Despesa, true, pai) {}
};

}  // namespace despesa_detalhado

void registra_despesa_detalhado() {
    registerScreen(QStringLiteral("frmrel_despesa_detalhado"),
                   QStringLiteral("Relatório das Despesas Detalhado"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<despesa_detalhado::Tfrmrel_despesa_detalhado>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
