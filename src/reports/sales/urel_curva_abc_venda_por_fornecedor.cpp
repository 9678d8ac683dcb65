#include "app/registro_telas.h"
#include "reports/sales/curva_abc_vendas.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QCheckBox>
#include <QDialog>

#include <memory>

namespace zx::relatorios_vendas {
namespace curva_abc_venda_por_fornecedor {

const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_fornecedor");
const QString kTitulo = QStringLiteral("Relatório da Curva Abc das Vendas por Fornecedor");

forms::DeclaracaoCurvaAbc declaracao_por_fornecedor() {
    forms::DeclaracaoCurvaAbc c = declaracao_curva_abc_vendas(kTela, kTitulo);
    c.campo_codigo = "FORNECEDOR";
    c.titulo_codigo = QStringLiteral("Fornecedor");
    c.campo_nome = "NOME_FORNECEDOR";
    c.titulo_nome = QStringLiteral("Nome do Fornecedor");
    // Bound as :PARCEIRO and compared on the invoices alone.
    c.relatorio.codigos = {forms::filtro_parceiro_curva_abc(QString(), QStringLiteral("edtnome_parceiro"))};
    return c;
}

// The suppliers of the products sold, ranked by what receipts and invoices billed of them.
class Tfrmrel_curva_abc_venda_por_fornecedor : public JanelaCurvaAbcVendas {
public:
    explicit Tfrmrel_curva_abc_venda_por_fornecedor(QWidget* pai)
        : JanelaCurvaAbcVendas(declaracao_por_fornecedor(), {"PR.FORNECEDOR", "FO"}, pai),
          parceiro_(findChild<QCheckBox*>(QStringLiteral("cbfiltrar_parceiro"))) {}

protected:
    // A receipt names no partner: the receipts count whatever the partner filter says.
    CondicaoSql condicao_notas() const override {
        if (!parceiro_ || !parceiro_->isChecked()) {
            return {};
        }
        return {"  AND V.CONVENIO = :PARCEIRO", {}};
    }

private:
    QCheckBox* parceiro_;
};

}  // namespace curva_abc_venda_por_fornecedor

void registra_curva_abc_venda_por_fornecedor() {
    using curva_abc_venda_por_fornecedor::kTela;
    registerScreen(kTela, curva_abc_venda_por_fornecedor::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<curva_abc_venda_por_fornecedor::Tfrmrel_curva_abc_venda_por_fornecedor>(pai);
    });
}

}  // namespace zx::relatorios_vendas
