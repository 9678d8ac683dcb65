#pragma once
// Returns of authorised NF-e from the invoice window: "Devolver" fills the window with the
// return (whole, or the lines chosen in the partial-return window), the control that an
// invoice is not returned twice, and, once a return is saved, what becomes of the sales
// orders behind the returned lines.

#include <QString>

class QWidget;

namespace zx {

class NotaFiscalVenda;
class Tfrmmov_nota_fiscal_venda;
namespace db {
class ClientDataSet;
}

// The invoice a return is built from, handed to the partial-return window.
inline QString serie_nota_devolucao;
inline int numero_nota_devolucao = 0;

// A new line at the end of an invoice's lines, under the next SEQ, as a fresh grid line starts.
void acrescenta_linha_nota(db::ClientDataSet& linhas);

// The partial-return window ("Devolução Parcial da Nota Fiscal de Venda").
void registra_tela_importacao_devolucao();

// "Devolver" on the invoice the window shows.
void devolve_nota_fiscal_venda(Tfrmmov_nota_fiscal_venda& janela);

// Clears the window and fills it with the return of `serie_nota_devolucao` /
// `numero_nota_devolucao`: every product line, or (`selecao` given) the rows marked "2" of the
// partial-return window's selection, their apportioned freight, expenses and discount scaled
// to the quantity returned. A whole return marks the returned invoice "returned" when the
// return is saved.
void cria_nota_devolucao(Tfrmmov_nota_fiscal_venda& janela, db::ClientDataSet* selecao);

// Refuses (message and abort) when the earlier returns of the invoice behind `chave` (blanks
// ignored) already gave back all its quantity, with the company's CONTROLA_DEVOLUCAO_VENDA on.
// An empty key checks every key of the window's referenced documents. Unless `criando`, the
// window's own invoice is not counted among the earlier returns.
void verifica_quantidade_devolvida(NotaFiscalVenda& nf, const QString& chave, bool criando);

// After a return invoice (return nature) was saved: asks once per sales order behind its
// returned lines what becomes of the order, then writes every decision in one transaction.
void atualiza_pedidos_venda_devolucao(NotaFiscalVenda& nf, QWidget* janela);

}  // namespace zx
