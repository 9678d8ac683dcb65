/*
 * Offers a window that ranks customers by their sales. The declaration starts from the shared
 * sales curve and gains one option box, the constructor passes it to JanelaCurvaAbcVendas with the
 * column to rank, and monta_membro turns the state of that box into a condition.
 */
#include "app/registro_telas.h"
#include "reports/sales/curva_abc_vendas.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QDialog>

#include <memory>

namespace zx::relatorios_vendas {
namespace curva_abc_venda_por_cliente {

const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_cliente");
const QString kTitulo = QStringLiteral("Relatório da Curva Abc das Vendas por Cliente");
const QString kConsumidor = QStringLiteral("cblistar_cliente_venda_a_consumidor");

forms::DeclaracaoCurvaAbc declaracao_por_cliente() {
    forms::DeclaracaoCurvaAbc c = declaracao_curva_abc_vendas(kTela, kTitulo);
    c.relatorio.opcoes = {{QStringLiteral("gbfiltrar"),
                           QStringLiteral(" Listar "),
                           false,
                           {{kConsumidor, QStringLiteral("Listar Cliente Venda a Consumidor"), false}}}};
    return c;
}

// Customers ranked by what receipts and invoices billed them.
class Tfrmrel_curva_abc_venda_por_cliente : public JanelaCurvaAbcVendas {
public:
    explicit Tfrmrel_curva_abc_venda_por_cliente(QWidget* pai)
        : JanelaCurvaAbcVendas(declaracao_por_cliente(), {"V.CLIENTE", "CL"}, pai) {}

protected:
    void monta_membro(QString& filtro) override {
        // A ticked box adds no text, so customer 1 and the sales with a null customer stay in the
        // ranking.
        if (!marcada(kConsumidor)) {
            // The consumer: customer 1 and the sales made to no one in particular.
            filtro += QStringLiteral("  AND V.CLIENTE IS NOT NULL AND V.CLIENTE <> :CLIENTE_CONSUMIDOR");
            // The parameter is named in the text just added, so the text and its value stay in the
            // same branch: when the box is ticked neither exists.
            defineParametro("CLIENTE_CONSUMIDOR", db::Value(1));
        }
    }
};

}  // namespace curva_abc_venda_por_cliente

void registra_curva_abc_venda_por_cliente() {
    using curva_abc_venda_por_cliente::kTela;
    registerScreen(kTela, curva_abc_venda_por_cliente::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<curva_abc_venda_por_cliente::Tfrmrel_curva_abc_venda_por_cliente>(pai);
    });
}

}  // namespace zx::relatorios_vendas
