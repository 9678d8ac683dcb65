/*
 * Lists the items of posted purchase invoices whose calculated sale price differs from the former
 * one, and copies the chosen prices into the products. filtraNumero and filtraPeriodo build the
 * query and preenche loads its rows, ticked, into the in-memory table tbtemp_ behind the grid.
 * btnatualizarClick walks that table and copiaPreco saves each item with its product in one
 * transaction, after which the row is flagged as copied. Printing and labels take rows that are
 * both ticked and copied, so they follow an update or a list that includes items already updated.
 */
#include "stock/umov_alteracao_preco_produto_calculo_nota_fiscal_compra.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/calculo_preco_venda_compra.h"
#include "registrations/produtos/alteracao_lote.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zx::estoque {
namespace calculo_nota {

using TipoCampo = produtos::lote::TipoCampoLista;

const QString kTituloCalculoNota =
    QStringLiteral("Alteração do Preço dos Produtos (Cálculo da Nota Fiscal de Compra)");
const QString kSemSelecionados = QStringLiteral("Não Existem Produtos Selecionados. Verifique...");

// leNota reads these columns by position: 1 is the supplier's name and 2 the status. The supplier
// is an outer join, so an invoice is still found when its supplier is not.
constexpr const char* kSqlCabecalhoNota =
    R"sql(SELECT N.NUMERO, FO.NOME NOME_FORNECEDOR, N.STATUS FROM MOV_NOTA_FISCAL_COMPRA N
LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)
WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO)sql";

// The items whose calculated price differs from the one before; the period adds the grade
// row of the item's barcode and its condition and order (see itensCalculados).
constexpr const char* kSqlItensCalculados =
    R"sql(SELECT I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO,
COALESCE(I.VALOR, 0), COALESCE(I.VALOR_FRETE_RATEADO, 0), COALESCE(I.VALOR_CONHEC_FRETE_RATEADO, 0),
COALESCE(I.VALOR_DESPESA_RATEADO, 0), COALESCE(I.VALOR_IPI_RATEADO, 0),
COALESCE(I.VALOR_SUBSTITUICAO_RATEADO, 0), COALESCE(I.VALOR_DESCONTO_PRODUTO_RATEADO, 0),
COALESCE(I.VALOR_DESCONTO_NOTA_RATEADO, 0), I.PRECO_VENDA_ANTERIOR, I.PRECO_VENDA,
I.PERCENTUAL_LUCRO, I.PERCENTUAL_REAJUSTE, I.PRECO_VENDA_ATUALIZADO)sql";

// One item by its full key. The flag is the single column copiaPreco changes; the other three
// identify the row.
constexpr const char* kSqlItemNota =
    R"sql(SELECT EMPRESA, NUMERO, SEQ, PRECO_VENDA_ATUALIZADO FROM MOV_IT_NOTA_FISCAL_COMPRA
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql";

constexpr const char* kSqlProdutoPreco =
    R"sql(SELECT EMPRESA, CADASTRO, DESCRICAO, PRECO_VENDA, UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO
FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

using produtos::lote::campoLista;

// Works on two levels: tbtemp_ is a list in memory that the user ticks, and the two
// provider-backed datasets hold one item and one product at a time while a price is copied.
class Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra : public ui::Janela {
public:
    explicit Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra(QWidget* pai)
        : ui::Janela(pai),
          provitem_(dm->Firebird, "MOV_IT_NOTA_FISCAL_COMPRA"),
          provproduto_(dm->Firebird, "CAD_PRODUTO") {
        setObjectName(QString::fromLatin1(kTelaPrecoCalculoNotaCompra));
        setWindowTitle(kTituloCalculoNota);
        titulo_tela_atual = kTituloCalculoNota;
        carrega_dados_sessao();
        // The fields of tbtemp_ must exist before monta, which builds the grid's model on that
        // table.
        preparaDados();
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            // Copying prices into the products is a save: one who may only consult cannot.
            btnatualizar_->setEnabled(permite_gravar_tela);
            // The columns depend on the company's settings and are defined once here, before
            // btnlimparClick empties the list and puts the window in its starting state.
            primeiraColuna();
            btnlimparClick();
        });
    }

    // Hidden while the members still exist: hiding can send focus events, and eventFilter reads
    // the widgets and datasets of this class.
    ~Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra() override { hide(); }

protected:
    void reject() override {
        // A row left in edit is dropped and the two database datasets are closed before the dialog
        // ends.
        tbtemp_.cancel();
        cdsit_nota_fiscal_compra_.close();
        cdsproduto_.close();
        ui::Janela::reject();
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // The keys apply to the invoice number box; the grid's events pass through to the base
        // class. Returning true swallows the key, so F3, F4 and the refused characters do not
        // reach the edit.
        if (alvo == edtnumero_) {
            if (evento->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(evento);
                if (k->key() == Qt::Key_F4) {
                    executa([this] { consultaNota(); });
                    return true;
                }
                if (k->key() == Qt::Key_F3) {
                    executa(
                        [this] { abreTela(QStringLiteral("frmmov_nota_fiscal_compra"), this); });
                    return true;
                }
                if (recusa_tecla_numerica(k)) {
                    return true;
                }
            } else if (evento->type() == QEvent::FocusOut && edtnumero_->isModified()) {
                // The mark is taken off before the reading, because a message shown by leNota
                // moves the focus again and would otherwise start a second reading. Just what the
                // user typed sets the mark; setText clears it.
                edtnumero_->setModified(false);
                // A text that is no number converts to 0 and is looked up like the rest. The
                // number is not written back, as the box already holds it.
                executa([this] { leNota(edtnumero_->text().trimmed().toInt(), false); });
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Defines the list's fields and the two database datasets. The fields have to be declared
    // before createDataSet, which builds the table from them.
    void preparaDados() {
        campoLista(tbtemp_, "NUMERO", TipoCampo::Integer);
        campoLista(tbtemp_, "SEQ", TipoCampo::Integer);
        campoLista(tbtemp_, "PRODUTO", TipoCampo::Integer);
        campoLista(tbtemp_, "CODIGO_BARRA", TipoCampo::String, 25);
        campoLista(tbtemp_, "DESCRICAO_PRODUTO", TipoCampo::String, 120);
        campoLista(tbtemp_, "UNIDADE_PRODUTO", TipoCampo::String, 3);
        campoLista(tbtemp_, "PRECO_CUSTO", TipoCampo::Float);
        campoLista(tbtemp_, "PRECO_VENDA_ANTERIOR", TipoCampo::Float);
        campoLista(tbtemp_, "PRECO_VENDA", TipoCampo::Float);
        campoLista(tbtemp_, "PERCENTUAL_LUCRO", TipoCampo::Float);
        campoLista(tbtemp_, "PERCENTUAL_REAJUSTE", TipoCampo::Float);
        // Two pairs follow the same idea, a flag for the code and a text for the grid:
        // PRECO_VENDA_ATUALIZADO with PRECO_ATUALIZADO, and SELECIONA_REGISTRO with MARCA.
        // marcaAtualizado and marcaSelecionado write both halves, so they should not be set apart
        // from each other.
        campoLista(tbtemp_, "PRECO_VENDA_ATUALIZADO", TipoCampo::String, 1);
        campoLista(tbtemp_, "PRECO_ATUALIZADO", TipoCampo::String, 3);
        campoLista(tbtemp_, "SELECIONA_REGISTRO", TipoCampo::String, 1);
        campoLista(tbtemp_, "MARCA", TipoCampo::String, 1);
        // Filled by the period filter alone; after a filter by number the three grade fields stay
        // empty.
        campoLista(tbtemp_, "REFERENCIA_GRADE_PRODUTO", TipoCampo::String, 50);
        campoLista(tbtemp_, "TAMANHO_GRADE_PRODUTO", TipoCampo::String, 10);
        campoLista(tbtemp_, "COR_GRADE_PRODUTO", TipoCampo::String, 25);
        tbtemp_.createDataSet();

        provitem_.setSql(kSqlItemNota);
        cdsit_nota_fiscal_compra_.setProvider(&provitem_);
        registra_tratamento_erro(cdsit_nota_fiscal_compra_,
                                 QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"));
        provproduto_.setSql(kSqlProdutoPreco);
        cdsproduto_.setProvider(&provproduto_);
        registra_tratamento_erro(cdsproduto_, QStringLiteral("CAD_PRODUTO"));
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps Enter in a box from pressing a button, which Qt dialogs do with auto-default ones.
        b->setAutoDefault(false);
        return b;
    }

    QLineEdit* edicao(const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(largura);
        return e;
    }

    // Connects a button to a method without arguments, run inside executa like the window's other
    // actions.
    void liga(QPushButton* b,
              void (Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::*acao)()) {
        connect(b, &QPushButton::clicked, this,
                [this, acao] { executa([this, acao] { (this->*acao)(); }); });
    }

    void monta() {
        auto* corpo = new QVBoxLayout(this);
        auto* topo = new QHBoxLayout;
        corpo->addLayout(topo);

        rgopcao_filtro_ = new QGroupBox(QStringLiteral(" Opção de Filtro "), this);
        rgopcao_filtro_->setObjectName(QStringLiteral("rgopcao_filtro"));
        opcoes_ = new QButtonGroup(rgopcao_filtro_);
        auto* lo = new QVBoxLayout(rgopcao_filtro_);
        const QString itens[] = {QStringLiteral("Número do Lançamento"),
                                 QStringLiteral("Data do Cálculo do Preço de Venda")};
        // The button ids are 0 for the number and 1 for the period; opcao and btnlimparClick rely
        // on them.
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(itens[i], rgopcao_filtro_);
            r->setObjectName(QStringLiteral("rgopcao_filtro") + QString::number(i));
            opcoes_->addButton(r, i);
            lo->addWidget(r);
        }
        // idClicked fires on a click and not on setChecked, so code that changes the option must
        // switch the two groups itself, as btnlimparClick does.
        connect(opcoes_, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { rgopcao_filtroClick(); }); });
        topo->addWidget(rgopcao_filtro_);

        gbnumero_ = new QGroupBox(QStringLiteral(" Número do Lançamento "), this);
        gbnumero_->setObjectName(QStringLiteral("gbnumero"));
        auto* ln = new QHBoxLayout(gbnumero_);
        auto* cn = new QVBoxLayout;
        cn->addWidget(new QLabel(QStringLiteral("Número"), gbnumero_));
        auto* linha = new QHBoxLayout;
        edtnumero_ = edicao("edtnumero", 80);
        edtnumero_->installEventFilter(this);
        sbnumero_ = new QToolButton(this);
        sbnumero_->setObjectName(QStringLiteral("sbnumero"));
        sbnumero_->setText(QStringLiteral("..."));
        sbnumero_->setFocusPolicy(Qt::NoFocus);
        connect(sbnumero_, &QToolButton::clicked, this,
                [this] { executa([this] { consultaNota(); }); });
        edtnome_fornecedor_ = edicao("edtnome_fornecedor", 320);
        edtnome_fornecedor_->setReadOnly(true);
        edtnome_fornecedor_->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(edtnumero_);
        linha->addWidget(sbnumero_);
        cn->addLayout(linha);
        ln->addLayout(cn);
        auto* cf = new QVBoxLayout;
        cf->addWidget(new QLabel(QStringLiteral("Nome do Fornecedor"), gbnumero_));
        cf->addWidget(edtnome_fornecedor_);
        ln->addLayout(cf);
        btnfiltrar_numero_ = botao("btnfiltrar_numero", QStringLiteral("Filtrar"));
        ln->addWidget(btnfiltrar_numero_, 0, Qt::AlignBottom);
        liga(btnfiltrar_numero_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::filtraNumero);
        topo->addWidget(gbnumero_);

        gbdata_ = new QGroupBox(QStringLiteral(" Data do Cálculo do Preço de Venda "), this);
        gbdata_->setObjectName(QStringLiteral("gbdata_calculo"));
        auto* ld = new QHBoxLayout(gbdata_);
        // Both dates are made alike. The mask keeps its slashes in an empty box, so the text is
        // not empty there and the filters judge it by what ui::leData can read.
        const auto data = [&](const char* nome, const QString& rotulo) {
            auto* c = new QVBoxLayout;
            c->addWidget(new QLabel(rotulo, gbdata_));
            auto* e = edicao(nome, 90);
            e->setInputMask(QStringLiteral("99/99/9999"));
            c->addWidget(e);
            ld->addLayout(c);
            return e;
        };
        edtdata_inicial_ = data("edtdata_inicial", QStringLiteral("Data Inicial"));
        edtdata_final_ = data("edtdata_final", QStringLiteral("Data Final"));
        btnfiltrar_data_ = botao("btnfiltrar_data", QStringLiteral("Filtrar"));
        ld->addWidget(btnfiltrar_data_, 0, Qt::AlignBottom);
        liga(btnfiltrar_data_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::filtraPeriodo);
        topo->addWidget(gbdata_);
        topo->addStretch();

        chkatualizados_ =
            new QCheckBox(QStringLiteral("Listar Produtos com Preço de Venda Atualizado"), this);
        chkatualizados_->setObjectName(QStringLiteral("chklistar_atualizados"));
        corpo->addWidget(chkatualizados_);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbproduto"));
        grade_->setMinimumSize(860, 320);
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The grid is not edited directly: a tick changes through the context menu action, which
        // goes through selecionaProduto and keeps flag and mark together.
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        modelo_ = new ui::ModeloGrade(tbtemp_, grade_);
        mnuselecionar_ = new QAction(QStringLiteral("&1 - Selecionar o Produto"), grade_);
        mnuselecionar_->setObjectName(QStringLiteral("mnuselecionar_produto"));
        connect(mnuselecionar_, &QAction::triggered, this,
                [this] { executa([this] { selecionaProduto(); }); });
        grade_->addAction(mnuselecionar_);
        grade_->setContextMenuPolicy(Qt::ActionsContextMenu);
        grade_->installEventFilter(this);
        corpo->addWidget(grade_);
        auto* legenda = new QLabel(QStringLiteral("Sim - Preço de Venda Atualizado     "
                                                  "Não - Preço de Venda não foi Atualizado"),
                                   this);
        legenda->setObjectName(QStringLiteral("lbllegenda"));
        corpo->addWidget(legenda);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
        btnatualizar_ = botao("btnatualizar", QStringLiteral("Atualizar"));
        btnetiqueta_ = botao("btnetiqueta", QStringLiteral("Etiquetas"));
        btnlimpar_ = botao("btnlimpar", QStringLiteral("Limpar"));
        btnsair_ = botao("btnSair", QStringLiteral("Sair"));
        for (auto* b : {btnimprimir_, btnatualizar_, btnetiqueta_, btnlimpar_, btnsair_}) {
            botoes->addWidget(b);
        }
        corpo->addLayout(botoes);
        liga(btnimprimir_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::btnimprimirClick);
        liga(btnatualizar_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::btnatualizarClick);
        liga(btnetiqueta_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::btnetiquetaClick);
        liga(btnlimpar_,
             &Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra::btnlimparClick);
        connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);
        defineTecla(Qt::Key_F2,
                    [this] { abreTela(QStringLiteral("frmcons_produto_individual"), this); });
    }

    // The first column names the product as the company keys it in.
    void primeiraColuna() {
        // The order of the tests matters: the reference parameter wins over the barcode type. A
        // company of type "Grade" with the parameter on sees "Referência"; with it off, "Código
        // Barra". Types not named here keep the product code. The three other titles show the same
        // CODIGO_BARRA column.
        const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
        ui::ColunaGrade primeira{"PRODUTO", QStringLiteral("Produto"), {}, true};
        if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
            primeira = {"CODIGO_BARRA", QStringLiteral("Referência"), {}, true};
        } else if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
            primeira = {"CODIGO_BARRA", QStringLiteral("Código Barra"), {}, true};
        } else if (tipo == QStringLiteral("Nº Série")) {
            primeira = {"CODIGO_BARRA", QStringLiteral("Número Série"), {}, true};
        }
        modelo_->defineColunas(
            {primeira,
             {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
             {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
             {"PRECO_CUSTO", QStringLiteral("Preço Custo"), QStringLiteral(",0.000"), true},
             {"PRECO_VENDA_ANTERIOR", QStringLiteral("Ult. Preço"), QStringLiteral(",0.00"), true},
             {"PRECO_VENDA", QStringLiteral("Preço Venda"), QStringLiteral(",0.00"), true},
             {"PERCENTUAL_LUCRO", QStringLiteral("% Lucro"), QStringLiteral(",0.00"), true},
             {"PERCENTUAL_REAJUSTE", QStringLiteral("% Reajuste"), QStringLiteral(",0.00"), true},
             {"PRECO_ATUALIZADO", QStringLiteral(" "), {}, true},
             {"MARCA", QStringLiteral(" "), {}, true}});
        ui::ligaGrade(grade_, modelo_);
        // Column 1 is the description, right after the variable first one.
        grade_->setColumnWidth(1, 300);
    }

    // Anything but id 0 counts as the period, including -1, which Qt returns when no button is
    // checked.
    int opcao() const { return opcoes_->checkedId() == 0 ? 0 : 1; }

    void rgopcao_filtroClick() {
        const bool numero = opcao() == 0;
        gbnumero_->setVisible(numero);
        gbdata_->setVisible(!numero);
        (numero ? edtnumero_ : edtdata_inicial_)->setFocus();
    }

    void btnlimparClick() {
        edtnumero_->clear();
        edtnome_fornecedor_->clear();
        edtdata_inicial_->clear();
        edtdata_final_->clear();
        // The period is the starting option. Its group is shown by hand below, because setChecked
        // does not run rgopcao_filtroClick.
        opcoes_->button(1)->setChecked(true);
        gbnumero_->setVisible(false);
        gbdata_->setVisible(true);
        chkatualizados_->setChecked(false);
        ui::FonteDados::esvazia(tbtemp_);
        edtdata_inicial_->setFocus();
    }

    // ---- The invoice ------------------------------------------------------------------------

    // The invoice's header; only a "Lançada" one is kept in the fields (`avisa`: a pending one
    // is told).
    bool leNota(int numero, bool poeNumero, bool avisa = true) {
        // Looks the invoice up in the current company. The answer is true for status "Lançada"
        // alone; a missing invoice or another status empties both boxes, so the number and
        // supplier shown belong to an accepted one.
        db::Statement st(dm->Firebird, kSqlCabecalhoNota);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        const bool existe = st.next();
        const QString status = existe ? st.field(2).asString() : QString();
        if (existe && status == QStringLiteral("Lançada")) {
            if (poeNumero) {
                edtnumero_->setText(QString::number(numero));
            }
            edtnome_fornecedor_->setText(st.field(1).asString());
            // The number now matches what was read, so leaving the box does not read the invoice
            // again.
            edtnumero_->setModified(false);
            return true;
        }
        edtnumero_->clear();
        edtnome_fornecedor_->clear();
        // Of the refused cases just "Pendente" has a message of its own. filtraNumero turns it off
        // with avisa, since it shows its own message for all of them.
        if (avisa && existe && status == QLatin1String("Pendente")) {
            mostra_mensagem(
                QStringLiteral("A Nota Fiscal de Compra Encontra-se com o Status "
                               "\"Pendente\". Verifique..."));
        }
        return false;
    }

    void consultaNota() {
        // The return globals are cleared first: a code still 0 afterwards means that nothing was
        // chosen, and the boxes stay as they were.
        texto_retorno.clear();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_nota_fiscal_compra"), this);
        titulo_tela_atual = kTituloCalculoNota;
        if (codigo_retorno != 0) {
            // The choice passes through the same status test as a typed number, so a pending
            // invoice picked in the lookup is refused too.
            leNota(codigo_retorno, true);
        }
    }

    // ---- "Filtrar" --------------------------------------------------------------------------

    void filtraNumero() {
        const int numero = edtnumero_->text().trimmed().toInt();
        // The invoice is read again at filter time, so the supplier shown goes with the number
        // being listed. The message called with true is relied on to end the method; the query
        // below is meant for an accepted invoice.
        if (numero < 1 || !leNota(numero, true, false)) {
            edtnumero_->setFocus();
            mostra_mensagem(
                QStringLiteral("Nota Fiscal de Compra não Informado ou Inexistente. Verifique..."),
                true);
        }
        std::string sql = kSqlItensCalculados;
        sql += R"sql(
FROM MOV_NOTA_FISCAL_COMPRA N
LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO AND N.STATUS = 'Lançada'
AND I.PRECO_VENDA <> I.PRECO_VENDA_ANTERIOR)sql";
        // Appended between the WHERE and the ORDER BY, so the text above must end inside the
        // conditions.
        sql += condicaoAtualizados();
        sql += " ORDER BY I.SEQ";
        db::Statement st(dm->Firebird, sql);
        st.param("NUMERO") = numero;
        // The company parameter is still unset here; preenche sets it for both filters. false says
        // that this query has no grade columns.
        preenche(st, false);
    }

    void filtraPeriodo() {
        const std::optional<QDate> inicial = ui::leData(edtdata_inicial_->text());
        // Each unreadable date stops the filter with the focus on its own box, so both values
        // exist when they are bound below.
        if (!inicial) {
            edtdata_inicial_->setFocus();
            mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."),
                            true);
        }
        const std::optional<QDate> final_ = ui::leData(edtdata_final_->text());
        if (!final_) {
            edtdata_final_->setFocus();
            mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."),
                            true);
        }
        std::string sql = kSqlItensCalculados;
        // Adds columns 19 to 21, the reference, size and colour of the barcode's grade row, which
        // preenche reads when told true. The outer join keeps items without such a row. BETWEEN
        // includes both end dates; a final date before the initial one matches nothing.
        sql += R"sql(, CB.REFERENCIA, CB.TAMANHO, CB.COR
FROM MOV_NOTA_FISCAL_COMPRA N
LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA CB ON (CB.EMPRESA = I.EMPRESA AND CB.PRODUTO = I.PRODUTO
AND CB.CODIGO_BARRA = I.CODIGO_BARRA)
WHERE N.EMPRESA = :EMPRESA AND N.DATA_CALCULO BETWEEN :DATA_INICIAL AND :DATA_FINAL
AND N.STATUS = 'Lançada' AND I.PRECO_VENDA <> I.PRECO_VENDA_ANTERIOR)sql";
        sql += condicaoAtualizados();
        // The period may span several invoices, so items are grouped by invoice and then by
        // sequence.
        sql += " ORDER BY I.NUMERO, I.SEQ";
        db::Statement st(dm->Firebird, sql);
        st.param("DATA_INICIAL") = *inicial;
        st.param("DATA_FINAL") = *final_;
        preenche(st, true);
    }

    const char* condicaoAtualizados() const {
        // Unchecked, the list holds items whose flag is '1', those still to be copied. Checked, no
        // condition is added and the copied ones come along, shown as "Sim"; they are what makes
        // reprinting possible.
        return chkatualizados_->isChecked() ? "" : " AND I.PRECO_VENDA_ATUALIZADO = '1'";
    }

    void preenche(db::Statement& st, bool grade) {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        // A guard object tied to this scope, so the progress bar is ended on each way out, an
        // exception included.
        const FimBarraProgresso fim;
        ui::FonteDados::esvazia(tbtemp_);
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        {
            // Holds back the grid's notifications while rows are added. Its block closes before
            // avisaMudanca below, which then refreshes the grid once for the whole list.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            while (st.next()) {
                // Fields are read by position, so this code and the SELECT list change together.
                // Positions 6 to 13 are the COALESCE columns and cannot be null; 14 to 17 can be,
                // which is why they go through preco.
                compras::ItemCustoCompra c;
                c.valor = st.field(6).asDouble();
                c.frete = st.field(7).asDouble();
                c.conhec_frete = st.field(8).asDouble();
                c.despesa = st.field(9).asDouble();
                c.ipi = st.field(10).asDouble();
                c.substituicao = st.field(11).asDouble();
                c.desconto_produto = st.field(12).asDouble();
                c.desconto_nota = st.field(13).asDouble();
                const auto preco = [&](int i) {
                    // Null becomes 0 and the rest is rounded to two decimals, so 12.346 is listed
                    // as 12.35. Prices and percentages are treated alike.
                    return arredonda_valor(st.field(i).isNull() ? 0.0 : st.field(i).asDouble(), 2);
                };
                tbtemp_.append();
                tbtemp_.fieldByName("NUMERO").setValue(st.field(0));
                tbtemp_.fieldByName("SEQ").setValue(st.field(1));
                tbtemp_.fieldByName("PRODUTO").setValue(st.field(2));
                tbtemp_.fieldByName("CODIGO_BARRA").setValue(st.field(3));
                tbtemp_.fieldByName("DESCRICAO_PRODUTO").setValue(st.field(4));
                tbtemp_.fieldByName("UNIDADE_PRODUTO").setValue(st.field(5));
                // The cost is not stored in the item; it is worked out from the value and the
                // apportioned freight, expenses, taxes and discounts gathered above.
                tbtemp_.fieldByName("PRECO_CUSTO").setValue(compras::custo_item_compra(c));
                tbtemp_.fieldByName("PRECO_VENDA_ANTERIOR").setValue(preco(14));
                tbtemp_.fieldByName("PRECO_VENDA").setValue(preco(15));
                tbtemp_.fieldByName("PERCENTUAL_LUCRO").setValue(preco(16));
                tbtemp_.fieldByName("PERCENTUAL_REAJUSTE").setValue(preco(17));
                marcaAtualizado(st.field(18).asString());
                // Rows arrive ticked, so the user unticks the exceptions instead of choosing every
                // product.
                marcaSelecionado(true);
                // The query by number ends at column 18; reading 19 and beyond for it would be out
                // of range.
                if (grade) {
                    tbtemp_.fieldByName("REFERENCIA_GRADE_PRODUTO").setValue(st.field(19));
                    tbtemp_.fieldByName("TAMANHO_GRADE_PRODUTO").setValue(st.field(20));
                    tbtemp_.fieldByName("COR_GRADE_PRODUTO").setValue(st.field(21));
                }
                tbtemp_.post();
            }
        }
        // Makes the loaded rows the table's base state, so they are no longer pending changes that
        // a cancel of updates could take away.
        tbtemp_.mergeChangeLog();
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
        grade_->setFocus();
        // An empty list has no row 0 to select.
        if (!tbtemp_.isEmpty()) {
            grade_->setCurrentIndex(modelo_->index(0, 0));
        }
    }

    // The row in edit: its copied flag and the "Sim"/"Não" shown for it.
    void marcaAtualizado(const QString& flag) {
        // The current row has to be in edit or insert. "2" means copied; another value, null
        // included, shows "Não".
        tbtemp_.fieldByName("PRECO_VENDA_ATUALIZADO").setValue(flag);
        tbtemp_.fieldByName("PRECO_ATUALIZADO")
            .setValue(flag == QLatin1String("2") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
    void marcaSelecionado(bool sim) {
        // "2" and "X" stand for ticked, two empty texts for not ticked. As above, the row must
        // already be in edit or insert.
        tbtemp_.fieldByName("SELECIONA_REGISTRO").setValue(sim ? QStringLiteral("2") : QString());
        tbtemp_.fieldByName("MARCA").setValue(sim ? QStringLiteral("X") : QString());
    }

    bool selecionada() {
        return tbtemp_.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
    }
    bool copiada() {
        return tbtemp_.fieldByName("PRECO_VENDA_ATUALIZADO").asString() == QLatin1String("2");
    }

    void selecionaProduto() {
        if (tbtemp_.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("Não Existem Produtos a serem Selecionados. Verifique..."), true);
        }
        tbtemp_.edit();
        // Turns the tick of the current row round. A row already copied can be ticked too: that
        // chooses it for printing, while the update skips it.
        marcaSelecionado(!selecionada());
        tbtemp_.post();
        tbtemp_.mergeChangeLog();
    }

    // ---- "Atualizar" ------------------------------------------------------------------------

    // "Atualizar" and "Etiquetas" need a list: without one the window starts afresh.
    void exigeLista() {
        // A row left in edit is cancelled before the table is tested or walked. The test asks for
        // rows and not for ticks; the callers sort those out row by row.
        tbtemp_.cancel();
        if (tbtemp_.isEmpty()) {
            btnlimparClick();
            mostra_mensagem(kSemSelecionados, true);
        }
    }

    void btnatualizarClick() {
        exigeLista();
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Atualizar o Preço de Venda dos Produtos ?"))) {
            return;
        }
        // Lives outside the block below, so the message comes after the progress bar is gone and
        // the grid is active again.
        QStringList zerados;
        {
            inicia_barra_progresso(0, QStringLiteral("Atualizando o Preço de Venda. Aguarde..."));
            const FimBarraProgresso fim;
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                // A copied row is not saved again, so pressing the button twice, or after a
                // partial run, handles just the rows still missing.
                if (copiada() || !selecionada()) {
                    continue;
                }
                const double preco =
                    arredonda_valor(tbtemp_.fieldByName("PRECO_VENDA").asFloat(), 2);
                // Written as "not above 0" so that a negative value is caught along with zero. The
                // price was rounded before the test: 0.004 becomes 0.00 and is named in the final
                // message.
                if (!(preco > 0)) {
                    // A product is never given a sale price of 0: named at the end instead.
                    zerados
                        << QStringLiteral("%1 - %2")
                               .arg(tbtemp_.fieldByName("PRODUTO").asInteger())
                               .arg(tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed());
                    continue;
                }
                // Each row is a save of its own. One that fails keeps its "Não" and the loop goes
                // on, while those before it remain saved.
                if (copiaPreco(preco)) {
                    tbtemp_.edit();
                    marcaAtualizado(QStringLiteral("2"));
                    tbtemp_.post();
                }
            }
            tbtemp_.mergeChangeLog();
            tbtemp_.first();
        }
        // After the silent block has closed, the grid is told once and brought back to the first
        // row.
        ui::FonteDados::avisaMudanca(tbtemp_);
        if (!tbtemp_.isEmpty()) {
            grade_->setCurrentIndex(modelo_->index(0, 0));
        }
        if (!zerados.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Preço de Venda dos Produtos abaixo não foi Atualizado por estar "
                               "Zerado. Verifique...\r\r") +
                zerados.join(QLatin1Char('\r')));
        }
    }

    // The current row's item marked copied and its product given `preco`, both in one
    // transaction with the product's row hash checked and rewritten; false when either is
    // gone or the database refused (the refusal already told and logged).
    bool copiaPreco(double preco) {
        // Reads the keys from the current row of tbtemp_, so the caller must be positioned on the
        // item and must not move before this returns.
        const int produto = tbtemp_.fieldByName("PRODUTO").asInteger();
        provitem_.param("EMPRESA") = empresa_atual;
        provitem_.param("NUMERO") = tbtemp_.fieldByName("NUMERO").asInteger();
        provitem_.param("SEQ") = tbtemp_.fieldByName("SEQ").asInteger();
        // Closing before opening makes the query run with the new parameters. It also closes what
        // an earlier call left open when it returned for want of a product.
        cdsit_nota_fiscal_compra_.close();
        cdsit_nota_fiscal_compra_.open();
        if (cdsit_nota_fiscal_compra_.isEmpty()) {
            return false;
        }
        provproduto_.param("EMPRESA") = empresa_atual;
        provproduto_.param("CADASTRO") = produto;
        cdsproduto_.close();
        cdsproduto_.open();
        // Both rows are known to exist before either is edited, so neither is changed when its
        // partner is missing.
        if (cdsproduto_.isEmpty()) {
            return false;
        }
        cdsit_nota_fiscal_compra_.edit();
        // The flag is what keeps the item out of later default lists and updates, so it is saved
        // together with the price it vouches for.
        cdsit_nota_fiscal_compra_.fieldByName("PRECO_VENDA_ATUALIZADO")
            .setValue(QStringLiteral("2"));
        cdsit_nota_fiscal_compra_.post();
        cdsproduto_.edit();
        cdsproduto_.fieldByName("PRECO_VENDA").setValue(preco);
        cdsproduto_.post();
        // Replaces the whole shared list, leaving this product as the single key to check and
        // rewrite.
        registros_hash = {
            registro_hash(QStringLiteral("CAD_PRODUTO"),
                          {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                           {QStringLiteral("CADASTRO"), QString::number(produto)}})};
        EtapasGravacao etapas;
        etapas.antesAplicar = [](std::size_t i) {
            // i is the position in the list given to salva_alteracoes: 0 is the item and 1 the
            // product. The hash covers the product's row alone, so it is checked at the product's
            // turn, and not a second time for the item.
            if (i == 1) {
                verifica_hash_registros(dm->Firebird);
            }
        };
        etapas.antesConfirmar = [] { grava_hash_registros(dm->Firebird); };
        bool ok = false;
        try {
            ok = salva_alteracoes(dm->Firebird, {&cdsit_nota_fiscal_compra_, &cdsproduto_},
                                  RepeticaoGravacao{}, etapas);
        } catch (...) {
            // The shared list is emptied on this way out as well, or the next save of any screen
            // would find this product's key in it. The exception then goes on to the caller.
            registros_hash.clear();
            throw;
        }
        registros_hash.clear();
        if (!ok) {
            // After a refusal the posted changes are still pending in both datasets; they are
            // dropped so that the next row starts from nothing.
            cdsit_nota_fiscal_compra_.cancelUpdates();
            cdsproduto_.cancelUpdates();
        }
        cdsit_nota_fiscal_compra_.close();
        cdsproduto_.close();
        return ok;
    }

    // ---- "Imprimir" and "Etiquetas" ---------------------------------------------------------

    // The rows ticked whose price reached the product, in the list's order.
    template <class F>
    int paraCopiadas(F&& cada) {
        // Calls cada with tbtemp_ on each matching row and returns how many there were. cada may
        // read the current row but must not move the table, or rows would be skipped or repeated.
        // The grid stays silent for the whole walk, and the table ends on its first row.
        int n = 0;
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            if (selecionada() && copiada()) {
                cada();
                ++n;
            }
        }
        tbtemp_.first();
        return n;
    }

    void btnimprimirClick() {
        tbtemp_.cancel();
        // The report gets a table of its own holding the chosen rows, so the walk of the report
        // does not touch the list on screen. Field types and sizes are taken from tbtemp_, which
        // keeps the two in agreement.
        db::ClientDataSet lista;
        for (const char* c :
             {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "PRECO_VENDA"}) {
            const db::Field& f = tbtemp_.fieldByName(c);
            campoLista(lista, c, f.dataType(), f.size());
        }
        lista.createDataSet();
        const int n = paraCopiadas([&] {
            lista.append();
            for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                                  "PRECO_VENDA"}) {
                lista.fieldByName(c).setValue(tbtemp_.fieldByName(c).value());
            }
            lista.post();
        });
        // Nothing ticked and copied means nothing to print, and the message is relied on to end
        // the method before a destination is asked for.
        if (n == 0) {
            grade_->setFocus();
            mostra_mensagem(kSemSelecionados, true);
        }
        // This global doubles as the answer of the destination dialog. Zeroed first, it stays
        // outside 1 and 2 when no destination is chosen, and the printing is given up.
        contador_linhas_impressao = 0;
        mostra_destino(this);
        titulo_tela_atual = kTituloCalculoNota;
        const int destino = contador_linhas_impressao;
        if (destino != 1 && destino != 2) {
            return;
        }
        titulo_relatorio = QStringLiteral("Lista da Alteração do Preço dos Produtos");
        // The heading is put together from the boxes as they stand at print time: number 152 gives
        // "Número ==>", "152" and " - " followed by the supplier's name. In the period option the
        // middle part is just a space, and both dates go into the values.
        if (opcao() == 1) {
            rotulos_filtro_relatorio = QStringLiteral("Data Cálculo ==>");
            complemento_filtro_relatorio = QStringLiteral(" ");
            valores_filtro_relatorio = QStringLiteral(" ") + edtdata_inicial_->text() +
                                       QStringLiteral(" à ") + edtdata_final_->text();
        } else {
            rotulos_filtro_relatorio = QStringLiteral("Número ==>");
            complemento_filtro_relatorio = edtnumero_->text().trimmed();
            valores_filtro_relatorio = QStringLiteral(" - ") + edtnome_fornecedor_->text();
        }
        const QString codigo =
            verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))
                ? QStringLiteral("Referência")
                : QStringLiteral("Código Barra");
        auto pagina = forms::pagina_padrao(
            {{QStringLiteral("Produto"), "PRODUTO", 50, report::Align::Right},
             {codigo, "CODIGO_BARRA", 95},
             {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 300},
             {QStringLiteral("UN"), "UNIDADE_PRODUTO", 25},
             {QStringLiteral("Preço Venda"), "PRECO_VENDA", 80, report::Align::Right,
              QStringLiteral(",0.00")}},
            false, papel_relatorio_tipo);
        // The total counts rows printed, so a product found in two items counts twice.
        pagina->element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
            QStringLiteral("%1 Produtos").arg(n);
        // The page keeps a plain pointer to this source, and the job one to the page. Both, and
        // lista behind them, have to stay alive until emite_relatorio returns.
        auto fonte = forms::linhas_relatorio(lista);
        pagina->source = fonte.get();
        forms::emite_relatorio(report::Job{{pagina.get()}, {}}, destino, titulo_relatorio, this);
    }

    void btnetiquetaClick() {
        exigeLista();
        // The label model is asked for after a yes, since the second test is skipped on a no.
        // Either refusal leaves without printing.
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Imprimir as Etiquetas dos Produtos ?")) ||
            !seleciona_modelo_etiqueta(this)) {
            return;
        }
        titulo_tela_atual = kTituloCalculoNota;
        std::vector<EtiquetaProduto> etiquetas;
        // Each label is built while tbtemp_ stands on its row, in the list's order, and they are
        // all printed together once the walk is over.
        paraCopiadas([&] { etiquetas.push_back(etiqueta_produto_da_lista(tbtemp_)); });
        imprime_etiquetas_produto(etiquetas);
    }

    db::ClientDataSet tbtemp_;
    // Each provider is declared before the dataset that points to it, so the dataset is destroyed
    // first.
    db::Provider provitem_;
    db::ClientDataSet cdsit_nota_fiscal_compra_;
    db::Provider provproduto_;
    db::ClientDataSet cdsproduto_;
    QGroupBox* rgopcao_filtro_ = nullptr;
    QButtonGroup* opcoes_ = nullptr;
    QGroupBox* gbnumero_ = nullptr;
    QGroupBox* gbdata_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QToolButton* sbnumero_ = nullptr;
    QLineEdit* edtnome_fornecedor_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QPushButton* btnfiltrar_numero_ = nullptr;
    QPushButton* btnfiltrar_data_ = nullptr;
    QCheckBox* chkatualizados_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    QAction* mnuselecionar_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnatualizar_ = nullptr;
    QPushButton* btnetiqueta_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
};

}  // namespace calculo_nota

// Registers the screen under the same constant the window uses as its object name. The factory
// builds a new window at each opening, so the list begins empty.
void registra_alteracao_preco_calculo_nota_compra() {
    registerScreen(
        QString::fromLatin1(kTelaPrecoCalculoNotaCompra), calculo_nota::kTituloCalculoNota,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<
                calculo_nota::Tfrmmov_alteracao_preco_produto_calculo_nota_fiscal_compra>(pai);
        });
}

}  // namespace zx::estoque
