/*
 * Lists quantity, sale, cost and profit per product for a period, merging fiscal coupons, invoice
 * items and series D-1 invoices into one table. The SQL builders return only the SELECT and its
 * joins; filtra_dados appends the window's filter, the conditions and the grouping, and hands each
 * statement to le, which adds the rows to tbtemp and to three unrounded running totals. ordena
 * then picks the index and the highlighted title. Grid, title clicks, F12 search, printout and XML
 * export all read that same table, and the printout takes its percentage from a box filtra_dados
 * has filled.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"
#include "reports/sales/margem_contribuicao_feed.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"
#include "reports/sales/vendas_faturadas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_vendas {
namespace margem_contribuicao {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_venda_margem_contribuicao_por_produto");
const QString kTitulo = QStringLiteral("Relatório da Venda dos Produtos (Margem de Contribuição)");
// Three decimals, used for quantities and also for the mean cost, which le rounds to three places;
// the other money columns show two.
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
// The names of two option boxes. declaracao_margem creates the boxes under them and marcada looks
// them up by them, so both uses must share the constant.
const QString kOrdemQuantidade = QStringLiteral("cbordem_quantidade");
const QString kCustoMedio = QStringLiteral("cbcalcular_custo_medio");

// What every statement selects per product, the documents aliased V and their items I, so the
// frame's one filter (company and product codes) serves all three. A null apportioned discount
// is no discount.
const char* const kSomas = R"sql(,
       PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, SUM(I.QUANTIDADE) I_QUANTIDADE,
       SUM(I.TOTAL - COALESCE(I.VALOR_DESCONTO_RATEADO, 0)) I_TOTAL,
       SUM(I.QUANTIDADE * I.PRECO_CUSTO) TOTAL_PRECO_CUSTO, SUM(I.QUANTIDADE * I.CUSTO_MEDIO) TOTAL_CUSTO_MEDIO)sql";
// Follows the join of PR and hangs from it: the group is reached through the subgroup, so SP must
// come before GP. Outer joins keep a product that has no subgroup or line.
const char* const kProduto = R"sql(
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LINHA_PRODUTO))sql";
// Gives the alias NA that notas_normais tests; a statement using that condition must include this
// join.
const char* const kNatureza =
    "\n  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = "
    "V.NATUREZA_OPERACAO_01)";

// Joins the product register on the item column given, so that PR means the same in every
// statement whether the item holds a product or a service code. The statement must already have
// the alias I.
std::string produto_em(const char* coluna) {
    return std::string(
               "\n  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = ") +
           coluna + ")" + kProduto;
}

// Ends after the joins, without a WHERE: the caller appends the filter, then conditions that begin
// with AND, then the GROUP BY. A coupon's items are matched by company, register, year and number
// together.
std::string cupons() {
    return std::string("SELECT I.PRODUTO I_PRODUTO") + kSomas + R"sql(
  FROM MOV_CUPOM_FISCAL V
  LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = V.EMPRESA AND I.CAIXA = V.CAIXA AND I.ANO = V.ANO
                                            AND I.NUMERO = V.NUMERO))sql" +
           produto_em("I.PRODUTO");
}

// The order PV is found through each item's own imported order number, not through the invoice, so
// one invoice may mix items of several orders. It is joined for the partner condition in
// filtra_dados.
std::string notas_produtos() {
    return std::string("SELECT I.PRODUTO I_PRODUTO") + kSomas + R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN MOV_PEDIDO_VENDA PV ON (PV.EMPRESA = I.EMPRESA AND PV.NUMERO = I.NUMERO_PEDIDO_IMPORTADO))sql" +
           kNatureza + produto_em("I.PRODUTO");
}

// Returns the service code as I_PRODUTO and looks it up in the same product register. The columns
// match those of notas_produtos one by one, which the UNION ALL of the two relies on.
std::string notas_servicos() {
    return std::string("SELECT I.SERVICO I_PRODUTO") + kSomas + R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_SERVICO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO))sql" +
           kNatureza + produto_em("I.SERVICO");
}

// Invoices handed out on paper as a series D-1 invoice: dated by the D-1 invoice.
std::string notas_serie_d() {
    // The outer join to D keeps invoices that have no D-1 invoice; the caller removes them with
    // D.NUMERO IS NOT NULL.
    return std::string("SELECT I.PRODUTO I_PRODUTO") + kSomas + R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA_D D ON (D.EMPRESA = V.EMPRESA AND D.NUMERO_NOTA_FISCAL = V.NUMERO
                                                AND D.SERIE_NOTA_FISCAL = V.SERIE)
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO))sql" +
           std::string(kNatureza) + produto_em("I.PRODUTO");
}

// Issued or authorised sales invoices, neither entry nor producer ones.
CondicaoSql notas_emitidas() {
    CondicaoSql c;
    // The text opens with AND, so it can only follow a filter that is already there. The two
    // statuses stay in parentheses, or the OR would take in rows that fail the other conditions.
    c.texto =
        "  AND (V.STATUS = :V_FATURADA OR V.STATUS = :V_AUTORIZADA)  AND V.NOTA_FISCAL_ENTRADA = "
        ":V_ENTRADA"
        "  AND V.NOTA_FISCAL_PRODUTOR = :V_PRODUTOR";
    // Every :name in the text needs its entry here, and names must stay distinct from those of the
    // conditions later added with +=.
    c.parametros = {{"V_FATURADA", db::Value(QStringLiteral("Faturada"))},
                    {"V_AUTORIZADA", db::Value(QStringLiteral("NFE Autorizada"))},
                    {"V_ENTRADA", db::Value(QStringLiteral("1"))},
                    {"V_PRODUTOR", db::Value(QStringLiteral("1"))}};
    return c;
}

// ... of normal purpose, under a first nature that counts as operational billing.
CondicaoSql notas_normais() {
    CondicaoSql c = notas_emitidas();
    // Testing a column of the outer-joined NA in the WHERE also drops invoices whose nature is not
    // found, since a comparison with NULL is not true.
    c.texto +=
        "  AND V.FINALIDADE_EMISSAO_NFE = :V_FINALIDADE  AND NA.GERA_FATURAMENTO_OPERACIONAL = "
        ":NA_FATURAMENTO";
    c.parametros.emplace_back("V_FINALIDADE", db::Value(QStringLiteral("Normal")));
    c.parametros.emplace_back("NA_FATURAMENTO", db::Value(QStringLiteral("2")));
    return c;
}

// Groups by the selected columns that are not sums. Product and service need their own text
// because the item column has a different name in each.
const std::string kPorProduto = "\n GROUP BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE";
const std::string kPorServico = "\n GROUP BY I.SERVICO, PR.DESCRICAO, PR.UNIDADE";

// The titles a click sorts by, with their indexes; the others sort nothing.
struct OrdemTitulo {
    const char* campo;
    const char* indice;
};
// The field names must equal those of the grid columns and of define_tbtemp. Product code, unit
// and the two mean prices have no entry, so a click on their titles finds nothing and leaves the
// order as it is.
const OrdemTitulo kOrdens[] = {{"DESCRICAO_PRODUTO", "IDXDESCRICAO_PRODUTO"},
                               {"QUANTIDADE", "IDXQUANTIDADE"},
                               {"TOTAL", "IDXTOTAL"},
                               {"TOTAL_CUSTO", "IDXTOTAL_CUSTO"},
                               {"TOTAL_LUCRO", "IDXTOTAL_LUCRO"},
                               {"MEDIA_LUCRO", "IDXMEDIA_LUCRO"},
                               {"PERCENTUAL_LUCRO", "IDXPERCENTUAL_LUCRO"}};

// The grid's titles in the window colour, the one the rows are sorted by in the highlight colour.
class CabecalhoOrdem : public QHeaderView {
public:
    explicit CabecalhoOrdem(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {
        setObjectName(QStringLiteral("cabecalho_dbtemp"));
        // A header built by hand is not clickable by default, and without this sectionClicked
        // would not be emitted.
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    // Takes a section number, or -1 for no highlight. It only changes the painting; the rows are
    // sorted by ordena, which calls this.
    void destaca(int secao) {
        destacada_ = secao;
        // A header is a scroll area, so the repaint has to be asked of its viewport.
        viewport()->update();
    }
    int destacada() const { return destacada_; }

protected:
    // Paints the whole section without calling the base class, so the usual style, sort arrow and
    // per-column alignment do not appear; each title is drawn to the left.
    void paintSection(QPainter* p, const QRect& r, int secao) const override {
        if (!r.isValid() || !model()) {
            return;
        }
        const bool destaque = secao == destacada_;
        // The same painter goes on to the next sections, so the pen is put back by restore at the
        // end.
        p->save();
        p->fillRect(r, palette().color(destaque ? QPalette::Highlight : QPalette::Base));
        p->setPen(palette().color(QPalette::Mid));
        // drawRect covers one pixel more than the width and height it is given; taking one off
        // each keeps the border inside the section.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(palette().color(destaque ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    model()->headerData(secao, Qt::Horizontal, Qt::DisplayRole).toString());
        p->restore();
    }

private:
    // No section has the number -1, so nothing is highlighted until destaca is called.
    int destacada_ = -1;
};

// The totals under the grid, by name, with their captions.
struct Total {
    const char* nome;
    const char* legenda;
};
// The order matters: the constructor creates one box per entry and filtra_dados and
// ajusta_relatorio address them by position, 0 for quantity up to 4 for the percentage. A new
// total goes at the end.
const Total kTotais[] = {{"edtquantidade", "Quantidade ==>"},
                         {"edttotal_venda", "Total Venda ==>"},
                         {"edttotal_custo", "Total Custo ==>"},
                         {"edttotal_lucro", "Total Lucro ==>"},
                         {"edtpercentual_lucro", "% Lucro ==>"}};

// Starts from the supplier filter of another report and replaces its key, captions, lookup
// condition and column, so whatever is not set here follows that function.
forms::FiltroCodigo filtro_fornecedor_produto() {
    forms::FiltroCodigo f = filtro_venda_vendedor(QStringLiteral("fornecedor"));
    f.chave = QStringLiteral("fornecedor_produto");
    f.legenda = QStringLiteral("Fornecedor do Produto");
    f.assunto = QStringLiteral("Fornecedor do Produto");
    f.rotulo = QStringLiteral("Fornecedor");
    f.nome_descricao = QStringLiteral("edtdescricao_fornecedor_produto");
    // Anyone but a supplier is not found.
    f.coluna_papel = nullptr;
    f.condicao_busca = "TIPO_FORNECEDOR = '2'";
    // The supplier is the one in the product register, not one on the document. This works in
    // every statement because produto_em always joins PR.
    f.coluna = QStringLiteral("PR.FORNECEDOR");
    return f;
}

forms::DeclaracaoRelatorio declaracao_margem() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::B;
    // The constructor looks for a table named dbtemp and uses it unchecked, so this window cannot
    // do without its grid.
    d.grade = true;
    d.paisagem = true;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    d.alias = QStringLiteral("V");
    forms::FiltroData data;
    // The key gives the parameter names DATA_VENDA_INICIAL and DATA_VENDA_FINAL that filtra_dados
    // looks up; the two must change together.
    data.chave = QStringLiteral("data_venda");
    data.legenda = QStringLiteral("Data da Venda");
    data.rotulo = QStringLiteral("Emissão");
    d.datas = {data};  // no column: each statement dates its own documents
    d.codigos = forms::filtros_produto_curva_abc();
    d.codigos.push_back(filtro_fornecedor_produto());
    // Applied to the invoices' product items alone.
    d.codigos.push_back(
        forms::filtro_parceiro_curva_abc(QString(), QStringLiteral("edtnome_parceiro")));
    // Of each pair only one box is read: with cbordem_quantidade unticked the rows go by total
    // profit, and with cbcalcular_custo_medio unticked the last cost is used.
    d.opcoes = {{QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordenar por "),
                 true,
                 {{kOrdemQuantidade, QStringLiteral("Quantidade")},
                  {QStringLiteral("cbordem_total_lucro"), QStringLiteral("Total Lucro"), true}}},
                {QStringLiteral("gbcusto"),
                 QStringLiteral(" Custo "),
                 true,
                 {{QStringLiteral("cbcalcular_ultimo_custo"),
                   QStringLiteral("Calcular o % de Lucro sobre o Último Custo"), true},
                  {kCustoMedio, QStringLiteral("Calcular o % de Lucro sobre o Custo Médio")}}}};
    // A column's position here is also its header section: ordena and dbtempTitleClick translate
    // between the two, so columns may be moved but the grid must show them in this order.
    d.colunas = {{QStringLiteral("Produto"), "PRODUTO", 60, Align::Right},
                 {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 300},
                 {QStringLiteral("Quantidade"), "QUANTIDADE", 90, Align::Right, kQuantidade},
                 {QStringLiteral("UN"), "UNIDADE_PRODUTO", 35},
                 {QStringLiteral("R$ Venda"), "PRECO_MEDIO_VENDA", 80, Align::Right, kDinheiro},
                 {QStringLiteral("Total"), "TOTAL", 90, Align::Right, kDinheiro},
                 {QStringLiteral("R$ Custo"), "PRECO_MEDIO_CUSTO", 80, Align::Right, kQuantidade},
                 {QStringLiteral("Total Custo"), "TOTAL_CUSTO", 90, Align::Right, kDinheiro},
                 {QStringLiteral("Total Lucro"), "TOTAL_LUCRO", 90, Align::Right, kDinheiro},
                 {QStringLiteral("Média Lucro"), "MEDIA_LUCRO", 80, Align::Right, kDinheiro},
                 {QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", 70, Align::Right, kDinheiro}};
    // The printout sums the printed rows; its "% Lucro" is the window's.
    d.colunas_relatorio = {
        {QStringLiteral("Produto"), "PRODUTO", 55, Align::Right},
        {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 280},
        {QStringLiteral("Quantidade"), "QUANTIDADE", 85, Align::Right, kQuantidade, true},
        {QStringLiteral("UN"), "UNIDADE_PRODUTO", 30},
        {QStringLiteral("Preço Venda"), "PRECO_MEDIO_VENDA", 75, Align::Right, kDinheiro},
        {QStringLiteral("Total"), "TOTAL", 90, Align::Right, kDinheiro, true},
        {QStringLiteral("Preço Custo"), "PRECO_MEDIO_CUSTO", 75, Align::Right, kQuantidade},
        {QStringLiteral("Total Custo"), "TOTAL_CUSTO", 90, Align::Right, kDinheiro, true},
        {QStringLiteral("Total Lucro"), "TOTAL_LUCRO", 90, Align::Right, kDinheiro, true},
        {QStringLiteral("Méd. Lucro"), "MEDIA_LUCRO", 70, Align::Right, kDinheiro},
        {QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", 70, Align::Right, kDinheiro}};
    return d;
}

// A quotient that has no divisor is 0.
double divide(double a, double b) {
    // Covers a quantity or a cost of zero. A product sold for 50.00 with cost 0 shows a profit of
    // 0 %, not infinity; only an exact zero is caught.
    return b == 0 ? 0.0 : a / b;
}

// The report window. The base class supplies filters, grid and printing and calls the overrides
// below; this class adds the queries, the totals, the sort by title, the search and the export.
class Tfrmrel_venda_margem_contribuicao_por_produto : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_margem_contribuicao_por_produto(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_margem(), pai) {
        // Group and subgroup exclude each other; the others combine freely.
        auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        // Connects the pair in both directions, so ticking either box unticks the other.
        for (auto [cb, outro] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
            // Uses clicked and not toggled: setChecked does not emit clicked, so unticking the
            // other box does not start its handler. For the same reason marcaFiltro has to be
            // called for it by hand.
            connect(cb, &QCheckBox::clicked, this, [this, outro = outro](bool marcado) {
                if (marcado && outro->isChecked()) {
                    outro->setChecked(false);
                    marcaFiltro(outro);
                }
            });
        }

        dbtemp_ = findChild<QTableView*>(QStringLiteral("dbtemp"));
        cabecalho_ = new CabecalhoOrdem(dbtemp_);
        // The view deletes its former header and takes this one over, so cabecalho_ is only a
        // borrowed pointer.
        dbtemp_->setHorizontalHeader(cabecalho_);
        connect(cabecalho_, &QHeaderView::sectionClicked, this,
                [this](int secao) { executa([this, secao] { dbtempTitleClick(secao); }); });

        // The window's totals in place of the frame's line: they add the unrounded parts.
        QBoxLayout* linha = nullptr;
        // The frame's totals line is found by its caption. If that text changes, linha stays null
        // and the boxes are created but placed in no layout.
        for (QLabel* rotulo : findChildren<QLabel*>()) {
            if (rotulo->text() != QLatin1String("Totais ==>")) {
                continue;
            }
            rotulo->hide();
            for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
                if (b->indexOf(rotulo) >= 0) {
                    linha = b;
                }
            }
        }
        for (const Total& t : kTotais) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QLatin1String(t.nome));
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(110);
            e->setFocusPolicy(Qt::NoFocus);
            if (linha) {
                linha->addWidget(new QLabel(QString::fromUtf8(t.legenda), this));
                linha->addWidget(e);
            }
            // Added even when there is no line to place it in, so the positions in totais_ keep
            // matching kTotais.
            totais_.push_back(e);
        }
        auto* principal = qobject_cast<QVBoxLayout*>(layout());
        auto* pesquisa =
            new QLabel(QStringLiteral("( F12 ) Pesquisar pela Descrição do Produto"), this);
        pesquisa->setObjectName(QStringLiteral("lblpesquisa"));
        if (principal) {
            // Goes just before the last item of the main layout.
            principal->insertWidget(principal->count() - 1, pesquisa);
        }

        auto* gerar = new QPushButton(QStringLiteral("Gerar XML"), this);
        gerar->setObjectName(QStringLiteral("btngerar"));
        auto* sair = findChild<QPushButton*>(QStringLiteral("btnSair"));
        // A button does not know its layout, so each box layout is asked for the index of the exit
        // button; inserting at that index puts the new button right before it.
        for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
            if (const int i = b->indexOf(sair); i >= 0) {
                b->insertWidget(i, gerar);
            }
        }
        connect(gerar, &QPushButton::clicked, this,
                [this] { executa([this] { btngerarClick(); }); });
        defineTecla(Qt::Key_F12, [this] { executa([this] { pesquisa_descricao(); }); });

        // "Limpar" hides the partner but keeps it for the next time it is ticked.
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::pressed, this,
                [this] {
                    // Qt emits pressed before clicked, so the texts are copied before a clearing
                    // that runs on the click. limpa_membro writes them back.
                    parceiro_ = {findChild<QLineEdit*>(QStringLiteral("edtparceiro"))->text(),
                                 findChild<QLineEdit*>(QStringLiteral("edtnome_parceiro"))->text()};
                });
    }

    // Exports the first products in the order now on screen, so sorting by another title can
    // change which ones go out. Without an open table the list passed on is empty, and the message
    // appears only when a file name comes back.
    void btngerarClick() {
        db::ClientDataSet& t = tbtemp();
        std::vector<int> produtos;
        if (t.active()) {
            // The loop moves the cursor of the table the grid also uses, so the current row is
            // remembered and restored; an empty table has none to return to.
            const int atual = t.recNo();
            for (t.first(); !t.eof() && produtos.size() < kProdutosFeed; t.next()) {
                produtos.push_back(t.fieldByName("PRODUTO").asInteger());
            }
            if (atual > 0) {
                t.setRecNo(atual);
            }
        }
        const QString arquivo = grava_feed_produtos(produtos);
        if (!arquivo.isEmpty()) {
            mostra_mensagem(QStringLiteral("Arquivo salvo com sucesso em ") + arquivo);
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        for (const char* campo :
             {"QUANTIDADE", "TOTAL", "TOTAL_CUSTO", "PRECO_MEDIO_CUSTO", "PRECO_MEDIO_VENDA",
              "TOTAL_LUCRO", "MEDIA_LUCRO", "PERCENTUAL_LUCRO"}) {
            t.addFieldDef({campo, TipoCampo::Float});
        }
        t.addIndex("IDXPRODUTO", "PRODUTO");
        t.addIndex("IDXDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO");
        for (const OrdemTitulo& o : kOrdens) {
            // The description index is already added above with another form of call; without this
            // test the same name would be added twice.
            if (std::string(o.campo) != "DESCRICAO_PRODUTO") {
                t.addIndex(o.indice, o.campo, o.campo);
            }
        }
    }

    void limpa_membro() override {
        for (QLineEdit* e : totais_) {
            e->clear();
        }
        cabecalho_->destaca(-1);
        findChild<QLineEdit*>(QStringLiteral("edtparceiro"))->setText(parceiro_.first);
        findChild<QLineEdit*>(QStringLiteral("edtnome_parceiro"))->setText(parceiro_.second);
        // Emptied after one use, so a clearing that does not come from the button leaves the
        // partner fields blank.
        parceiro_ = {};
    }

    // Runs up to three statements and merges them in tbtemp. With a partner filter only the
    // invoices' product items are read, because that statement alone joins the order that names
    // the partner.
    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXPRODUTO");
        // le only adds to these, so without the reset a second listing would include the first.
        quantidade_ = venda_ = custo_ = 0;
        const bool parceiro = parametros().count("PARCEIRO") > 0;
        const std::string filtro = filtro_relatorio.toStdString();
        CondicaoSql periodo_venda;
        CondicaoSql periodo_serie_d;
        const auto de = parametros().find("DATA_VENDA_INICIAL");
        // Without a date filter both periods stay empty and add no condition, so sales of all
        // dates count.
        if (de != parametros().end()) {
            const QDate inicial = de->second.asDate();
            const QDate final = parametros().at("DATA_VENDA_FINAL").asDate();
            periodo_venda = periodo("V.EMISSAO", "V_EMISSAO", inicial, final);
            // A D-1 invoice carries the time it was made: the last day counts up to its end.
            periodo_serie_d = periodo("D.EMISSAO", "D_EMISSAO", inicial, final, true);
        }

        if (!parceiro) {
            CondicaoSql c = cupons_faturados("V", QStringLiteral("RV"), "I");
            c += periodo_venda;
            // The order is filter, conditions, GROUP BY, ORDER BY. Sorting by column position lets
            // the same text serve every statement, also the union, whatever the item column is
            // called.
            le(cupons() + filtro + c.texto + kPorProduto + "\n ORDER BY 1, 2, 3", c);
        }

        CondicaoSql notas = notas_normais();
        notas += periodo_venda;
        // The outer join returns a row without an item for an invoice that has only services; it
        // is dropped here.
        std::string sql = notas_produtos() + filtro + notas.texto + "   AND I.PRODUTO IS NOT NULL";
        CondicaoSql parametros_notas = notas;
        if (parceiro) {
            sql += "  AND PV.PARCEIRO = :PARCEIRO";
        }
        sql += kPorProduto;
        if (!parceiro) {
            // Both parts count, also a product whose two sums agree in every column.
            sql += "\n UNION ALL\n" + notas_servicos() + filtro + notas.texto +
                   "   AND I.SERVICO IS NOT NULL" + kPorServico;
        }
        // Both halves of the union use the same parameter names, so one set of conditions serves
        // the whole statement.
        le(sql + "\n ORDER BY 1, 2, 3", parametros_notas);

        if (!parceiro) {
            // Starts from notas_emitidas and not notas_normais: purpose and nature are not tested
            // for these, while the D-1 invoice itself must be finished.
            CondicaoSql d = notas_emitidas();
            d += periodo_serie_d;
            d.texto +=
                "   AND I.PRODUTO IS NOT NULL   AND D.NUMERO IS NOT NULL   AND D.STATUS = "
                ":D_STATUS";
            d.parametros.emplace_back("D_STATUS", db::Value(QStringLiteral("Finalizado")));
            le(notas_serie_d() + filtro + d.texto + kPorProduto + "\n ORDER BY 1, 2, 3", d);
        }

        const double lucro = venda_ - custo_;
        totais_[0]->setText(ui::formataNumero(quantidade_, kQuantidade));
        totais_[1]->setText(ui::formataNumero(venda_, kDinheiro));
        totais_[2]->setText(ui::formataNumero(custo_, kDinheiro));
        totais_[3]->setText(ui::formataNumero(lucro, kDinheiro));
        // The percentage is profit over cost, not over sale: sales of 1,000.00 with a cost of
        // 800.00 give 200.00 / 800.00, shown as 25.00.
        totais_[4]->setText(ui::formataNumero(divide(lucro, custo_) * 100, kDinheiro));

        // Comes last because the rows are merged under IDXPRODUTO; the index for display is chosen
        // once the table is complete.
        ordena(marcada(kOrdemQuantidade) ? "QUANTIDADE" : "TOTAL_LUCRO");
    }

    // Keeps the model's address without owning it, so that a title click can reload the grid.
    void ajusta_grade(ui::ModeloGrade& modelo) override { modelo_ = &modelo; }

    // Under "% Lucro" the summary prints the window's percentage, not a sum.
    void ajusta_relatorio(report::Report& r) override {
        double x = 0;
        double largura = 0;
        // Adds the widths of the printed columns before the percentage to find its left edge: 55 +
        // 280 + 85 + 30 + 75 + 90 + 75 + 90 + 90 + 70 = 940. Widths changed in colunas_relatorio
        // are followed by themselves.
        for (const forms::ColunaRelatorio& c : declaracao().colunas_relatorio) {
            if (c.campo == "PERCENTUAL_LUCRO") {
                largura = c.largura;
                break;
            }
            x += c.largura;
        }
        report::Element e = report::Element::label(
            QStringLiteral("qrlpercentual_lucro"), {x, 4, largura - 4, 13}, totais_[4]->text(),
            report::Font{QStringLiteral("Arial"), 8.25, true}, Align::Right);
        r.band(QStringLiteral("resumo")).add(e);
    }

private:
    static constexpr std::size_t kProdutosFeed = 200;

    // Runs one statement and merges its rows by product.
    void le(const std::string& sql, const CondicaoSql& condicao) {
        auto st = prepara(sql);
        vincula(*st, condicao);
        st->execute();
        const bool medio = marcada(kCustoMedio);
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            // Fields are read by position, in the order of kSomas after the product code: 1
            // description, 2 unit, 3 quantity, 4 net total, 5 last cost, 6 mean cost. A column
            // inserted there shifts these numbers.
            const double quantidade = st->field(3).asDouble();
            const double total = st->field(4).asDouble();
            const double custo = st->field(medio ? 6 : 5).asDouble();
            mescla("PRODUTO", st->field(0));
            // The first statement that brings a description names the row; later ones add only
            // values. If the product was not found the field stays null and a later row may still
            // fill it.
            if (t.fieldByName("DESCRICAO_PRODUTO").isNull()) {
                t.fieldByName("DESCRICAO_PRODUTO").setValue(st->field(1));
                t.fieldByName("UNIDADE_PRODUTO").setValue(st->field(2));
            }
            // Each value is kept as its text says and the next reads it so.
            const auto campo = [&t](const char* nome) -> db::Field& { return t.fieldByName(nome); };
            // Adds to what earlier statements left in the row, then derives the rest again from
            // the new sums. With 3 units, sale 30.00 and cost 20.000 the mean cost is 6.667, the
            // mean sale 10, the profit 10, 3.333 per unit and 50 %.
            campo("QUANTIDADE").setValue(arredonda(campo("QUANTIDADE").asFloat() + quantidade, 3));
            campo("TOTAL").setValue(arredonda(campo("TOTAL").asFloat() + total, 2));
            campo("TOTAL_CUSTO").setValue(arredonda(campo("TOTAL_CUSTO").asFloat() + custo, 3));
            const double q = campo("QUANTIDADE").asFloat();
            const double v = campo("TOTAL").asFloat();
            const double c = campo("TOTAL_CUSTO").asFloat();
            campo("PRECO_MEDIO_CUSTO").setValue(arredonda(divide(c, q), 3));
            campo("PRECO_MEDIO_VENDA").setValue(arredonda(divide(v, q), 3));
            campo("TOTAL_LUCRO").setValue(arredonda(v - c, 3));
            campo("MEDIA_LUCRO").setValue(arredonda(divide(campo("TOTAL_LUCRO").asFloat(), q), 3));
            campo("PERCENTUAL_LUCRO").setValue(arredonda(divide(v - c, c) * 100, 3));
            t.post();
            // The window's totals take the values as read, so they can differ by some cents from
            // the sum of the rounded rows.
            quantidade_ += quantidade;
            venda_ += total;
            custo_ += custo;
        }
    }

    // Sorts by the field's index and highlights its title.
    void ordena(const std::string& campo) {
        db::ClientDataSet& t = tbtemp();
        for (const OrdemTitulo& o : kOrdens) {
            if (campo == o.campo) {
                t.setIndexName(o.indice);
            }
        }
        // Stays -1, which clears the highlight, when the field is not a grid column.
        int secao = -1;
        for (std::size_t i = 0; i < declaracao().colunas.size(); ++i) {
            if (declaracao().colunas[i].campo == campo) {
                secao = static_cast<int>(i);
            }
        }
        cabecalho_->destaca(secao);
        if (t.active()) {
            t.first();
            ui::FonteDados::avisaMudanca(t);
        }
    }

    void dbtempTitleClick(int secao) {
        if (secao < 0 || secao >= static_cast<int>(declaracao().colunas.size())) {
            return;
        }
        const std::string& campo = declaracao().colunas[static_cast<std::size_t>(secao)].campo;
        for (const OrdemTitulo& o : kOrdens) {
            if (campo == o.campo) {
                // Drops any edit in progress before the index changes under the current row.
                tbtemp().cancel();
                ordena(campo);
                if (modelo_) {
                    modelo_->recarrega();
                }
            }
        }
    }

    // F12: the first row, in the order shown, whose description begins with the text typed.
    void pesquisa_descricao() {
        // The search dialog is set up through these global variables, so they must be filled
        // before mostra_consulta.
        tipo_campo_consulta = QStringLiteral("ftString");
        tamanho_campo_consulta = 80;
        titulo_campo_consulta = QStringLiteral("Descrição do Produto");
        // Emptied first, so closing the dialog without typing does not repeat an earlier search.
        texto_retorno.clear();
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        db::ClientDataSet& t = tbtemp();
        if (!t.active() || texto_retorno.isEmpty()) {
            return;
        }
        t.cancel();
        const int atual = t.recNo();
        // When nothing matches, the row that was current is selected again; a record number of 0
        // means there was none.
        if (!t.locate("DESCRICAO_PRODUTO", {db::Value(texto_retorno)}, false, true) && atual > 0) {
            t.setRecNo(atual);
        }
    }

    QTableView* dbtemp_ = nullptr;
    CabecalhoOrdem* cabecalho_ = nullptr;
    // Null until ajusta_grade runs, which is why dbtempTitleClick tests it.
    ui::ModeloGrade* modelo_ = nullptr;
    std::vector<QLineEdit*> totais_;
    std::pair<QString, QString> parceiro_;  // code and name, while "Limpar" runs
    // Running sums over all statements of one listing, filled by le and shown by filtra_dados;
    // profit and percentage are worked out from them and not stored.
    double quantidade_ = 0;
    double venda_ = 0;
    double custo_ = 0;
};

}  // namespace margem_contribuicao

void registra_venda_margem_contribuicao_por_produto() {
    using margem_contribuicao::kTela;
    // Registers a factory, so the window is built only when the function is called, with the
    // parent it is given.
    registerScreen(kTela, margem_contribuicao::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<
                           margem_contribuicao::Tfrmrel_venda_margem_contribuicao_por_produto>(pai);
                   });
}

}  // namespace zx::relatorios_vendas
