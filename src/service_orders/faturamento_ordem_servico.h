#pragma once
// "Nota" of a service order's closing window: the order turned into one or more sales invoices
// through the sales invoice window in its service-order mode, the insurer's and the franchise's
// invoices included; then the order's status from the invoices that hold its items.

#include <QString>

namespace zx::db {
class ClientDataSet;
}

namespace zx::ordem_servico {

class BaixaOrdemServico;

void btnnota_fiscalClick(BaixaOrdemServico& janela);

// The franchise of one "Nota" run: the shares charged on products and on services, whether the
// customer gets a products and a services invoice of them, and the percentages of the split.
struct FranquiaNota {
    double valor_franquia_produto = 0;
    double valor_franquia_servico = 0;
    bool gera_nota_franquia_produto = false;
    bool gera_nota_franquia_servico = false;
    double percentual_produto = 0;
    double percentual_servico = 0;
};

// The amount as the invoices compare it: formatted with two decimals and read back.
double centavos(double valor);

// The franchise split by the share of products and services in the order; with one kind only,
// the whole franchise goes to it and its invoice is chosen at once.
FranquiaNota divide_franquia(double total_produto, double total_servico, double valor_franquia);

// The nature of operation of one invoice: "6" for a party of another state than the company's,
// else "5", then the base from its second digit.
QString natureza_operacao_nota(const QString& base, const QString& estado_parte,
                               const QString& estado_empresa);

// The hand-off rows the sales invoice window imports (index IDXNUMERO on NUMERO), emptied.
void cria_tbtemp(db::ClientDataSet& tbtemp);
// The order's live items of the kinds an invoice takes (products: anything but a service),
// appended to `tbtemp` with the items' screen updates suspended, counted by kind.
struct ContagemItensNota {
    int produtos = 0;
    int servicos = 0;
};
ContagemItensNota copia_itens_faturamento(db::ClientDataSet& tbtemp, db::ClientDataSet& itens,
                                          bool oficina, bool produtos, bool servicos);
// What the sales invoice window imports: a fresh clone of `tbtemp` in `cds_importacao`.
void entrega_importacao(db::ClientDataSet& tbtemp);
// The current order item, unless cancelled; the workshop's rows carry the product's fuel code
// and NCM read again.
void adiciona_item_faturamento(db::ClientDataSet& tbtemp, db::ClientDataSet& item, bool oficina);
// One row of the company's franchise product, valued with the share.
void adiciona_produto_franquia_faturamento(db::ClientDataSet& tbtemp,
                                           double valor_franquia_produto);
void adiciona_servico_franquia_faturamento(db::ClientDataSet& tbtemp,
                                           double valor_franquia_servico);
// CODIGO_ANP of the company's product, empty when there is none.
QString busca_codigo_anp(int empresa, int produto);

}  // namespace zx::ordem_servico
