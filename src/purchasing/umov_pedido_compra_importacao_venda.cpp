/*
 * Turns pending sales-order items not yet bought into a purchase order for one supplier. The
 * window lists the suppliers of those items, and moving to a supplier loads its items, already
 * ticked, into a second in-memory list. Importing copies the ticked rows out, then in one
 * transaction writes the order's header and lines and stamps its number on the sales items, which
 * takes them out of later lists. An optional carrier code narrows both queries, which read it from
 * the edit field, so that field must be settled before they run. After a successful import
 * everything is reloaded.
 */
#include "purchasing/umov_pedido_compra_importacao_venda.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>
#include <vector>

namespace zx {
namespace {

using TipoListaVenda = db::ColumnInfo::Type;

// Name of the tick field: "2" is ticked and an empty string is not. The loader, both marking
// routines, the icon column and the import all compare or write these values, so they have to
// change together.
const char* const kMarcaVenda = "REGISTRO_SELECIONADO";

// The size is given for the text fields; the integer and float ones leave it at 0.
db::FieldDef campoLista(const char* nome, TipoListaVenda tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    return f;
}

// The tick column shows a picture of a tick on the ticked rows and nothing on the others.
class ModeloProdutosVenda : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;

    // Answers the display and decoration roles of the tick column itself; other roles and the
    // other columns go to the base model. The value is read from the list by row, so a changed
    // mark shows at the next repaint with no state kept here.
    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.column() == colunaDoCampo(kMarcaVenda) && (papel == Qt::DisplayRole || papel == Qt::DecorationRole)) {
            // An empty value hides the raw mark; the view would otherwise draw the text "2" beside
            // the icon.
            if (papel == Qt::DisplayRole) {
                return QVariant();
            }
            return valor(i.row(), kMarcaVenda).asString() == QLatin1String("2")
                       ? QVariant(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton))
                       : QVariant();
        }
        return ui::ModeloGrade::data(i, papel);
    }
};

QTableView* gradeLeitura(QWidget* pai, const char* nome) {
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers a double click does not open a cell editor, which leaves that gesture
    // free for toggling the tick on the product grid.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QPushButton* botaoImportacaoVenda(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter pressed in
    // the carrier field could then click one of them, the import included.
    b->setAutoDefault(false);
    return b;
}

// The ticked sales-order item as it goes into the purchase order.
struct ItemVendaMarcado {
    // The sales order number and seq, with the current company, identify the sales line: the same
    // key serves the digest list and the update that marks the line as bought.
    int pedido_venda = 0;
    int seq = 0;
    QString ordem_compra;
    db::Value produto;
    QString codigo_barra;
    QString descricao;
    QString unidade;
    double quantidade = 0;
    // Cost of one unit, from the product record and not from the sales price. The weights and
    // volumes below are already multiplied by the quantity, so they are added up as they stand.
    double custo = 0;
    double peso_bruto = 0;
    double peso_liquido = 0;
    double volume = 0;
    double cubagem = 0;
};

// Another workstation marked (or cancelled) one of the ticked items first.
struct ItemJaImportado {};

// The carrier by code: found, name, inactive.
struct TransportadoraFiltro {
    // While this is false the other two fields hold only their defaults, so callers test it before
    // they use the name or the inactive flag.
    bool achada = false;
    QString nome;
    bool inativa = false;
};

// Reads the person only if it is flagged as a carrier, so the code of an ordinary customer or
// supplier comes back as not found, just like a code that does not exist.
TransportadoraFiltro le_transportadora(int codigo) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT CADASTRO, NOME, TRA_INATIVO FROM CAD_PESSOA
                           WHERE CADASTRO = :CADASTRO AND TIPO_TRANSPORTADORA = '2')sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    TransportadoraFiltro t;
    if (st.next()) {
        t.achada = true;
        t.nome = st.fieldByName("NOME").asString();
        t.inativa = st.fieldByName("TRA_INATIVO").asString() == QLatin1String("2");
    }
    st.close();
    return t;
}

// Only warns. Both callers go on to fill in the inactive carrier, so it still works as a filter.
void avisa_transportadora_inativa(const QString& nome) {
    mostra_mensagem(QStringLiteral("A Transportadora ") + nome + QStringLiteral(" Encontra-se Inativa. Verifique..."));
}

// The purchase order's number: the generator the order window takes its numbers from; a number
// some earlier way of numbering already used is passed over.
int numero_pedido_compra(db::Transaction& tx) {
    // The look-up runs in the caller's transaction, the one that then inserts the header, so both
    // see the same orders. It is prepared once and run again on each turn of the loop.
    db::Statement existe(dm->Firebird,
                         R"sql(SELECT 1 FROM MOV_PEDIDO_COMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql", &tx);
    // Draws numbers until one is free for the current company. If the generator gives 501 and
    // order 501 exists, the next turn draws 502 and returns it when no order has it. The statement
    // is closed on every turn, before it is executed again or the function returns.
    for (;;) {
        const int numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_PEDIDO_COMPRA")));
        existe.param("EMPRESA") = empresa_atual;
        existe.param("NUMERO") = numero;
        existe.execute();
        const bool usado = existe.next();
        existe.close();
        if (!usado) {
            return numero;
        }
    }
}

}  // namespace

Tfrmmov_pedido_compra_importacao_venda::Tfrmmov_pedido_compra_importacao_venda(QWidget* pai) : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_pedido_compra_importacao_venda"));
    setWindowTitle(QStringLiteral("Importação dos Pedidos de Venda para o Pedido de Compra"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The current title is shared by all windows, so it is set here and put back after each window
    // opened from this one.
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();

    // The supplier list. The text sizes match the widths the loader cuts the database values to,
    // so widening a field means changing both places. The address, district, city, phone and fax
    // fields are not shown in the grid: they are carried along for the header of the purchase
    // order.
    for (const db::FieldDef& f :
         {campoLista("FORNECEDOR", TipoListaVenda::Integer), campoLista("DESCRICAO_FORNECEDOR", TipoListaVenda::String, 50),
          campoLista("TOTAL", TipoListaVenda::Float), campoLista("VALOR_MINIMO_PEDIDO", TipoListaVenda::Float),
          campoLista("ENDERECO_FORNECEDOR", TipoListaVenda::String, 50), campoLista("BAIRRO_FORNECEDOR", TipoListaVenda::String, 50),
          campoLista("CIDADE_FORNECEDOR", TipoListaVenda::String, 70), campoLista("FONE_01_FORNECEDOR", TipoListaVenda::String, 15),
          campoLista("FAX_FORNECEDOR", TipoListaVenda::String, 15)}) {
        tbtemp_fornecedor_.addFieldDef(f);
    }
    tbtemp_fornecedor_.createDataSet();
    // The item list, one row per sales line. NUMERO and SEQ lead back to that line, while
    // VALOR_DESPESA and VALOR_DESCONTO belong to the whole sales order and therefore repeat on
    // each of its rows. The text sizes are again the ones the loader cuts to.
    for (const db::FieldDef& f :
         {campoLista("NUMERO_ORDEM_COMPRA", TipoListaVenda::String, 15), campoLista("NUMERO", TipoListaVenda::Integer),
          campoLista("SEQ", TipoListaVenda::Integer), campoLista("PRODUTO", TipoListaVenda::Integer),
          campoLista("DESCRICAO_PRODUTO", TipoListaVenda::String, 120), campoLista("UNIDADE_PRODUTO", TipoListaVenda::String, 3),
          campoLista("QUANTIDADE", TipoListaVenda::Float), campoLista("ESTOQUE", TipoListaVenda::Float), campoLista("PRECO_CUSTO", TipoListaVenda::Float),
          campoLista("VALOR", TipoListaVenda::Float), campoLista("PERCENTUAL_DESCONTO", TipoListaVenda::Float), campoLista("TOTAL", TipoListaVenda::Float),
          campoLista("VALOR_DESPESA", TipoListaVenda::Float), campoLista("VALOR_DESCONTO", TipoListaVenda::Float),
          campoLista("CODIGO_BARRA", TipoListaVenda::String, 25), campoLista("PESO_BRUTO", TipoListaVenda::Float),
          campoLista("PESO_LIQUIDO", TipoListaVenda::Float), campoLista("VOLUME", TipoListaVenda::Float), campoLista("CUBAGEM", TipoListaVenda::Float),
          campoLista(kMarcaVenda, TipoListaVenda::String, 1)}) {
        tbtemp_produto_.addFieldDef(f);
    }
    tbtemp_produto_.createDataSet();
    // The lists are read on the report path, in a transaction of the window's own.
    trrelatorio_ = std::make_unique<db::Transaction>(dm->Relatorios, db::TransactionOptions{});
    // Stays open for the life of the window: both list queries run in it, and the destructor ends
    // it. The import writes through another connection object and its own transaction.
    trrelatorio_->start();

    // The carrier filter, hidden until asked for.
    painel_transportadora_ = new QWidget(this);
    painel_transportadora_->setObjectName(QStringLiteral("pntransportadora"));
    auto* lt = new QHBoxLayout(painel_transportadora_);
    lt->setContentsMargins(0, 0, 0, 0);
    auto* codigo = new QVBoxLayout;
    codigo->addWidget(new QLabel(QStringLiteral("Transportadora"), painel_transportadora_));
    edttransportadora_ = new QLineEdit(painel_transportadora_);
    edttransportadora_->setObjectName(QStringLiteral("edttransportadora"));
    edttransportadora_->setMaximumWidth(80);
    codigo->addWidget(edttransportadora_);
    lt->addLayout(codigo);
    sbtransportadora_ = new QToolButton(painel_transportadora_);
    sbtransportadora_->setObjectName(QStringLiteral("sbtransportadora"));
    sbtransportadora_->setText(QStringLiteral("..."));
    sbtransportadora_->setToolTip(QStringLiteral("Consulta"));
    // Without focus, a click on this button leaves the cursor in the carrier field. Otherwise the
    // click itself would count as leaving the field and run its check and reload before the search
    // opens.
    sbtransportadora_->setFocusPolicy(Qt::NoFocus);
    lt->addWidget(sbtransportadora_, 0, Qt::AlignBottom);
    auto* nome = new QVBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Descrição da Transportadora"), painel_transportadora_));
    edtdescricao_transportadora_ = new QLineEdit(painel_transportadora_);
    edtdescricao_transportadora_->setObjectName(QStringLiteral("edtdescricao_transportadora"));
    edtdescricao_transportadora_->setReadOnly(true);
    // The name is only ever filled from the carrier's record, so it takes neither typing nor a
    // place in the tab order.
    edtdescricao_transportadora_->setFocusPolicy(Qt::NoFocus);
    edtdescricao_transportadora_->setMinimumWidth(300);
    nome->addWidget(edtdescricao_transportadora_);
    lt->addLayout(nome);

    btnfiltrar_transportadora_ =
        botaoImportacaoVenda(this, "btnfiltrar_transportadora", QStringLiteral("Filtrar por Transportadora"));
    btnfiltrar_fornecedor_ = botaoImportacaoVenda(this, "btnfiltrar_fornecedor", QStringLiteral("Filtrar por Fornecedor"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(painel_transportadora_);
    topo->addStretch();
    topo->addWidget(btnfiltrar_transportadora_, 0, Qt::AlignBottom);
    topo->addWidget(btnfiltrar_fornecedor_, 0, Qt::AlignBottom);

    dbfornecedor_ = gradeLeitura(this, "dbfornecedor");
    dbfornecedor_->setMinimumSize(760, 160);
    modelo_fornecedor_ = new ui::ModeloGrade(tbtemp_fornecedor_, this);
    modelo_fornecedor_->defineColunas({{"FORNECEDOR", QStringLiteral("Fornecedor")},
                                       {"DESCRICAO_FORNECEDOR", QStringLiteral("Descrição do Fornecedor")},
                                       {"VALOR_MINIMO_PEDIDO", QStringLiteral("Valor Mín. Pedido"), QStringLiteral(",0.00")},
                                       {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}});
    ui::ligaGrade(dbfornecedor_, modelo_fornecedor_);
    // Moving to another supplier replaces the item list. While the supplier list is being filled
    // carregando_ is true and the moves of its cursor are ignored; otherwise loading the suppliers
    // could run an item query for rows merely passed over.
    connect(modelo_fornecedor_, &ui::ModeloGrade::linhaAtualMudou, this, [this] {
        if (!carregando_) {
            executa([this] { carrega_produtos_atual(); });
        }
    });

    dbproduto_ = gradeLeitura(this, "dbproduto");
    dbproduto_->setMinimumSize(760, 220);
    modelo_produto_ = new ModeloProdutosVenda(tbtemp_produto_, this);
    // VALOR and TOTAL show the sales figures, while the import prices the purchase from
    // PRECO_CUSTO, which has no column here. The line's seq, weights and volumes are likewise in
    // the list but not on the screen.
    modelo_produto_->defineColunas({{"NUMERO_ORDEM_COMPRA", QStringLiteral("Ord. Compra")},
                                    {"NUMERO", QStringLiteral("Pedido")},
                                    {"PRODUTO", QStringLiteral("Produto")},
                                    {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                                    {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                                    {"QUANTIDADE", QStringLiteral("Qtde"), QStringLiteral(",0.000")},
                                    {"ESTOQUE", QStringLiteral("Estoque"), QStringLiteral(",0.000")},
                                    {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                                    {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                                    {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")},
                                    {kMarcaVenda, QString(QLatin1Char(' '))}});
    ui::ligaGrade(dbproduto_, modelo_produto_);
    // Comes after the model is attached, because the header has no section to resize before that.
    dbproduto_->horizontalHeader()->resizeSection(modelo_produto_->colunaDoCampo(kMarcaVenda), 24);
    // The double click first makes its row the current one, and the toggle then acts on the list's
    // current row.
    connect(dbproduto_, &QTableView::doubleClicked, this, [this] { executa([this] { inverte_marca(); }); });

    const auto dica = [this](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        return l;
    };
    auto* dicas = new QHBoxLayout;
    dicas->addWidget(dica(QStringLiteral("( F6 ) - Selecionar Todos os Produtos")));
    dicas->addWidget(dica(QStringLiteral("( F7 ) - Desmarcar Todos os Produtos Selecionados")));
    dicas->addStretch();

    btnimportar_ = botaoImportacaoVenda(this, "btnimportar", QStringLiteral("Importar"));
    btnlimpar_ = botaoImportacaoVenda(this, "btnlimpar", QStringLiteral("Limpar"));
    btnsair_ = botaoImportacaoVenda(this, "btnsair", QStringLiteral("Sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btnimportar_, btnlimpar_, btnsair_}) {
        botoes->addWidget(b);
    }

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(dbfornecedor_);
    l->addWidget(dbproduto_, 1);
    l->addLayout(dicas);
    l->addLayout(botoes);

    connect(btnimportar_, &QPushButton::clicked, this, [this] { executa([this] { btnimportarClick(); }); });
    connect(btnlimpar_, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, [this] { close(); });
    connect(btnfiltrar_transportadora_, &QPushButton::clicked, this,
            [this] { executa([this] { btnfiltrar_transportadoraClick(); }); });
    connect(btnfiltrar_fornecedor_, &QPushButton::clicked, this,
            [this] { executa([this] { btnfiltrar_fornecedorClick(); }); });
    connect(sbtransportadora_, &QToolButton::clicked, this, [this] { executa([this] { sbtransportadoraClick(); }); });

    // Both keys ask first, since a yes overwrites every tick set by hand in the list. They act on
    // the items of the current supplier, the only ones loaded.
    defineTecla(Qt::Key_F6, [this] {
        if (mostra_confirmacao(QStringLiteral("Deseja Selecionar Todos os Produtos?"))) {
            marca_todos(true);
        }
    });
    defineTecla(Qt::Key_F7, [this] {
        if (mostra_confirmacao(QStringLiteral("Deseja Desmarcar Todos os Produtos Selecionados?"))) {
            marca_todos(false);
        }
    });

    // The first load is handed over as a callback instead of being run in the constructor, and it
    // takes the same path as the clear button, so the window opens in the state that button
    // restores.
    verificaAoMostrar(nullptr, [this] {
        btnlimparClick();
        tbtemp_produto_.first();
    });
}

Tfrmmov_pedido_compra_importacao_venda::~Tfrmmov_pedido_compra_importacao_venda() {
    // The grids go while the lists they read still live.
    hide();
    // Child widgets would otherwise be deleted by the base class, after this class's own members,
    // the two lists among them, are already destroyed.
    delete dbproduto_;
    delete dbfornecedor_;
    dbproduto_ = dbfornecedor_ = nullptr;
    tbtemp_produto_.close();
    tbtemp_fornecedor_.close();
    if (trrelatorio_ && trrelatorio_->active()) {
        trrelatorio_->commit();  // it only read
    }
}

bool Tfrmmov_pedido_compra_importacao_venda::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edttransportadora_) {
        // Leaving the carrier field checks the code and reloads the lists, but only while the
        // panel is showing. When the panel is hidden with the cursor still in the field, the loss
        // of focus must not start a second check on top of the reload its caller does.
        if (evento->type() == QEvent::FocusOut && painel_transportadora_->isVisible()) {
            executa([this] { edttransportadoraExit(); });
        } else if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // Only the bare key counts, so Alt+F4 still reaches the window as the close command.
            // Returning true ends the key's handling here.
            if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
                executa([this] { sbtransportadoraClick(); });
                return true;
            }
            if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier) {
                executa([this] { cadastro_transportadora(); });
                return true;
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// The carrier code both queries filter by, with 0 meaning no filter. Blanks around the number are
// dropped, and empty or non-numeric text converts to 0: " 12 " gives 12, "abc" gives 0.
int Tfrmmov_pedido_compra_importacao_venda::transportadora() const {
    return edttransportadora_->text().trimmed().toInt();
}

// Back to the opening state: no carrier filter, fresh lists, the current supplier's items all
// ticked. Ticks removed by hand are lost. It also runs after an import and after a conflict with
// another workstation.
void Tfrmmov_pedido_compra_importacao_venda::btnlimparClick() {
    ui::FonteDados::esvazia(tbtemp_produto_);
    ui::FonteDados::esvazia(tbtemp_fornecedor_);
    // Must come before the two loads below, which take the carrier from this field; with the old
    // code still in it they would filter by a carrier no longer on the screen.
    edttransportadora_->clear();
    edtdescricao_transportadora_->clear();
    painel_transportadora_->hide();
    btnfiltrar_transportadora_->show();
    btnfiltrar_fornecedor_->hide();
    carrega_fornecedores();
    carrega_produtos_atual();
}

// Only opens the panel. The lists stay as they are until the carrier field is left.
void Tfrmmov_pedido_compra_importacao_venda::btnfiltrar_transportadoraClick() {
    painel_transportadora_->show();
    btnfiltrar_transportadora_->hide();
    btnfiltrar_fornecedor_->show();
    edttransportadora_->setFocus();
}

// Drops the carrier and goes back to all suppliers with pending items.
void Tfrmmov_pedido_compra_importacao_venda::btnfiltrar_fornecedorClick() {
    edttransportadora_->clear();
    edtdescricao_transportadora_->clear();
    painel_transportadora_->hide();
    btnfiltrar_fornecedor_->hide();
    btnfiltrar_transportadora_->show();
    btnlimparClick();
}

// Settles the typed carrier when the field is left. Empty text removes the filter and reloads;
// text that is no number, or a code with no carrier, gives a message and leaves the lists
// untouched; a carrier that is found is written back and both lists are reloaded by it.
void Tfrmmov_pedido_compra_importacao_venda::edttransportadoraExit() {
    const QString texto = edttransportadora_->text().trimmed();
    if (texto.isEmpty()) {
        edttransportadora_->clear();
        edtdescricao_transportadora_->clear();
        carrega_fornecedores();
        carrega_produtos_atual();
        dbfornecedor_->setFocus();
        return;
    }
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (!numero) {
        mostra_mensagem(QStringLiteral("'") + texto + QStringLiteral("' não é um número válido."));
        return;
    }
    const TransportadoraFiltro t = le_transportadora(codigo);
    if (!t.achada) {
        mostra_mensagem(QStringLiteral("A Transportadora ") + t.nome + QStringLiteral(" não foi encontrada. Verifique..."));
        edttransportadora_->setFocus();
        return;
    }
    if (t.inativa) {
        avisa_transportadora_inativa(t.nome);
    }
    // Writes the number back in its plain form, so "007" becomes "7". The loads that follow read
    // the code from this field.
    edttransportadora_->setText(QString::number(codigo));
    edtdescricao_transportadora_->setText(t.nome);
    carrega_fornecedores();
    carrega_produtos_atual();
    dbfornecedor_->setFocus();
}

// Talks to the person search through shared variables: the current name goes in as the text to
// look for, and only the carrier flag is raised so that the search knows which kind of person is
// wanted. The choice fills the two fields but reloads nothing; that happens when the carrier field
// is left.
void Tfrmmov_pedido_compra_importacao_venda::sbtransportadoraClick() {
    texto_retorno = edtdescricao_transportadora_->text();
    // Cleared before the search opens, so a 0 afterwards means nothing was chosen and a code left
    // by an earlier search is not taken for an answer.
    codigo_retorno = 0;
    consulta_transportadoras = true;
    consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_convenios = false;
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    const TransportadoraFiltro t = le_transportadora(codigo_retorno);
    if (!t.achada) {
        edttransportadora_->clear();
        edtdescricao_transportadora_->clear();
        return;
    }
    if (t.inativa) {
        avisa_transportadora_inativa(t.nome);
    }
    edttransportadora_->setText(QString::number(codigo_retorno));
    edtdescricao_transportadora_->setText(t.nome);
}

void Tfrmmov_pedido_compra_importacao_venda::cadastro_transportadora() {
    // Selections and register/alter requests left in the shared variables by other windows are
    // reset, so the person register opens without them.
    cliente_selecionado = fornecedor_selecionado = 0;
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
    abreTela(QStringLiteral("frmcad_pessoa"), this);
    titulo_tela_atual = windowTitle();
    // The current screen's privileges are shared too, so this window's own are loaded again once
    // the register closes.
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, objectName());
}

// Fills the supplier list from items that belong to pending sales orders, are not cancelled and
// carry no purchase order number. TOTAL is at sales prices: 3 units at 10.00 and 2 at 5.00 give
// 40.00. It does not load the items, so callers follow it with carrega_produtos_atual.
void Tfrmmov_pedido_compra_importacao_venda::carrega_fornecedores() {
    const int codigo_transportadora = transportadora();
    // The pending orders lead (few, against the whole history of items; their numbers are a set
    // of their own, so no index statistics can make the plan start from the items) and their items
    // are summed per product before the products and suppliers are read: one product read per
    // product, not one per item.
    std::string sql =
        R"sql(SELECT F.CADASTRO, F.NOME, F.ENDERECO, F.BAIRRO, F.FONE_01, F.FAX, C.NOME CIDADE,
                     F.VALOR_MINIMO_PEDIDO, SUM(T.TOTAL) TOTAL
              FROM (SELECT IPV.PRODUTO, SUM(IPV.QUANTIDADE * IPV.VALOR) TOTAL
                    FROM (SELECT DISTINCT NUMERO FROM MOV_PEDIDO_VENDA
                          WHERE EMPRESA = :EMPRESA AND STATUS = 'Pendente')sql";
    // The condition and its parameter further down hang on the same test and have to stay paired.
    if (codigo_transportadora != 0) {
        sql += " AND TRANSPORTADORA = :TRANSPORTADORA";
    }
    // A cancelled sales item is never bought.
    sql += R"sql() PV
                    INNER JOIN MOV_IT_PEDIDO_VENDA IPV ON IPV.EMPRESA = :EMPRESA AND IPV.NUMERO = PV.NUMERO
                    WHERE IPV.NUMERO_PEDIDO_COMPRA IS NULL AND IPV.ITEM_CANCELADO = 'Não'
                    GROUP BY IPV.PRODUTO) T
              LEFT JOIN CAD_PRODUTO P ON P.EMPRESA = :EMPRESA AND P.CADASTRO = T.PRODUTO
              LEFT JOIN CAD_PESSOA F ON F.CADASTRO = P.FORNECEDOR
              LEFT JOIN CAD_CIDADE C ON C.CADASTRO = F.CIDADE
              GROUP BY F.CADASTRO, F.NOME, F.ENDERECO, F.BAIRRO, F.FONE_01, F.FAX, C.NOME, F.VALOR_MINIMO_PEDIDO)sql";
    db::Statement st(dm->Relatorios, sql, trrelatorio_.get());
    st.param("EMPRESA") = empresa_atual;
    if (codigo_transportadora != 0) {
        st.param("TRANSPORTADORA") = codigo_transportadora;
    }
    st.execute();
    // Raised before the list is touched and lowered only after the inner block has ended. Whatever
    // the list announces when the pause is released therefore still finds the flag up and loads no
    // items.
    carregando_ = true;
    {
        ui::FonteDados::esvazia(tbtemp_fornecedor_);
        ui::FonteDados::Pausa pausa(tbtemp_fornecedor_);
        db::ClientDataSet& f = tbtemp_fornecedor_;
        const auto texto = [&](const char* coluna, int largura) { return st.fieldByName(coluna).asString().left(largura); };
        while (st.next()) {
            f.append();
            f.fieldByName("FORNECEDOR").setValue(st.fieldByName("CADASTRO"));
            f.fieldByName("DESCRICAO_FORNECEDOR").setAsString(texto("NOME", 50));
            f.fieldByName("TOTAL").setValue(st.fieldByName("TOTAL"));
            f.fieldByName("VALOR_MINIMO_PEDIDO").setValue(st.fieldByName("VALOR_MINIMO_PEDIDO"));
            f.fieldByName("ENDERECO_FORNECEDOR").setAsString(texto("ENDERECO", 50));
            f.fieldByName("BAIRRO_FORNECEDOR").setAsString(texto("BAIRRO", 50));
            f.fieldByName("CIDADE_FORNECEDOR").setAsString(texto("CIDADE", 70));
            f.fieldByName("FONE_01_FORNECEDOR").setAsString(texto("FONE_01", 15));
            f.fieldByName("FAX_FORNECEDOR").setAsString(texto("FAX", 15));
            f.post();
        }
        f.first();
    }
    st.close();
    carregando_ = false;
}

// Loads the items of the supplier the cursor stands on. An empty supplier list passes code 0 and
// still runs the query, which replaces whatever items were there before.
void Tfrmmov_pedido_compra_importacao_venda::carrega_produtos_atual() {
    db::ClientDataSet& f = tbtemp_fornecedor_;
    carrega_produtos_fornecedor(f.isEmpty() ? 0 : f.fieldByName("FORNECEDOR").asInteger());
}

// Replaces the item list with one supplier's open sales lines, under the same conditions and
// carrier filter as the supplier query; if the two differed, a supplier could show a total its
// items do not add up to. The order of the rows matters beyond the screen: the import numbers the
// purchase lines in this order.
void Tfrmmov_pedido_compra_importacao_venda::carrega_produtos_fornecedor(int fornecedor) {
    const int codigo_transportadora = transportadora();
    // From the supplier's products (a set of their own, read first) to their items: the few of
    // one supplier, not every item. A cancelled sales item is never bought.
    std::string sql =
        R"sql(SELECT PV.NUMERO_ORDEM_COMPRA, IP.NUMERO, IP.SEQ, P.CADASTRO, P.DESCRICAO, IP.UNIDADE_PRODUTO,
                     IP.QUANTIDADE, IP.VALOR, IP.PERCENTUAL_DESCONTO, IP.TOTAL, IP.CODIGO_BARRA,
                     P.PESO_BRUTO, P.PESO_LIQUIDO, P.VOLUME, P.CUBAGEM, PV.VALOR_DESPESA, PV.VALOR_DESCONTO,
                     P.PRECO_CUSTO P_PRECO_CUSTO, P.ESTOQUE
              FROM (SELECT DISTINCT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR) PF
              INNER JOIN CAD_PRODUTO P ON P.EMPRESA = :EMPRESA AND P.CADASTRO = PF.CADASTRO
              INNER JOIN MOV_IT_PEDIDO_VENDA IP ON IP.EMPRESA = :EMPRESA AND IP.PRODUTO = PF.CADASTRO
                    AND IP.ITEM_CANCELADO = 'Não'
              INNER JOIN MOV_PEDIDO_VENDA PV ON PV.EMPRESA = IP.EMPRESA AND PV.NUMERO = IP.NUMERO
              WHERE IP.NUMERO_PEDIDO_COMPRA IS NULL AND PV.STATUS = 'Pendente')sql";
    if (codigo_transportadora != 0) {
        sql += " AND PV.TRANSPORTADORA = :TRANSPORTADORA";
    }
    sql += R"sql(
              ORDER BY P.CADASTRO, P.DESCRICAO, IP.UNIDADE_PRODUTO, IP.NUMERO, IP.SEQ)sql";
    db::Statement st(dm->Relatorios, sql, trrelatorio_.get());
    st.param("EMPRESA") = empresa_atual;
    st.param("FORNECEDOR") = fornecedor;
    if (codigo_transportadora != 0) {
        st.param("TRANSPORTADORA") = codigo_transportadora;
    }
    st.execute();
    {
        ui::FonteDados::esvazia(tbtemp_produto_);
        ui::FonteDados::Pausa pausa(tbtemp_produto_);
        db::ClientDataSet& p = tbtemp_produto_;
        const auto texto = [&](const char* coluna, int largura) { return st.fieldByName(coluna).asString().left(largura); };
        // A null number counts as 0, so a product with no weight or cost on record does not
        // disturb the products and sums made from these fields.
        const auto numero = [&](const char* coluna) { return st.fieldByName(coluna).isNull() ? 0.0 : st.fieldByName(coluna).asDouble(); };
        while (st.next()) {
            const double quantidade = numero("QUANTIDADE");
            p.append();
            p.fieldByName("NUMERO_ORDEM_COMPRA").setAsString(texto("NUMERO_ORDEM_COMPRA", 15));
            p.fieldByName("NUMERO").setValue(st.fieldByName("NUMERO"));
            p.fieldByName("SEQ").setValue(st.fieldByName("SEQ"));
            p.fieldByName("PRODUTO").setValue(st.fieldByName("CADASTRO"));
            p.fieldByName("DESCRICAO_PRODUTO").setAsString(texto("DESCRICAO", 120));
            p.fieldByName("UNIDADE_PRODUTO").setAsString(texto("UNIDADE_PRODUTO", 3));
            p.fieldByName("QUANTIDADE").setValue(quantidade);
            p.fieldByName("ESTOQUE").setValue(numero("ESTOQUE"));
            p.fieldByName("PRECO_CUSTO").setValue(numero("P_PRECO_CUSTO"));
            p.fieldByName("VALOR").setValue(numero("VALOR"));
            p.fieldByName("PERCENTUAL_DESCONTO").setValue(numero("PERCENTUAL_DESCONTO"));
            p.fieldByName("TOTAL").setValue(numero("TOTAL"));
            p.fieldByName("VALOR_DESPESA").setValue(numero("VALOR_DESPESA"));
            p.fieldByName("VALOR_DESCONTO").setValue(numero("VALOR_DESCONTO"));
            p.fieldByName("CODIGO_BARRA").setAsString(texto("CODIGO_BARRA", 25));
            // The sales line keeps no weights: they follow from the product, as on the order's own lines.
            p.fieldByName("PESO_BRUTO").setValue(arredonda_valor(numero("PESO_BRUTO") * quantidade, 3));
            // Weights and cubage keep three decimals, volume five. With a unit weight of 0.3333
            // and a quantity of 2.5 the product is 0.83325, stored as 0.833.
            p.fieldByName("PESO_LIQUIDO").setValue(arredonda_valor(numero("PESO_LIQUIDO") * quantidade, 3));
            p.fieldByName("VOLUME").setValue(arredonda_valor(numero("VOLUME") * quantidade, 5));
            p.fieldByName("CUBAGEM").setValue(arredonda_valor(numero("CUBAGEM") * quantidade, 3));
            // Rows arrive ticked, so the user removes what is not wanted. Since moving to another
            // supplier loads the list anew, ticks removed earlier do not survive going away and
            // coming back.
            p.fieldByName(kMarcaVenda).setAsString(QStringLiteral("2"));
            p.post();
        }
        p.first();
    }
    st.close();
}

void Tfrmmov_pedido_compra_importacao_venda::inverte_marca() {
    db::ClientDataSet& p = tbtemp_produto_;
    // With no row there is nothing to put into edit mode.
    if (p.isEmpty()) {
        return;
    }
    const bool marcada = p.fieldByName(kMarcaVenda).asString() == QLatin1String("2");
    p.edit();
    p.fieldByName(kMarcaVenda).setAsString(marcada ? QString() : QStringLiteral("2"));
    p.post();
}

void Tfrmmov_pedido_compra_importacao_venda::marca_todos(bool marcar) {
    db::ClientDataSet& p = tbtemp_produto_;
    {
        // The loop walks the list's own cursor, so the grid is held still and the row is put back
        // afterwards. The block ends before the grid takes the focus, by which time the pause is
        // over.
        ui::FonteDados::Pausa pausa(p);
        const int linha = p.recNo();
        for (p.first(); !p.eof(); p.next()) {
            p.edit();
            p.fieldByName(kMarcaVenda).setAsString(marcar ? QStringLiteral("2") : QString());
            p.post();
        }
        // On an empty list there is no row to go back to.
        if (linha > 0) {
            p.setRecNo(linha);
        }
    }
    dbproduto_->setFocus();
}

// Works in three stages: copy the ticked rows and their sums into memory, ask what has to be
// asked, then write everything in one transaction. All questions come before the transaction
// starts, so no row is locked while a user thinks about an answer.
void Tfrmmov_pedido_compra_importacao_venda::btnimportarClick() {
    db::ClientDataSet& p = tbtemp_produto_;
    std::vector<ItemVendaMarcado> itens;
    std::set<int> pedidos_venda;
    double custo_total = 0, desconto = 0, despesa = 0;
    double peso_bruto = 0, peso_liquido = 0, volume = 0, cubagem = 0;
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(p));
        const int linha = p.recNo();
        for (p.first(); !p.eof(); p.next()) {
            // Unticked rows add nothing to the lines or to any of the sums, their sales order's
            // discount and expenses included.
            if (p.fieldByName(kMarcaVenda).asString() != QLatin1String("2")) {
                continue;
            }
            ItemVendaMarcado i;
            i.pedido_venda = p.fieldByName("NUMERO").asInteger();
            i.seq = p.fieldByName("SEQ").asInteger();
            i.ordem_compra = p.fieldByName("NUMERO_ORDEM_COMPRA").asString();
            i.produto = p.fieldByName("PRODUTO").value();
            i.codigo_barra = p.fieldByName("CODIGO_BARRA").asString();
            i.descricao = p.fieldByName("DESCRICAO_PRODUTO").asString();
            i.unidade = p.fieldByName("UNIDADE_PRODUTO").asString();
            i.quantidade = p.fieldByName("QUANTIDADE").asFloat();
            i.custo = p.fieldByName("PRECO_CUSTO").asFloat();
            i.peso_bruto = p.fieldByName("PESO_BRUTO").asFloat();
            i.peso_liquido = p.fieldByName("PESO_LIQUIDO").asFloat();
            i.volume = p.fieldByName("VOLUME").asFloat();
            i.cubagem = p.fieldByName("CUBAGEM").asFloat();
            peso_bruto += i.peso_bruto;
            peso_liquido += i.peso_liquido;
            volume += i.volume;
            cubagem += i.cubagem;
            // The real cost, unrounded, used for the checks below. The stored total is summed
            // apart, from rounded lines.
            custo_total += i.quantidade * i.custo;
            // A sales order's own discount and expenses count once, however many of its items go.
            if (pedidos_venda.insert(i.pedido_venda).second) {
                // The set lets a sales order through only the first time. With two ticked items of
                // order 120 and a discount of 15.00 on it, both rows carry 15.00 but the sum gets
                // 15.00, not 30.00.
                desconto += p.fieldByName("VALOR_DESCONTO").asFloat();
                despesa += p.fieldByName("VALOR_DESPESA").asFloat();
            }
            itens.push_back(std::move(i));
        }
        if (linha > 0) {
            p.setRecNo(linha);
        }
    }
    if (custo_total == 0) {
        mostra_mensagem(QStringLiteral("Nenhum produto foi selecionado."));
        return;
    }
    db::ClientDataSet& f = tbtemp_fornecedor_;
    const double minimo = f.fieldByName("VALOR_MINIMO_PEDIDO").asFloat();
    // A minimum of 0 asks nothing. With a minimum of 500.00 and a cost of 420.00 the user is
    // asked, and a no returns with nothing written and the ticks as they were.
    if (minimo > 0 && custo_total < minimo &&
        !mostra_confirmacao(QStringLiteral("O total dos produtos importados é inferior ao valor mínimo do pedido.") +
                            QLatin1Char('\n') + QStringLiteral("Deseja continuar?"))) {
        return;
    }
    // When this company parameter is on, the order is written with zero prices and totals, while
    // quantities and weights stay. The minimum check above has already used the real cost.
    const bool zerado = verifica_parametro_empresa(QStringLiteral("VALOR_ZERADO_PEDIDO_COMPRA"));
    double total_produtos = 0;
    for (const ItemVendaMarcado& i : itens) {
        // Rounded line by line, so the header equals the sum of the lines' stored totals. Two
        // lines of 2.5 at 1.333 cost 3.3325 each and are stored as 3.33, which makes 6.66;
        // rounding only the sum, 6.665, could give another cent.
        total_produtos += zerado ? 0.0 : arredonda_valor(i.quantidade * i.custo, 2);
    }

    // Shared by the two ways a conflict shows up: an update that finds its item taken and a lock
    // held by another workstation. Both callers roll back first, so the transaction is over before
    // the message waits for the user and the lists are read again.
    const auto itens_tomados = [this] {
        mostra_mensagem(QStringLiteral("Um ou mais produtos selecionados já foram importados para outro Pedido de "
                                       "Compra. Nenhum pedido foi gravado. Verifique..."));
        btnlimparClick();
    };
    // Header, lines and marks stand or fall together; a mark that finds its item already taken
    // by another workstation undoes everything. The marked sales-order lines get their digests
    // again with the mark (one already broken stays so): in the connection's own transaction,
    // where the digest routines read the rows.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    tx.startIfNone();
    int numero = 0;
    try {
        // The list of rows to digest is shared, so it is emptied before use; entries left by other
        // work would otherwise be checked and written along with these.
        registros_hash.clear();
        for (const ItemVendaMarcado& i : itens) {
            registros_hash.push_back(registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                                   {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                    {QStringLiteral("NUMERO"), QString::number(i.pedido_venda)},
                                                    {QStringLiteral("SEQ"), QString::number(i.seq)}}));
        }
        // Must run before the sales lines are updated: afterwards their contents would no longer
        // match the digests stored for them.
        verifica_hash_registros(dm->Firebird);
        // The checked entries are kept aside with their results while the order is written, and go
        // back into the shared list just before the new digests are saved.
        std::vector<RegistroHash> marcados = std::move(registros_hash);
        // A vector that has been moved from is valid but its contents are unspecified, so it is
        // emptied explicitly.
        registros_hash.clear();
        // Taken inside the try, so a database error while numbering also ends in a rollback.
        numero = numero_pedido_compra(tx);
        db::Statement cabecalho(dm->Firebird,
                                R"sql(INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR,
                                      ENDERECO_FORNECEDOR, BAIRRO_FORNECEDOR, CIDADE_FORNECEDOR, FONE_01_FORNECEDOR,
                                      FAX_FORNECEDOR, EMISSAO, VALOR_DESCONTO, VALOR_DESPESA, PESO_BRUTO, PESO_LIQUIDO,
                                      VOLUME, CUBAGEM, TOTAL_PRODUTO, TOTAL_PEDIDO, STATUS)
                                      VALUES (:EMPRESA, :NUMERO, :FORNECEDOR, :NOME_FORNECEDOR, :ENDERECO_FORNECEDOR,
                                      :BAIRRO_FORNECEDOR, :CIDADE_FORNECEDOR, :FONE_01_FORNECEDOR, :FAX_FORNECEDOR,
                                      :EMISSAO, :VALOR_DESCONTO, :VALOR_DESPESA, :PESO_BRUTO, :PESO_LIQUIDO, :VOLUME,
                                      :CUBAGEM, :TOTAL_PRODUTO, :TOTAL_PEDIDO, 'Pendente'))sql",
                                &tx);
        cabecalho.param("EMPRESA") = empresa_atual;
        cabecalho.param("NUMERO") = numero;
        cabecalho.param("FORNECEDOR") = f.fieldByName("FORNECEDOR").value();
        // These columns have the same names in the supplier list and in the order. The supplier's
        // name does not, so it is set apart below.
        for (const char* c : {"ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "FONE_01_FORNECEDOR",
                              "FAX_FORNECEDOR"}) {
            cabecalho.param(c) = f.fieldByName(c).value();
        }
        cabecalho.param("NOME_FORNECEDOR") = f.fieldByName("DESCRICAO_FORNECEDOR").value();
        cabecalho.param("EMISSAO") = QDate::currentDate();
        cabecalho.param("VALOR_DESCONTO") = arredonda_valor(desconto, 2);
        cabecalho.param("VALOR_DESPESA") = arredonda_valor(despesa, 2);
        cabecalho.param("PESO_BRUTO") = arredonda_valor(peso_bruto, 3);
        cabecalho.param("PESO_LIQUIDO") = arredonda_valor(peso_liquido, 3);
        cabecalho.param("VOLUME") = arredonda_valor(volume, 5);
        cabecalho.param("CUBAGEM") = arredonda_valor(cubagem, 3);
        cabecalho.param("TOTAL_PRODUTO") = arredonda_valor(total_produtos, 2);
        cabecalho.param("TOTAL_PEDIDO") = arredonda_valor(total_produtos, 2);
        cabecalho.execute();

        db::Statement item(dm->Firebird,
                           R"sql(INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA,
                                 DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, PESO_BRUTO, PESO_LIQUIDO,
                                 VOLUME, CUBAGEM, QUANTIDADE_COMPRADA, STATUS, ITEM_CANCELADO, NUMERO_ORDEM_COMPRA)
                                 VALUES (:EMPRESA, :NUMERO, :SEQ, :PRODUTO, :CODIGO_BARRA, :DESCRICAO_PRODUTO,
                                 :UNIDADE_PRODUTO, :QUANTIDADE, :VALOR, :TOTAL, :PESO_BRUTO, :PESO_LIQUIDO, :VOLUME,
                                 :CUBAGEM, :QUANTIDADE_COMPRADA, 'Pendente', 'Não', :NUMERO_ORDEM_COMPRA))sql",
                           &tx);
        // The lists may have been read some time ago, so the conditions are tested again at the
        // moment of writing: the line must still have no purchase order and not be cancelled. If
        // either has changed, the update touches no row.
        db::Statement marca(dm->Firebird,
                            R"sql(UPDATE MOV_IT_PEDIDO_VENDA SET NUMERO_PEDIDO_COMPRA = :PEDIDO_COMPRA
                                  WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ
                                  AND NUMERO_PEDIDO_COMPRA IS NULL AND ITEM_CANCELADO = 'Não')sql",
                            &tx);
        int seq = 0;
        for (const ItemVendaMarcado& i : itens) {
            item.param("EMPRESA") = empresa_atual;
            item.param("NUMERO") = numero;
            // Lines are numbered from 1 in the order of the item list, not by their seq in the
            // sales orders, which could repeat between two orders.
            item.param("SEQ") = ++seq;
            item.param("PRODUTO") = i.produto;
            item.param("CODIGO_BARRA") = i.codigo_barra;
            item.param("DESCRICAO_PRODUTO") = i.descricao;
            item.param("UNIDADE_PRODUTO") = i.unidade;
            item.param("QUANTIDADE") = i.quantidade;
            item.param("VALOR") = zerado ? 0.0 : i.custo;
            item.param("TOTAL") = zerado ? 0.0 : arredonda_valor(i.quantidade * i.custo, 2);
            // Already the weight of the whole line, so it is not multiplied by the quantity again.
            item.param("PESO_BRUTO") = i.peso_bruto;
            item.param("PESO_LIQUIDO") = i.peso_liquido;
            item.param("VOLUME") = i.volume;
            item.param("CUBAGEM") = i.cubagem;
            item.param("QUANTIDADE_COMPRADA") = i.quantidade;
            item.param("NUMERO_ORDEM_COMPRA") = i.ordem_compra;
            item.execute();
            marca.param("PEDIDO_COMPRA") = numero;
            marca.param("EMPRESA") = empresa_atual;
            marca.param("NUMERO") = i.pedido_venda;
            marca.param("SEQ") = i.seq;
            marca.execute();
            // No row touched means the item was taken or cancelled since the list was read. The
            // exception leaves the loop and undoes the header and the lines written so far, so no
            // order is left with only part of the selection.
            if (marca.rowsAffected() == 0) {
                throw ItemJaImportado();
            }
        }
        marca.close();
        registros_hash = std::move(marcados);
        // Runs after the last mark and before the commit, so that the digests cover the new
        // purchase order number and are stored or undone together with it.
        grava_hash_registros(dm->Firebird);
        registros_hash.clear();
        tx.commit();
    } catch (const ItemJaImportado&) {
        // The shared list is emptied on the failure paths too, so this import's rows are not left
        // there for the next user of the list.
        registros_hash.clear();
        tx.rollback();
        itens_tomados();
        return;
    } catch (const db::Error& e) {
        registros_hash.clear();
        tx.rollback();
        // A lock conflict means the same to the user as an item already taken, so it gets the same
        // message and reload. Other database errors go to the general handler, and the lists and
        // ticks stay as they are.
        if (e.isLockConflict()) {
            // Another workstation is marking the same items right now.
            itens_tomados();
            return;
        }
        trata_erro_banco(e, &dm->Firebird);
        return;
    }
    mostra_mensagem(QStringLiteral("Pedido de compra Nº ") + QString::number(numero) +
                    QStringLiteral(" gravado com sucesso."));
    // Reloads from the database, which also clears the carrier filter along with the ticks.
    btnlimparClick();
}

void registra_tela_pedido_compra_importacao_venda() {
    // The same name the constructor gives the window as its object name, which this window uses to
    // look up its privileges; the two have to stay equal. The factory builds a new window on each
    // call and hands its ownership to the caller.
    registerScreen(QStringLiteral("frmmov_pedido_compra_importacao_venda"),
                   QStringLiteral("Importação dos Pedidos de Venda para o Pedido de Compra"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_pedido_compra_importacao_venda>(pai);
                   });
}

}  // namespace zx
