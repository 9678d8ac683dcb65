#include "app/registro_telas.h"
#include "reports/finance/receitas_despesas.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_financeiros {
namespace receita_resumido {

// The revenue entries under their cost centres and accounts, one sum per account.
class Tfrmrel_receita_resumido : public RelatorioLancamentos {
public:
    explicit Tfrmrel_receita_resumido(QWidget* pai)
        : RelatorioLancamentos(Lancamento::Receita, false, pai) {}
};

}  // namespace receita_resumido

void registra_receita_resumido() {
    registerScreen(QStringLiteral("frmrel_receita_resumido"),
                   QStringLiteral("Relatório das Receitas Resumido"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<receita_resumido::Tfrmrel_receita_resumido>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
