#pragma once
// The operation nature (CFOP) of a product line of the sales invoice window: the cell typed or
// looked up, the seven rates it sets through the invoice tax-rate rules, and which tax and
// import columns the product grid shows for the header's first nature and purpose. The check
// of a nature against the customer's state is the header's (sales/cabecalho_nota.h).

#include <QString>

namespace zx {
namespace db {
class ClientDataSet;
}

class Tfrmmov_nota_fiscal_venda;

// What the line's rates start from: the product's (or its barcode row's) own.
struct AliquotasProdutoItem {
    double importacao = 0;
    double ipi = 0;
    double icms = 0;
    QString tributo_icms;
};
// The product's rates as a product, barcode or reference row of the same column names has them.
AliquotasProdutoItem aliquotas_produto_item(db::ClientDataSet& produto);

// Sets ALIQUOTA_IMPORTACAO, ALIQUOTA_IPI, ALIQUOTA_ICMS, ALIQUOTA_ICMS_DESTINO,
// ALIQUOTA_FCP_DESTINO, ALIQUOTA_INTERESTADUAL and PERCENTUAL_PARTILHA of the line (in edit) for
// its NATUREZA_OPERACAO and CLASSIFICACAO_FISCAL. A return swaps the states for the ICMS rule
// only; an interstate rate, when there is one, replaces the ICMS rate.
void aplica_aliquotas_item(db::ClientDataSet& item, db::ClientDataSet& nota, const AliquotasProdutoItem& produto,
                           int ano_nota_referenciada);
// The seven rates at 0.
void zera_aliquotas_item(db::ClientDataSet& item);

// The line's nature cell: the typed nature with its printed description and rates, or, for a
// nature not found or not fitting the customer's state, an empty nature and no rates.
void natureza_item_digitada(Tfrmmov_nota_fiscal_venda& janela, const QString& texto);
// The nature column's lookup (button or F4 while the invoice is being edited).
void consulta_natureza_item(Tfrmmov_nota_fiscal_venda& janela);

// Shows or hides the product grid's import and tax columns for the header's first nature
// (manual taxes, import) and purpose (complementary).
void ajusta_colunas_impostos_itens(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx
