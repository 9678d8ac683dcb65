#pragma once
// What the product tools that read a supplier's or maker's sheet share: the sheet chosen and
// loaded, whole numbers in cells, the products a barcode or a reference finds, the volume rows
// of a product, and the name a menu caption or a question gives a supplier of the installation.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/reparo.h"

#include <QString>

#include <functional>
#include <optional>

namespace zx {
struct Planilha;
}

namespace zx::admin::suporte {

class Tfrmsuporte;

// A person's registered name; when the code is not registered, the code itself.
QString designacao_pessoa(int codigo);
// The same for a supplier of the installation's fixed codes (the code spoilt in the INI gives
// the INI key, so a caption never keeps the window from opening).
QString designacao_fornecedor(CodigoInstalacao codigo);

// The file chosen in the window's open dialog (`filtro` as the dialog shows it) loaded into its
// grid with the progress window showing `texto`; then `trabalho` runs on the sheet while the
// progress window stays. False when no file was chosen or it could not be read (the loader told
// why). A cell that stops the work (ErroCelula) shows its row and column and that nothing was
// written: the tool's transaction, inside `trabalho`, is rolled back as it unwinds.
inline const QString kFiltroPlanilha =
    QStringLiteral("CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx");
bool trabalha_planilha(Tfrmsuporte& janela, const QString& filtro, const QString& texto,
                       const std::function<void(const Planilha&, BarraReparo&)>& trabalho);

// A cell's refusal as the tools show it: the row and column, and that nothing was written.
void mostra_recusa_celula(const ErroCelula& erro);

// The cell as a whole number: an empty cell gives `vazio` when given; anything else that is not
// a whole number throws ErroCelula.
int inteiro_celula(const Planilha& planilha, int coluna, int linha,
                   std::optional<int> vazio = std::nullopt);

// The first product (lowest code) of the company in use from `fornecedor` carrying `codigo_barra`.
std::optional<int> produto_fornecedor_codigo_barra(TransacaoReparo& transacao, int fornecedor,
                                                   const QString& codigo_barra);

// What a statement names when it is refused: "Linha 12 da planilha" (grid row + 1).
QString linha_planilha(int linha);

// Each row's product gets the reference of column A by its barcode in column B, among the
// products of one supplier (the first that has it): the same barcode under another supplier's
// product changes nothing. One transaction for the sheet.
void referencias_por_codigo_barra(const Planilha& planilha, BarraReparo& barra, int fornecedor);

// The product row about to change, named for its hash refresh.
void protege_produto(TransacaoReparo& transacao, int produto);

// A package of a piece of furniture: the product's barcode row of `codigo_barra` gets the
// reference and volume number, inserted after its highest SEQ when the product has no row of
// that barcode. True when a row was inserted.
bool grava_volume(TransacaoReparo& transacao, int produto, const QString& codigo_barra,
                  const QString& referencia, int volume, const QString& linha);

// 2.6.4's supplier-sheet items and the product sets' totals (reparos_fornecedor_planilha.cpp).
void registra_reparos_fornecedor_planilha();

}  // namespace zx::admin::suporte
