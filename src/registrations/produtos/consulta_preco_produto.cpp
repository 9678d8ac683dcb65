// The price check: one product typed or scanned, its sale and promotion prices and its stock
// in large figures, beside its registration data, photo and (grade mode) its barcodes' stock.
// It writes nothing and hands nothing back.

#include "registrations/produtos/consultas_produto.h"

#include "app/preco_venda.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace zx::produtos {

namespace {

// Reads from the company dataset that dm keeps open. The switches tested in this file are text,
// and "2" is the value that turns them on.
QString campo_empresa(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asString();
}

// A price table's description; nothing for an unknown number.
std::optional<QString> descricao_tabela_preco(int numero) {
    db::Statement st(dm->Firebird,
                     "SELECT DESCRICAO FROM MOV_TABELA_PRECO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    // The number is tested after the query, so zero or a negative number gives nothing whatever
    // the table holds. sai_tabela relies on this, because an empty field reaches here as 0.
    if (numero <= 0 || !st.next()) {
        return std::nullopt;
    }
    return st.field(0).asString();
}

}  // namespace

// The order of the tests is the rule: the reference switch wins over the barcode type, so a
// company with the switch at "2" and the type "Grade" gets Referencia.
ModoCodigo modo_codigo_produto() {
    const QString tipo = campo_empresa("TIPO_CODIGO_BARRAS");
    if (campo_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return ModoCodigo::Referencia;
    }
    if (tipo == QLatin1String("Simples")) {
        return ModoCodigo::Simples;
    }
    if (tipo == QLatin1String("Grade")) {
        return ModoCodigo::Grade;
    }
    // QStringLiteral is needed for the "º". In a UTF-8 source, QLatin1String would read its two
    // bytes as two characters and the comparison would fail.
    if (tipo == QStringLiteral("Nº Série")) {
        return ModoCodigo::Serie;
    }
    // An empty or unknown type ends here, with the field read as a plain product code.
    return ModoCodigo::Cadastro;
}

int casas_preco_venda() {
    bool ok = false;
    const int n = campo_empresa("QTDE_CASA_DECIMAL_PRECO_VENDA").trimmed().toInt(&ok);
    // "4" gives 4, while "7", "1", an empty column or text that is no number gives 2.
    return ok && n >= 2 && n <= 6 ? n : 2;
}

// The text is compared exactly as passed, so the caller must first bring it to the stored form:
// produto_digitado pads it for simple barcodes and filters it for grade ones.
std::optional<std::pair<int, double>> produto_codigo_barra(const QString& codigo) {
    db::Statement st(dm->Firebird,
                     "SELECT PRODUTO, ESTOQUE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND "
                     "CODIGO_BARRA = :CODIGO_BARRA");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO_BARRA") = codigo;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    return std::pair{st.field(0).asInteger(), st.field(1).asDouble()};
}

ProdutoDigitado produto_digitado(ModoCodigo modo, const QString& digitado) {
    ProdutoDigitado r;
    r.texto = digitado;
    const auto codigo = [&r](const QString& texto) {
        bool numero = false;
        // The leading "0" lets an empty text be read as 0 instead of failing, and "12" becomes
        // "012", still 12 in base ten. "-5" becomes "0-5" and fails, as do "12A" and a number too
        // large for an int; a failure leaves the product empty and clears the text.
        const int c = (QStringLiteral("0") + texto).toInt(&numero);
        if (numero) {
            r.produto = c;
        } else {
            r.texto.clear();
        }
    };
    switch (modo) {
        // The reference is tried first, so if product 7 has the reference "100", typing 100 opens
        // product 7 even when a product 100 exists. Either way the field keeps the typed text,
        // unless the fallback fails to read it as a number.
        case ModoCodigo::Referencia: {
            db::Statement st(dm->Firebird,
                             "SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = :REFERENCIA");
            st.param("EMPRESA") = empresa_atual;
            st.param("REFERENCIA") = digitado;
            st.execute();
            if (st.next()) {
                r.produto = st.field(0).asInteger();
            } else {
                codigo(digitado);
            }
            break;
        }
        case ModoCodigo::Simples: {
            r.texto = filtra_codigo_barras(digitado);
            // The padding is used for the lookup alone, and r.texto stays unpadded. A typed 789 is
            // searched as 0000000000789, and when no barcode row has that, the fallback takes it
            // as product code 789.
            if (const auto barra = produto_codigo_barra(completa_zeros_esquerda(r.texto, 13))) {
                r.produto = barra->first;
            } else {
                codigo(r.texto);
            }
            break;
        }
        case ModoCodigo::Grade: {
            r.texto = filtra_codigo_barras(digitado);
            if (const auto barra = produto_codigo_barra(r.texto)) {
                r.produto = barra->first;
                // This is the one mode that fills estoque_barra, which tells pesquisa to show the
                // barcode's stock instead of the product's.
                r.estoque_barra = barra->second;
            } else {
                // There is no fallback to the product code here. The product stays empty, and
                // pesquisa takes that as not found.
                r.texto.clear();
            }
            break;
        }
        case ModoCodigo::Serie:
            // A serial number is searched exactly as typed, neither filtered nor padded.
            if (const auto barra = produto_codigo_barra(digitado)) {
                r.produto = barra->first;
            } else {
                codigo(digitado);
            }
            break;
        case ModoCodigo::Cadastro: codigo(digitado); break;
    }
    return r;
}

QString rotulo_codigo_produto(ModoCodigo modo) {
    // Indexed by the numeric value of ModoCodigo, so the captions must follow the enum's order:
    // Referencia 0, Simples 1, Grade 2, Serie 3, Cadastro 4. A new mode needs its caption at the
    // same position, or the later ones shift and the last index runs past the end.
    static const char* const rotulos[] = {"Referência", "Código de Barra", "Código de Barra", "Número Série",
                                          "Cadastro"};
    return QString::fromUtf8(rotulos[static_cast<int>(modo)]);
}

QPixmap foto_produto(int produto) {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 (SEQ) FROM CAD_IT_PRODUTO_FOTO WHERE EMPRESA = :EMPRESA AND CADASTRO = "
                     ":CADASTRO ORDER BY SEQ");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = produto;
    st.execute();
    // Without a photo row the sequence is 0, and the file named 00 is still looked for.
    const int seq = st.next() ? st.field(0).asInteger() : 0;
    // The company and the sequence are padded to two digits and the product is not: company 1,
    // product 45, sequence 3 gives Foto/Produto/Produto_01_45/03 under the server folder, before
    // the extension.
    const QString base = QDir(diretorio_servidor)
                             .filePath(QStringLiteral("Foto/Produto/Produto_%1_%2/%3")
                                           .arg(empresa_atual, 2, 10, QLatin1Char('0'))
                                           .arg(produto)
                                           .arg(seq, 2, 10, QLatin1Char('0')));
    for (const char* extensao : {".jpg", ".bmp"}) {
        QPixmap foto;
        // A .jpg that exists but cannot be loaded does not end the search; the .bmp is tried next.
        if (QFileInfo::exists(base + QLatin1String(extensao)) && foto.load(base + QLatin1String(extensao))) {
            return foto;
        }
    }
    // A null pixmap means no photo, which carrega_foto tests before it sets the image.
    return {};
}

namespace {

// The key the window is registered under, also used as its object name. The stock count window
// opens this screen with the same text written out, so a change has to be made in both places.
constexpr const char* kTelaConsultaPreco = "frmcons_produto_individual";

// The outer joins keep a product that has no subgroup, line or shelf; those descriptions then come
// back null. The group is reached through the subgroup, and as joining text with null gives null
// in SQL, a subgroup without a group shows an empty description.
const char* const kSqlProdutoIndividual =
    "SELECT P.EMPRESA, P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.SUBGRUPO_PRODUTO, "
    "GP.DESCRICAO || ' / ' || SP.DESCRICAO AS DESCRICAO_SUBGRUPO, P.LINHA_PRODUTO, LP.DESCRICAO AS DESCRICAO_LINHA, "
    "P.PRECO_VENDA, P.PRECO_PROMOCAO, P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO, P.PRECO_CUSTO, "
    "P.ESTOQUE, P.ESTOQUE_MINIMO, P.ESTOQUE_MAXIMO, P.ESTOQUE_EMPENHADO, P.PRIORIDADE_COMPRA, P.LOCALIZACAO_PRODUTO, "
    "LF.DESCRICAO AS DESCRICAO_LOCALIZACAO_PRODUTO, P.PRECO_VENDA_MINIMO "
    "FROM CAD_PRODUTO P "
    "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON SP.EMPRESA = P.EMPRESA AND SP.CADASTRO = P.SUBGRUPO_PRODUTO "
    "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO "
    "LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON LP.EMPRESA = P.EMPRESA AND LP.CADASTRO = P.LINHA_PRODUTO "
    "LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LF ON LF.EMPRESA = P.EMPRESA AND LF.CADASTRO = P.LOCALIZACAO_PRODUTO "
    "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO";

// produto_ and descricao_ describe the product on screen, and the lookup and registration windows
// are opened from them. Most boxes have no member of their own and are reached by object name
// through define and mostra_junto. FormShow settles modo_ before a search can run, and limpa
// brings everything back to the empty state.
class Tfrmcons_produto_individual : public ui::Janela {
public:
    explicit Tfrmcons_produto_individual(QWidget* pai)
        : ui::Janela(pai), provider_barras_(dm->Firebird, "CAD_IT_PRODUTO_CODIGO_BARRA") {
        setObjectName(QString::fromLatin1(kTelaConsultaPreco));
        setWindowTitle(QStringLiteral("Consulta dos Produtos"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        provider_barras_.setSql(
            "SELECT EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, TAMANHO, COR, ESTOQUE, UNIDADE, UNIDADE_CONVERSAO "
            "FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ");
        // The dataset stays closed here, because the query needs both parameters and abre_barras
        // is what sets them.
        cdsbarras_.setProvider(&provider_barras_);
        monta_tela();

        defineTecla(Qt::Key_F2, [] {});  // the price check does not open itself
        // Both the main and the keypad Enter are taken over. In the code field they search, on a
        // button they press it, and elsewhere they move to the next field.
        for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
            defineTecla(k, [this] {
                if (focusWidget() == edtcodigo_) {
                    pesquisa();
                } else if (auto* b = qobject_cast<QAbstractButton*>(focusWidget())) {
                    b->click();
                } else {
                    focusNextChild();
                }
            });
        }
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtcodigo_) {
                abre_cadastro_produto();
            } else if (focusWidget() == edttabela_) {
                abreTela(QStringLiteral("frmmov_tabela_preco_venda"), this);
                // Windows write their caption to this shared variable as they are built, so it is
                // set back once the child window has closed. The other calls of abreTela in this
                // class do the same.
                titulo_tela_atual = windowTitle();
            }
        });
        // Does the same as the "..." button beside the focused field; in other fields it does
        // nothing.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtcodigo_) {
                consulta_produto();
            } else if (focusWidget() == edttabela_) {
                consulta_tabela();
            }
        });
    }

    ~Tfrmcons_produto_individual() override {
        // The grid goes before its model and the model before the dataset it reads. Left to Qt,
        // these children would be deleted by the base class destructor, which runs after the
        // member cdsbarras_ is already destroyed.
        hide();
        delete dbgrade_;
        delete modelo_;
        cdsbarras_.close();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // A window can receive more than one show event. The flag makes FormShow run on the first,
        // so showing the window again does not wipe the product on screen.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { FormShow(); });
        }
    }

private:
    // The object name is more than a label: define and mostra_junto find the box by it. Read-only
    // boxes refuse the focus, so Tab and Enter pass from one editable field to the next.
    QLineEdit* caixa(const char* nome, bool leitura = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        if (leitura) {
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    }

    QLabel* figura(const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("color: red; font-size: 28px; font-weight: bold;"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // Push buttons in a QDialog are auto-default, so Enter in a field could press one of them.
        // Turning this off leaves Enter to the handler set in the constructor.
        b->setAutoDefault(false);
        return b;
    }

    // linha is the next free grid row, and each block moves it on as it adds rows. Columns 0 to 5
    // hold the data and column 6 the photo. Widgets used later by pointer go into members; the
    // others are found by name.
    void monta_tela() {
        auto* l = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        int linha = 0;
        const auto rotulo = [this](const char* nome, const QString& texto) {
            auto* r = new QLabel(texto, this);
            r->setObjectName(QLatin1String(nome));
            return r;
        };
        // Price table and the three figures.
        edttabela_ = caixa("edttabela_preco", false);
        edtdescricao_tabela_ = caixa("edtdescricao_tabela_preco");
        btntabela_ = botao("btntabela_preco", QStringLiteral("..."));
        btntabela_->setToolTip(QStringLiteral("Consulta"));
        lbltabela_ = rotulo("lbltabela_preco", QStringLiteral("Tabela Preço"));
        lbldescricao_tabela_ = rotulo("lbldescricao_tabela_preco", QStringLiteral("Descrição da Tabela de Preço"));
        g->addWidget(lbltabela_, linha, 0);
        g->addWidget(lbldescricao_tabela_, linha, 2, 1, 4);
        ++linha;
        g->addWidget(edttabela_, linha, 0);
        g->addWidget(btntabela_, linha, 1);
        g->addWidget(edtdescricao_tabela_, linha, 2, 1, 4);
        ++linha;
        lblpreco_promocao_ = figura("lblpreco_promocao");
        lblpreco_venda_ = figura("lblpreco_venda");
        lblestoque_ = figura("lblestoque");
        lblrotulo_promocao_ = rotulo("lblrotulo_preco_promocao", QStringLiteral("Preço de Promoção..:"));
        g->addWidget(lblrotulo_promocao_, linha, 0);
        g->addWidget(lblpreco_promocao_, linha, 1);
        g->addWidget(rotulo("lblrotulo_preco_venda", QStringLiteral("Preço de Venda..:")), linha, 2);
        g->addWidget(lblpreco_venda_, linha, 3);
        g->addWidget(rotulo("lblrotulo_estoque", QStringLiteral("Estoque..:")), linha, 4);
        g->addWidget(lblestoque_, linha, 5);
        ++linha;
        // The code and the product's data.
        lblcodigo_ = rotulo("lblcodigo", QStringLiteral("Cadastro"));
        edtcodigo_ = caixa("edtcodigo", false);
        // textEdited comes from the user's typing and not from setText, so the handler does not
        // call itself. setText sends the cursor to the end, hence the saved position: typing "b"
        // between "A" and "C" leaves the cursor after the B.
        connect(edtcodigo_, &QLineEdit::textEdited, this, [this](const QString& t) {
            const int pos = edtcodigo_->cursorPosition();
            edtcodigo_->setText(t.toUpper());
            edtcodigo_->setCursorPosition(pos);
        });
        btnconsulta_ = botao("btnconsulta", QStringLiteral("..."));
        btnconsulta_->setToolTip(QStringLiteral("Consulta"));
        g->addWidget(lblcodigo_, linha, 0);
        g->addWidget(rotulo("lbldescricao", QStringLiteral("Descrição do Produto")), linha, 2, 1, 3);
        g->addWidget(rotulo("lblunidade", QStringLiteral("UN")), linha, 5);
        ++linha;
        g->addWidget(edtcodigo_, linha, 0);
        g->addWidget(btnconsulta_, linha, 1);
        g->addWidget(caixa("edtdescricao"), linha, 2, 1, 3);
        g->addWidget(caixa("edtunidade"), linha, 5);
        ++linha;
        // Each entry is a code box and its description box. An entry takes two grid rows, the
        // labels above and the boxes below.
        const std::pair<const char*, const char*> pares[][2] = {
            {{"edtsubgrupo_produto", "SubGrupo"}, {"edtdescricao_subgrupo", "Descrição do SubGrupo do Produto"}},
            {{"edtlinha_produto", "Linha"}, {"edtdescricao_linha", "Descrição da Linha do Produto"}},
            {{"edtlocalizacao_produto", "Prateleira"},
             {"edtdescricao_localizacao", "Descrição da Localização Física ( Prateleira )"}},
        };
        for (const auto& par : pares) {
            g->addWidget(new QLabel(QString::fromUtf8(par[0].second), this), linha, 0);
            g->addWidget(new QLabel(QString::fromUtf8(par[1].second), this), linha, 2, 1, 4);
            ++linha;
            g->addWidget(caixa(par[0].first), linha, 0, 1, 2);
            g->addWidget(caixa(par[1].first), linha, 2, 1, 4);
            ++linha;
        }
        const std::pair<const char*, const char*> numeros[] = {
            {"edtestoque", "Estoque"},           {"edtestoque_empenhado", "Empenhado"},
            {"edtestoque_disponivel", "Disponível"}, {"edtprioridade_compra", "Prioridade Compra"},
            {"edtestoque_minimo", "Est. Mínimo"},  {"edtestoque_maximo", "Est. Máximo"},
            {"edtpreco_custo", "Preço Custo"},     {"edtpercentual_lucro", "% Lucro"},
            {"edtpercentual_desconto", "% Máximo Desc"},
        };
        int coluna = 0;
        for (const auto& [nome, texto] : numeros) {
            auto* r = new QLabel(QString::fromUtf8(texto), this);
            // The label takes its name from the box, "edtpreco_custo" giving "lblpreco_custo".
            // FormShow hides the cost and profit labels by these names, so the two must keep to
            // the same pattern.
            r->setObjectName(QStringLiteral("lbl") + QLatin1String(nome).mid(3));
            // Six boxes to a line, each line using two grid rows. The eighth entry has coluna 7,
            // so its label lands on linha + 2, column 1, and its box on the row below.
            g->addWidget(r, linha + (coluna / 6) * 2, coluna % 6);
            g->addWidget(caixa(nome), linha + (coluna / 6) * 2 + 1, coluna % 6);
            ++coluna;
        }
        linha += 4;
        imgfoto_ = new QLabel(this);
        imgfoto_->setObjectName(QStringLiteral("imgfoto"));
        imgfoto_->setFixedSize(160, 120);
        // The picture is stretched to the fixed 160 by 120 size, whatever its own proportions.
        imgfoto_->setScaledContents(true);
        g->addWidget(new QLabel(QStringLiteral("Foto"), this), 0, 6);
        g->addWidget(imgfoto_, 1, 6, 6, 1);
        l->addLayout(g);

        dbgrade_ = new QTableView(this);
        dbgrade_->setObjectName(QStringLiteral("dbgrade"));
        dbgrade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbgrade_->verticalHeader()->hide();
        modelo_ = new ui::ModeloGrade(cdsbarras_, this);
        modelo_->defineColunas({{"CODIGO_BARRA", QStringLiteral("Código de Barra")},
                                {"REFERENCIA", QStringLiteral("Referência")},
                                {"TAMANHO", QStringLiteral("Tamanho")},
                                {"COR", QStringLiteral("Cor")},
                                {"ESTOQUE", QStringLiteral("Estoque"), QStringLiteral(",0.000")}});
        ui::ligaGrade(dbgrade_, modelo_);
        l->addWidget(dbgrade_, 1);

        auto* botoes = new QHBoxLayout;
        auto* btnlimpar = botao("btnlimpar", QStringLiteral("Limpar"));
        auto* btnsair = botao("btnsair", QStringLiteral("Sair"));
        botoes->addStretch();
        botoes->addWidget(btnlimpar);
        botoes->addWidget(btnsair);
        l->addLayout(botoes);
        connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpa(); }); });
        connect(btnsair, &QPushButton::clicked, this, [this] { reject(); });
        connect(btnconsulta_, &QPushButton::clicked, this, [this] { executa([this] { consulta_produto(); }); });
        connect(btntabela_, &QPushButton::clicked, this, [this] { executa([this] { consulta_tabela(); }); });
        // editingFinished comes when the user leaves the field, so a typed table number is checked
        // and its description filled in without a button.
        connect(edttabela_, &QLineEdit::editingFinished, this, [this] { executa([this] { sai_tabela(); }); });
    }

    // The name must be one that monta_tela gave to a line edit. findChild returns null for an
    // unknown name, and the result is used untested.
    void define(const char* nome, const QString& texto) {
        findChild<QLineEdit*>(QLatin1String(nome))->setText(texto);
    }

    void mostra_junto(std::initializer_list<const char*> nomes, bool visivel) {
        // Searches for plain QWidget, so that labels and edit boxes can be named in the same list.
        for (const char* n : nomes) {
            findChild<QWidget*>(QLatin1String(n))->setVisible(visivel);
        }
    }

    void FormShow() {
        const bool custo =
            dm->qryusuario_sistema.fieldByName("CONSULTA_PRECO_CUSTO_PRODUTO").asString() == QLatin1String("2");
        // The profit percentage is hidden together with the cost because one gives away the other:
        // a sale price of 15 with 50% profit means a cost of 10.
        mostra_junto({"edtpreco_custo", "lblpreco_custo", "edtpercentual_lucro", "lblpercentual_lucro"}, custo);
        // The mode has to be known before the caption, the grid, the height and limpa below, which
        // all depend on it.
        modo_ = modo_codigo_produto();
        lblcodigo_->setText(rotulo_codigo_produto(modo_));
        dbgrade_->setVisible(modo_ == ModoCodigo::Grade);
        resize(width(), modo_ == ModoCodigo::Grade ? 563 : 390);
        const bool tabelas = campo_empresa("UTILIZA_TABELA_PRECO_VENDA") == QLatin1String("2");
        // The casts give the braced list a single element type, as it mixes line edits, a button
        // and labels.
        for (QWidget* w : {static_cast<QWidget*>(edttabela_), static_cast<QWidget*>(edtdescricao_tabela_),
                           static_cast<QWidget*>(btntabela_), static_cast<QWidget*>(lbltabela_),
                           static_cast<QWidget*>(lbldescricao_tabela_)}) {
            w->setVisible(tabelas);
        }
        // Price tables alone are enough to show the promotion price. Without them the company must
        // both allow sales at that price and have this exact text as its promotion type, accents
        // included.
        const bool promocao =
            tabelas || (campo_empresa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2") &&
                        campo_empresa("TIPO_TABELA_PRECO_PROMOCAO") ==
                            QStringLiteral("Utiliza o Preço de Promoção como Preço a Vista"));
        lblpreco_promocao_->setVisible(promocao);
        lblrotulo_promocao_->setVisible(promocao);
        limpa();
    }

    // Returns the window to no product. It clears every line edit, so the chosen price table goes
    // as well and has to be entered again for the next product.
    void limpa() {
        produto_ = 0;
        descricao_.clear();
        for (auto* e : findChildren<QLineEdit*>()) {
            e->clear();
        }
        if (modo_ == ModoCodigo::Grade) {
            // Asks for the barcodes of product 0, this window's value for no product, so that
            // those of the previous product leave the grid.
            abre_barras(0);
        }
        // Written by hand in the form the masks produce in abre_produto, two decimals for prices
        // and three for stock.
        lblpreco_promocao_->setText(QStringLiteral("0,00"));
        lblpreco_venda_->setText(QStringLiteral("0,00"));
        lblestoque_->setText(QStringLiteral("0,000"));
        imgfoto_->clear();
        edtcodigo_->setFocus();
    }

    void abre_barras(int produto) {
        // The rows are fetched on opening, so the dataset is closed, given its new parameters and
        // opened again. The grid is told at the end, when the new rows are there.
        cdsbarras_.close();
        provider_barras_.param("EMPRESA") = empresa_atual;
        provider_barras_.param("PRODUTO") = produto;
        cdsbarras_.open();
        ui::FonteDados::avisaMudanca(cdsbarras_);
    }

    // Opens product `codigo`; false when there is none.
    bool abre_produto(int codigo) {
        db::Statement st(dm->Firebird, kSqlProdutoIndividual);
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        // Leaves before a field is touched, so a failed call keeps the previous product on screen.
        // The callers that test the result clear the window themselves.
        if (!st.next()) {
            return false;
        }
        const auto numero = [&](const char* c) { return st.fieldByName(c).asDouble(); };
        const auto texto = [&](const char* c) { return st.fieldByName(c).asString(); };
        // Turns a date into day/month/year text, the form handed to the price calculation; a null
        // date becomes an empty text. The capital MM matters, since Qt reads mm as minutes.
        const auto data = [&](const char* c) {
            const QDate d = st.fieldByName(c).asDate();
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        };
        // Set before carrega_foto is called below, because that method takes the product from
        // here.
        produto_ = codigo;
        descricao_ = texto("DESCRICAO");
        define("edtdescricao", descricao_);
        define("edtunidade", texto("UNIDADE"));
        define("edtsubgrupo_produto", texto("SUBGRUPO_PRODUTO"));
        define("edtdescricao_subgrupo", texto("DESCRICAO_SUBGRUPO"));
        define("edtlinha_produto", texto("LINHA_PRODUTO"));
        define("edtdescricao_linha", texto("DESCRICAO_LINHA"));
        define("edtlocalizacao_produto", texto("LOCALIZACAO_PRODUTO"));
        define("edtdescricao_localizacao", texto("DESCRICAO_LOCALIZACAO_PRODUTO"));
        define("edtprioridade_compra", texto("PRIORIDADE_COMPRA"));
        const QString mil = QStringLiteral(",0.000");
        const double estoque = numero("ESTOQUE"), empenhado = numero("ESTOQUE_EMPENHADO");
        // Formatting to three decimals and reading back rounds away the binary residue of the
        // subtraction: 0.3 - 0.1 gives 0.19999999999999998, which comes back as 0.2. A text that
        // cannot be read back counts as 0.
        const double disponivel = ui::leNumero(ui::formataNumero(estoque - empenhado, 3)).value_or(0);
        define("edtestoque", ui::formataNumero(estoque, mil));
        define("edtestoque_empenhado", ui::formataNumero(empenhado, mil));
        define("edtestoque_disponivel", ui::formataNumero(disponivel, mil));
        define("edtestoque_minimo", ui::formataNumero(numero("ESTOQUE_MINIMO"), mil));
        define("edtestoque_maximo", ui::formataNumero(numero("ESTOQUE_MAXIMO"), mil));
        const double venda = numero("PRECO_VENDA"), custo = numero("PRECO_CUSTO"), minimo = numero("PRECO_VENDA_MINIMO");
        define("edtpreco_custo", ui::formataNumero(custo, mil));
        // The profit is measured on the cost: sale 15 and cost 10 show 50.00. When either is zero
        // or less the box stays empty, which also avoids dividing by zero.
        define("edtpercentual_lucro",
               venda > 0 && custo > 0 ? ui::formataNumero((venda - custo) / custo * 100, 2) : QString());
        // The discount is measured on the sale price, unlike the profit above: sale 20 and minimum
        // 18 show 10.00. It stays empty when the product has no minimum price.
        define("edtpercentual_desconto",
               venda > 0 && minimo > 0 ? ui::formataNumero((venda - minimo) / venda * 100, 2) : QString());
        // An empty field or one that is no number gives 0. The table is read at the moment the
        // product is opened.
        const int tabela = edttabela_->text().trimmed().toInt();
        const QString inicio = data("DATA_INICIAL_PRECO_PROMOCAO"), fim = data("DATA_FINAL_PRECO_PROMOCAO");
        const double promocao = numero("PRECO_PROMOCAO");
        const QString cem = QStringLiteral(",0.00");
        // Both figures come from the same function with the same data. The last argument tells
        // them apart, "1" for the sale price and "2" for the promotion price.
        lblpreco_venda_->setText(ui::formataNumero(
            calcula_preco_venda_produto(codigo, QString(), descricao_, tabela, venda, promocao, inicio,
                                        fim, QStringLiteral("1")), cem));
        lblpreco_promocao_->setText(ui::formataNumero(
            calcula_preco_venda_produto(codigo, QString(), descricao_, tabela, venda, promocao, inicio,
                                        fim, QStringLiteral("2")), cem));
        // In grade mode the large figure belongs to the barcode and the callers set it from the
        // barcode row. Writing here would replace, say, the 3 pieces of one size with the 12 of
        // the whole product.
        if (modo_ != ModoCodigo::Grade) {
            lblestoque_->setText(ui::formataNumero(disponivel, mil));
        }
        carrega_foto();
        if (modo_ == ModoCodigo::Grade) {
            abre_barras(codigo);
        }
        return true;
    }

    void carrega_foto() {
        // Cleared first, so a product without a photo does not keep the picture of the one before.
        imgfoto_->clear();
        const QPixmap foto = foto_produto(produto_);
        if (!foto.isNull()) {
            imgfoto_->setPixmap(foto);
        }
    }

    void nao_encontrado() {
        mostra_mensagem(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."));
        // limpa also puts back to zero the barcode stock that pesquisa may already have shown.
        limpa();
    }

    void pesquisa() {
        const QString texto = edtcodigo_->text();
        // An empty field is no search: the product on screen stays and no message appears.
        if (texto.trimmed().isEmpty()) {
            return;
        }
        const ProdutoDigitado d = produto_digitado(modo_, texto);
        // The field shows the text as it was understood, for instance a filtered barcode, or
        // nothing when it could not be read.
        edtcodigo_->setText(d.texto);
        if (d.estoque_barra) {
            lblestoque_->setText(ui::formataNumero(*d.estoque_barra, QStringLiteral(",0.000")));
        }
        // Two failures meet here: the text named no product, or it gave a number that no product
        // of this company has. The second test runs when the first has found a value.
        if (!d.produto || !abre_produto(*d.produto)) {
            nao_encontrado();
        }
        edtcodigo_->setFocus();
        // The text is left selected, so the next typed or scanned code replaces it.
        edtcodigo_->selectAll();
    }

    // Talks to the lookup window through shared variables: the current description goes in, and
    // the chosen code and text come back in codigo_retorno and texto_retorno.
    void consulta_produto() {
        texto_auxiliar_produto_2 = descricao_;
        // Zeroed before the call, so that a 0 afterwards means nothing was chosen and the window
        // stays as it was.
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // Copied at once, because texto_retorno is shared with the other lookups.
        const QString escolhido = texto_retorno;
        if (modo_ == ModoCodigo::Grade) {
            // In grade mode the returned text is looked up as a barcode, and the product comes
            // from that row rather than from codigo_retorno. The barcode's own stock fills the
            // large figure.
            const auto barra = produto_codigo_barra(escolhido);
            if (!barra) {
                limpa();
                return;
            }
            edtcodigo_->setText(escolhido);
            lblestoque_->setText(ui::formataNumero(barra->second, QStringLiteral(",0.000")));
            abre_produto(barra->first);
        } else {
            if (!abre_produto(codigo_retorno)) {
                limpa();
                return;
            }
            edtcodigo_->setText(escolhido);
        }
        edtcodigo_->setFocus();
        edtcodigo_->selectAll();
    }

    void abre_cadastro_produto() {
        // Hands the product on screen to the registration window, or 0 when there is none.
        produto_selecionado = produto_ >= 1 ? produto_ : 0;
        importacao_em_andamento = false;
        abreTela(QStringLiteral("frmcad_produto"), this);
        titulo_tela_atual = windowTitle();
    }

    void consulta_tabela() {
        texto_retorno = edttabela_->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_tabela_preco_venda"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // The chosen number is looked up again for its description. If it has none in this
        // company, both boxes are emptied.
        const auto descricao = descricao_tabela_preco(codigo_retorno);
        edttabela_->setText(descricao ? QString::number(codigo_retorno) : QString());
        edtdescricao_tabela_->setText(descricao.value_or(QString()));
    }

    void sai_tabela() {
        // An empty field becomes "0", for which descricao_tabela_preco gives nothing, so leaving
        // the field empty also clears the description.
        const auto descricao = descricao_tabela_preco((QStringLiteral("0") + edttabela_->text().trimmed()).toInt());
        if (!descricao) {
            edttabela_->clear();
        }
        edtdescricao_tabela_->setText(descricao.value_or(QString()));
    }

    // Declared before the dataset that holds a pointer to it, so it is destroyed after that
    // dataset.
    db::Provider provider_barras_;
    db::ClientDataSet cdsbarras_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbgrade_ = nullptr;
    QLineEdit* edttabela_ = nullptr;
    QLineEdit* edtdescricao_tabela_ = nullptr;
    QPushButton* btntabela_ = nullptr;
    QLabel* lbltabela_ = nullptr;
    QLabel* lbldescricao_tabela_ = nullptr;
    QLabel* lblpreco_promocao_ = nullptr;
    QLabel* lblrotulo_promocao_ = nullptr;
    QLabel* lblpreco_venda_ = nullptr;
    QLabel* lblestoque_ = nullptr;
    QLabel* lblcodigo_ = nullptr;
    QLineEdit* edtcodigo_ = nullptr;
    QPushButton* btnconsulta_ = nullptr;
    QLabel* imgfoto_ = nullptr;
    // A starting value that holds until FormShow reads the real mode from the company row.
    ModoCodigo modo_ = ModoCodigo::Cadastro;
    // The product on screen; 0 when there is none.
    int produto_ = 0;
    QString descricao_;
    bool mostrada_ = false;
};

}  // namespace

void registra_consulta_preco_produto() {
    registerScreen(QString::fromLatin1(kTelaConsultaPreco), QStringLiteral("Consulta dos Produtos"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_produto_individual>(pai);
                   });
    // F2 anywhere opens it; the window's own rights come back afterwards (abreTela).
    ui::Janela::defineTeclaGlobal(Qt::Key_F2, [](ui::Janela& janela) {
        abreTela(QString::fromLatin1(kTelaConsultaPreco), &janela);
    });
}

// Already calls the registration of the price check, so a caller of this function should not call
// that one as well.
void registra_telas_consulta_produto() {
    registra_consulta_preco_produto();
    registra_tela_historico_produto();
    registra_relatorio_alteracao_preco_venda();
}

}  // namespace zx::produtos
