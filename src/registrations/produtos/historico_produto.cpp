// The product history: the monthly purchase and sales summaries, the last purchase and the
// lists of every document that moved the product, each from the database's listing procedures,
// read only; a row opens its document's window.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/privilegios.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace zx::produtos {
namespace {

// One name for the window's object name, its privilege check and its registration; the three must
// stay equal for the rights to be those of the screen that was opened.
constexpr const char* kTelaHistorico = "frmcons_historico_produto";

// One column of a list. When indice is false a click still turns the title blue but leaves the
// rows in their current order; see clica_titulo.
struct ColunaLista {
    const char* campo;
    const char* titulo;
    const char* formato = "";
    bool indice = true;  // a click on its title sorts by it
};

// One list tab: its procedure (":EVENTO, :EMPRESA, :PRODUTO"), total, columns, default sort and
// the document window a row opens.
struct DefinicaoLista {
    // Object name of the grid. The name of the total box is made from it by dropping the first
    // three letters: "dbgnota_compra" gives "edttotal_nota_compra", so a new name should keep a
    // three-letter prefix.
    const char* grade;
    const char* aba;
    // Used for two queries when the list has a total, one for the total and one for the rows, told
    // apart by the EVENTO parameter. The statement must therefore name EVENTO, EMPRESA and
    // PRODUTO.
    const char* sql;
    const char* progresso;
    const char* coluna_total;  // "": no total
    const char* formato_total;
    std::vector<ColunaLista> colunas;
    // Field sorted by whenever a product is loaded; it must also be among the columns for its
    // title to be marked.
    const char* ordem_inicial;
    // An empty name means that a row of this list opens nothing.
    const char* tela;
    bool compras;
    bool so_com_notas = false;  // shown only with LISTAR_CF_NF_HISTORICO_PRODUTO
};

// The lists in tab order within their side. Positions must match the Lista enum, since both index
// paginas_. The vector is static, so the pointers kept in PaginaLista::def stay valid for the
// whole run.
const std::vector<DefinicaoLista>& listas() {
    // The last entry works out the price rise in its SQL: from 10 to 12 it gives 20, and a
    // previous price of zero or less gives 0, which avoids a division by zero.
    static const std::vector<DefinicaoLista> d{
        {"dbgnota_compra", " Nota Fiscal ",
         "SELECT * FROM PRO_HIST_NOTA_FISCAL_COMPRA(:EVENTO, :EMPRESA, NULL, :PRODUTO)",
         "Filtrando as Notas Fiscais de Compra...", "TOTAL", ",0.00",
         {{"NUMERO", "Número"},
          {"NUMERO_NOTA_FISCAL", "Nº Nota"},
          {"RECEBIMENTO", "Recto"},
          {"FORNECEDOR", "Fornecedor"},
          {"NOME_FORNECEDOR", "Nome do Fornecedor"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Preço Compra", ",0.000"},
          {"PRECO_CUSTO", "Preço Custo", ",0.000"},
          {"TOTAL", "Total", ",0.00"}},
         "RECEBIMENTO", "frmmov_nota_fiscal_compra", true},
        {"dbgpedido_compra", " Pedidos de Compra ",
         "SELECT * FROM PRO_HIST_PEDIDO_COMPRA(:EVENTO, :EMPRESA, NULL, :PRODUTO)", "Filtrando os Pedidos de Compra...",
         "TOTAL", ",0.00",
         {{"NUMERO", "Nº Pedido"},
          {"EMISSAO", "Emissão"},
          {"FORNECEDOR", "Fornecedor"},
          {"NOME_FORNECEDOR", "Nome do Fornecedor"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Valor", ",0.00"},
          {"TOTAL", "Total", ",0.00"},
          {"PREVISAO_ENTREGA", "Previsão"},
          {"STATUS", "Status"}},
         "EMISSAO", "frmmov_pedido_compra", true},
        {"dbgrecebimento", " Recebimento de Mercadorias ",
         "SELECT * FROM PRO_HIST_RECEBIMENTO_MERCADORIA(:EVENTO, :EMPRESA, :PRODUTO)",
         "Filtrando Recebimento de Mercadoria...", "QUANTIDADE", ",0.000",
         {{"NUMERO", "Número"},
          {"NUMERO_NOTA_FISCAL", "Nº Nota"},
          {"RECEBIMENTO", "Recto"},
          {"FORNECEDOR", "Fornecedor"},
          {"NOME_FORNECEDOR", "Nome do Fornecedor"},
          {"QUANTIDADE_CAIXA", "Nº Caixas", "0"},
          {"UNIDADES_CAIXA", "Unidades", "0"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"STATUS", "Status"}},
         "RECEBIMENTO", "frmmov_recebimento_mercadoria", true},
        {"dbgcupom_fiscal", " Cupom Fiscal ", "SELECT * FROM PRO_HIST_CUPOM_FISCAL(:EVENTO, :EMPRESA, NULL, :PRODUTO)",
         "Filtrando os Cupons Fiscais...", "TOTAL", ",0.00",
         {{"CAIXA", "Caixa"},
          {"ANO", "Ano"},
          {"NUMERO", "Número"},
          {"NUMERO_CUPOM_FISCAL", "Nº Cupom"},
          {"EMISSAO", "Emissão"},
          {"CLIENTE", "Cliente"},
          {"NOME_CLIENTE", "Nome do Cliente"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Valor", ",0.00"},
          {"TOTAL", "Total", ",0.00"}},
         "EMISSAO", "frmmov_cupom_fiscal_consulta", false, true},
        {"dbgnota_venda", " Nota Fiscal ", "SELECT * FROM PRO_HIST_NOTA_FISCAL_VENDA(:EVENTO, :EMPRESA, NULL, :PRODUTO)",
         "Filtrando as Notas Fiscais de Venda...", "TOTAL", ",0.00",
         {{"SERIE", "Série"},
          {"NUMERO", "Número"},
          {"EMISSAO", "Emissão"},
          {"CLIENTE", "Cliente"},
          {"NOME_CLIENTE", "Nome do Cliente"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Valor", ",0.00"},
          {"TOTAL", "Total", ",0.00"}},
         "EMISSAO", "frmmov_nota_fiscal_venda", false, true},
        {"dbgordem_servico", " Ordem de Serviço ",
         "SELECT * FROM PRO_HIST_ORDEM_SERVICO(:EVENTO, :EMPRESA, NULL, :PRODUTO)", "Filtrando as Ordens de Serviço...",
         "TOTAL", ",0.00",
         {{"NUMERO", "Número"},
          {"EMISSAO", "Emissão"},
          {"DESCRICAO", "Descrição da Ordem de Serviço"},
          {"NOME_CLIENTE", "Nome do Cliente"},
          {"STATUS", "Status O.S.", "", false},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Valor", ",0.00"},
          {"TOTAL", "Total", ",0.00"},
          {"ITEM_CANCELADO", "Item Canc.", "", false}},
         "EMISSAO", "frmmov_ordem_servico_assistencia_tecnica_baixa", false},
        {"dbgpedido_venda", " Pedido de Venda ", "SELECT * FROM PRO_HIST_PEDIDO_VENDA(:EVENTO, :EMPRESA, NULL, :PRODUTO)",
         "Filtrando os Pedidos de Venda...", "TOTAL", ",0.00",
         {{"NUMERO", "Número"},
          {"EMISSAO", "Emissão"},
          {"CLIENTE", "Cliente"},
          {"NOME_CLIENTE", "Nome do Cliente"},
          {"QUANTIDADE", "Quantidade", ",0.000"},
          {"VALOR", "Valor", ",0.00"},
          {"TOTAL", "Total", ",0.00"},
          {"QUANTIDADE_FATURADA", "Faturado", ",0.000", false},
          {"ITEM_CANCELADO", "Cancelado", "", false},
          {"STATUS", "Status", "", false}},
         "EMISSAO", "frmmov_pedido_venda", false},
        {"dbgalteracao_preco", " Alteração do Preço de Venda ",
         "SELECT A.*, IIF(A.PRECO_VENDA_ANTERIOR > 0, (A.PRECO_VENDA_ATUAL - A.PRECO_VENDA_ANTERIOR) / "
         "A.PRECO_VENDA_ANTERIOR * 100, 0) AS PERCENTUAL_REAJUSTE FROM "
         "PRO_HIST_ALTERACAO_PRECO_VENDA(:EVENTO, :EMPRESA, :PRODUTO) A",
         "Filtrando Alteração do Preço de Venda...", "", "",
         {{"SEQ", "Seq."},
          {"DATA", "Data"},
          {"HORA", "Hora"},
          {"PRECO_VENDA_ANTERIOR", "Preço Anterior", ",0.00"},
          {"PRECO_VENDA_ATUAL", "Preço Atual", ",0.00"},
          {"PERCENTUAL_REAJUSTE", "% Reajuste", "0.00", false}},
         "SEQ", "", false},
    };
    return d;
}

// Positions in listas() and paginas_. abre also loops from kCupom to kAlteracao to load the sales
// side, so a new sales list belongs inside that range, at the same place in both.
enum Lista { kNotaCompra, kPedidoCompra, kRecebimento, kCupom, kNotaVenda, kOrdemServico, kPedidoVenda, kAlteracao };

// The index of a field: newest first for numbers, dates and times, with the key's other fields
// after it where the list is keyed by several.
std::pair<std::string, std::string> campos_indice(int lista, const std::string& campo) {
    // The result is the index's field list and, second, those of its fields that run downwards. A
    // coupon's key fields return an empty second part, so they sort upwards: a click on ANO gives
    // ANO, then CAIXA, then NUMERO.
    if (lista == kCupom && (campo == "CAIXA" || campo == "ANO" || campo == "NUMERO")) {
        const char* ordem = campo == "CAIXA" ? "CAIXA;ANO;NUMERO" : campo == "ANO" ? "ANO;CAIXA;NUMERO" : "NUMERO;CAIXA;ANO";
        return {ordem, ""};
    }
    // Both key fields run downwards here: sorting by SERIE puts the highest series first and,
    // within it, the highest number first.
    if (lista == kNotaVenda && (campo == "SERIE" || campo == "NUMERO")) {
        const char* ordem = campo == "SERIE" ? "SERIE;NUMERO" : "NUMERO;SERIE";
        return {ordem, ordem};
    }
    // Fields outside the two keyed cases sort alone. EMISSAO returns itself in both parts and runs
    // from the newest date; FORNECEDOR is not in the set, returns an empty second part and runs
    // upwards.
    static const std::set<std::string> decrescentes{"NUMERO", "NUMERO_NOTA_FISCAL", "RECEBIMENTO", "EMISSAO",
                                                    "SERIE",  "SEQ",                "DATA",        "HORA"};
    return {campo, decrescentes.count(campo) ? campo : std::string()};
}

// Grid model that paints one column title blue, to show the column last marked or clicked.
class ModeloLista : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // Column whose title is blue, -1 for none. The view is not told when this changes, so whoever
    // sets it must also send headerDataChanged.
    int azul = -1;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        // The colour of horizontal titles is settled here, with an empty answer for the other
        // columns; the remaining roles go to the common model.
        if (papel == Qt::ForegroundRole && o == Qt::Horizontal) {
            return secao == azul ? QVariant(QBrush(Qt::blue)) : QVariant();
        }
        return ui::ModeloGrade::headerData(secao, o, papel);
    }
};

// What one list tab holds while the window lives. The provider is declared before the dataset, so
// the dataset, which was given a raw pointer to it, is destroyed first. The grid and the box are
// Qt widgets and the model is a child of the grid.
struct PaginaLista {
    const DefinicaoLista* def = nullptr;
    std::unique_ptr<db::Provider> provider;
    std::unique_ptr<db::ClientDataSet> cds;
    QTableView* grade = nullptr;
    ModeloLista* modelo = nullptr;
    QLineEdit* total = nullptr;
    // Kept across reloads, so a list read again after its document was opened returns in the order
    // the user had chosen.
    std::string ordem;  // the field sorted by
    // Names of the indexes made since the list was last loaded; aplica_ordem looks here so as not
    // to add the same one twice.
    std::set<std::string> indices;
};

// A display box. The loading methods find it again by this object name, so the name is part of the
// contract and not just a label.
QLineEdit* caixa_historico(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

// Rounds by formatting the number and reading the text back, so the stored value equals what would
// be shown: 2 divided by 3 with two places becomes 0.67. A text that cannot be read back counts as
// 0.
double arredonda(double v, int casas) {
    return ui::leNumero(ui::formataNumero(v, casas)).value_or(0);
}

// The history window. The constructor builds the pages without data; the first show runs abre,
// which settles the product and fills every visible page. F11 runs abre again for another product.
// The product is the global produto_historico, so a caller may set it before opening the window
// and skip the lookup.
class Tfrmcons_historico_produto : public ui::Janela {
public:
    explicit Tfrmcons_historico_produto(QWidget* pai) : ui::Janela(pai), provider_produto_(dm->Firebird, "CAD_PRODUTO") {
        setObjectName(QString::fromLatin1(kTelaHistorico));
        setWindowTitle(QStringLiteral("Histórico do Produto"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        provider_produto_.setSql(
            "SELECT P.EMPRESA, P.CADASTRO, P.DESCRICAO, P.REFERENCIA, P.UNIDADE, P.SUBGRUPO_PRODUTO, "
            "GP.DESCRICAO || ' / ' || SP.DESCRICAO AS DESCRICAO_SUBGRUPO, P.LINHA_PRODUTO, LP.DESCRICAO AS "
            "DESCRICAO_LINHA FROM CAD_PRODUTO P "
            "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON SP.EMPRESA = P.EMPRESA AND SP.CADASTRO = P.SUBGRUPO_PRODUTO "
            "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO "
            "LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON LP.EMPRESA = P.EMPRESA AND LP.CADASTRO = P.LINHA_PRODUTO "
            "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
        cdsproduto_.setProvider(&provider_produto_);

        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        const std::pair<const char*, const char*> caixas[] = {
            {"edtcadastro", "Cadastro"},
            {"edtdescricao", "Descrição do Produto"},
            {"edtreferencia", "Referência"},
            {"edtunidade", "UN"},
            {"edtsubgrupo_produto", "SubGrupo"},
            {"edtdescricao_subgrupo", "Descrição do SubGrupo do Produto"},
            {"edtlinha_produto", "Linha"},
            {"edtdescricao_linha", "Descrição da Linha do Produto"}};
        int i = 0;
        // Four boxes to a line, each label directly above its box: the sixth (i = 5) has its label
        // in row 2 and its box in row 3, both in column 1.
        for (const auto& [nome, rotulo] : caixas) {
            cabecalho->addWidget(new QLabel(QString::fromUtf8(rotulo), this), (i / 4) * 2, i % 4);
            cabecalho->addWidget(caixa_historico(this, QLatin1String(nome)), (i / 4) * 2 + 1, i % 4);
            ++i;
        }
        layout->addLayout(cabecalho);
        auto* f11 = new QLabel(QStringLiteral("( F11 ) Selecionar outro Produto"), this);
        f11->setObjectName(QStringLiteral("lblf11"));
        f11->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(f11);

        lados_ = new QTabWidget(this);
        lados_->setObjectName(QStringLiteral("pgchistorico"));
        compras_ = new QTabWidget;
        compras_->setObjectName(QStringLiteral("pgccompras"));
        vendas_ = new QTabWidget;
        vendas_->setObjectName(QStringLiteral("pgcvendas"));
        lados_->addTab(compras_, QStringLiteral(" Compras "));
        lados_->addTab(vendas_, QStringLiteral(" Vendas "));
        layout->addWidget(lados_, 1);

        compras_->addTab(pagina_resumo(0), QStringLiteral(" Resumo das Compras "));
        compras_->addTab(pagina_ultima_compra(), QStringLiteral(" Informações da Última Compra "));
        vendas_->addTab(pagina_resumo(1), QStringLiteral(" Resumo das Vendas "));
        // Sized before the loop because monta_lista fills the entries in place by index; the
        // signal handlers keep that index, not a reference.
        paginas_.resize(listas().size());
        for (std::size_t p = 0; p < listas().size(); ++p) {
            monta_lista(static_cast<int>(p));
        }
        resize(1000, 640);

        // Zeroing the product is what makes abre show the lookup. Leaving that lookup without a
        // choice closes this window too.
        defineTecla(Qt::Key_F11, [this] {
            produto_historico = 0;
            abre();
        });
        defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cdsproduto_); }, Qt::ControlModifier);
    }

    // The grids and remaining children are deleted here, while the datasets still exist. Left to
    // the QObject base, they would go after the members, and the models would then refer to
    // destroyed datasets.
    ~Tfrmcons_historico_produto() override {
        hide();
        for (auto& p : paginas_) {
            delete p.grade;
        }
        // The summary grids take their models with them, since each model was created as a child
        // of its grid.
        delete resumo_grade_[0];
        delete resumo_grade_[1];
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // A window can be shown more than once, for example after being hidden; the flag limits
        // the automatic load to the first time, so a later show does not ask for or reload the
        // product.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { abre(); });
        }
    }

    // Receives the keys of the grids made by grade(), which installs this filter on them.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            for (std::size_t p = 0; p < paginas_.size(); ++p) {
                if (alvo != paginas_[p].grade) {
                    continue;
                }
                // Return and the keypad's Enter both open the row's document. Answering true ends
                // the key here, so neither the grid nor the dialog acts on it as well. The summary
                // grids are not in paginas_ and pass through.
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    executa([this, p] { abre_documento(static_cast<int>(p)); });
                    return true;
                }
            }
            // No row of this window's grids is ever deleted (other windows' grids are theirs).
            auto* grade = qobject_cast<QTableView*>(alvo);
            if (grade && grade->window() == this && k->key() == Qt::Key_Delete &&
                (k->modifiers() & Qt::ControlModifier)) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Makes a read-only grid that selects whole rows. Its parent is the window only until it is
    // laid out: the page's layout then moves it to the page, which abre relies on to find the tab.
    QTableView* grade(const QString& nome) {
        auto* g = new QTableView(this);
        g->setObjectName(nome);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->installEventFilter(this);
        return g;
    }

    // Builds a summary page over an in-memory dataset, with one column for each month. The
    // argument, 0 for purchases and 1 for sales, indexes the dataset, grid and model arrays alike.
    QWidget* pagina_resumo(int lado) {
        auto& m = resumo_[lado];
        m.addFieldDef({"ANO", db::ColumnInfo::Type::Integer});
        m.addFieldDef({"ANO_EXTENSO", db::ColumnInfo::Type::String, 4});
        m.addFieldDef({"NIVEL", db::ColumnInfo::Type::Integer});
        m.addFieldDef({"DESCRICAO", db::ColumnInfo::Type::String, 15});
        std::vector<ui::ColunaGrade> colunas{{"ANO_EXTENSO", QStringLiteral("Ano")}, {"DESCRICAO", QStringLiteral(" ")}};
        for (int mes = 1; mes <= 12; ++mes) {
            // Two digits with a leading zero: March is TOTAL_MES_03. carrega_resumo builds the
            // same names to find the cells, so both must change together.
            const std::string campo = "TOTAL_MES_" + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toStdString();
            m.addFieldDef({campo, db::ColumnInfo::Type::Float});
            colunas.push_back({campo, busca_nome_mes(mes)});
        }
        m.addFieldDef({"TOTAL", db::ColumnInfo::Type::Float});
        colunas.push_back({"TOTAL", QStringLiteral("Total")});
        // The third argument names the field that runs downwards: years go from the newest, while
        // the levels inside a year go upwards from 1 to 4.
        m.addIndex("ANO_NIVEL", "ANO;NIVEL", "ANO");
        // Comes after the field and index definitions, from which the empty dataset is made.
        m.createDataSet();
        m.setIndexName("ANO_NIVEL");
        resumo_grade_[lado] = grade(lado == 0 ? QStringLiteral("dbgresumo_compras") : QStringLiteral("dbgresumo_vendas"));
        resumo_modelo_[lado] = new ui::ModeloGrade(m, resumo_grade_[lado]);
        resumo_modelo_[lado]->defineColunas(std::move(colunas));
        ui::ligaGrade(resumo_grade_[lado], resumo_modelo_[lado]);
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(resumo_grade_[lado], 1);
        return w;
    }

    // Builds the page of the last purchase, whose boxes are filled later by name. Adding a field
    // here is enough to show it, provided the procedure returns a column with that name.
    QWidget* pagina_ultima_compra() {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        const std::pair<const char*, const char*> campos[] = {
            {"NUMERO", "Número"},
            {"NUMERO_NOTA_FISCAL", "Nº Nota Fiscal"},
            {"EMISSAO", "Data Emissão"},
            {"RECEBIMENTO", "Recebimento"},
            {"FORNECEDOR", "Fornecedor"},
            {"NOME_FORNECEDOR", "Nome do Fornecedor"},
            {"QUANTIDADE", "Quantidade"},
            {"VALOR", "Preço Compra"},
            {"TOTAL", "Total"},
            {"VALOR_DESPESA_RATEADO", "Despesa"},
            {"VALOR_CONHEC_FRETE_RATEADO", "Conhec. Frete"},
            {"VALOR_FRETE_RATEADO", "Frete"},
            {"VALOR_DESCONTO_PRODUTO_RATEADO", "Desc. Produto"},
            {"VALOR_SUBSTITUICAO_RATEADO", "Subs. Trib."},
            {"VALOR_IPI_RATEADO", "IPI"},
            {"VALOR_DESCONTO_NOTA_RATEADO", "Desc. Nota"},
            {"PRECO_CUSTO", "Preço Custo"},
            {"CUSTO_MEDIO", "Custo Médio"}};
        int i = 0;
        // Six fields to a line, label above box: the fourteenth (i = 13) takes rows 4 and 5 of
        // column 1.
        for (const auto& [campo, rotulo] : campos) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), w), (i / 6) * 2, i % 6);
            g->addWidget(caixa_historico(w, QStringLiteral("edtultima_") + QString::fromLatin1(campo).toLower()),
                         (i / 6) * 2 + 1, i % 6);
            ++i;
        }
        // The eighteen fields fill rows 0 to 5. Giving the stretch to an empty row below them
        // keeps the boxes together at the top when the window grows.
        g->setRowStretch(7, 1);
        return w;
    }

    // Builds one list tab from its definition: dataset, grid, model, handlers and, where the
    // definition has one, the total box. Nothing is read yet; carrega does that once the product
    // is known.
    void monta_lista(int indice) {
        auto& p = paginas_[static_cast<std::size_t>(indice)];
        p.def = &listas()[static_cast<std::size_t>(indice)];
        p.provider = std::make_unique<db::Provider>(dm->Firebird, "CAD_PRODUTO");
        p.provider->setSql(p.def->sql);
        p.cds = std::make_unique<db::ClientDataSet>();
        p.cds->setProvider(p.provider.get());
        // Brings every row in one go, which the in-memory sorting of the whole list needs.
        p.cds->setPacketRecords(-1);
        p.grade = grade(QLatin1String(p.def->grade));
        // The model refers to the dataset itself, so the dataset must stay at the same address;
        // holding it through a pointer ensures this even if the entry is moved.
        p.modelo = new ModeloLista(*p.cds, p.grade);
        std::vector<ui::ColunaGrade> colunas;
        for (const auto& c : p.def->colunas) {
            colunas.push_back({c.campo, QString::fromUtf8(c.titulo), QLatin1String(c.formato)});
        }
        p.modelo->defineColunas(std::move(colunas));
        ui::ligaGrade(p.grade, p.modelo);
        connect(p.grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, indice](int coluna) { executa([this, indice, coluna] { clica_titulo(indice, coluna); }); });
        connect(p.grade, &QTableView::doubleClicked, this,
                [this, indice](const QModelIndex&) { executa([this, indice] { abre_documento(indice); }); });
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(p.grade, 1);
        // Tests for an empty name. A list without a total leaves p.total null, and carrega uses
        // that to skip the total's query.
        if (*p.def->coluna_total) {
            p.total = caixa_historico(this, QStringLiteral("edttotal_") + QLatin1String(p.def->grade + 3));
            auto* linha = new QHBoxLayout;
            linha->addStretch();
            linha->addWidget(new QLabel(QStringLiteral("Total ==>"), this));
            linha->addWidget(p.total);
            l->addLayout(linha);
        }
        (p.def->compras ? compras_ : vendas_)->addTab(w, QString::fromUtf8(p.def->aba));
    }

    // Finds a box by name anywhere under the window and returns null when there is none. abre uses
    // the result directly, so the names it asks for must be those given in the constructor.
    QLineEdit* controle(const QString& nome) const { return findChild<QLineEdit*>(nome); }

    // Checks the user's right to the screen, settles the product, then fills the header, adapts
    // the tabs to the company and loads the pages. Run at the first show and again by F11.
    void abre() {
        if (!verifica_privilegio_tela(dm->Firebird, QString::fromLatin1(kTelaHistorico), windowTitle())) {
            // The closing is queued instead of immediate because the first call comes from inside
            // the show event; the dialog is rejected once control is back in the event loop.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        // Zero means no product yet, so the product lookup is opened. The globals it shares with
        // other screens are cleared before, above all codigo_retorno, whose zero afterwards means
        // that nothing was chosen.
        if (produto_historico == 0) {
            texto_retorno.clear();
            codigo_retorno = 0;
            filtro_relatorio.clear();
            origem_dados = QStringLiteral("Servidor");
            abreTela(QStringLiteral("frmcons_produto"), this);
            // Puts this window's title back in the global after the lookup.
            titulo_tela_atual = windowTitle();
            if (codigo_retorno == 0) {
                QTimer::singleShot(0, this, &QDialog::reject);
                return;
            }
            produto_historico = codigo_retorno;
        }
        // Ctrl+H lists the product registration's audit rows of the product: loaded after the
        // lookup, which puts this window's own back.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
        cdsproduto_.close();
        provider_produto_.param("EMPRESA") = empresa_atual;
        provider_produto_.param("CADASTRO") = produto_historico;
        cdsproduto_.open();
        const bool tem = !cdsproduto_.isEmpty();
        const std::pair<const char*, const char*> caixas[] = {
            {"edtcadastro", "CADASTRO"},          {"edtdescricao", "DESCRICAO"},
            {"edtreferencia", "REFERENCIA"},      {"edtunidade", "UNIDADE"},
            {"edtsubgrupo_produto", "SUBGRUPO_PRODUTO"}, {"edtdescricao_subgrupo", "DESCRICAO_SUBGRUPO"},
            {"edtlinha_produto", "LINHA_PRODUTO"}, {"edtdescricao_linha", "DESCRICAO_LINHA"}};
        // When the product has no row the boxes are emptied, so nothing from the previous product
        // stays on view.
        for (const auto& [nome, campo] : caixas) {
            controle(QLatin1String(nome))->setText(tem ? cdsproduto_.fieldByName(campo).asString() : QString());
        }
        // The coupon and sales note tabs depend on one company switch, where "2" shows them. It is
        // read at every opening and also decides below whether the two lists are queried.
        const bool notas = dm->qryempresa.fieldByName("LISTAR_CF_NF_HISTORICO_PRODUTO").asString() == QLatin1String("2");
        for (int p : {kCupom, kNotaVenda}) {
            // The tab is found through the page holding the grid, not by a fixed number, so the
            // summary tab in front of it or a change of order does no harm.
            vendas_->setTabVisible(vendas_->indexOf(paginas_[static_cast<std::size_t>(p)].grade->parentWidget()), notas);
        }
        const bool status_pedido = verifica_parametro_empresa(QStringLiteral("UTILIZA_STATUS_PEDIDO_HIST_PRO"));
        auto& pedido = paginas_[kPedidoCompra];
        // Works on a copy of the columns and hands the whole set back to the model. It changes the
        // last one, so the status must stay the final column of the purchase order list.
        auto colunas = pedido.modelo->colunas();
        colunas.back().campo = status_pedido ? "STATUS_PEDIDO" : "STATUS";
        pedido.modelo->defineColunas(std::move(colunas));
        // Choosing a product puts every list back to its default order, unlike the reload after a
        // document is closed.
        for (auto& p : paginas_) {
            p.ordem = p.def->ordem_inicial;
            marca_titulo(p);
        }
        carrega_resumo(0);
        carrega_ultima_compra();
        for (int p : {kNotaCompra, kPedidoCompra, kRecebimento}) {
            carrega(p);
        }
        carrega_resumo(1);
        // The two lists behind the switch are passed over when their tabs are hidden, which spares
        // their queries.
        for (int p = kCupom; p <= kAlteracao; ++p) {
            if (notas || (p != kCupom && p != kNotaVenda)) {
                carrega(p);
            }
        }
    }

    // Marks the title of the field sorted by and has the header repainted.
    void marca_titulo(PaginaLista& p) {
        p.modelo->azul = p.modelo->colunaDoCampo(p.ordem);
        p.modelo->headerDataChanged(Qt::Horizontal, 0, p.modelo->columnCount() - 1);
    }

    // Sorts the list by p.ordem, making the index at its first use since the last load. Sorting by
    // EMISSAO uses an index named IDXEMISSAO; a second click on the same title finds it in the set
    // and just selects it.
    void aplica_ordem(PaginaLista& p, int lista) {
        const auto [campos, decrescentes] = campos_indice(lista, p.ordem);
        const std::string nome = "IDX" + p.ordem;
        if (!p.indices.count(nome)) {
            p.cds->addIndex(nome, campos, decrescentes);
            p.indices.insert(nome);
        }
        p.cds->setIndexName(nome);
    }

    // A click on a column title: marks it and, where the column allows, sorts by it.
    void clica_titulo(int lista, int coluna) {
        auto& p = paginas_[static_cast<std::size_t>(lista)];
        // The price changes' rise is worked out, not sorted by: its title keeps the blue where it is.
        const auto& colunas = p.modelo->colunas();
        if (lista == kAlteracao && coluna >= 0 && coluna < static_cast<int>(colunas.size()) &&
            colunas[static_cast<std::size_t>(coluna)].campo == "PERCENTUAL_REAJUSTE") {
            return;
        }
        // The mark moves before the test for sorting, so a column with indice false, such as the
        // item's cancelled flag, turns blue while the rows keep their order.
        p.modelo->azul = coluna;
        p.modelo->headerDataChanged(Qt::Horizontal, 0, p.modelo->columnCount() - 1);
        if (coluna < 0 || coluna >= static_cast<int>(p.def->colunas.size()) || !p.def->colunas[coluna].indice) {
            return;
        }
        // The field comes from the model and not from the definition, because abre may have
        // changed the purchase order's last column to STATUS_PEDIDO. The definition is still right
        // for the indice flag, as both have the same columns in the same positions.
        p.ordem = p.modelo->colunas()[static_cast<std::size_t>(coluna)].campo;
        // A list not yet open just remembers the field; carrega applies it when the rows come.
        if (p.cds->active()) {
            aplica_ordem(p, lista);
            p.cds->first();
            p.modelo->recarrega();
        }
    }

    // Runs a list's statement for one event and returns a column of its first row, or a null value
    // when there is no row.
    db::Value valor_evento(const char* sql, const QString& evento, const char* coluna) {
        db::Statement st(dm->Firebird, sql);
        st.param("EVENTO") = evento;
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = produto_historico;
        st.execute();
        return st.next() ? st.fieldByName(coluna) : db::Value();
    }

    // Reads a list for the current product: first its total, by a separate query, then its rows.
    // The order in p.ordem is left as it is and applied again at the end.
    void carrega(int lista) {
        auto& p = paginas_[static_cast<std::size_t>(lista)];
        inicia_barra_progresso(0, QString::fromUtf8(p.def->progresso));
        if (p.total) {
            // The total comes from the same procedure under another event, so it is the database's
            // figure and not a sum of the rows shown.
            const db::Value total = valor_evento(p.def->sql, QStringLiteral("Total Produto"), p.def->coluna_total);
            // A zero total shows empty.
            p.total->setText(total.isNull() || total.asDouble() == 0
                                 ? QString()
                                 : ui::formataNumero(total.asDouble(), QLatin1String(p.def->formato_total)));
        }
        p.cds->close();
        // The index in use is released and the set of names emptied before reopening, so that
        // aplica_ordem builds its index again for the new rows.
        p.cds->setIndexFieldNames({});
        p.indices.clear();
        // The price change procedure is called with a different event name from the other seven.
        p.provider->param("EVENTO") = lista == kAlteracao ? QStringLiteral("Select") : QStringLiteral("Produto");
        p.provider->param("EMPRESA") = empresa_atual;
        p.provider->param("PRODUTO") = produto_historico;
        p.cds->open();
        aplica_ordem(p, lista);
        p.cds->first();
        p.modelo->recarrega();
        finaliza_barra_progresso();
    }

    // Fills the last purchase page. Each box tells by its own name which column it shows, so no
    // second list of fields is kept here.
    void carrega_ultima_compra() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando a Última Compra do Produto..."));
        db::Statement st(dm->Firebird,
                         "SELECT * FROM PRO_HIST_NOTA_FISCAL_COMPRA('Informacao Ultima Compra', :EMPRESA, NULL, :PRODUTO)");
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = produto_historico;
        st.execute();
        const bool tem = st.next();
        // The search covers the whole window, including the header and total boxes; the prefix is
        // what limits it to this page.
        for (auto* e : findChildren<QLineEdit*>()) {
            if (!e->objectName().startsWith(QLatin1String("edtultima_"))) {
                continue;
            }
            // The prefix "edtultima_" has ten characters: "edtultima_preco_custo" becomes
            // PRECO_CUSTO. Changing the prefix means changing this number.
            const std::string campo = e->objectName().mid(10).toUpper().toStdString();
            const db::Value& v = tem ? st.fieldByName(campo) : db::Value();
            QString texto;
            // With no purchase, or a null column, the text stays empty and replaces what the
            // previous product had left in the box.
            if (!v.isNull()) {
                if (campo == "EMISSAO" || campo == "RECEBIMENTO") {
                    texto = ui::formataData(v.asDate());
                } else if (campo == "NUMERO" || campo == "NUMERO_NOTA_FISCAL" || campo == "FORNECEDOR" ||
                           campo == "NOME_FORNECEDOR") {
                    texto = v.asString();
                } else {
                    // Amounts are shown with three decimals, TOTAL with two; document numbers, the
                    // supplier's code and name, and dates were handled above.
                    texto = ui::formataNumero(v.asDouble(), campo == "TOTAL" ? QStringLiteral("0.00") : QStringLiteral("0.000"));
                }
            }
            e->setText(texto);
        }
        finaliza_barra_progresso();
    }

    // Four rows a year (quantity, average, total, separator), newest year first.
    void carrega_resumo(int lado) {
        inicia_barra_progresso(0, lado == 0 ? QStringLiteral("Filtrando as Compras Mensais...")
                                            : QStringLiteral("Filtrando as Vendas Mensais..."));
        auto& m = resumo_[lado];
        const auto fonte = ui::FonteDados::de(m);
        {
            // Held in a block of its own so that it ends before the grid is reloaded below; the
            // rows are rebuilt in many small steps the grid need not follow.
            const ui::FonteDados::Silencio quieta(*fonte);
            // Making the dataset again empties it, so the years of the previous product do not mix
            // with the new ones.
            m.close();
            m.createDataSet();
            m.setIndexName("ANO_NIVEL");
            db::Statement st(dm->Firebird, lado == 0
                                               ? "SELECT * FROM PRO_HIST_COMPRA_MENSAL_PRODUTO('Produto', :EMPRESA, :PRODUTO)"
                                               : "SELECT * FROM PRO_HIST_VENDA_MENSAL_PRODUTO('Produto', :EMPRESA, :PRODUTO)");
            st.param("EMPRESA") = empresa_atual;
            st.param("PRODUTO") = produto_historico;
            st.execute();
            while (st.next()) {
                const int ano = st.fieldByName("ANO").asInteger();
                const int mes = st.fieldByName("MES").asInteger();
                const double quantidade = st.fieldByName("QUANTIDADE").asDouble();
                const double total = st.fieldByName("TOTAL").asDouble();
                // Only months 1 to 12 have a cell; another number would build the name of a field
                // that does not exist.
                if (mes < 1 || mes > 12) {
                    continue;
                }
                const std::string celula = "TOTAL_MES_" + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')).toStdString();
                // The order of this loop does not decide what is seen: the index sorts by NIVEL,
                // giving quantity (1), average (2), total (3) and the blank separator (4).
                for (int nivel : {1, 3, 2, 4}) {
                    // The first month found for a year creates its four rows; later months of that
                    // year find them and fill in further cells.
                    if (!m.locate("ANO;NIVEL", {db::Value(ano), db::Value(nivel)})) {
                        m.append();
                        m.fieldByName("ANO").setValue(db::Value(ano));
                        m.fieldByName("NIVEL").setValue(db::Value(nivel));
                        // The year is written on the quantity row and left null on the other
                        // three, so it appears once per block. ANO itself is filled on all four,
                        // as the index and the search need it.
                        m.fieldByName("ANO_EXTENSO").setValue(nivel == 1 ? db::Value(QString::number(ano)) : db::Value());
                        static const char* const descricoes[] = {"Qtde ==>", "Média ==>", "Total ==>", ""};
                        m.fieldByName("DESCRICAO").setValue(db::Value(QString::fromUtf8(descricoes[nivel - 1])));
                    } else {
                        m.edit();
                    }
                    if (nivel == 1) {
                        m.fieldByName(celula).setValue(db::Value(arredonda(quantidade, 3)));
                    } else if (nivel == 2) {
                        // Average price of the month, from the fetched figures and not from the
                        // rounded cells: a total of 100 over 8 units gives 12.5. A month without
                        // quantity gives 0 instead of dividing by zero.
                        m.fieldByName(celula).setValue(db::Value(quantidade != 0 ? arredonda(total / quantidade, 2) : 0.0));
                    } else if (nivel == 3) {
                        m.fieldByName(celula).setValue(db::Value(arredonda(total, 2)));
                    }
                    // The yearly column is filled for quantity and total. Monthly averages cannot
                    // be added up, so that row's TOTAL stays empty, as does the separator's.
                    if (nivel == 1 || nivel == 3) {
                        double soma = 0;
                        // Added up again from the twelve cells at each month and not accumulated:
                        // 10 in January and then 5 in March leave 10, then 15. The yearly figure
                        // thus agrees with the cells whatever order the months come in.
                        for (int c = 1; c <= 12; ++c) {
                            soma += m.fieldByName("TOTAL_MES_" +
                                                  QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')).toStdString())
                                        .asFloat();
                        }
                        m.fieldByName("TOTAL").setValue(db::Value(arredonda(soma, nivel == 1 ? 3 : 2)));
                    }
                    m.post();
                }
            }
            m.first();
        }
        resumo_modelo_[lado]->recarrega();
        finaliza_barra_progresso();
    }

    // Opens the document of the current row, passing its key through the globals the document
    // windows share, then reads the list again.
    void abre_documento(int lista) {
        auto& p = paginas_[static_cast<std::size_t>(lista)];
        // The order of these tests matters. The price change list opens no window and has no
        // NUMERO among its columns, so it must leave at the first test; a closed or empty list
        // must leave before its field is read.
        if (!*p.def->tela || !p.cds->active() || p.cds->isEmpty() || p.cds->fieldByName("NUMERO").asInteger() <= 0) {
            return;
        }
        numero_documento = p.cds->fieldByName("NUMERO").asInteger();
        if (lista == kPedidoCompra) {
            // Each kind of document needs its own extra values besides the number: a coupon is
            // identified by till and year too, a sales note by its series.
            texto_retorno.clear();
        } else if (lista == kCupom) {
            documento_referencia = p.cds->fieldByName("CAIXA").asString();
            ano_atual = p.cds->fieldByName("ANO").asInteger();
        } else if (lista == kNotaVenda) {
            serie_documento = p.cds->fieldByName("SERIE").asString();
            texto_retorno.clear();
            modelo_documento_fiscal = QStringLiteral("NFe");
        }
        if (lista == kOrdemServico) {
            // The service order's window leaves the rights as they were.
            if (auto janela = criaTela(QLatin1String(p.def->tela), this)) {
                janela->exec();
            }
            titulo_tela_atual = windowTitle();
        } else {
            abreTela(QLatin1String(p.def->tela), this);
        }
        // Read again because the document may have been changed in its window; the total and the
        // chosen order are refreshed along with the rows.
        carrega(lista);
    }

    // Declared before its dataset, which was given a pointer to it, so that it is destroyed after
    // it.
    db::Provider provider_produto_;
    db::ClientDataSet cdsproduto_;
    QTabWidget* lados_ = nullptr;
    QTabWidget* compras_ = nullptr;
    QTabWidget* vendas_ = nullptr;
    std::vector<PaginaLista> paginas_;
    // Position 0 is purchases and 1 is sales, here and in the two arrays that follow.
    db::ClientDataSet resumo_[2];
    QTableView* resumo_grade_[2] = {nullptr, nullptr};
    ui::ModeloGrade* resumo_modelo_[2] = {nullptr, nullptr};
    bool mostrada_ = false;
};

}  // namespace

// Makes the window known under its name, so other screens can open it without depending on this
// class, which is local to the file. The factory builds a new window at each call and hands its
// ownership to the caller.
void registra_tela_historico_produto() {
    registerScreen(QString::fromLatin1(kTelaHistorico), QStringLiteral("Histórico do Produto"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_historico_produto>(pai);
                   });
}

}  // namespace zx::produtos
