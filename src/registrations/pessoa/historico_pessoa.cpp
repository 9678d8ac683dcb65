// The person history window: fifteen read-only lists from the database's listing procedures,
// each with its total, ordering by column title and the movement window a row opens, and the
// two month-by-month summaries built from the loaded invoices and coupons.

#include "registrations/pessoa/historico_pessoa.h"

#include "app/lista_titulos_receber.h"
#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QBrush>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

namespace zx::pessoa {

namespace {

// The one name of the window: its objectName, the key of its privilege check and the name it is
// registered under. The three must stay the same text, or the window is checked or opened under a
// name nobody knows.
constexpr const char* kTela = "frmcons_historico_pessoa";
// Shared by the grids' money columns and the boxes filled through valor_texto, so a cell and its
// total read alike. The box "edttotal_vendas" is the exception, with its own "0.00" mask.
constexpr const char* kFormatoValor = ",0.00";

// A grid column: its field, title and display mask; the fields it orders by (empty: the order
// stays), descending or not; `fixa` for the computed columns whose title does nothing.
struct ColunaHistorico {
    const char* campo;
    const char* titulo;
    // These names go both into the SQL's ORDER BY and into the in-memory index, so each must be a
    // column the procedure returns with real values, not one that is filled in after loading.
    std::vector<const char*> ordem{};
    // Applies to every field of `ordem`, not just the first: the sales invoices' "Série" gives
    // SERIE DESC, NUMERO DESC.
    bool decrescente = false;
    bool fixa = false;
    // Gives the cells the money mask; without it the column gets an empty mask.
    bool valor = false;
};

enum class Lado { Compras, Vendas };

// One row of the table that drives the window: monta_pagina builds the grid from it and carrega
// the queries. The texts are bare pointers that nobody copies or frees, so they must be string
// literals or otherwise live as long as the program.
struct DefinicaoPagina {
    // monta_pagina also skips the first three characters to name the total box, "dbgdespesa"
    // giving "edttotal_despesa", so a page's grid name must keep a three-letter prefix.
    const char* grade;       // objectName of the grid ("dbg...")
    const char* aba;         // the tab's caption
    const char* tabela;      // the movement table its provider names
    // abre_lista glues the ORDER BY to its end, so the text must stop where that clause may
    // follow; valor_evento runs it as it stands.
    const char* sql;         // the list and total query, with :EVENTO, :EMPRESA and :PESSOA
    const char* progresso;
    const char* evento_total;  // "" for the pages that sum their own totals
    const char* coluna_total;
    // The event that makes the procedure return rows instead of a total. It is empty for the two
    // title pages, whose event comes from their filter buttons through evento_filtro.
    const char* evento_lista;
    std::vector<ColunaHistorico> colunas;
    // Zero-based position in `colunas` of the ordering that abre puts in force. It is a plain
    // index: inserting a column before it means moving it too. In the title pages 4 is VENCIMENTO.
    int coluna_inicial;
    Lado lado;
};

// Shorthand for a money column: the ordinary initialiser plus the `valor` flag, which sits last in
// the struct and would otherwise need every field before it spelled out.
ColunaHistorico v(const char* campo, const char* titulo, std::vector<const char*> ordem = {}, bool desc = false) {
    ColunaHistorico c{campo, titulo, std::move(ordem), desc};
    c.valor = true;
    return c;
}

// The titles' common tail: the column, then the title's key.
std::vector<ColunaHistorico> colunas_titulos(const char* numero, bool receber) {
    // Puts the clicked field first and the title's key after it, so titles that tie, such as
    // several issued on the same day, still come in a settled order instead of whatever the
    // database returns.
    const auto chave = [&](const char* campo) {
        return std::vector<const char*>{campo, "DOCUMENTO", "SERIE", numero, "PARCELA"};
    };
    std::vector<ColunaHistorico> c{
        {"DOCUMENTO", "Doc.", {"DOCUMENTO", "SERIE", numero, "PARCELA"}},
        {numero, "Número", {numero, "DOCUMENTO", "SERIE", "PARCELA"}},
        {"PARCELA", "Parc.", {"PARCELA", "DOCUMENTO", "SERIE", numero}},
        {"EMISSAO", "Emissão", chave("EMISSAO")},
        {"VENCIMENTO", "Vencto", {"VENCIMENTO", "DOCUMENTO", numero, "SERIE", "PARCELA"}},
        v("VALOR", "Valor", chave("VALOR")),
        {"ULTIMA_DATA_PAGAMENTO", "Data Pagto", chave("ULTIMA_DATA_PAGAMENTO")},
        v("VALOR_PAGO", "Valor Pago", chave("VALOR_PAGO")),
        v("JUROS_PAGO", "Juros Pago", chave("JUROS_PAGO")),
        v("DESCONTO_CONCEDIDO", "Desconto", chave("DESCONTO_CONCEDIDO")),
    };
    // The query returns this column as NULL and calcula_titulos fills it in memory, so the
    // database has nothing to order by. Being `fixa`, its title ignores the click altogether.
    ColunaHistorico dias{"DIAS_ATRAZO", "Dias Atraso"};
    dias.fixa = true;
    c.push_back(dias);
    if (receber) {
        ColunaHistorico juros = v("JUROS_ATUAL", "Juros Atual");
        juros.fixa = true;
        c.push_back(juros);
        // Shows SALDO_ATUAL but orders by SALDO: the first is a NULL placeholder in the query
        // until the rows are calculated, so an ORDER BY on it would sort nothing.
        c.push_back(v("SALDO_ATUAL", "Saldo", chave("SALDO")));
    } else {
        c.push_back(v("SALDO", "Saldo", chave("SALDO")));
    }
    return c;
}

// Issued cheques show our account, received ones the bank, two columns in either case. That keeps
// VENCIMENTO at position 4 in both lists, which the `coluna_inicial` of all three cheque pages
// counts on.
std::vector<ColunaHistorico> colunas_cheques(bool emitido) {
    std::vector<ColunaHistorico> c{{"NUMERO", "Número", {"NUMERO"}, true}};
    if (emitido) {
        c.push_back({"CONTA", "Conta", {"CONTA"}});
        c.push_back({"DESCRICAO_CONTA", "Descrição da Conta Bancária", {"DESCRICAO_CONTA"}});
    } else {
        c.push_back({"BANCO", "Banco", {"BANCO"}});
        c.push_back({"NOME_BANCO", "Nome do Banco", {"NOME_BANCO"}});
    }
    c.push_back({"NUMERO_CHEQUE", "Nº Cheque", {"NUMERO_CHEQUE"}});
    c.push_back({"VENCIMENTO", "Vencto", {"VENCIMENTO"}, true});
    c.push_back(emitido ? ColunaHistorico{"DESTINATARIO", "Nome do Destinatário", {"DESTINATARIO"}}
                        : ColunaHistorico{"TITULAR", "Nome do Títular", {"TITULAR"}});
    c.push_back({"STATUS", "Status", {"STATUS"}});
    c.push_back(v("VALOR", "Valor", {"VALOR"}));
    return c;
}

// Columns ordering by themselves alone: descending for the first `decrescentes`.
std::vector<ColunaHistorico> colunas_simples(std::vector<std::pair<const char*, const char*>> colunas, int decrescentes,
                                             std::vector<const char*> valores) {
    std::vector<ColunaHistorico> r;
    int i = 0;
    for (const auto& [campo, titulo] : colunas) {
        // The position decides the direction. With `decrescentes` at 2, the expenses' NUMERO (0)
        // and EMISSAO (1) come newest first, while DOCUMENTO (2) and those after it ascend.
        // Reordering the list therefore changes which columns descend.
        ColunaHistorico c{campo, titulo, {campo}, i < decrescentes};
        for (const char* valor : valores) {
            // Compared as text through string_view; comparing the two `const char*` directly would
            // compare addresses.
            c.valor = c.valor || std::string_view(valor) == campo;
        }
        r.push_back(c);
        ++i;
    }
    return r;
}

// Expenses and revenues show the same columns.
std::vector<ColunaHistorico> colunas_lancamento() {
    return colunas_simples({{"NUMERO", "Número"},
                            {"EMISSAO", "Emissão"},
                            {"DOCUMENTO", "Documento"},
                            {"DESCRICAO", "Descrição"},
                            {"OBSERVACAO", "Observação"},
                            {"VALOR", "Valor"}},
                           2, {"VALOR"});
}

// The cast adds an empty integer column to the procedure's own, so that each loaded row has a
// typed place where calcula_titulos can write the days late.
const char* const kSqlPagar =
    "SELECT P.*, CAST(NULL AS INTEGER) AS DIAS_ATRAZO FROM PRO_MOV_CONTAS_PAGAR(:EVENTO, :EMPRESA, NULL, :PESSOA, "
    "NULL, NULL, NULL) P";
// Same idea as the payables, with more to fill in: the typed NULL columns belong to the in-memory
// row and are there for the calculation after loading. Dropping one here would leave the code that
// writes or shows it without its field.
const char* const kSqlReceber =
    "SELECT R.*, CAST(NULL AS INTEGER) AS DIAS_ATRAZO, CAST(NULL AS DOUBLE PRECISION) AS JUROS_ATUAL, "
    "CAST(NULL AS DOUBLE PRECISION) AS SALDO_ATUAL, CAST(NULL AS VARCHAR(3)) AS TITULO_SPC FROM PRO_MOV_CONTAS_RECEBER(:EVENTO, :EMPRESA, NULL, NULL, :PESSOA, "
    "NULL, NULL, NULL) R";

// The values index both definicoes() and `paginas_`, so this order and the order of the
// definitions must change together. The purchase pages also have to stay contiguous, because abre
// loads them with a loop from kPagar to kConhecimentoFrete.
enum Pagina {
    kPagar,
    kChequeEmitido,
    kChequeRepassado,
    kNotaCompra,
    kPedidoCompra,
    kDespesa,
    kOrdemCompra,
    kConhecimentoFrete,
    kReceber,
    kChequeRecebido,
    kCupomFiscal,
    kNotaVenda,
    kOrdemServico,
    kPedidoVenda,
    kReceita,
    // Not a page but their count, 15; it sizes `paginas_` and ends the loops, so it has to stay
    // last.
    kPaginas
};

// Built once, on the first call, and constant from then on. Each PaginaHistorico keeps a pointer
// into this vector, which holds because it never grows or moves afterwards.
const std::vector<DefinicaoPagina>& definicoes() {
    static const std::vector<DefinicaoPagina> d{
        {"dbgcontas_pagar", " Contas a Pagar ", "MOV_CONTAS_PAGAR", kSqlPagar, "Filtrando o Contas a Pagar...", "", "",
         "", colunas_titulos("NUMERO", false), 4, Lado::Compras},
        {"dbgcheque_emitido", " Cheques Emitidos ", "MOV_CHEQUE_EMITIDO",
         "SELECT * FROM PRO_HIST_CHEQUE_EMITIDO(:EVENTO, :EMPRESA, :PESSOA)", "Filtrando os Cheques Emitidos...",
         "Total Cheque", "VALOR", "Fornecedor", colunas_cheques(true), 4, Lado::Compras},
        {"dbgcheque_repassado", " Cheques Repassados ", "MOV_CHEQUE_RECEBIDO",
         "SELECT * FROM PRO_HIST_CHEQUE_RECEBIDO(:EVENTO, :EMPRESA, NULL, :PESSOA)",
         "Filtrando os Cheques Repassados...", "Total Repassado", "VALOR", "Fornecedor", colunas_cheques(false), 4,
         Lado::Compras},
        {"dbgnota_fiscal_compra", " Nota Fiscal ", "MOV_NOTA_FISCAL_COMPRA",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_COMPRA(:EVENTO, :EMPRESA, :PESSOA, NULL)",
         "Filtrando as Notas Fiscais de Compra...", "Total Fornecedor", "TOTAL_NOTA", "Fornecedor",
         colunas_simples({{"NUMERO", "Número"},
                          {"NUMERO_NOTA_FISCAL", "Nº Nota"},
                          {"SERIE_NOTA_FISCAL", "Série Nota"},
                          {"EMISSAO", "Emissão"},
                          {"RECEBIMENTO", "Recto"},
                          {"NATUREZA_OPERACAO", "Natureza"},
                          {"NOME_TRANSPORTADORA", "Nome da Transportadora"},
                          {"STATUS", "Status"},
                          {"TOTAL_NOTA", "Total"}},
                         5, {"TOTAL_NOTA"}),
         3, Lado::Compras},
        {"dbgpedido_compra", " Pedidos de Compra ", "MOV_PEDIDO_COMPRA",
         "SELECT * FROM PRO_HIST_PEDIDO_COMPRA(:EVENTO, :EMPRESA, :PESSOA, NULL)", "Filtrando os Pedidos de Compra...",
         "Total Fornecedor", "TOTAL_PEDIDO", "Fornecedor",
         colunas_simples({{"NUMERO", "Nº Pedido"},
                          {"EMISSAO", "Emissão"},
                          {"NOME_CONTATO", "Nome do Contato"},
                          {"PREVISAO_ENTREGA", "Previsão"},
                          {"STATUS", "Status"},
                          {"TOTAL_PEDIDO", "Total"}},
                         2, {"TOTAL_PEDIDO"}),
         1, Lado::Compras},
        {"dbgdespesa", " Despesas ", "MOV_DESPESA", "SELECT * FROM PRO_HIST_DESPESA(:EVENTO, :EMPRESA, :PESSOA)",
         "Filtrando as Despesas...", "Total Despesa", "VALOR", "Fornecedor",
         colunas_lancamento(),
         1, Lado::Compras},
        {"dbgordem_compra", " Ordem de Compra ", "MOV_ORDEM_COMPRA",
         "SELECT * FROM PRO_HIST_ORDEM_COMPRA(:EVENTO, :EMPRESA, :PESSOA)", "Filtrando as Ordens de Compra...",
         "Total Ordem Compra", "VALOR", "Fornecedor",
         colunas_simples({{"NUMERO", "Número"},
                          {"EMISSAO", "Emissão"},
                          {"DOCUMENTO", "Documento"},
                          {"DESCRICAO", "Descrição"},
                          {"PLACA_VEICULO", "Placa"},
                          {"DESCRICAO_VEICULO", "Descrição do Veículo"},
                          {"STATUS", "Status"},
                          {"VALOR", "Valor"}},
                         2, {"VALOR"}),
         1, Lado::Compras},
        {"dbgconhecimento_frete", " Conhecimento Frete ", "MOV_CONHECIMENTO_FRETE",
         "SELECT * FROM PRO_HIST_CONHECIMENTO_FRETE(:EVENTO, :EMPRESA, :PESSOA)",
         "Filtrando os Conhecimento de Frete...", "Total Frete", "VALOR_FRETE", "Transportadora",
         colunas_simples({{"NUMERO", "Número"},
                          {"EMISSAO", "Emissão"},
                          {"NUMERO_CONHECIMENTO_FRETE", "Nº Conhecimento Frete"},
                          {"CNPJ_CPF_TRANSPORTADORA", "CNPJ da Transportadora"},
                          {"STATUS", "Status"},
                          {"VALOR_FRETE", "Valor"}},
                         2, {"VALOR_FRETE"}),
         1, Lado::Compras},
        {"dbgcontas_receber", " Contas a Receber ", "MOV_CONTAS_RECEBER", kSqlReceber, "Filtrando o Contas a Receber",
         "", "", "", colunas_titulos("NUMERO_DOCUMENTO", true), 4, Lado::Vendas},
        {"dbgcheque_recebido", " Cheques Recebidos ", "MOV_CHEQUE_RECEBIDO",
         "SELECT * FROM PRO_HIST_CHEQUE_RECEBIDO(:EVENTO, :EMPRESA, :PESSOA, NULL)",
         "Filtrando os Cheques Recebidos...", "Total Cheque", "VALOR", "Cliente", colunas_cheques(false), 4,
         Lado::Vendas},
        {"dbgcupom_fiscal", " Cupom Fiscal ", "MOV_CUPOM_FISCAL",
         "SELECT * FROM PRO_HIST_CUPOM_FISCAL(:EVENTO, :EMPRESA, :PESSOA, NULL)", "Filtrando os Cupons Fiscais...",
         "Total Cliente", "TOTAL_CUPOM_FISCAL", "Cliente",
         [] {
             // The 1 makes EMISSAO descending while it is still the first column. The direction
             // travels with the column, so the insertion and the swap below do not alter it.
             auto c = colunas_simples({{"EMISSAO", "Emissão"},
                                       {"NUMERO_CUPOM_FISCAL", "Nº Cupom"},
                                       {"OBSERVACAO", "Observação"},
                                       {"STATUS", "Status"},
                                       {"TOTAL_CUPOM_FISCAL", "Total"}},
                                      1, {"TOTAL_CUPOM_FISCAL"});
             // Cash register, year and number together identify a coupon, the same three that
             // abre_movimento hands on, so each of these columns orders by the other two as
             // tie-breakers. They are added after colunas_simples has run and so remain ascending.
             c.insert(c.begin(), {{"CAIXA", "Caixa", {"CAIXA", "ANO", "NUMERO"}},
                                  {"ANO", "Ano", {"ANO", "CAIXA", "NUMERO"}},
                                  {"NUMERO", "Número", {"NUMERO", "CAIXA", "ANO"}}});
             // After the insertion position 3 is EMISSAO and 4 is NUMERO_CUPOM_FISCAL. Swapped,
             // EMISSAO lands on 4, which is the page's initial ordering.
             std::swap(c[3], c[4]);  // "Nº Cupom" before "Emissão"
             return c;
         }(),
         4, Lado::Vendas},
        {"dbgnota_fiscal_venda", " Nota Fiscal ", "MOV_NOTA_FISCAL_VENDA",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA(:EVENTO, :EMPRESA, :PESSOA, NULL)",
         "Filtrando as Notas Fiscais de Venda...", "Total Cliente", "TOTAL_NOTA", "Cliente",
         {{"SERIE", "Série", {"SERIE", "NUMERO"}, true},
          {"NUMERO", "Número", {"NUMERO", "SERIE"}, true},
          {"EMISSAO", "Emissão", {"EMISSAO"}, true},
          {"NATUREZA_OPERACAO_01", "Natureza", {"NATUREZA_OPERACAO_01"}},
          {"STATUS", "Status", {"STATUS"}},
          {"NOME_CONTATO", "Nome do Contato", {"NOME_CONTATO"}},
          v("TOTAL_NOTA", "Total", {"TOTAL_NOTA"})},
         2, Lado::Vendas},
        {"dbgordem_servico", " Ordem de Serviço ", "MOV_ORDEM_SERVICO",
         "SELECT * FROM PRO_HIST_ORDEM_SERVICO(:EVENTO, :EMPRESA, :PESSOA, NULL)", "Filtrando as Ordens de Serviço...",
         "Total Cliente", "TOTAL_ORDEM_SERVICO", "Cliente",
         colunas_simples({{"NUMERO", "Número"},
                          {"EMISSAO", "Emissão"},
                          {"DESCRICAO", "Descrição da Ordem de Serviço"},
                          {"DESCRICAO_EQUIPAMENTO", "Equipamento"},
                          {"STATUS", "Status"},
                          {"TOTAL_ORDEM_SERVICO", "Total"}},
                         2, {"TOTAL_ORDEM_SERVICO"}),
         1, Lado::Vendas},
        {"dbgpedido_venda", " Pedido de Venda ", "MOV_PEDIDO_VENDA",
         "SELECT * FROM PRO_HIST_PEDIDO_VENDA(:EVENTO, :EMPRESA, :PESSOA, NULL)", "Filtrando os Pedidos de Venda...",
         "Total Cliente", "TOTAL_PEDIDO", "Cliente",
         colunas_simples({{"NUMERO", "Número"},
                          {"EMISSAO", "Emissão"},
                          {"NOME_CONTATO", "Nome do Contato"},
                          {"PRAZO_ENTREGA", "Prazo de Entrega"},
                          {"STATUS", "Status"},
                          {"TOTAL_PEDIDO", "Total"}},
                         2, {"TOTAL_PEDIDO"}),
         1, Lado::Vendas},
        {"dbgreceita", " Receita ", "MOV_RECEITA", "SELECT * FROM PRO_HIST_RECEITA(:EVENTO, :EMPRESA, :PESSOA)",
         "Filtrando as Receitas...", "Total Receita", "VALOR", "Cliente",
         colunas_lancamento(),
         1, Lado::Vendas},
    };
    return d;
}

// The grid's model: titles white on dark grey, the ordering one blue; title rows red when late
// and purple when paid.
class ModeloHistorico : public ui::ModeloGrade {
public:
    // `cores` may be true only for a grid that has SALDO and VENCIMENTO among its columns, since
    // data() looks both up for every cell it colours.
    ModeloHistorico(db::ClientDataSet& ds, QObject* pai, bool cores) : ui::ModeloGrade(ds, pai), cores_(cores) {}

    // The column whose title is painted blue, -1 for none. Whoever changes it must also emit
    // headerDataChanged, as define_ordem does, or the header keeps the old colours until something
    // else repaints it.
    int azul = -1;

    // Only the text colour is decided here. The dark background behind it comes from the style
    // sheet monta_pagina sets on the header, and everything else from the base model.
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (papel == Qt::ForegroundRole && o == Qt::Horizontal) {
            return QBrush(secao == azul ? Qt::blue : Qt::white);
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }

    // Colours the text by the row, not the cell: whatever column is asked for, the balance and due
    // date of that row are fetched from the base model and parsed back from their text. Other
    // roles, and pages without colours, pass straight through.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel == Qt::ForegroundRole && cores_) {
            const int saldo = colunaDoCampo("SALDO");
            const int vencimento = colunaDoCampo("VENCIMENTO");
            // A balance that is empty or cannot be read counts as 0, and so the row is painted as
            // paid.
            const double s =
                ui::leNumero(ui::ModeloGrade::data(index(i.row(), saldo), Qt::EditRole).toString()).value_or(0);
            const QDate venc = ui::leData(ui::ModeloGrade::data(index(i.row(), vencimento), Qt::DisplayRole).toString())
                                   .value_or(QDate());
            // Tested before the due date, so a title paid after it fell due is purple and not red.
            // With SALDO 0 and a due date last month the answer is purple; with SALDO 50 it is
            // red.
            if (s <= 0) {
                return QBrush(QColor(128, 0, 128));
            }
            // Strictly later: a title due today is not late yet. Without a valid due date the row
            // keeps the default colour.
            if (venc.isValid() && relogio().date() > venc) {
                return QBrush(Qt::red);
            }
            return {};
        }
        return ui::ModeloGrade::data(i, papel);
    }

private:
    bool cores_;
};

// What one page needs while the window lives. The dataset points at the provider, so it is
// declared after it and destroyed before it. The grid, its model and the total box belong to Qt's
// widget tree, and the model reads `cds`, which is why the window's destructor deletes the grids
// first.
struct PaginaHistorico {
    const DefinicaoPagina* def = nullptr;
    std::unique_ptr<db::Provider> provider;
    std::unique_ptr<db::ClientDataSet> cds;
    QTableView* grade = nullptr;
    ModeloHistorico* modelo = nullptr;
    QLineEdit* total = nullptr;
    // Kept as a number so that carrega_figuras_venda can add coupons and invoices without parsing
    // the box's text. The two title pages leave it at 0.
    double valor_total = 0;  // what "Total ==>" shows, as the database gave it
    // An index into `def->colunas`. abre sets it through define_ordem before any page loads,
    // because abre_lista builds the ORDER BY from it.
    int ordem = 0;  // the column whose ordering is in force
};

// The name is not decoration: the loading code finds most of these boxes again by it, through
// `controle`, so it has to be unique in the window.
QLineEdit* caixa_leitura(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

QString valor_texto(double v) {
    return ui::formataNumero(v, QString::fromLatin1(kFormatoValor));
}

// The value of one column of the procedure's single row for an event (0 or empty when none).
db::Value valor_evento(const DefinicaoPagina& d, const QString& evento, const char* coluna, const char* campo_data = nullptr,
                       QDate* data = nullptr) {
    // Runs the page's own list query with a total event in place of the list event, so a query
    // used here must have all three parameters.
    db::Statement st(dm->Firebird, d.sql);
    st.param("EVENTO") = evento;
    st.param("EMPRESA") = empresa_atual;
    st.param("PESSOA") = pessoa_historico;
    st.execute();
    db::Value r;
    // Only the first row counts. With no row the result stays a null value and `data` is left as
    // the caller had it, so the caller should hand in an empty date.
    if (st.next()) {
        r = st.fieldByName(coluna);
        // Taken from the same row as the value, so that a date and its amount always belong to the
        // same purchase.
        if (campo_data && data) {
            *data = st.fieldByName(campo_data).asDate();
        }
    }
    st.close();
    return r;
}

// Building and loading are separate. The constructor creates every page empty; the first showEvent
// calls abre, which picks the person, resets the orderings and runs carrega page by page, then the
// figures and monthly sums that reuse those loaded rows. F11 runs abre again on the same widgets.
// The person, the interest date and rate and the keys passed to other windows travel in global
// variables.
class Tfrmcons_historico_pessoa : public ui::Janela {
public:
    explicit Tfrmcons_historico_pessoa(QWidget* pai) : ui::Janela(pai), provider_pessoa_(dm->Firebird, "CAD_PESSOA") {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QStringLiteral("Histórico do Cliente / Fornecedor"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();

        // The number and district are coalesced because in SQL joining a text with NULL gives
        // NULL: "Rua A" without a number in "Centro" becomes "Rua A, , Centro" instead of nothing.
        // The LEFT JOIN keeps a person who has no city on record.
        provider_pessoa_.setSql(
            "SELECT P.CADASTRO, P.NOME, P.FOR_NOME_CONTATO_FINANCEIRO, P.FONE_01, P.FAX, P.ENDERECO || ', ' || "
            "COALESCE(P.NUMERO_ENDERECO, '') || ', ' || COALESCE(P.BAIRRO, '') AS ENDERECO_BAIRRO, CI.NOME || ' - ' || "
            "CI.ESTADO AS NOME_CIDADE, P.CNPJ_CPF, P.ENDERECO, P.BAIRRO, P.TIPO_CLIENTE, P.TIPO_FORNECEDOR, "
            "P.CLI_NAO_COBRAR_JUROS_MENSAL FROM CAD_PESSOA P LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE "
            "P.CADASTRO = :CADASTRO");
        cdspessoa_.setProvider(&provider_pessoa_);

        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        const std::vector<std::pair<const char*, const char*>> caixas{
            {"edtnome", "Razão Social / Nome da Pessoa"}, {"edtcontato", "Contato Depto Financeiro"},
            {"edtfone_01", "Fone 01"},                   {"edtfax", "Fax"},
            {"edtendereco_bairro", "Endereço / Bairro"}, {"edtnome_cidade", "Cidade"},
            {"edtcnpj_cpf", "CNPJ / CPF"}};
        int i = 0;
        for (const auto& [nome, rotulo] : caixas) {
            // Four boxes to a line, each under its label. The sixth one, i = 5, has its label in
            // row (5 / 4) * 2 = 2, its box in row 3, both in column 1.
            cabecalho->addWidget(new QLabel(QString::fromUtf8(rotulo), this), (i / 4) * 2, i % 4);
            cabecalho->addWidget(caixa_leitura(this, QLatin1String(nome)), (i / 4) * 2 + 1, i % 4);
            ++i;
        }
        layout->addLayout(cabecalho);

        lados_ = new QTabWidget(this);
        lados_->setObjectName(QStringLiteral("pgchistorico"));
        compras_ = new QTabWidget;
        compras_->setObjectName(QStringLiteral("pgccompras"));
        vendas_ = new QTabWidget;
        vendas_->setObjectName(QStringLiteral("pgcvendas"));
        lados_->addTab(compras_, QStringLiteral(" Compras / Despesas"));
        lados_->addTab(vendas_, QStringLiteral(" Vendas / Receitas"));
        layout->addWidget(lados_, 1);

        // Sized once, before any page is built: monta_pagina fills the entries in place and the
        // handlers it connects keep the page's index, not its address.
        paginas_.resize(kPaginas);
        for (int p = 0; p < kPaginas; ++p) {
            monta_pagina(p);
        }
        // Needs every page already built, since it places their grids and total boxes in the tabs.
        monta_abas();

        auto* sac = new QLabel(QStringLiteral("Pressione a Tecla F12 para abrir a Tela do S.A.C."), this);
        sac->setObjectName(QStringLiteral("lblsac"));
        sac->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
        sac->installEventFilter(this);
        lblsac_ = sac;
        // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent
        // could not clear the filter captions on a plain hover.
        setMouseTracking(true);
        layout->addWidget(sac);

        // Zero means "no person chosen", which makes abre show the lookup before loading anything.
        defineTecla(Qt::Key_F11, [this] {
            pessoa_historico = 0;
            abre();
        });
        defineTecla(Qt::Key_F12, [this] { abre_sac(); });
        // The audit window is filtered by the person's record, so the filter is built just before
        // it opens. The screen title is a global that the other window may replace, hence the
        // assignment after it returns.
        defineTecla(
            Qt::Key_H,
            [this] {
                filtro_relatorio = monta_filtro_historico_registro(cdspessoa_);
                abreTela(QStringLiteral("frmcons_historico_sistema"), this);
                titulo_tela_atual = windowTitle();
            },
            Qt::ControlModifier);
    }

    // The grids' models read the datasets held in `paginas_` and `mensal_`. Left to Qt, the child
    // widgets would go only in the base class destructor, after those members are gone. So the
    // grids are deleted here, each taking its model with it, and then the remaining children,
    // while the datasets and the lists eventFilter reads still exist.
    ~Tfrmcons_historico_pessoa() override {
        hide();
        for (auto& p : paginas_) {
            delete p.grade;
        }
        delete mensal_grade_[0];
        delete mensal_grade_[1];
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

protected:
    // Qt sends a show event each time the window reappears, so the flag limits the loading to the
    // first one; later ones would query everything again.
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { abre(); });
        }
    }

    // Serves three kinds of widget with one filter: the S.A.C. label, the radio buttons and the
    // page grids. Returning true ends the event here; the hover branch deliberately does not, so
    // the buttons still get their own Enter event.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonRelease && alvo == lblsac_) {
            executa([this] { abre_sac(); });
            return true;
        }
        // Repaints only the group the button belongs to, so that moving from one button to its
        // neighbour turns the first black as the second turns blue.
        if (evento->type() == QEvent::Enter) {
            for (const auto& botoes : filtros_) {
                if (std::find(botoes.begin(), botoes.end(), alvo) != botoes.end()) {
                    for (auto* b : botoes) {
                        pinta_filtro(b, b == alvo);
                    }
                }
            }
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            for (int p = 0; p < kPaginas; ++p) {
                if (alvo != paginas_[p].grade) {
                    continue;
                }
                // Both Enter keys do what a double click on the row does, and the key goes no
                // further, so the grid does not act on it as well.
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    executa([this, p] { abre_movimento(p); });
                    return true;
                }
                // Swallowed without doing anything: the lists are for reading, and neither the
                // grid nor the base window gets to see the delete shortcut.
                if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
                    return true;
                }
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    // The mouse over the window's free area leaves no filter caption blue (moves over a filter
    // button reach the window too, and keep its colour).
    void mouseMoveEvent(QMouseEvent* e) override {
        // childAt gives null over the bare window, and the test below then counts as "not on a
        // filter". The ancestor check covers a widget lying inside a button.
        QWidget* sob = childAt(e->position().toPoint());
        const bool num_filtro = std::any_of(filtros_.begin(), filtros_.end(), [sob](const auto& botoes) {
            return std::any_of(botoes.begin(), botoes.end(),
                               [sob](QWidget* b) { return sob && (sob == b || b->isAncestorOf(sob)); });
        });
        if (!num_filtro) {
            for (const auto& botoes : filtros_) {
                for (auto* b : botoes) {
                    pinta_filtro(b, false);
                }
            }
        }
        ui::Janela::mouseMoveEvent(e);
    }

private:
    static void pinta_filtro(QRadioButton* b, bool azul) {
        b->setStyleSheet(azul ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
    }

    // Stacks an optional line above, the grid and an optional line below; the stretch of 1 gives
    // the spare height to the grid alone. Widgets were created as children of the window, and
    // placing them in the layout moves them to the page, which is what puts them in the tab.
    QWidget* pagina_com_grade(PaginaHistorico& p, QLayout* antes = nullptr, QLayout* depois = nullptr) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        if (antes) {
            l->addLayout(antes);
        }
        l->addWidget(p.grade, 1);
        if (depois) {
            l->addLayout(depois);
        }
        return w;
    }

    // Joins definition, provider, dataset, model and grid for one page, in that order because each
    // is given the one before. Nothing is opened here. The grid does not have its model set until
    // monta_abas calls ligaGrade.
    void monta_pagina(int indice) {
        auto& p = paginas_[indice];
        p.def = &definicoes()[indice];
        p.provider = std::make_unique<db::Provider>(dm->Firebird, p.def->tabela);
        p.provider->setSql(p.def->sql);
        p.cds = std::make_unique<db::ClientDataSet>();
        p.cds->setProvider(p.provider.get());
        // -1 is the client dataset's way to ask for all rows in one fetch. The title arithmetic
        // and the monthly sums walk the complete list, so a partial packet would not be enough for
        // them.
        p.cds->setPacketRecords(-1);
        p.grade = new QTableView(this);
        p.grade->setObjectName(QLatin1String(p.def->grade));
        p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grade->setShowGrid(true);
        p.grade->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: #404040; }"));
        // The grid is the model's parent, so the two are deleted together. Colours are switched on
        // just for payables and receivables.
        p.modelo = new ModeloHistorico(*p.cds, p.grade, indice == kPagar || indice == kReceber);
        std::vector<ui::ColunaGrade> colunas;
        for (const auto& c : p.def->colunas) {
            colunas.push_back({c.campo, QString::fromUtf8(c.titulo), c.valor ? QString::fromLatin1(kFormatoValor) : QString()});
        }
        // The receivables show SALDO_ATUAL, but the row colour looks for SALDO. It is appended
        // after the defined columns so that grid positions still match `def->colunas`, and
        // monta_abas hides it by that last position.
        if (indice == kReceber) {
            colunas.push_back({"SALDO", QStringLiteral("SALDO")});  // hidden: the row colour reads it
        }
        p.modelo->defineColunas(std::move(colunas));
        p.grade->installEventFilter(this);
        connect(p.grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, indice](int coluna) { executa([this, indice, coluna] { clica_titulo(indice, coluna); }); });
        connect(p.grade, &QTableView::doubleClicked, this,
                [this, indice](const QModelIndex&) { executa([this, indice] { abre_movimento(indice); }); });
        // The + 3 steps over the "dbg" of the literal before the name is built: "dbgcontas_pagar"
        // gives "edttotal_contas_pagar".
        p.total = caixa_leitura(this, QStringLiteral("edttotal_") + QLatin1String(p.def->grade + 3));
    }

    // "Total ==>" with its box.
    QHBoxLayout* linha_total(QLineEdit* caixa, const QString& rotulo = QStringLiteral("Total ==>")) {
        auto* l = new QHBoxLayout;
        l->addStretch();
        l->addWidget(new QLabel(rotulo, this));
        l->addWidget(caixa);
        return l;
    }

    // Builds the three radio buttons of a title page. `sufixo` completes their names, and
    // evento_filtro looks them up by the same suffix, so "pagar" must be spelled alike in both
    // calls.
    QHBoxLayout* filtros(const char* sufixo, int pagina) {
        auto* l = new QHBoxLayout;
        auto& pagina_filtros = filtros_.emplace_back();
        const std::pair<const char*, const char*> botoes[] = {{"rbpendentes_", "Exibir Somente os Pendentes"},
                                                              {"rbpagos_", "Exibir Somente os Já Pagos"},
                                                              {"rbtodos_", "Exibir Todos os Títulos"}};
        for (const auto& [nome, texto] : botoes) {
            auto* b = new QRadioButton(QString::fromUtf8(texto), this);
            b->setObjectName(QLatin1String(nome) + QLatin1String(sufixo));
            // "Pendentes" starts out chosen. Checking a button from code does not emit clicked, so
            // no list is loaded while the window is still being built.
            b->setChecked(std::string_view(nome) == "rbpendentes_");
            // Radio buttons exclude one another among siblings. pagina_com_grade moves each trio
            // to its own page, so choosing a filter for payables leaves the receivables' choice
            // alone.
            connect(b, &QRadioButton::clicked, this, [this, pagina] { executa([this, pagina] { carrega(pagina); }); });
            pinta_filtro(b, false);
            b->installEventFilter(this);
            pagina_filtros.push_back(b);
            l->addWidget(b);
        }
        return l;
    }

    // Totals of a title page, the reference and observation of its current row.
    QLayout* rodape_titulos(int pagina, const char* sufixo) {
        auto* g = new QGridLayout;
        // `coluna` counts label and box pairs, not grid cells: pair 2 puts the label in cell
        // column 4 and the box in 5. The suffix makes the same helper serve both title pages under
        // different names.
        const auto caixa = [&](const char* nome, const char* rotulo, int linha, int coluna, const char* cor = nullptr) {
            auto* e = caixa_leitura(this, QLatin1String(nome) + QLatin1String(sufixo));
            if (cor) {
                e->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor)));
            }
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna * 2);
            g->addWidget(e, linha, coluna * 2 + 1);
            return e;
        };
        caixa("edtreferencia_", "Referência", 0, 0);
        caixa("edtobservacao_", "Observação", 1, 0);
        caixa("edtsaldo_", "Saldo ==>", 0, 1);
        caixa("edtatraso_", "Atraso ==>", 1, 1, "red");
        caixa("edttotal_titulos_", "Total Títulos ==>", 0, 2);
        caixa("edtjuros_", "Juros ==>", 1, 2);
        caixa("edtdescontos_", "Descontos ==>", 0, 3);
        caixa("edtvalor_pago_", "Valor Pago ==>", 1, 3);
        // Interest is calculated for receivables only. abre fills the date and rate labels, and
        // calcula_titulos the "edtjuros_atual_receber" box.
        if (pagina == kReceber) {
            auto* data = new QLabel(this);
            data->setObjectName(QStringLiteral("lbldata_juros"));
            auto* taxa = new QLabel(this);
            taxa->setObjectName(QStringLiteral("lbltaxa_juros"));
            for (auto* r : {data, taxa}) {
                r->setStyleSheet(QStringLiteral("color: blue;"));
            }
            g->addWidget(new QLabel(QStringLiteral("Data Cálculo Juros ==>"), this), 2, 0);
            g->addWidget(data, 2, 1);
            g->addWidget(new QLabel(QStringLiteral("Taxa Juros ==>"), this), 2, 2);
            g->addWidget(taxa, 2, 3);
            caixa("edtjuros_atual_", "Juros ==>", 2, 3, "blue");
        }
        auto& p = paginas_[pagina];
        // Keeps the two boxes in step with the selected row. The check for an open, non-empty
        // dataset clears them instead of reading a field from no row. `sufixo` is captured as a
        // pointer, which works because the callers pass literals.
        connect(p.modelo, &ui::ModeloGrade::linhaAtualMudou, this, [this, pagina, sufixo](int) {
            auto& pg = paginas_[pagina];
            const bool tem = pg.cds->active() && !pg.cds->isEmpty();
            controle(QStringLiteral("edtreferencia_") + QLatin1String(sufixo))
                ->setText(tem ? pg.cds->fieldByName("REFERENCIA").asString() : QString());
            controle(QStringLiteral("edtobservacao_") + QLatin1String(sufixo))
                ->setText(tem ? pg.cds->fieldByName("OBSERVACAO").asString() : QString());
        });
        return g;
    }

    // First, largest and latest purchase, one line each. The names are composed here, "edtdata_" +
    // "maior_" + "venda", and written out in full in the carrega_figuras methods, so a change to
    // either side must be made in both.
    QLayout* figuras(const char* sufixo) {
        auto* g = new QGridLayout;
        const std::pair<const char*, const char*> linhas[] = {
            {"primeira_", "1º Compra"}, {"maior_", "Maior Compra"}, {"ultima_", "Última Compra"}};
        int i = 0;
        for (const auto& [nome, rotulo] : linhas) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), i, 0);
            g->addWidget(caixa_leitura(this, QStringLiteral("edtdata_") + QLatin1String(nome) + QLatin1String(sufixo)), i, 1);
            g->addWidget(new QLabel(QStringLiteral("Valor"), this), i, 2);
            g->addWidget(caixa_leitura(this, QStringLiteral("edtvalor_") + QLatin1String(nome) + QLatin1String(sufixo)), i, 3);
            ++i;
        }
        // Compared as text, since the parameter is a bare pointer. `i` has passed the three lines
        // by now, so the total takes the fourth.
        if (std::string_view(sufixo) == "venda") {
            g->addWidget(new QLabel(QStringLiteral("Total Vendas"), this), i, 0);
            g->addWidget(caixa_leitura(this, QStringLiteral("edttotal_vendas")), i, 1);
        }
        return g;
    }

    // Sets up the in-memory table of one summary, with no provider behind it; monta_mensal adds
    // the rows. The fields, index and aggregate are declared before createDataSet makes the table.
    // `lado` is 0 for purchases and 1 for sales, and indexes all the `mensal_` arrays.
    QWidget* pagina_mensal(int lado) {
        auto& m = mensal_[lado];
        m.addFieldDef({"ANO", db::ColumnInfo::Type::Integer});
        m.addFieldDef({"MES", db::ColumnInfo::Type::Integer});
        m.addFieldDef({"MES_EXTENSO", db::ColumnInfo::Type::String, 20});
        m.addFieldDef({"VALOR", db::ColumnInfo::Type::Float});
        // Ordering by the month's number keeps the rows chronological; the column on display holds
        // the month's name, which would sort alphabetically.
        m.addIndex("ANO_MES", "ANO;MES");
        m.addAggregate("TOTAL_VALOR", "SUM(VALOR)");
        m.createDataSet();
        m.setIndexName("ANO_MES");
        auto* grade = new QTableView(this);
        grade->setObjectName(lado == 0 ? QStringLiteral("dbgmensal_compra") : QStringLiteral("dbgmensal_venda"));
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        mensal_modelo_[lado] = new ui::ModeloGrade(m, grade);
        mensal_modelo_[lado]->defineColunas({{"ANO", QStringLiteral("Ano")},
                                             {"MES_EXTENSO", QStringLiteral("Mês")},
                                             {"VALOR", QStringLiteral("Valor"), QString::fromLatin1(kFormatoValor)}});
        ui::ligaGrade(grade, mensal_modelo_[lado]);
        mensal_grade_[lado] = grade;
        mensal_total_[lado] =
            caixa_leitura(this, lado == 0 ? QStringLiteral("edttotal_mensal_compra") : QStringLiteral("edttotal_mensal_venda"));
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(grade, 1);
        l->addLayout(linha_total(mensal_total_[lado]));
        return w;
    }

    // Spreads the finished pages over the two tab widgets. The order of the addTab calls is not
    // the order of the enum and is fixed by hand, since abre selects tabs by position.
    void monta_abas() {
        for (auto& p : paginas_) {
            ui::ligaGrade(p.grade, p.modelo);
        }
        // A grid with nothing but its total below, the form shared by the pages that have no
        // filters or purchase figures.
        const auto simples = [this](int i) { return pagina_com_grade(paginas_[i], nullptr, linha_total(paginas_[i].total)); };
        auto* pagar = pagina_com_grade(paginas_[kPagar], filtros("pagar", kPagar), rodape_titulos(kPagar, "pagar"));
        compras_->addTab(pagar, QLatin1String(definicoes()[kPagar].aba));
        for (int i : {kChequeEmitido, kChequeRepassado}) {
            compras_->addTab(simples(i), QString::fromUtf8(definicoes()[i].aba));
        }
        {
            auto* l = new QVBoxLayout;
            l->addLayout(figuras("compra"));
            l->addLayout(linha_total(paginas_[kNotaCompra].total));
            compras_->addTab(pagina_com_grade(paginas_[kNotaCompra], nullptr, l), QLatin1String(" Nota Fiscal "));
        }
        for (int i : {kPedidoCompra, kDespesa}) {
            compras_->addTab(simples(i), QString::fromUtf8(definicoes()[i].aba));
        }
        // Must remain the seventh tab, position 6, because abre brings it to the front by that
        // number.
        compras_->addTab(pagina_mensal(0), QStringLiteral(" Movimentação Mensal "));
        for (int i : {kOrdemCompra, kConhecimentoFrete}) {
            compras_->addTab(simples(i), QString::fromUtf8(definicoes()[i].aba));
        }

        vendas_->addTab(pagina_com_grade(paginas_[kReceber], filtros("receber", kReceber), rodape_titulos(kReceber, "receber")),
                        QLatin1String(definicoes()[kReceber].aba));
        vendas_->addTab(simples(kChequeRecebido), QString::fromUtf8(definicoes()[kChequeRecebido].aba));
        {
            // Coupons and invoices share one outer tab, with the purchase figures below the inner
            // tabs, because those figures and "Total Vendas" take in both kinds of sale.
            auto* notas = new QTabWidget;
            notas->setObjectName(QStringLiteral("pgcnotas_venda"));
            notas->addTab(simples(kCupomFiscal), QStringLiteral(" Cupom Fiscal "));
            notas->addTab(simples(kNotaVenda), QStringLiteral(" Nota Fiscal "));
            auto* w = new QWidget;
            auto* l = new QVBoxLayout(w);
            l->addWidget(notas, 1);
            l->addLayout(figuras("venda"));
            vendas_->addTab(w, QStringLiteral(" Nota Fiscal "));
        }
        for (int i : {kOrdemServico, kPedidoVenda, kReceita}) {
            vendas_->addTab(simples(i), QString::fromUtf8(definicoes()[i].aba));
        }
        vendas_->addTab(pagina_mensal(1), QStringLiteral(" Movimentação Mensal "));
        // Position 13, one past the 13 defined columns, is the extra SALDO that monta_pagina
        // appended. It can only be hidden once ligaGrade has given the grid its model and
        // therefore its columns.
        paginas_[kReceber].grade->setColumnHidden(static_cast<int>(definicoes()[kReceber].colunas.size()), true);
    }

    // Searches the whole window, nested tabs included, for a line edit of that name. An unknown
    // name gives null and the callers use the result directly, so each name must match a box
    // created while building.
    QLineEdit* controle(const QString& nome) const { return findChild<QLineEdit*>(nome); }

    // Loads the window for the person in `pessoa_historico`, on the first show and again on F11. A
    // caller that has set the person beforehand skips the lookup. The order matters: person,
    // interest rate, orderings, lists and only then the figures and monthly sums drawn from those
    // lists.
    void abre() {
        if (!verifica_privilegio_tela(dm->Firebird, QString::fromLatin1(kTela), windowTitle())) {
            // Queued rather than called at once, since abre may be running inside showEvent; the
            // dialog closes when control is back in the event loop.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        if (pessoa_historico == 0) {
            // The lookup answers through these globals. They are emptied first so that a code left
            // by an earlier window is not taken for a choice made now.
            texto_retorno.clear();
            codigo_retorno = 0;
            // All six kinds are enabled, so the lookup may offer any person, not just customers
            // and suppliers.
            consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
                consulta_transportadoras = consulta_convenios = true;
            origem_dados = QStringLiteral("Servidor");
            abreTela(QStringLiteral("frmcons_pessoa"), this);
            titulo_tela_atual = windowTitle();
            // Still zero means the lookup was closed without a choice, and with no person there is
            // no history to show, so this window closes as well, even when F11 started the lookup.
            if (codigo_retorno == 0) {
                QTimer::singleShot(0, this, &QDialog::reject);
                return;
            }
            pessoa_historico = codigo_retorno;
        }
        // Ctrl+H lists the person registration's audit rows: loaded after the lookup, which puts
        // this window's own back.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmcad_pessoa"));
        // Closed before the parameter changes, so that opening runs the query for the new person
        // and not for the previous one.
        cdspessoa_.close();
        provider_pessoa_.param("CADASTRO") = pessoa_historico;
        cdspessoa_.open();
        const bool tem = !cdspessoa_.isEmpty();
        const std::pair<const char*, const char*> caixas[] = {
            {"edtnome", "NOME"},        {"edtcontato", "FOR_NOME_CONTATO_FINANCEIRO"}, {"edtfone_01", "FONE_01"},
            {"edtfax", "FAX"},          {"edtendereco_bairro", "ENDERECO_BAIRRO"},     {"edtnome_cidade", "NOME_CIDADE"},
            {"edtcnpj_cpf", "CNPJ_CPF"}};
        for (const auto& [nome, campo] : caixas) {
            // Also clears the boxes when the person is not found, so that the previous person's
            // data does not linger after F11.
            controle(QLatin1String(nome))->setText(tem ? cdspessoa_.fieldByName(campo).asString() : QString());
        }

        // Must be set before the receivables load, since calcula_titulos takes the interest date
        // and rate from these two globals.
        data_pagamento = relogio().date();
        // A person marked "2" here is charged no monthly interest, so the rate is 0; everyone
        // else, including a person not found, gets the company's rate. The type flags below also
        // use "2" for yes.
        valor_juros_calculado = tem && cdspessoa_.fieldByName("CLI_NAO_COBRAR_JUROS_MENSAL").asString() == QLatin1String("2")
                                    ? 0.0
                                    : dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
        findChild<QLabel*>(QStringLiteral("lbldata_juros"))->setText(ui::formataData(data_pagamento));
        findChild<QLabel*>(QStringLiteral("lbltaxa_juros"))->setText(valor_texto(valor_juros_calculado));

        // Done for every page, even those of a side that will stay hidden, and before any load.
        // Clicks made for the previous person are thus forgotten.
        for (auto& p : paginas_) {
            define_ordem(p, p.def->coluna_inicial);
        }

        // Both sides start hidden and each is shown only if the person is of that type. A person
        // not found leaves both hidden and loads nothing.
        lados_->setTabVisible(0, false);
        lados_->setTabVisible(1, false);
        if (!tem) {
            return;
        }
        if (cdspessoa_.fieldByName("TIPO_FORNECEDOR").asString() == QLatin1String("2")) {
            lados_->setTabVisible(0, true);
            for (int p = kPagar; p <= kConhecimentoFrete; ++p) {
                carrega(p);
            }
            // Adds up the purchase invoices already in memory, so it has to come after the loop
            // that loads them.
            monta_mensal(0);
            compras_->setCurrentIndex(6);  // " Movimentação Mensal "
            lados_->setCurrentIndex(0);
        }
        if (cdspessoa_.fieldByName("TIPO_CLIENTE").asString() == QLatin1String("2")) {
            lados_->setTabVisible(1, true);
            for (int p : {kReceber, kChequeRecebido, kCupomFiscal, kNotaVenda}) {
                carrega(p);
            }
            // Uses the coupon and invoice totals that the loop above has just stored, which is why
            // the sales pages load in two batches.
            carrega_figuras_venda();
            for (int p : {kOrdemServico, kPedidoVenda, kReceita}) {
                carrega(p);
            }
            monta_mensal(1);
            vendas_->setCurrentIndex(0);
            // A person who is both supplier and customer opens on the purchases; the sales side
            // comes to the front only when it is the sole one.
            if (!lados_->isTabVisible(0)) {
                lados_->setCurrentIndex(1);
            }
        }
    }

    // Records the ordering and moves the blue title, but sorts nothing itself. The rows follow
    // either through the ORDER BY of the next load or through aplica_ordem.
    void define_ordem(PaginaHistorico& p, int coluna) {
        p.ordem = coluna;
        p.modelo->azul = coluna;
        p.modelo->headerDataChanged(Qt::Horizontal, 0, p.modelo->columnCount() - 1);
    }

    // The ordering in force as " ORDER BY ..." of our own column names ("" for none).
    static std::string ordem_sql(const PaginaHistorico& p) {
        // For the payables' initial column the result is " ORDER BY VENCIMENTO, DOCUMENTO, NUMERO,
        // SERIE, PARCELA"; for a cheque page it is " ORDER BY VENCIMENTO DESC". DESC is repeated
        // per field because in SQL it applies only to the field before it.
        const ColunaHistorico& c = p.def->colunas[static_cast<std::size_t>(p.ordem)];
        std::string r;
        for (const char* f : c.ordem) {
            r += (r.empty() ? " ORDER BY " : ", ") + std::string(f) + (c.decrescente ? " DESC" : "");
        }
        return r;
    }

    // A title click sorts the rows already loaded.
    void aplica_ordem(PaginaHistorico& p) {
        const ColunaHistorico& c = p.def->colunas[static_cast<std::size_t>(p.ordem)];
        // Nothing to sort by, or no rows loaded yet. In the latter case the choice is not lost: it
        // stays in `p.ordem` for the next load.
        if (c.ordem.empty() || !p.cds->active()) {
            return;
        }
        std::string campos;
        for (const char* f : c.ordem) {
            campos += (campos.empty() ? "" : ";") + std::string(f);
        }
        // One index per column, such as "ORDEM_4", created at the first click on that title and
        // reused afterwards. `indices_` remembers which exist, so the same name is not added twice
        // to a dataset.
        const std::string nome = "ORDEM_" + std::to_string(p.ordem);
        auto& feitos = indices_[p.cds.get()];
        if (!feitos.count(nome)) {
            // The third argument lists the fields that descend: all of them or none, matching what
            // ordem_sql writes.
            p.cds->addIndex(nome, campos, c.decrescente ? campos : std::string());
            feitos.insert(nome);
        }
        p.cds->setIndexName(nome);
    }

    void clica_titulo(int pagina, int coluna) {
        auto& p = paginas_[static_cast<std::size_t>(pagina)];
        // Ignores the computed columns, and also any section past the defined ones, such as the
        // receivables' extra SALDO, for which `def->colunas` has no entry.
        if (coluna < 0 || coluna >= static_cast<int>(p.def->colunas.size()) || p.def->colunas[coluna].fixa) {
            return;
        }
        if (p.def->colunas[coluna].ordem.empty()) {
            p.modelo->azul = coluna;
            p.modelo->headerDataChanged(Qt::Horizontal, 0, p.modelo->columnCount() - 1);
            return;
        }
        // The ordering is recorded first because aplica_ordem reads it from the page. Then the
        // list goes back to its top row and the model is told to reread the rows in their new
        // sequence.
        define_ordem(p, coluna);
        aplica_ordem(p);
        p.cds->first();
        p.modelo->recarrega();
    }

    QString evento_filtro(const char* sufixo, bool fornecedor) const {
        const QString f = fornecedor ? QStringLiteral(" Fornecedor") : QString();
        if (findChild<QRadioButton*>(QStringLiteral("rbpagos_") + QLatin1String(sufixo))->isChecked()) {
            return QStringLiteral("Pago") + f;
        }
        if (findChild<QRadioButton*>(QStringLiteral("rbtodos_") + QLatin1String(sufixo))->isChecked()) {
            return QStringLiteral("Todos") + f;
        }
        return QStringLiteral("Pendente") + f;
    }

    // The rows come in the ordering in force: sorting tens of thousands of rows in memory at every
    // load costs more than the database's sort.
    void abre_lista(PaginaHistorico& p, const QString& evento) {
        p.cds->close();
        // Drops the index left by a title click, which would otherwise override the sequence the
        // database returns. The clicked ordering survives in `p.ordem` and comes back as the ORDER
        // BY on the next line.
        p.cds->setIndexFieldNames({});
        p.provider->setSql(p.def->sql + ordem_sql(p));
        p.provider->param("EVENTO") = evento;
        p.provider->param("EMPRESA") = empresa_atual;
        p.provider->param("PESSOA") = pessoa_historico;
        p.cds->open();
    }

    // Reloads one page, list and totals, for the current person. abre, the filter buttons and the
    // return from a movement window all come through here, so whatever must be refreshed after a
    // change belongs in this method.
    void carrega(int pagina) {
        auto& p = paginas_[static_cast<std::size_t>(pagina)];
        inicia_barra_progresso(0, QString::fromUtf8(p.def->progresso));
        const auto caixa = [this](const char* nome) { return controle(QLatin1String(nome)); };
        if (pagina == kPagar) {
            // The chosen filter affects the list only. The totals below use events of their own,
            // so they stay the same whichever button is checked.
            abre_lista(p, evento_filtro("pagar", true));
            calcula_titulos(p, false);
            // Each call runs the procedure again and takes one column of its row, which is why
            // "Total Pago" is asked three times, for interest, discount and amount paid.
            const auto total = [&](const char* evento, const char* coluna) {
                return valor_texto(valor_evento(*p.def, QLatin1String(evento), coluna).asDouble());
            };
            caixa("edtsaldo_pagar")->setText(total("Total Saldo", "SALDO"));
            caixa("edtatraso_pagar")->setText(total("Total Atraso", "SALDO"));
            caixa("edttotal_titulos_pagar")->setText(total("Total Titulo", "VALOR"));
            caixa("edtjuros_pagar")->setText(total("Total Pago", "JUROS_PAGO"));
            caixa("edtdescontos_pagar")->setText(total("Total Pago", "DESCONTO_CONCEDIDO"));
            caixa("edtvalor_pago_pagar")->setText(total("Total Pago", "VALOR_PAGO"));
        } else if (pagina == kReceber) {
            abre_lista(p, evento_filtro("receber", false));
            calcula_titulos(p, true);
            // Covers four of the boxes. Balance, late amount and current interest were already
            // written by calcula_titulos, from the loaded rows.
            const TotaisClienteReceber t = totais_cliente_receber(pessoa_historico);
            caixa("edttotal_titulos_receber")->setText(valor_texto(t.total_titulos));
            caixa("edtjuros_receber")->setText(valor_texto(t.juros_pago));
            caixa("edtdescontos_receber")->setText(valor_texto(t.desconto));
            caixa("edtvalor_pago_receber")->setText(valor_texto(t.valor_pago));
        } else {
            p.valor_total = valor_evento(*p.def, QString::fromUtf8(p.def->evento_total), p.def->coluna_total).asDouble();
            p.total->setText(valor_texto(p.valor_total));
            if (pagina == kNotaCompra) {
                carrega_figuras_compra();
            }
            abre_lista(p, QString::fromUtf8(p.def->evento_lista));
        }
        p.cds->first();
        p.modelo->recarrega();
        // Emitted by hand so that the reference and observation boxes follow the new rows even if
        // the row number is the same as before the reload.
        emit p.modelo->linhaAtualMudou(p.modelo->linhaAtual());
        finaliza_barra_progresso();
    }

    // Days late (and, for receivables, the interest up to `data_pagamento` and the current
    // balance, by the receivables window's own rule) of every row; the receivables' balance
    // totals follow the loaded rows.
    void calcula_titulos(PaginaHistorico& p, bool receber) {
        auto& ds = *p.cds;
        // Days of grace before interest runs; handed to the receivables' calculation and not used
        // for payables.
        const int carencia = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
        const QDate hoje = relogio().date();
        const auto fonte = ui::FonteDados::de(ds);
        const ui::FonteDados::Silencio quieta(*fonte);  // the grid reads the rows once, after
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            if (receber) {
                calcula_titulo_receber(ds, data_pagamento, valor_juros_calculado, carencia);
            } else {
                // An open title counts from the due date to today, a paid one to its payment. Due
                // on the 10th with today the 15th gives 5; paid on the 13th gives 3; paid on the
                // 8th gives -2. A missing date gives 0.
                const double s = ds.fieldByName("SALDO").asFloat();
                const QDate venc = ds.fieldByName("VENCIMENTO").asDate();
                const QDate pagto = ds.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
                int dias = 0;
                if (s > 0) {
                    dias = venc.isValid() ? static_cast<int>(venc.daysTo(hoje)) : 0;
                } else if (pagto.isValid() && venc.isValid()) {
                    dias = static_cast<int>(venc.daysTo(pagto));
                }
                // Zero or negative days, a title on time or ahead of it, are stored as null, so
                // the cell is blank instead of showing 0 or -2.
                ds.fieldByName("DIAS_ATRAZO").setValue(dias >= 1 ? db::Value(dias) : db::Value());
            }
            ds.post();
        }
        // The edits above only fill in calculated columns. Merging the log makes them part of the
        // loaded data, so the dataset does not hold them as changes waiting to be sent to the
        // database.
        ds.mergeChangeLog();
        if (receber) {
            // Summed over the rows in memory after the calculation, so unlike the payables' totals
            // these three change with the chosen filter.
            const SomaTitulosReceber soma = soma_titulos_receber(ds, hoje);
            controle(QStringLiteral("edtsaldo_receber"))->setText(valor_texto(soma.saldo));
            controle(QStringLiteral("edtjuros_atual_receber"))->setText(valor_texto(soma.juros));
            controle(QStringLiteral("edtatraso_receber"))->setText(valor_texto(soma.atraso));
        }
    }

    void figura(const DefinicaoPagina& d, const char* evento, const char* caixa_data, const char* caixa_valor,
                const char* coluna_data, const char* coluna_valor) {
        QDate data;
        // With no such purchase `data` remains an empty date and the value is null. The value box
        // is then left blank, which tells "no purchase" apart from a purchase of 0,00.
        const db::Value valor = valor_evento(d, QString::fromUtf8(evento), coluna_valor, coluna_data, &data);
        controle(QLatin1String(caixa_data))->setText(ui::formataData(data));
        controle(QLatin1String(caixa_valor))->setText(valor.isNull() ? QString() : valor_texto(valor.asDouble()));
    }

    void carrega_figuras_compra() {
        const auto& d = *paginas_[kNotaCompra].def;
        figura(d, "1º Compra", "edtdata_primeira_compra", "edtvalor_primeira_compra", "EMISSAO", "TOTAL_NOTA");
        figura(d, "Maior Compra", "edtdata_maior_compra", "edtvalor_maior_compra", "EMISSAO", "TOTAL_NOTA");
        figura(d, "Ultima Compra", "edtdata_ultima_compra", "edtvalor_ultima_compra", "EMISSAO", "TOTAL_NOTA");
    }

    void carrega_figuras_venda() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando as Vendas..."));
        // Exists only to carry the query into valor_evento, which reads nothing but `sql` from a
        // definition. It is not a page: it has no grid and no place in definicoes().
        static const DefinicaoPagina vendas{"", "", "", "SELECT * FROM PRO_HIST_VENDA_CLIENTE(:EVENTO, :EMPRESA, :PESSOA)"};
        figura(vendas, "1º Compra", "edtdata_primeira_venda", "edtvalor_primeira_venda", "DATA", "TOTAL");
        figura(vendas, "Maior Compra", "edtdata_maior_venda", "edtvalor_maior_venda", "DATA", "TOTAL");
        figura(vendas, "Ultima Compra", "edtdata_ultima_venda", "edtvalor_ultima_venda", "DATA", "TOTAL");
        // Read from the two pages' stored totals, so both must have been loaded for the current
        // person before this runs.
        const double total = paginas_[kCupomFiscal].valor_total + paginas_[kNotaVenda].valor_total;
        controle(QStringLiteral("edttotal_vendas"))->setText(ui::formataNumero(total, QStringLiteral("0.00")));
        finaliza_barra_progresso();
    }

    // The month-by-month sums of the launched purchase invoices, or of the authorised sales
    // invoices and then the invoiced coupons.
    void monta_mensal(int lado) {
        auto& m = mensal_[lado];
        // Recreated empty, or a second person chosen with F11 would be added on top of the first.
        // The index is selected again for the new table.
        m.close();
        m.createDataSet();
        m.setIndexName("ANO_MES");
        const auto fonte = ui::FonteDados::de(m);
        const ui::FonteDados::Silencio quieta(*fonte);
        // Adds one list to the summary. It can run more than once over the same `m`, and months
        // already present are then increased, which is how invoices and coupons end up in a single
        // row per month.
        const auto soma = [&m](db::ClientDataSet& origem, const char* status, const char* coluna) {
            const auto fonte_origem = ui::FonteDados::de(origem);
            const ui::FonteDados::Silencio quieta_origem(*fonte_origem);
            for (origem.first(); !origem.eof(); origem.next()) {
                // Documents in any other status are left out. The match is exact, accents
                // included, so the text has to be spelled as the procedure returns it.
                if (origem.fieldByName("STATUS").asString() != QString::fromUtf8(status)) {
                    continue;
                }
                const QDate emissao = origem.fieldByName("EMISSAO").asDate();
                if (!emissao.isValid()) {
                    continue;
                }
                // Year and month together are the key: March of two different years makes two
                // rows. The first document of a month appends its row, the later ones edit it.
                if (m.locate("ANO;MES", {db::Value(emissao.year()), db::Value(emissao.month())})) {
                    m.edit();
                } else {
                    m.append();
                    m.fieldByName("ANO").setValue(db::Value(emissao.year()));
                    m.fieldByName("MES").setValue(db::Value(emissao.month()));
                    m.fieldByName("MES_EXTENSO").setValue(db::Value(busca_nome_mes(emissao.month())));
                }
                // Rounded at every step so that binary fractions do not pile up over many
                // documents: 100.10 and then 50.25 leave 150.35. In a row just appended VALOR is
                // still empty and counts as 0.
                m.fieldByName("VALOR").setValue(db::Value(arredonda_valor(
                    m.fieldByName("VALOR").asFloat() + origem.fieldByName(coluna).asFloat(), 2)));
                m.post();
            }
            // The walk uses the page's own dataset and leaves it past the last row, so it is put
            // back on the first one for the grid.
            origem.first();
        };
        if (lado == 0) {
            soma(*paginas_[kNotaCompra].cds, "Lançada", "TOTAL_NOTA");
        } else {
            soma(*paginas_[kNotaVenda].cds, "NFE Autorizada", "TOTAL_NOTA");
            soma(*paginas_[kCupomFiscal].cds, "Faturado", "TOTAL_CUPOM_FISCAL");
        }
        m.first();
        mensal_modelo_[lado]->recarrega();
        const double total = m.aggregateByName("TOTAL_VALOR").value().asDouble();
        // A negative sum is shown as 0,00; the month rows themselves keep their sign.
        mensal_total_[lado]->setText(valor_texto(total > 0 ? total : 0));
    }

    // Opens the document behind the current row. The key goes over in global variables, with the
    // fields depending on the kind of document, so each case must set everything its window reads
    // to find the record.
    void abre_movimento(int pagina) {
        auto& p = paginas_[static_cast<std::size_t>(pagina)];
        auto& ds = *p.cds;
        // The order of the tests matters: the field may be read only once the dataset is known to
        // be open and not empty. A row without a positive number has no movement to open.
        if (!ds.active() || ds.isEmpty() || ds.fieldByName("NUMERO").asInteger() <= 0) {
            return;
        }
        const auto texto = [&ds](const char* c) { return ds.fieldByName(c).asString(); };
        const auto inteiro = [&ds](const char* c) { return ds.fieldByName(c).asInteger(); };
        QString tela;
        switch (pagina) {
            case kPagar:
                // The privilege asked for is that of the payables window, although what opens is
                // its settlement window; the receivables do the same. Refusal returns before any
                // global is touched.
                if (!verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_pagar"),
                                              QStringLiteral("Contas a Pagar"))) {
                    return;
                }
                tipo_documento = texto("DOCUMENTO");
                fornecedor_selecionado = inteiro("FORNECEDOR");
                serie_documento = texto("SERIE");
                parcela_titulo = inteiro("PARCELA");
                tela = QStringLiteral("frmmov_contas_pagar_baixa_titulo");
                break;
            case kReceber:
                if (!verifica_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"),
                                              QStringLiteral("Contas a Receber"))) {
                    return;
                }
                documento_referencia = texto("CAIXA");
                tipo_documento = texto("DOCUMENTO");
                cliente_selecionado = inteiro("CLIENTE");
                serie_documento = texto("SERIE");
                parcela_titulo = inteiro("PARCELA");
                tela = QStringLiteral("frmmov_contas_receber_baixa_titulo");
                break;
            case kChequeEmitido: tela = QStringLiteral("frmmov_cheque_emitido"); break;
            // Cheques passed on and cheques received are rows of the same movement table, so both
            // pages open the same window.
            case kChequeRepassado:
            case kChequeRecebido: tela = QStringLiteral("frmmov_cheque_recebido"); break;
            case kNotaCompra: tela = QStringLiteral("frmmov_nota_fiscal_compra"); break;
            case kPedidoCompra:
                texto_retorno.clear();
                tela = QStringLiteral("frmmov_pedido_compra");
                break;
            case kDespesa: tela = QStringLiteral("frmmov_despesa"); break;
            case kOrdemCompra: tela = QStringLiteral("frmmov_ordem_compra"); break;
            case kConhecimentoFrete: tela = QStringLiteral("frmmov_conhecimento_frete"); break;
            case kCupomFiscal:
                // A coupon's number is not enough to identify it; the cash register and the year
                // complete the key.
                documento_referencia = texto("CAIXA");
                ano_atual = inteiro("ANO");
                tela = QStringLiteral("frmmov_cupom_fiscal_consulta");
                break;
            case kNotaVenda:
                serie_documento = texto("SERIE");
                texto_retorno.clear();
                modelo_documento_fiscal = QStringLiteral("NFe");
                tela = QStringLiteral("frmmov_nota_fiscal_venda");
                break;
            case kOrdemServico: tela = QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"); break;
            case kPedidoVenda: tela = QStringLiteral("frmmov_pedido_venda"); break;
            case kReceita: tela = QStringLiteral("frmmov_receita"); break;
            default: return;
        }
        // Common to all kinds, and set after the switch so that a refused privilege leaves the
        // previous number in place.
        numero_documento = inteiro("NUMERO");
        // A window that is not registered is passed over quietly, with no reload of the list.
        if (!telaRegistrada(tela)) {
            return;
        }
        abreTela(tela, this);
        restaura_tela(dm->Firebird, *this);
        // The movement may have been changed or settled in the other window, so the page's list
        // and totals are read again.
        carrega(pagina);
    }

    // Passes the current person to the S.A.C. window as the selected customer, or 0 when none is
    // loaded. The global goes back to 0 afterwards, so a window opened later does not inherit this
    // customer.
    void abre_sac() {
        cliente_selecionado = cdspessoa_.active() && !cdspessoa_.isEmpty() ? cdspessoa_.fieldByName("CADASTRO").asInteger() : 0;
        abreTela(QStringLiteral("frmmov_servico_atendimento_cliente"), this);
        titulo_tela_atual = windowTitle();
        cliente_selecionado = 0;
    }

    // Declared before the dataset that points to it, so it is destroyed after it.
    db::Provider provider_pessoa_;
    db::ClientDataSet cdspessoa_;
    std::vector<PaginaHistorico> paginas_;
    std::vector<std::vector<QRadioButton*>> filtros_;  // the payables' and the receivables' three
    // The index names already created, by dataset. The address is a sound key because each page's
    // dataset is allocated once and kept for the window's whole life.
    std::map<const db::ClientDataSet*, std::set<std::string>> indices_;
    // Purchases at 0 and sales at 1, as in the three arrays below. The models read these tables,
    // so the grids holding the models must be deleted before them.
    db::ClientDataSet mensal_[2];
    ui::ModeloGrade* mensal_modelo_[2] = {nullptr, nullptr};
    QTableView* mensal_grade_[2] = {nullptr, nullptr};
    QLineEdit* mensal_total_[2] = {nullptr, nullptr};
    QTabWidget* lados_ = nullptr;
    QTabWidget* compras_ = nullptr;
    QTabWidget* vendas_ = nullptr;
    QLabel* lblsac_ = nullptr;
    bool mostrada_ = false;
};

}  // namespace

// Has to run before the window can be opened by name. The factory receives only the parent: the
// person is not an argument but the global `pessoa_historico`, set by the caller or left at 0 for
// the lookup.
void registra_historico_pessoa() {
    registerScreen(QString::fromLatin1(kTela), QStringLiteral("Histórico do Cliente / Fornecedor"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmcons_historico_pessoa>(pai); });
}

}  // namespace zx::pessoa
