#pragma once
// The taxes of one product line of a sales invoice, computed when the line is posted. The
// data module's item dataset and the invoice window's share this chain; where their rules
// differ the caller names its own.

#include "common/arredondamento.h"

#include <functional>

namespace zx {
namespace db {
class ClientDataSet;
}

// Where the line is posted from.
enum class OrigemItemNota { DataModule, JanelaNota };

// The rows the chain reads, each on its current record: the line being posted (edit or insert
// state, written to), the invoice header, the product, the operation nature and the company.
// The customer is asked for only when a rule needs it.
struct FontesItemNota {
    db::ClientDataSet& item;
    db::ClientDataSet& nota;
    db::ClientDataSet& produto;
    db::ClientDataSet& natureza;
    db::ClientDataSet& empresa;
    std::function<db::ClientDataSet&()> cliente;
};

// The data module's post: every tax, price, weight and code column of the line, the rates
// asked of the invoice rules. A line whose ICMS situation does not start with its origin digit
// is refused with the system's message (zx::Abort).
void calcula_tributos_item_nota(const FontesItemNota& f);

// The steps, shared with the invoice window's own post; where the two differ, `origem` says
// whose rule holds. The window's rates are inputs of the line.
void calcula_total_item_produto(const FontesItemNota& f, OrigemItemNota origem);
void calcula_dados_produto_item(const FontesItemNota& f, OrigemItemNota origem);
void calcula_imposto_importacao_item(const FontesItemNota& f);
void calcula_ipi_item(const FontesItemNota& f);  // also TRIBUTO_IPI, CENQ and CEST
void calcula_situacao_icms_item(const FontesItemNota& f, OrigemItemNota origem);
void calcula_icms_item(const FontesItemNota& f, OrigemItemNota origem);
void calcula_substituicao_tributaria_item(const FontesItemNota& f);
void calcula_pis_cofins_item(const FontesItemNota& f, OrigemItemNota origem);
void calcula_debito_icms_item(const FontesItemNota& f, OrigemItemNota origem);
// The window refuses a buyer outside "Lucro Real ou Presumido" and a product without cost.
void calcula_debito_st_item(const FontesItemNota& f, OrigemItemNota origem);
void calcula_carga_tributaria_item(const FontesItemNota& f, OrigemItemNota origem);

// The product lines' maintained sums (SEQUENCIA = MAX(SEQ), one SUM per header total), and
// their copy into the header (left in edit state), 0 where no line is left. `pesos` off keeps
// the header's weights and volume as typed.
void cria_somas_itens_nota(db::ClientDataSet& itens);
void copia_somas_itens_nota(db::ClientDataSet& itens, db::ClientDataSet& nota, int casasQuantidade, bool pesos);
// The header's total from its sums, freight, insurance, expenses and discount, two places: the
// data module's post and the invoice window's give the same.
double calcula_total_nota(db::ClientDataSet& nota);

}  // namespace zx
