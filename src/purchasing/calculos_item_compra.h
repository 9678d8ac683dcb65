#pragma once
// The arithmetic of a purchase invoice line: the numbers typed into it (each with its decimals,
// its message and what it recomputes), whole units, boxes, and the line's IPI, ICMS, PIS and
// COFINS with the header's freight, expenses and discount shared by the line's total. The
// imports call the same routines on the line they have just filled.

namespace zx {

class Tfrmmov_nota_fiscal_compra;

namespace db {
class ClientDataSet;
}

// The header's freight, expenses and invoice discount that fall to the current line, in
// proportion to its total over the header's products total (3 places; 0 without products).
struct ParcelasCabecalhoItem {
    double frete = 0;
    double despesa = 0;
    double desconto = 0;
};
ParcelasCabecalhoItem parcelas_cabecalho_item(db::ClientDataSet& item, db::ClientDataSet& nota);

// Each works on the current line of `item` (put into edit when browsing); `nota` is the header.
// Bought by the box: quantity, unit price and total from boxes, units per box and box price.
void calcula_caixa_item(db::ClientDataSet& item);
void calcula_ipi_item(db::ClientDataSet& item, db::ClientDataSet& nota);
void calcula_icms_item(db::ClientDataSet& item, db::ClientDataSet& nota);
// Only while the line's nature gives credit of the tax; otherwise its rate is cleared too.
void calcula_pis_item(db::ClientDataSet& item);
void calcula_cofins_item(db::ClientDataSet& item);
// IPI, ICMS, PIS, COFINS, in that order.
void calcula_impostos_item(db::ClientDataSet& item, db::ClientDataSet& nota);
// The IPI base and rate from a typed IPI value (the base is the line's total alone).
void calcula_aliquota_ipi_item(db::ClientDataSet& item);

void zera_icms_item(db::ClientDataSet& item);  // rate, base, value and base reduction
void zera_reducao_icms_item(db::ClientDataSet& item);
void zera_st_item(db::ClientDataSet& item);  // margin, rate, base and value
void zera_ipi_item(db::ClientDataSet& item);
void zera_pis_item(db::ClientDataSet& item);
void zera_cofins_item(db::ClientDataSet& item);

// The typed-text handlers of every numeric column of the lines, kept across reopenings of
// `item`; once per pair of datasets.
void liga_calculos_item_compra(db::ClientDataSet& item, db::ClientDataSet& nota);
// The same on the window's record; once, from its constructor.
void liga_calculos_item_compra(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
