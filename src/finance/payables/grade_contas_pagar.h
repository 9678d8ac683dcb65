#pragma once
// What the company's payables desk and one supplier's payables window share around their title
// grid: the view choices and sort orders, the days late and the colour of a row, the refusals
// of an action on the row at the cursor, the mark of one title, the supplier's panel and the
// document behind a title.

#include <QtCore/qnamespace.h>
#include <QColor>
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <string>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}
class ModeloOrdemAzul;
namespace pagar {

// The view choices of a payables grid, in the order of their keys.
struct VistaTitulosPagar {
    const char* nome;
    const char* legenda;
    int tecla;
};
inline constexpr std::array<VistaTitulosPagar, 3> kVistasTitulosPagar{{
    {"rbpendentes", "( F7 ) Exibir Somente os Pendentes", Qt::Key_F7},
    {"rbpagos", "( F8 ) Exibir Somente os Já Pagos", Qt::Key_F8},
    {"rbtodos", "( F9 ) Exibir todos os Títulos", Qt::Key_F9},
}};
inline constexpr int kVistaPendentes = 0;
inline constexpr int kVistaPagos = 1;

// Every sort order of a payables grid, `ativa` in force.
void define_ordens_titulos_pagar(db::ClientDataSet& titulos, const std::string& ativa);
// The order a column title gives; empty when the title keeps the order in use. The due date
// orders the paid view from the latest.
std::string ordem_coluna_titulos_pagar(const std::string& campo, bool pagos);
// The order in force once the view changes: the due date's order follows the view.
std::string ordem_apos_vista(const std::string& indice, bool pagos);
// A click on column `coluna`: its order, when it has one, applied; its title blue, the others
// black. "DIAS_ATRAZO" orders nothing and paints nothing.
void ordena_pela_coluna_pagar(db::ClientDataSet& titulos, ModeloOrdemAzul& modelo, int coluna,
                              bool pagos, std::string& indice);
// The title of the column of the order in use blue.
void pinta_ordem_pagar(ModeloOrdemAzul& modelo, bool pagos, const std::string& indice);

// DIAS_ATRAZO of the current row: a title owing counts up to `hoje`, a paid one up to its last
// payment; below 1 it stays empty.
void calcula_dias_atraso_pagar(db::ClientDataSet& titulos, const QDate& hoje);
// A row's text: red while it owes past its due date, purple once paid, the grid's own when
// marked or otherwise (invalid colour).
QColor cor_titulo_pagar(const ModeloOrdemAzul& modelo, int linha, const QDate& hoje);

// How the two windows word a refusal: the desk ends its messages with ".", and stamps the time
// of a mark on the title.
enum class JanelaPagar { Empresa, Fornecedor };

// The refusals every action on the row at the cursor shares, a cheque row and then no title:
// "Impossível <acao> o Cheque" and "Não Existem Títulos a serem <nao_existem>". True when refused.
bool recusa_acao_titulo_pagar(db::ClientDataSet& titulos, const QString& acao,
                              const QString& nao_existem, JanelaPagar janela);
// Marks or unmarks the title at the cursor in memory; a cheque row, no title and a title
// already paid are refused.
void alterna_marca_titulo_pagar(db::ClientDataSet& titulos, JanelaPagar janela);

// The supplier's details under or above a grid: code, name, financial contact, phones, address
// with district, city with state and CNPJ / CPF.
struct PainelFornecedorPagar {
    QLineEdit *codigo = nullptr, *nome = nullptr, *contato = nullptr, *fone = nullptr,
              *fax = nullptr, *endereco = nullptr, *cidade = nullptr, *cnpj = nullptr;
};
// The panel's read-only fields laid out in `grade` from row `linha` on (three rows).
PainelFornecedorPagar monta_painel_fornecedor_pagar(QWidget* pai, QGridLayout* grade, int linha);
// The person `fornecedor` shown; every field empty when there is none.
void mostra_fornecedor_pagar(const PainelFornecedorPagar& painel, int fornecedor);

// Opens, through `abre(tela, titulo)`, the window of the document behind the title at the cursor:
// the purchase invoice entry of an "NF" (its own number found by the supplier's series and
// number), the expense, the purchase order, the sales invoice of an "NE" or the company cheque.
// Any other kind opens nothing.
void abre_documento_titulo_pagar(db::ClientDataSet& titulos,
                                 const std::function<void(const QString&, const QString&)>& abre);

}  // namespace pagar
}  // namespace zx
