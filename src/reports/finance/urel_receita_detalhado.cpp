#include "app/registro_telas.h"
#include "reports/finance/receitas_despesas.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace receita_detalhado {

// The revenue entries under their cost centres and accounts, entry by entry under its account.
class Tfrmrel_receita_detalhado : public RelatorioLancamentos {
public:
    explicit Tfrmrel_receita_detalhado(QWidget* pai)
        : RelatorioLancamentos(Lancamento::Receita, true, pai) {}
};

}  // namespace receita_detalhado

void registra_receita_detalhado() {
    registerScreen(QStringLiteral("frmrel_receita_detalhado"),
                   QStringLiteral("Relatório das Receitas Detalhado"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<receita_detalhado::Tfrmrel_receita_detalhado>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
