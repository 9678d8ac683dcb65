#include "app/registro_telas.h"
#include "reports/finance/receitas_despesas.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace despesa_resumido {

// The expense entries under their cost centres and accounts, one sum per account.
class Tfrmrel_despesa_resumido : public RelatorioLancamentos {
public:
    explicit Tfrmrel_despesa_resumido(QWidget* pai)
        : RelatorioLancamentos(Lancamento::Despesa, false, pai) {}
};

}  // namespace despesa_resumido

void registra_despesa_resumido() {
    registerScreen(QStringLiteral("frmrel_despesa_resumido"),
                   QStringLiteral("Relatório das Despesas Resumido"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<despesa_resumido::Tfrmrel_despesa_resumido>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
