#pragma once
// The purchase invoice window reaches the routines written in their own files (header fields,
// totals, items, item calculations, referenced documents, due dates) only through these.

#include <QString>

class QWidget;

namespace zx {
class Tfrmmov_nota_fiscal_compra; class NotaFiscalCompra;
namespace forms { struct DeclaracaoGradeMovimento; }
namespace db { class ClientDataSet; }
// H — src/purchasing/cabecalho_nota_compra.cpp: header code fields, number/series, model, kinds
void liga_cabecalho_nota_compra(Tfrmmov_nota_fiscal_compra& janela);          // once, constructor end
void rgtipo_nota_fiscalChange(Tfrmmov_nota_fiscal_compra& janela);            // whenever the shown kind changes
bool verifica_modelo_documento(const QString& tipo_nota, const QString& modelo, const QString& descricao);
void novo_registro_cabecalho_compra(Tfrmmov_nota_fiscal_compra& janela);     // new row: nature CFOP_COMPRA_INTERNA through its rule, situation 0
// T — src/purchasing/totais_nota_compra.cpp: tax box, freight-bill box, apportioned shares
void liga_totais_nota_compra(Tfrmmov_nota_fiscal_compra& janela);            // once, constructor end
void antes_postar_cabecalho_compra(db::ClientDataSet& nota);                   // header before-post rule
void rateia_valores_itens_compra(NotaFiscalCompra& nota);                     // inside the save, before the apply
// I1 — src/purchasing/itens_nota_compra.cpp: item grid, item panel, code entry, item buttons/events
forms::DeclaracaoGradeMovimento declaracao_grade_itens_compra(Tfrmmov_nota_fiscal_compra* janela);
void monta_painel_itens_compra(Tfrmmov_nota_fiscal_compra& janela, QWidget* pagina); // item panel under the grid on tsitens_nota_fiscal
void liga_itens_nota_compra(Tfrmmov_nota_fiscal_compra& janela);             // once, constructor end
void apresentacao_itens_compra(Tfrmmov_nota_fiscal_compra& janela);          // FormShow step 2/3/4/7 item parts
// I2 — src/purchasing/calculos_item_compra.{h,cpp}: numeric entry, box, taxes (public functions for the imports)
void liga_calculos_item_compra(Tfrmmov_nota_fiscal_compra& janela);          // once, constructor end
// R — src/purchasing/referencias_nota_compra.cpp: referenced docs, legislation, returns tab
forms::DeclaracaoGradeMovimento declaracao_grade_referenciada_compra(Tfrmmov_nota_fiscal_compra* janela);
forms::DeclaracaoGradeMovimento declaracao_grade_legislacao_compra(Tfrmmov_nota_fiscal_compra* janela);
void monta_referencias_compra(Tfrmmov_nota_fiscal_compra& janela, QWidget* pagina_referenciada, QWidget* pagina_remessa);
void liga_referencias_nota_compra(Tfrmmov_nota_fiscal_compra& janela);       // once, constructor end
// V — src/purchasing/vencimento_nota_compra.cpp: "Etiquetas", "Vencimento", the deletion's cheque check
void btnetiquetasClick(Tfrmmov_nota_fiscal_compra& janela);
void btnvencimentoClick(Tfrmmov_nota_fiscal_compra& janela);
bool verifica_cheques_exclusao_nota_compra(Tfrmmov_nota_fiscal_compra& janela); // true: the deletion may go on
}
