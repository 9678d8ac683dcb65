#pragma once
// The product lines of the sales invoice window as the user types them: the grid's columns and
// keys, and the cells whose typed text is checked against the product's rules (quantity, price,
// discounts, the invoice value of an import) or drives the taxes (rates, bases, situation
// codes), plus the invoice's own discount.

#include <QString>

#include <optional>

namespace zx {

namespace forms {
struct DeclaracaoGradeMovimento;
}

class NotaFiscalVenda;
struct FontesItemNota;
class Tfrmmov_nota_fiscal_venda;

// The discount percentage being tested against the company's ceiling (the line's or the
// invoice's), left for the dialogs that follow.
inline double percentual_desconto_item = 0;

// The product grid: its 35 columns as the company and the user set them, the columns the
// cursor passes over, F3 and the tax-code lookups. `janela` is the window being built; the
// actions run only once it stands.
forms::DeclaracaoGradeMovimento declaracao_grade_produtos(Tfrmmov_nota_fiscal_venda* janela);

// Installs the grid's own keys, the new line's defaults and every typed cell's handler; once,
// from the window's constructor.
void liga_campos_item_nota(Tfrmmov_nota_fiscal_venda& janela);

// The grid's own keys and a new line's defaults (part of the above).
void liga_grade_produtos_nota(Tfrmmov_nota_fiscal_venda& janela);

// The current line's total, then its taxes in the chain's order (import duty, IPI, ICMS,
// substitution), with its product and nature read again.
void recalcula_item_nota(NotaFiscalVenda& nf);
// The window's tax chain of a line: import duty, IPI, the ICMS situation and the ICMS,
// substitution.
void calcula_impostos_item_nota(const FontesItemNota& f);

// A number typed into a cell: "0" put in front (so an empty text is 0 and ",5" is 0.5), the
// decimal comma; nothing when it is not a number ("0-5", "1,2,3", letters).
std::optional<double> le_numero_digitado(const QString& texto);

}  // namespace zx
