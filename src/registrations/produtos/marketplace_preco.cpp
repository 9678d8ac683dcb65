// The price and cost change of the products offered on marketplaces: the list of one
// supplier's, line's, group's, subgroup's or family's products whose subgroup takes part in
// the marketplace integration, new costs, prices and promotion prices typed per row or set by
// one percentage for all, written product by product; and the marketplaces' price files.

#include "registrations/produtos/marketplace_preco.h"

#include "forms/estado_consulta.h"
#include "platform/ui/numero_editado.h"
#include "registrations/produtos/alteracao_lote.h"
#include "registrations/produtos/gravacao_produtos.h"
#include "registrations/produtos/marketplace_arquivos.h"

#include <QDateTime>
#include <QHeaderView>

#include <cmath>
#include <stdexcept>

namespace zx::produtos {

// A cost of 10 with a profit of 25 gives 1.25 x 10 = 12.5. The result keeps three decimals because
// it also serves the new cost, and a result that is not finite becomes 0. margemSite is the
// inverse, up to rounding.
double preco_pela_margem_marketplace(double custo, double lucro) {
    const double preco = (1.0 + lucro / 100.0) * custo;
    return std::isfinite(preco) ? arredonda_valor(preco, 3) : 0.0;
}

namespace {

using namespace lote;

// Names this screen for the registration, for the reload of its privileges and for the audit scope
// of the save. The constructor passes the same text to its base as a literal, so the two must stay
// equal.
const QString kTelaSite = QStringLiteral("frmmov_alteracao_preco_produto_site");
const QString kTituloSite = QStringLiteral(
    "Alteração do Preço de Venda / Custo dos Produtos ( Fornecedor / Grupo / Subgrupo / Linha )");

// One filter option: its button, its labels, and the SQL and screens that belong to its code. The
// column is pasted into the product query of btnfiltrarClick, so it has to be constant text using
// that query's aliases, PR or SP.
struct FiltroSite {
    const char* opcao;        // radio button
    const char* texto;        // its caption
    const char* rotulo;       // the code's label
    const char* rotuloDescricao;
    const char* leitura;      // the code's description, by :CADASTRO (and :EMPRESA when kept per company)
    const char* consulta;
    const char* cadastro;
    const char* coluna;       // the products' column compared with the code
    const char* aviso;
};

// A row's position is also the id of its radio button, so the order is tied to the two constants
// below and the length to the constructor's loop of five. The readings without :EMPRESA, supplier
// and family, are for registers not kept per company.
const FiltroSite kFiltrosSite[] = {
    {"rbfiltro_fornecedor", "Fornecedor do Produto", "Fornecedor",
     "Razão Social / Nome do Fornecedor", "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
     "frmcons_pessoa", "frmcad_pessoa", "PR.FORNECEDOR",
     "Fornecedor do Produto não Informado ou Inexistente. Verifique..."},
    {"rbfiltro_linha", "Linha do Produto", "Linha", "Descrição da Linha do Produto",
     "SELECT DESCRICAO FROM CAD_LINHA_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     "frmcons_linha_produto", "frmcad_linha_produto", "PR.LINHA_PRODUTO",
     "Linha do Produto não Informado ou Inexistente. Verifique..."},
    {"rbfiltro_grupo", "Grupo do Produto", "Grupo", "Descrição do Grupo do Produto",
     "SELECT DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     "frmcons_grupo_produto", "frmcad_grupo_produto", "SP.GRUPO_PRODUTO",
     "Grupo do Produto não Informado ou Inexistente. Verifique..."},
    {"rbfiltro_subgrupo", "Subgrupo do Produto", "Subgrupo", "Descrição do Subgrupo do Produto",
     "SELECT COALESCE(G.DESCRICAO, '') || ' / ' || COALESCE(S.DESCRICAO, '') "
     "FROM CAD_SUBGRUPO_PRODUTO S LEFT OUTER JOIN CAD_GRUPO_PRODUTO G "
     "ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO) "
     "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO",
     "frmcons_subgrupo_produto", "frmcad_subgrupo_produto", "PR.SUBGRUPO_PRODUTO",
     "SubGrupo do Produto não Informado ou Inexistente. Verifique..."},
    {"rbfiltro_familia", "Família do Produto", "Família", "Descrição da Família do Produto",
     "SELECT DESCRICAO FROM CAD_FAMILIA WHERE CADASTRO = :CADASTRO", "frmcons_familia",
     "frmcad_familia", "PR.FAMILIA", "Família do Produto não Informada ou Inexistente. Verifique..."},
};

// Positions in kFiltrosSite; they must move with its rows.
constexpr int kFiltroFornecedor = 0;
constexpr int kFiltroFamilia = 4;

// Grid columns.
enum ColunaSite {
    // The values are the grid's column positions, 0 to 13. The first four precede the columns
    // given to montaLista, and the rest follow that call's order, so a column added there needs
    // its place here. Each new value must come right after its current one, because the cursor
    // jump adds 1.
    cProduto,
    cDescricao,
    cReferencia,
    cUnidade,
    cCusto,
    cCustoNovo,
    cCustoAjuste,
    cVenda,
    cVendaNovo,
    cVendaLucro,
    cPromocao,
    cPromocaoNovo,
    cPromocaoLucro,
    cInativo
};

// Looks the code up with the option's own query; the name comes back through the last argument.
bool leFiltroSite(const FiltroSite& f, int codigo, QString& nome) {
    return leDescricao(f.leitura, codigo, nome);
}

// The profit of a price over a cost ((price - cost) / cost x 100), two decimals; nothing when
// it cannot be computed.
std::optional<double> margemSite(double preco, double custo) {
    // Without a cost there is no margin, and callers show 0 in its place. Otherwise a price of
    // 12.50 over a cost of 10 gives 2.5 / 10 x 100 = 25.
    if (custo == 0.0) {
        return std::nullopt;
    }
    const double m = (preco - custo) / custo * 100.0;
    return std::isfinite(m) ? std::optional<double>(arredonda_valor(m, 2)) : std::nullopt;
}

// The work happens on the rows of tbtemp_, which hold for cost, sale and promotion the current
// value, the new value and a percentage. btnfiltrarClick loads them, typing or btnreajustarClick
// changes the new values, and btngravarClick writes the differences to the products. The price
// files and labels read the new values straight from the list, so they need no save first. The
// cost percentage compares new cost with current cost; the other two are profits over the new
// cost.
class Tfrmmov_alteracao_preco_produto_site : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_preco_produto_site(QWidget* pai)
        : JanelaAlteracaoLote(pai, "frmmov_alteracao_preco_produto_site", kTituloSite) {
        auto* caixa = new QGroupBox(QStringLiteral("Filtro do Reajuste "), this);
        caixa->setObjectName(QStringLiteral("gbfiltro"));
        auto* lc = new QHBoxLayout(caixa);
        filtro_ = new QButtonGroup(caixa);
        for (int i = 0; i < 5; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(kFiltrosSite[i].texto), caixa);
            r->setObjectName(QString::fromLatin1(kFiltrosSite[i].opcao));
            // The id is the index in kFiltrosSite, which tipo() and escolheFiltro use to find the
            // option's row.
            filtro_->addButton(r, i);
            lc->addWidget(r);
        }
        // Without families the option is not offered.
        filtro_->button(kFiltroFamilia)->setVisible(
            verifica_parametro_empresa(QStringLiteral("UTILIZA_FAMILIA_CAD_PRODUTO")));
        // idClicked comes from the user's clicks and not from setChecked, so code that picks an
        // option has to call escolheFiltro itself, as btnlimparClick does.
        connect(filtro_, &QButtonGroup::idClicked, this,
                [this](int id) { executa([this, id] { escolheFiltro(id); }); });
        filtros_->addWidget(caixa);
        auto* linha = new QHBoxLayout;
        // One code box serves all five options. The lookup asks for tipo() each time it runs, so
        // it follows the option chosen at that moment.
        codigo_ = &codigo(linha, "edtfiltro", QStringLiteral("Filtro"), "sbfiltro",
                          "edtdescricao_filtro", {}, {},
                          [this](int c, QString& nome) {
                              return leFiltroSite(kFiltrosSite[tipo()], c, nome);
                          },
                          QStringLiteral("Descrição do Filtro"));
        codigo_->botao->setToolTip(QStringLiteral("Consulta"));
        filtros_->addLayout(linha);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        // The fields are declared before montaLista names them as columns and before defineValores
        // attaches its handlers to them.
        campoLista(tbtemp_, "PRECO_CUSTO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_CUSTO_NOVO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_CUSTO_AJUSTE", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA_NOVO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA_AJUSTE", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_PROMOCAO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_PROMOCAO_NOVO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_PROMOCAO_AJUSTE", TipoCampoLista::Float);
        campoLista(tbtemp_, "INATIVO", TipoCampoLista::String, 1);
        const QString v2 = QStringLiteral(",0.00");
        const QString v3 = QStringLiteral(",0.000");
        montaLista({{"PRECO_CUSTO", QStringLiteral("Custo Atual"), v3, true},
                    {"PRECO_CUSTO_NOVO", QStringLiteral("Custo Novo"), v3},
                    {"PRECO_CUSTO_AJUSTE", QStringLiteral("% Ajuste"), v2},
                    {"PRECO_VENDA", QStringLiteral("Preço Atual"), v2, true},
                    {"PRECO_VENDA_NOVO", QStringLiteral("Preço Novo"), v2},
                    {"PRECO_VENDA_AJUSTE", QStringLiteral("% Lucro"), v2},
                    {"PRECO_PROMOCAO", QStringLiteral("Prom. Atual"), v2, true},
                    {"PRECO_PROMOCAO_NOVO", QStringLiteral("Prom. Novo"), v2},
                    {"PRECO_PROMOCAO_AJUSTE", QStringLiteral("% Lucro"), v2},
                    {"INATIVO", QStringLiteral("Inat."), {}, true}},
                   cReferencia, true);
        // Each sortable column has an ascending and a descending index. dbprodutoTitleClick builds
        // the second name by adding "_DESC" to the first, so the names must keep that pattern.
        tbtemp_.addIndex("IDXDESCRICAO", "DESCRICAO_PRODUTO");
        tbtemp_.addIndex("IDXDESCRICAO_DESC", "DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO");
        tbtemp_.addIndex("IDXREFERENCIA", "REFERENCIA_PRODUTO");
        tbtemp_.addIndex("IDXREFERENCIA_DESC", "REFERENCIA_PRODUTO", "REFERENCIA_PRODUTO");
        // Maps a column that takes no typing to the one where the cursor should land: product and
        // description to the reference, and each current value to the new value at its right, for
        // example cCusto (4) to cCustoNovo (5).
        teclas_->saltoColuna = [](int c) {
            switch (c) {
                case cProduto:
                case cDescricao:
                    return static_cast<int>(cReferencia);
                case cCusto:
                case cVenda:
                case cPromocao:
                    return c + 1;
                default:
                    return c;
            }
        };
        teclas_->colunasDecimais = {cCustoNovo, cCustoAjuste, cVendaNovo,
                                    cVendaLucro, cPromocaoNovo, cPromocaoLucro};
        // The handler already in place is copied before being replaced, so the new one can pass on
        // the keys it does not treat. Calling teclas_->tecla from inside would call itself without
        // end.
        auto teclasLista = teclas_->tecla;
        teclas_->tecla = [this, teclasLista](int tecla, Qt::KeyboardModifiers mods) {
            const int c = grade_->currentIndex().column();
            // Back over the current price to the percentage before it.
            if (tecla == Qt::Key_Left && (c == cVendaNovo || c == cPromocaoNovo)) {
                // From cVendaNovo (8) the cursor goes to cCustoAjuste (6), and from cPromocaoNovo
                // (11) to cVendaLucro (9). The columns between, 7 and 10, are ones saltoColuna
                // maps forward again, back to where the cursor started.
                teclas_->vaiParaColuna(c == cVendaNovo ? cCustoAjuste : cVendaLucro);
                return true;
            }
            return teclasLista(tecla, mods);
        };
        defineValores();
        connect(grade_, &QTableView::doubleClicked, this,
                [this](const QModelIndex&) { executa([this] { dbprodutoDblClick(); }); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int c) { executa([this, c] { dbprodutoTitleClick(c); }); });

        // Comes last because it places its row relative to what the body layout already holds.
        montaReajuste();
    }

private:
    // checkedId is -1 while no option is chosen; the result is then 0, a usable index that means
    // supplier. btnfiltrarClick tests checkedId itself, since this value cannot tell the two cases
    // apart.
    int tipo() const { return std::max(filtro_->checkedId(), 0); }

    // What typing into each editable value does to the row; a cell left as it was does nothing,
    // so a stored cost of three decimals is not cut to the two a typed value takes.
    void defineValores() {
        // Blank text and text that is not a number both come out as no value, so the handlers
        // below treat them alike.
        const auto numero = [](const QString& t) {
            return t.trimmed().isEmpty() ? std::nullopt : ui::leNumero(t.trimmed());
        };
        // A typed new cost updates its percentage over the current cost, then both profits. With a
        // current cost of 10 and a new price of 15, typing 12 gives 20 for the cost percentage and
        // (15 - 12) / 12 = 25 for the profit.
        campo("PRECO_CUSTO_NOVO").onSetText = [this, numero](db::Field& f, const QString& t) {
            if (!ui::numeroDaCelula(f, t, 2).alterado) {
                return;
            }
            const auto v = numero(t);
            if (!v) {
                campo("PRECO_CUSTO_AJUSTE").setValue(0.0);
                return;
            }
            f.setValue(arredonda_valor(*v, 2));
            // Reads the cost back from the field, so the percentage matches the rounded number in
            // the cell and not the raw text. The store above must therefore come first.
            campo("PRECO_CUSTO_AJUSTE").setValue(margemSite(f.asFloat(), valor("PRECO_CUSTO")).value_or(0.0));
            recalculaLucros();
        };
        // The opposite direction: the percentage sets the new cost from the current one. 20 over a
        // cost of 10 gives 12, and the profits are then recomputed over that 12.
        campo("PRECO_CUSTO_AJUSTE").onSetText = [this, numero](db::Field& f, const QString& t) {
            if (!ui::numeroDaCelula(f, t, 2).alterado) {
                return;
            }
            const auto v = numero(t);
            if (!v) {
                campo("PRECO_CUSTO_NOVO").setValue(0.0);
                recalculaLucros();
                return;
            }
            f.setValue(arredonda_valor(*v, 2));
            // Computes from the typed percentage before its rounding to two decimals; the cell
            // keeps the rounded one.
            campo("PRECO_CUSTO_NOVO")
                .setValue(preco_pela_margem_marketplace(valor("PRECO_CUSTO"), *v));
            recalculaLucros();
        };
        // Sale and promotion behave alike, so one pair of handlers is built for each from the
        // field names. The names are captured by value because the strings end with each turn of
        // the loop.
        for (const char* preco : {"PRECO_VENDA", "PRECO_PROMOCAO"}) {
            const std::string novo = std::string(preco) + "_NOVO";
            const std::string lucro = std::string(preco) + "_AJUSTE";
            campo(novo).onSetText = [this, numero, lucro](db::Field& f, const QString& t) {
                if (!ui::numeroDaCelula(f, t, 2).alterado) {
                    return;
                }
                const auto v = numero(t);
                if (!v) {
                    campo(lucro).setValue(0.0);
                    return;
                }
                f.setValue(arredonda_valor(*v, 2));
                // The profit is taken over the new cost, not the current one, so it agrees with
                // what recalculaLucros gives after a cost change.
                campo(lucro).setValue(margemSite(f.asFloat(), valor("PRECO_CUSTO_NOVO")).value_or(0.0));
            };
            campo(lucro).onSetText = [this, numero, novo](db::Field& f, const QString& t) {
                if (!ui::numeroDaCelula(f, t, 2).alterado) {
                    return;
                }
                const auto v = numero(t);
                if (!v) {
                    campo(novo).setValue(0.0);
                    return;
                }
                f.setValue(arredonda_valor(*v, 2));
                // Sets the price from the profit, again over the new cost: 50 over a new cost of
                // 12 gives 18.
                campo(novo).setValue(
                    preco_pela_margem_marketplace(valor("PRECO_CUSTO_NOVO"), *v));
            };
        }
    }

    // The bottom: the option, the target, the value and the buttons.
    void montaReajuste() {
        auto* baixo = new QHBoxLayout;
        auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Reajuste "), this);
        auto* lo = new QVBoxLayout(opcoes);
        // Ids are the positions in the arrays: 0 is profit, 1 is adjustment. btnreajustarClick and
        // the caption below test for 0.
        opcao_ = new QButtonGroup(opcoes);
        const char* nomesOpcao[] = {"rbopcao_lucro", "rbopcao_reajuste"};
        const QString textosOpcao[] = {QStringLiteral("% Lucro"), QStringLiteral("% Reajuste")};
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(textosOpcao[i], opcoes);
            r->setObjectName(QString::fromLatin1(nomesOpcao[i]));
            opcao_->addButton(r, i);
            lo->addWidget(r);
        }
        auto* alvos = new QGroupBox(this);
        auto* la = new QVBoxLayout(alvos);
        // Ids 0, 1 and 2 are cost, sale and promotion, the same order as the field names in
        // btnreajustarClick.
        alvo_ = new QButtonGroup(alvos);
        const char* nomesAlvo[] = {"rbpreco_custo", "rbpreco_venda", "rbpreco_promocao"};
        const QString textosAlvo[] = {QStringLiteral("Preço de Custo"),
                                      QStringLiteral("Preço de Venda"),
                                      QStringLiteral("Preço de Promoção")};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(textosAlvo[i], alvos);
            r->setObjectName(QString::fromLatin1(nomesAlvo[i]));
            alvo_->addButton(r, i);
            la->addWidget(r);
        }
        auto* coluna = new QVBoxLayout;
        rotuloValor_ = new QLabel(QStringLiteral("Valor"), this);
        edtvalor_reajuste_ = new QLineEdit(this);
        edtvalor_reajuste_->setObjectName(QStringLiteral("edtvalor_reajuste"));
        edtvalor_reajuste_->setAlignment(Qt::AlignRight);
        edtvalor_reajuste_->setMaximumWidth(120);
        coluna->addWidget(rotuloValor_);
        coluna->addWidget(edtvalor_reajuste_);
        btnreajustar_ = botao("btnreajustar", QStringLiteral("Reajustar"));
        btnarquivo_texto_ = botao("btnarquivo_texto", QStringLiteral("Gerar Arq.TXT"));
        btnetiqueta_ = botao("btnetiqueta", QStringLiteral("Etiquetas"));
        baixo->addWidget(opcoes);
        baixo->addWidget(alvos);
        baixo->addLayout(coluna);
        baixo->addWidget(btnreajustar_, 0, Qt::AlignBottom);
        baixo->addStretch();
        // Goes in just before the last item, the row of buttons, which therefore is still the last
        // item when it is fetched below.
        corpo_->insertLayout(corpo_->count() - 1, baixo);
        // "Gerar Arq.TXT" and "Etiquetas" before "Limpar" and "Sair", beside "Gravar".
        auto* botoes = static_cast<QBoxLayout*>(corpo_->itemAt(corpo_->count() - 1)->layout());
        botoes->insertWidget(botoes->indexOf(btnlimpar_), btnarquivo_texto_);
        // The position is looked up again because the first insertion pushed btnlimpar_ one place
        // to the right. The labels button thus lands between the file button and "Limpar".
        botoes->insertWidget(botoes->indexOf(btnlimpar_), btnetiqueta_);
        // The same number means something else under the other option, so changing the option
        // empties the box rather than letting an old percentage be applied.
        connect(opcao_, &QButtonGroup::idClicked, this, [this](int) {
            rotuloValor_->setText(opcao_->checkedId() == 0 ? QStringLiteral("% Lucro")
                                                           : QStringLiteral("% Reajuste"));
            edtvalor_reajuste_->clear();
        });
        connect(alvo_, &QButtonGroup::idClicked, this, [this](int) { edtvalor_reajuste_->clear(); });
        connect(btnreajustar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnreajustarClick(); }); });
        connect(btnarquivo_texto_, &QPushButton::clicked, this,
                [this] { executa([this] { btnarquivo_textoClick(); }); });
        connect(btnetiqueta_, &QPushButton::clicked, this,
                [this] { executa([this] { btnetiquetaClick(); }); });
    }

    // Both helpers work on the current row of tbtemp_, so whoever calls them in a loop decides the
    // row by moving the cursor.
    db::Field& campo(const std::string& nome) { return tbtemp_.fieldByName(nome); }
    double valor(const char* nome) { return tbtemp_.fieldByName(nome).asFloat(); }

    // Both margins over the row's new cost.
    void recalculaLucros() {
        // Must run after the new cost is stored, since it reads it from the row. Each profit
        // stands alone: with a new cost of 0 both become 0.
        const double custo = valor("PRECO_CUSTO_NOVO");
        campo("PRECO_VENDA_AJUSTE").setValue(margemSite(valor("PRECO_VENDA_NOVO"), custo).value_or(0.0));
        campo("PRECO_PROMOCAO_AJUSTE")
            .setValue(margemSite(valor("PRECO_PROMOCAO_NOVO"), custo).value_or(0.0));
    }

    // The id must be a valid index of kFiltrosSite. The button is checked here as well, for calls
    // that do not come from a click. The typed code is cleared because the same number under
    // another option names a different record.
    void escolheFiltro(int id) {
        filtro_->button(id)->setChecked(true);
        const FiltroSite& f = kFiltrosSite[id];
        codigo_->rotulo->setText(QString::fromUtf8(f.rotulo));
        codigo_->rotuloDescricao->setText(QString::fromUtf8(f.rotuloDescricao));
        codigo_->consulta = QString::fromLatin1(f.consulta);
        codigo_->cadastro = QString::fromLatin1(f.cadastro);
        codigo_->codigo->clear();
        codigo_->descricao->clear();
    }

    void consultaCodigo(CodigoFiltro& c) override {
        // The search for people is shared by several kinds of person, so the flags are set to
        // suppliers alone before the base call. The other options use searches of their own and
        // leave the flags untouched.
        if (tipo() == kFiltroFornecedor) {
            consulta_fornecedores = true;
            consulta_clientes = consulta_transportadoras = consulta_vendedores =
                consulta_funcionarios = consulta_convenios = false;
            origem_dados = QStringLiteral("Servidor");
        }
        JanelaAlteracaoLote::consultaCodigo(c);
        // Puts this screen's title back in the shared variable once the base call returns.
        titulo_tela_atual = windowTitle();
    }

    void abreCadastro(CodigoFiltro& c) override {
        JanelaAlteracaoLote::abreCadastro(c);
        titulo_tela_atual = windowTitle();
        // The shared privileges are loaded again under this screen's name after the registration
        // window has been used, so later checks apply to this screen.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaSite);
    }

    // Returns to the starting state: empty list, sale price, adjustment, supplier. Checking
    // buttons from code does not emit idClicked, so the caption, the percentage box and the filter
    // are set here by hand.
    void btnlimparClick() override {
        esvaziaLista();
        alvo_->button(1)->setChecked(true);
        opcao_->button(1)->setChecked(true);
        rotuloValor_->setText(QStringLiteral("% Reajuste"));
        edtvalor_reajuste_->clear();
        escolheFiltro(kFiltroFornecedor);
        codigo_->codigo->setFocus();
    }

    void btnfiltrarClick() override {
        postaPendente();
        // Each check puts the focus on the control to correct before showing its message. The rest
        // of the method counts on mostra_mensagem with true not returning.
        if (filtro_->checkedId() < 0) {
            filtro_->button(kFiltroFornecedor)->setFocus();
            mostra_mensagem(QStringLiteral("Filtro não Informado. Verifique..."), true);
        }
        const FiltroSite& f = kFiltrosSite[tipo()];
        if (!codigo_->confere()) {
            codigo_->codigo->setFocus();
            mostra_mensagem(QString::fromUtf8(f.aviso), true);
        }
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        // The column is joined in from the fixed table, while the company and the code are bound
        // as parameters. The conditions on SP and INATIVO sit in the WHERE, so a product without a
        // matching subgroup is left out despite the outer join, and so is one whose INATIVO is
        // null.
        db::Statement st(dm->Firebird, std::string(R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.REFERENCIA,
 PR.PRECO_CUSTO, PR.PRECO_VENDA, PR.PRECO_PROMOCAO
FROM CAD_PRODUTO PR
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
WHERE PR.EMPRESA = :EMPRESA AND PR.INATIVO <> '2' AND SP.INTEGRA_PRODUTOS_MARKETPLACE = '2'
 AND )sql") + f.coluna + " = :CODIGO ORDER BY PR.DESCRICAO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO") = codigo_->valor();
        st.execute();
        {
            // Both guards last for the inner block, so the rows are loaded quietly and the guards
            // are gone before mostraLista shows the result.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            const auto arredonda = [](const db::Value& v, int casas) {
                // A null price enters the list as 0, so the arithmetic below has a number to work
                // with.
                return v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), casas);
            };
            while (st.next()) {
                novaLinhaProduto(st.field(0).asInteger(), st.field(1), st.field(2), st.field(3));
                const double custo = arredonda(st.field(4), 3);
                const double venda = arredonda(st.field(5), 2);
                const double promocao = arredonda(st.field(6), 2);
                campo("PRECO_CUSTO").setValue(custo);
                // New values start equal to the current ones, both set from the same rounded
                // number. gravaProdutos can therefore compare them exactly and finds nothing to
                // write in a row nobody touched.
                campo("PRECO_CUSTO_NOVO").setValue(custo);
                campo("PRECO_CUSTO_AJUSTE").setValue(0.0);
                campo("PRECO_VENDA").setValue(venda);
                campo("PRECO_VENDA_NOVO").setValue(venda);
                campo("PRECO_PROMOCAO").setValue(promocao);
                campo("PRECO_PROMOCAO_NOVO").setValue(promocao);
                recalculaLucros();
                // Starts blank because the query has already left out the products marked '2'; a
                // mark seen later was made on this screen.
                campo("INATIVO").setAsString(QString());
                tbtemp_.post();
            }
            tbtemp_.setIndexName("IDXREFERENCIA");
        }
        // Records the index just set, so that the first click on the reference header turns the
        // order to descending.
        ordem_ = QStringLiteral("IDXREFERENCIA");
        edtvalor_reajuste_->setText(ui::formataNumero(0.0, QStringLiteral(",0.00")));
        mostraLista(cCustoNovo);
    }

    void btnreajustarClick() {
        postaPendente();
        const QString texto = edtvalor_reajuste_->text().trimmed();
        // A blank box and an unreadable number both give no value and end in the message below. *p
        // is read after that message, which relies on it not returning.
        const std::optional<double> p = texto.isEmpty() ? std::nullopt : ui::leNumero(texto);
        const bool lucro = opcao_->checkedId() == 0;
        if (!p) {
            edtvalor_reajuste_->setFocus();
            mostra_mensagem(lucro ? QStringLiteral(
                                        "Percentual do Lucro não Informado ou Inválido. Verifique...")
                                  : QStringLiteral("Percentual do Reajuste não Informado ou "
                                                   "Inválido. Verifique..."),
                            true);
        }
        const double f = *p / 100.0;
        const int alvo = alvo_->checkedId();
        const char* novos[] = {"PRECO_CUSTO_NOVO", "PRECO_VENDA_NOVO", "PRECO_PROMOCAO_NOVO"};
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            // The loop edits prices and percentages, none of which is part of an index, so posting
            // a row does not change its place while the list is being walked.
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                tbtemp_.edit();
                // With no target chosen checkedId is -1, and the clamp keeps the index inside the
                // array.
                const char* destino = novos[std::clamp(alvo, 0, 2)];
                // "% Lucro" sets the price from a cost (the current one for the cost itself);
                // "% Reajuste" compounds on the new value.
                const double base = !lucro              ? valor(destino)
                                    : alvo == 0         ? valor("PRECO_CUSTO")
                                                        : valor("PRECO_CUSTO_NOVO");
                // Profit of 25 over a cost of 10 gives 12.50 however often it is applied. An
                // adjustment of 10 on 20 gives 22, and a second click gives 24.20, since it starts
                // from the new value.
                const double novo = lucro ? base * (1.0 + f) : base * f + base;
                campo(destino).setValue(std::isfinite(novo) ? arredonda_valor(novo, 2) : 0.0);
                // Read after the new value is stored, so that when the target is the cost itself
                // the two profits use the cost just computed.
                const double custo = valor("PRECO_CUSTO_NOVO");
                const auto ajuste = margemSite(custo, valor("PRECO_CUSTO"));
                const auto venda = margemSite(valor("PRECO_VENDA_NOVO"), custo);
                const auto promocao = margemSite(valor("PRECO_PROMOCAO_NOVO"), custo);
                // All three percentages or none: if the current cost or the new cost is 0, one of
                // the margins cannot be computed and the row shows 0 in all three. recalculaLucros
                // differs here, as it treats each profit alone.
                const bool calculou = ajuste && venda && promocao;
                campo("PRECO_CUSTO_AJUSTE").setValue(calculou ? *ajuste : 0.0);
                campo("PRECO_VENDA_AJUSTE").setValue(calculou ? *venda : 0.0);
                campo("PRECO_PROMOCAO_AJUSTE").setValue(calculou ? *promocao : 0.0);
                tbtemp_.post();
            }
            tbtemp_.first();
        }
        // The loop ran silenced, so the grid is told once, after the cursor is back on the first
        // row.
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    // Toggles the inactive mark of the row in the list; the product itself changes when
    // gravaProdutos runs. An empty list, or a row without a description, has no product to mark.
    void dbprodutoDblClick() {
        if (tbtemp_.isEmpty() || campo("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
            return;
        }
        // The row may already be in edit from a value being typed. In that case the edit goes on,
        // and the post below stores both changes.
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            tbtemp_.edit();
        }
        campo("INATIVO").setAsString(campo("INATIVO").asString() == QLatin1String("2")
                                         ? QString()
                                         : QStringLiteral("2"));
        tbtemp_.post();
    }

    // Description and reference sort ascending, then descending on the next click.
    void dbprodutoTitleClick(int coluna) {
        QString base;
        if (coluna == cDescricao) {
            base = QStringLiteral("IDXDESCRICAO");
        } else if (coluna == cReferencia) {
            base = QStringLiteral("IDXREFERENCIA");
        } else {
            return;
        }
        // A row still being edited is posted before the index changes, since the new order moves
        // the cursor to the first row.
        postaPendente();
        // Clicks on one header alternate, for example IDXDESCRICAO, IDXDESCRICAO_DESC,
        // IDXDESCRICAO. Coming from the other column, the comparison fails and the order starts
        // ascending.
        ordem_ = ordem_ == base ? base + QStringLiteral("_DESC") : base;
        tbtemp_.setIndexName(ordem_.toStdString());
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    void btngravarClick() override {
        // Whoever may only look at the screen cannot write prices (F10 included).
        if (!permite_gravar_tela) {
            return;
        }
        // A false result ends the save before anything is written.
        if (!iniciaGravacao(filtro_->button(kFiltroFornecedor),
                            QStringLiteral("Desejas Atualizar o Preço de Venda dos Produtos ?"))) {
            return;
        }
        {
            // Lives for the inner block, so it covers the product writes and has ended before the
            // labels are offered.
            TelaAuditoria tela(QStringLiteral("frmcad_produto"), kTelaSite);
            gravaProdutos();
        }
        finaliza_barra_progresso();
        // The labels come before the clearing because they are printed from the list, which
        // btnlimparClick empties.
        btnetiquetaClick();
        btnlimparClick();
    }

    // Each product in its own transaction; only the prices that differ from the current ones,
    // rounded to two decimals, and the inactive mark. A product gone meanwhile is skipped.
    void gravaProdutos() {
        // The columns the edited product is opened with. Each field assigned below has to be in
        // this list.
        GravacaoProdutos gravacao(
            "PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO, UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO, "
            "INATIVO");
        const char* pares[][2] = {{"PRECO_CUSTO", "PRECO_CUSTO_NOVO"},
                                  {"PRECO_VENDA", "PRECO_VENDA_NOVO"},
                                  {"PRECO_PROMOCAO", "PRECO_PROMOCAO_NOVO"}};
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            const int codigo = campo("PRODUTO").asInteger();
            if (!gravacao.edita(codigo)) {
                continue;
            }
            db::ClientDataSet& produto = gravacao.produto();
            for (const auto& par : pares) {
                // Compares the two values of the list, not the stored product. A price left alone
                // here keeps what the database holds, including a third decimal of cost or a
                // change made by someone else since the filter; a changed one, say 12.346, is
                // written as 12.35.
                if (valor(par[0]) != valor(par[1])) {
                    produto.fieldByName(par[0]).setValue(arredonda_valor(valor(par[1]), 2));
                }
            }
            // Sets the mark and does not clear it: a blank in the list leaves the product's own
            // value as it is.
            if (campo("INATIVO").asString() == QLatin1String("2")) {
                produto.fieldByName("INATIVO").setAsString(QStringLiteral("2"));
            }
            gravacao.grava();
        }
        tbtemp_.first();
    }

    // Runs from its button and also at the end of a save. Answering no just returns, so the save
    // goes on to clear the screen.
    void btnetiquetaClick() {
        postaPendente();
        if (!mostra_confirmacao(QStringLiteral("Desejas Imprimir as Etiquetas dos Produtos ?"))) {
            return;
        }
        // Prints the new sale price, which after a filter equals the current one until somebody
        // changes it.
        imprimeEtiquetas("PRECO_VENDA_NOVO", codigo_etiqueta_empresa());
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    // The list as it stands, saved or not, in its order.
    void btnarquivo_textoClick() {
        postaPendente();
        inicia_barra_progresso(0, QStringLiteral("Exportando os Dados. Aguarde..."));
        std::vector<PrecoMarketplace> precos;
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            // The references are taken once and read on every turn; they give the values of
            // whichever row the cursor is on.
            const db::Field& produto = campo("PRODUTO");
            const db::Field& preco = campo("PRECO_VENDA_NOVO");
            const db::Field& promocao = campo("PRECO_PROMOCAO_NOVO");
            precos.reserve(static_cast<std::size_t>(tbtemp_.recordCount()));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                precos.push_back({produto.asInteger(), preco.asFloat(), promocao.asFloat()});
            }
            tbtemp_.first();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
        const QString pasta = dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString();
        // Each file takes its own moment, so the two names may differ by a second. The final
        // message shows the B2W name.
        const QDateTime b2w = QDateTime::currentDateTime();
        const ArquivosMarketplace arquivos =
            nomes_arquivos_marketplace(pasta, b2w, QDateTime::currentDateTime());
        // Whatever fails in writing arrives here as a runtime_error whose text already names the
        // file. The progress bar is closed before the message, which is expected not to return, so
        // the success text below is not reached.
        try {
            grava_arquivos_marketplace(
                arquivos, dm->qryempresa.fieldByName("CNPJ_CPF").asString(), precos);
        } catch (const std::runtime_error& e) {
            finaliza_barra_progresso();
            mostra_mensagem(QString::fromUtf8(e.what()), true);
        }
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso!\nSalvo em ") + arquivos.b2w);
    }

    QButtonGroup* filtro_ = nullptr;
    // Points to the code box that codigo() creates in the constructor; its labels and screens are
    // rewritten by escolheFiltro.
    CodigoFiltro* codigo_ = nullptr;
    QButtonGroup* opcao_ = nullptr;
    QButtonGroup* alvo_ = nullptr;
    QLabel* rotuloValor_ = nullptr;
    QLineEdit* edtvalor_reajuste_ = nullptr;
    QPushButton* btnreajustar_ = nullptr;
    QPushButton* btnarquivo_texto_ = nullptr;
    QPushButton* btnetiqueta_ = nullptr;
    // Name of the index in use, kept so that a header click can tell a repeat from a change of
    // column.
    QString ordem_;
};

}  // namespace

void registra_tela_marketplace_preco() {
    // Registers a factory, so the window is built when the screen is asked for and belongs to the
    // caller through the returned pointer.
    registerScreen(kTelaSite, kTituloSite, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_alteracao_preco_produto_site>(pai);
    });
}

}  // namespace zx::produtos
