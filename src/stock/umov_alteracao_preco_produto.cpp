/*
 * Lets the user pick one product by typed code or by lookup, retype its cost, sale price,
 * promotion price and promotion dates, and writes the differences back to CAD_PRODUTO. A
 * single-row dataset feeds the boxes: clearing opens it blank, pesquisa and consulta reopen it
 * through abre_produto, and btngravarClick validates the boxes and puts what changed into the row.
 * The price boxes know whether they were typed in, so a stored price is not overwritten by its
 * shown rounding. FormShow must run first, since it reads the settings the other methods depend on
 * and opens the dataset.
 */
#include "stock/umov_alteracao_preco_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/numero_editado.h"
#include "registrations/produtos/consultas_produto.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>

namespace zx::estoque {
namespace alteracao_preco {

// One name serves as the window's object name, its registration key and the key of its privilege
// check, so the three stay in step when it changes.
constexpr const char* kTela = "frmmov_alteracao_preco_produto";
const QString kTitulo = QStringLiteral("Alteração do Preço do Produto");
const QString kNaoEncontrado = QStringLiteral("Produto não Informado ou Inexistente. Verifique...");
// Compared letter by letter with the company's TIPO_TABELA_PRECO_PROMOCAO; a change of wording
// here would turn the promotion dates off.
const QString kComValidade = QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");

// The outer joins keep a product that has no subgroup, line or shelf: it still comes back, with
// those descriptions null. DESCRICAO_SUBGRUPO is a concatenation, so it is null as soon as the
// group or the subgroup is missing. The two parameters must both be set before each opening.
constexpr const char* kSqlProduto =
    R"sql(SELECT P.EMPRESA, P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.SUBGRUPO_PRODUTO,
GP.DESCRICAO || ' / ' || SP.DESCRICAO AS DESCRICAO_SUBGRUPO, P.LINHA_PRODUTO, LP.DESCRICAO AS DESCRICAO_LINHA,
P.LOCALIZACAO_PRODUTO, LF.DESCRICAO AS DESCRICAO_LOCALIZACAO_PRODUTO, P.ESTOQUE, P.ESTOQUE_MINIMO,
P.ESTOQUE_MAXIMO, P.PRIORIDADE_COMPRA, P.PRECO_CUSTO, P.PERCENTUAL_LUCRO, P.PRECO_VENDA, P.PRECO_PROMOCAO,
P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO
FROM CAD_PRODUTO P
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON SP.EMPRESA = P.EMPRESA AND SP.CADASTRO = P.SUBGRUPO_PRODUTO
LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO
LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON LP.EMPRESA = P.EMPRESA AND LP.CADASTRO = P.LINHA_PRODUTO
LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LF ON LF.EMPRESA = P.EMPRESA AND LF.CADASTRO = P.LOCALIZACAO_PRODUTO
WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO)sql";

using produtos::ModoCodigo;

// A column missing from the company's dataset reads as an empty text, so a comparison with an
// expected value fails and the option counts as off.
QString campo_empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// Once the window is shown, the dataset rests in one of three conditions: a blank appended row
// after clearing, a loaded product in browse, or that product in edit once poe has found a
// difference. The methods tell them apart by the CADASTRO field and by the dataset's state.
class Tfrmmov_alteracao_preco_produto : public ui::Janela {
public:
    explicit Tfrmmov_alteracao_preco_produto(QWidget* pai)
        : ui::Janela(pai), provproduto_(dm->Firebird, "CAD_PRODUTO") {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        carrega_dados_sessao();
        provproduto_.setSql(kSqlProduto);
        // The rows changed here are audited under the product registration's screen.
        provproduto_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta,
                                                 db::UpdateKind kind, bool&) {
            // The global screen code is swapped for the product registration's just while the
            // history is built and written, then put back. tela_produto_ is read when the hook
            // runs, not when it is installed, so the value FormShow fills in later is the one
            // used.
            const int propria = tela_sistema_atual;
            tela_sistema_atual = tela_produto_;
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QStringLiteral("CAD_PRODUTO"), static_cast<int>(kind));
            tela_sistema_atual = propria;
        };
        cdsproduto_.setProvider(&provproduto_);
        registra_tratamento_erro(cdsproduto_, QStringLiteral("CAD_PRODUTO"));
        monta();
        // FormShow is handed over next to the privilege check instead of being called here,
        // because it uses permite_gravar_tela, which belongs to the screen being checked.
        verificaAoMostrar(
            [this] {
                return verifica_privilegio_tela(dm->Firebird, QString::fromLatin1(kTela), kTitulo);
            },
            [this] { FormShow(); });

        // Qt reports the main and the keypad Enter as two keys, so both are bound. In the code box
        // Enter searches, on a button it clicks, and elsewhere it moves on like Tab.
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
        // The registration opens from the code box alone; in other boxes F3 does nothing. The
        // shared selection is zeroed first so that no earlier product is carried into it, and
        // afterwards this window's own screen state is restored.
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtcodigo_) {
                produto_selecionado = 0;
                abreTela(QStringLiteral("frmcad_produto"), this);
                restaura_tela(dm->Firebird, *this);
            }
        });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtcodigo_) {
                consulta();
            }
        });
        defineTecla(Qt::Key_F10, [this] {
            // The shortcut bypasses the mouse, so the save right is tested here through the
            // button's state. Focus moves to the button before the click: leaving a price box this
            // way fires its FocusOut and refreshes the margin first.
            if (btngravar_->isEnabled()) {
                btngravar_->setFocus();
                btngravar_->click();
            }
        });
    }

    ~Tfrmmov_alteracao_preco_produto() override {
        // A window closed before it showed never opened its dataset.
        if (cdsproduto_.active()) {
            // cancel drops the row still being edited and cancelUpdates the changes already posted
            // but not applied, so both are needed before closing.
            if (cdsproduto_.state() != db::ClientDataSet::State::Browse) {
                cdsproduto_.cancel();
            }
            cdsproduto_.cancelUpdates();
            cdsproduto_.close();
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // The margin follows the two prices it is made of, and the promotion price has no part in
        // it. The visibility test skips focus changes while the window is being hidden or has not
        // been shown. The event still goes on to the base class, as the edit needs it to finish
        // losing focus.
        if (evento->type() == QEvent::FocusOut && isVisible() &&
            (alvo == edtpreco_venda_ || alvo == edtpreco_custo_)) {
            executa([this] { calcula_lucro(); });
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Makes a label and its edit one above the other, taking grid rows linha and linha + 1, which
    // is why monta steps its rows by two. The label's name swaps the first three letters:
    // "edtcodigo" gives "lblcodigo". mostra and monta look labels up by that rule, so names must
    // keep the three-letter prefix.
    QLineEdit* caixa(QGridLayout* g, int linha, int coluna, const char* nome, const QString& rotulo,
                     bool leitura, int largura = 1) {
        auto* r = new QLabel(rotulo, this);
        r->setObjectName(QStringLiteral("lbl") + QLatin1String(nome).mid(3));
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        if (leitura) {
            // A display box takes no focus, so Enter and Tab travel through the boxes that can be
            // typed in.
            e->setFocusPolicy(Qt::NoFocus);
        }
        g->addWidget(r, linha, coluna, 1, largura);
        g->addWidget(e, linha + 1, coluna, 1, largura);
        return e;
    }

    void monta() {
        auto* l = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        edtcodigo_ = caixa(g, 0, 0, "edtcodigo", QStringLiteral("Cadastro"), false);
        lblcodigo_ = findChild<QLabel*>(QStringLiteral("lblcodigo"));
        auto* sb = new QToolButton(this);
        sb->setObjectName(QStringLiteral("sbconsulta"));
        sb->setText(QStringLiteral("..."));
        sb->setToolTip(QStringLiteral("Consulta"));
        sb->setFocusPolicy(Qt::NoFocus);
        g->addWidget(sb, 1, 1);
        caixa(g, 0, 2, "edtdescricao", QStringLiteral("Descrição do Produto"), true, 3);
        caixa(g, 0, 5, "edtunidade", QStringLiteral("UN"), true);
        caixa(g, 2, 0, "edtsubgrupo_produto", QStringLiteral("SubGrupo"), true);
        caixa(g, 2, 2, "edtdescricao_subgrupo", QStringLiteral("Descrição do SubGrupo do Produto"),
              true, 4);
        caixa(g, 4, 0, "edtlinha_produto", QStringLiteral("Linha"), true);
        caixa(g, 4, 2, "edtdescricao_linha", QStringLiteral("Descrição da Linha do Produto"), true,
              4);
        caixa(g, 6, 0, "edtlocalizacao_produto", QStringLiteral("Prateleira"), true);
        caixa(g, 6, 2, "edtdescricao_localizacao",
              QStringLiteral("Descrição da Localização Física ( Prateleira )"), true, 4);
        caixa(g, 8, 0, "edtestoque", QStringLiteral("Estoque"), true);
        caixa(g, 8, 2, "edtestoque_minimo", QStringLiteral("Est. Mínimo"), true);
        caixa(g, 8, 3, "edtestoque_maximo", QStringLiteral("Est. Máximo"), true);
        caixa(g, 8, 4, "edtprioridade_compra", QStringLiteral("Prioridade Compra"), true);
        edtpreco_custo_ = caixa(g, 10, 0, "edtpreco_custo", QStringLiteral("Preço Custo"), false);
        edtpercentual_lucro_ =
            caixa(g, 10, 2, "edtpercentual_lucro", QStringLiteral("% Lucro"), true);
        edtpreco_venda_ = caixa(g, 10, 3, "edtpreco_venda", QStringLiteral("Preço Venda"), false);
        edtpreco_promocao_ =
            caixa(g, 10, 4, "edtpreco_promocao", QStringLiteral("R$ Promoção"), false);
        edtdata_inicial_ =
            caixa(g, 12, 0, "edtdata_inicial_preco_promocao", QStringLiteral("Promoção De"), false);
        edtdata_final_ =
            caixa(g, 12, 2, "edtdata_final_preco_promocao", QStringLiteral("Promoção Até"), false);
        for (auto* e : {edtpreco_custo_, edtpreco_venda_}) {
            e->installEventFilter(this);
        }
        imgfoto_ = new QLabel(this);
        imgfoto_->setObjectName(QStringLiteral("imgfoto"));
        imgfoto_->setFixedSize(160, 120);
        imgfoto_->setScaledContents(true);
        g->addWidget(imgfoto_, 0, 6, 8, 1);
        l->addLayout(g);
        auto* botoes = new QHBoxLayout;
        btngravar_ = new QPushButton(QStringLiteral("Gravar"), this);
        btngravar_->setObjectName(QStringLiteral("btngravar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        botoes->addStretch();
        for (auto* b : {btngravar_, btnlimpar, btnsair}) {
            // In a dialog, Qt makes push buttons auto-default and Enter would press one; that
            // would compete with the Enter handling set in the constructor.
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        l->addLayout(botoes);
        connect(sb, &QToolButton::clicked, this, [this] { executa([this] { consulta(); }); });
        connect(btngravar_, &QPushButton::clicked, this,
                [this] { executa([this] { btngravarClick(); }); });
        connect(btnlimpar, &QPushButton::clicked, this,
                [this] { executa([this] { btnlimparClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Shows or hides each edit together with its label, found by the naming rule of caixa. An edit
    // without such a label is simply handled alone.
    void mostra(std::initializer_list<QWidget*> campos, bool visivel) {
        for (QWidget* w : campos) {
            w->setVisible(visivel);
            if (auto* r = findChild<QLabel*>(QStringLiteral("lbl") + w->objectName().mid(3))) {
                r->setVisible(visivel);
            }
        }
    }

    void FormShow() {
        // Saving follows the screen's own save right, as in every other window.
        btngravar_->setEnabled(permite_gravar_tela);
        tela_produto_ = busca_codigo_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
        // Hiding the cost does not take it out of the calculation: the hidden box still stands for
        // the stored cost, so calcula_lucro works for a user who may not see it. Left untouched,
        // it is not written on saving.
        mostra({edtpreco_custo_, edtpercentual_lucro_},
               dm->qryusuario_sistema.fieldByName("CADASTRO_PRECO_CUSTO_PRODUTO").asString() ==
                   QLatin1String("2"));
        const bool promocao = campo_empresa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2");
        // Dates apply when promotion prices are allowed and the company's table type is the dated
        // one. With validade_ false the date boxes are hidden, and btngravarClick neither checks
        // nor writes them.
        validade_ = promocao && campo_empresa("TIPO_TABELA_PRECO_PROMOCAO") == kComValidade;
        mostra({edtpreco_promocao_}, promocao);
        mostra({edtdata_inicial_, edtdata_final_}, validade_);
        modo_ = produtos::modo_codigo_produto();
        lblcodigo_->setText(produtos::rotulo_codigo_produto(modo_));
        // Comes last because it opens the dataset and sets the focus, which needs the visible
        // boxes already settled.
        btnlimparClick();
    }

    // Drops whatever is pending and reopens the query for code 0, then appends a blank row so that
    // reads by field name have a row to work on. That row carries no product code, and
    // btngravarClick and calcula_lucro recognise it by the missing code.
    void btnlimparClick() {
        if (cdsproduto_.active()) {
            if (cdsproduto_.state() != db::ClientDataSet::State::Browse) {
                cdsproduto_.cancel();
            }
            cdsproduto_.cancelUpdates();
        }
        cdsproduto_.close();
        provproduto_.param("EMPRESA") = empresa_atual;
        provproduto_.param("CADASTRO") = 0;
        cdsproduto_.open();
        cdsproduto_.append();
        for (auto* e : findChildren<QLineEdit*>()) {
            e->clear();
        }
        for (auto* e : {edtpreco_custo_, edtpreco_venda_, edtpreco_promocao_}) {
            // Clearing the text is not enough for the price boxes: showing them "no value" also
            // resets what they stand for, so the last product's price is not taken for this one's.
            ui::mostraNumero(e, std::nullopt, 2);
        }
        imgfoto_->clear();
        edtcodigo_->setFocus();
    }

    // nome has to be an object name given in monta, since the found edit is used directly.
    void define(const char* nome, const QString& texto) {
        findChild<QLineEdit*>(QLatin1String(nome))->setText(texto);
    }

    QString texto(const char* coluna) { return cdsproduto_.fieldByName(coluna).asString(); }
    QString numero(const char* coluna, int casas) {
        return ui::formataNumero(cdsproduto_.fieldByName(coluna).asFloat(), casas, true);
    }
    QString data(const char* coluna) {
        const QDate d = cdsproduto_.fieldByName(coluna).asDate();
        // A null or invalid date becomes an empty box, the same form btngravarClick reads as "no
        // date".
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }

    // Opens product `codigo`; false when there is none.
    bool abre_produto(int codigo) {
        // The dataset is closed before the parameters change, so the query runs anew for this
        // product. On false it stays open but empty, and the callers, pesquisa and consulta, then
        // clear the window to get the blank row back.
        cdsproduto_.close();
        provproduto_.param("EMPRESA") = empresa_atual;
        provproduto_.param("CADASTRO") = codigo;
        cdsproduto_.open();
        if (cdsproduto_.isEmpty()) {
            return false;
        }
        define("edtdescricao", texto("DESCRICAO"));
        define("edtunidade", texto("UNIDADE"));
        define("edtsubgrupo_produto", texto("SUBGRUPO_PRODUTO"));
        define("edtdescricao_subgrupo", texto("DESCRICAO_SUBGRUPO"));
        define("edtlinha_produto", texto("LINHA_PRODUTO"));
        define("edtdescricao_linha", texto("DESCRICAO_LINHA"));
        define("edtlocalizacao_produto", texto("LOCALIZACAO_PRODUTO"));
        define("edtdescricao_localizacao", texto("DESCRICAO_LOCALIZACAO_PRODUTO"));
        define("edtestoque", numero("ESTOQUE", 3));
        define("edtestoque_minimo", numero("ESTOQUE_MINIMO", 3));
        define("edtestoque_maximo", numero("ESTOQUE_MAXIMO", 3));
        define("edtprioridade_compra", texto("PRIORIDADE_COMPRA"));
        // Each price edit stands for the stored value until the user types over it.
        for (const Preco& p : precos()) {
            const db::Field& f = cdsproduto_.fieldByName(p.coluna);
            // A null price is shown as no value and not as 0, so that valor can answer 0 for it
            // without the box counting as typed.
            ui::mostraNumero(p.edit, f.isNull() ? std::nullopt : std::optional<double>(f.asFloat()), p.mostradas);
        }
        edtpercentual_lucro_->setText(numero("PERCENTUAL_LUCRO", 2));
        edtdata_inicial_->setText(data("DATA_INICIAL_PRECO_PROMOCAO"));
        edtdata_final_->setText(data("DATA_FINAL_PRECO_PROMOCAO"));
        carrega_foto(codigo);
        return true;
    }

    void carrega_foto(int codigo) {
        // Cleared first, so a product without a photo does not keep showing the previous one's.
        imgfoto_->clear();
        const QPixmap foto = produtos::foto_produto(codigo);
        if (!foto.isNull()) {
            imgfoto_->setPixmap(foto);
        }
    }

    void nao_encontrado() {
        mostra_mensagem(kNaoEncontrado);
        btnlimparClick();
    }

    void pesquisa() {
        const QString digitado = edtcodigo_->text();
        // An empty code is no error: focus moves on, which lets Enter walk through a blank window.
        if (digitado.trimmed().isEmpty()) {
            edtpreco_venda_->setFocus();
            return;
        }
        // What was typed is read according to modo_ and the box is rewritten with the text that
        // came back. The product is opened just when one was recognised; either failure gives the
        // same message and clears the window.
        const produtos::ProdutoDigitado d = produtos::produto_digitado(modo_, digitado);
        edtcodigo_->setText(d.texto);
        if (!d.produto || !abre_produto(*d.produto)) {
            nao_encontrado();
            return;
        }
        edtpreco_venda_->setFocus();
        edtpreco_venda_->selectAll();
    }

    void consulta() {
        // The lookup screen talks through globals: the description shown now goes in as
        // texto_retorno, and the choice comes back in codigo_retorno and texto_retorno. Zeroing
        // the code beforehand is what lets a closed lookup be told from a choice.
        texto_retorno = edtdescricao_()->text();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        // Screens set this global when they are created, as this one does in its constructor, so
        // it is put back after the lookup.
        titulo_tela_atual = kTitulo;
        if (codigo_retorno == 0) {
            return;
        }
        const QString escolhido = texto_retorno;
        // In grade mode the returned text is a barcode and decides the product, whose code is the
        // first member of the pair found. In the other modes codigo_retorno already is the
        // product. Either way the box is filled after abre_produto, with a copy taken before other
        // calls could touch the global.
        if (modo_ != ModoCodigo::Grade) {
            if (!abre_produto(codigo_retorno)) {
                btnlimparClick();
                return;
            }
            edtcodigo_->setText(escolhido);
        } else {
            const auto p = produtos::produto_codigo_barra(escolhido);
            if (!p || !abre_produto(p->first)) {
                btnlimparClick();
                return;
            }
            edtcodigo_->setText(escolhido);
        }
        edtpreco_venda_->setFocus();
    }

    QLineEdit* edtdescricao_() { return findChild<QLineEdit*>(QStringLiteral("edtdescricao")); }

    // The price columns the user may type: shown with the window's decimals, taken, when typed,
    // at those the company keeps (the cost at the three the database keeps).
    struct Preco {
        // coluna and edit tie a database column to its box; mostradas is the number of decimals
        // displayed and guardadas the number a typed value is read with.
        const char* coluna;
        QLineEdit* edit;
        int mostradas;
        int guardadas;
    };
    // Built anew at each call, because it holds the edit pointers monta creates and the company's
    // number of decimals for sale prices.
    std::array<Preco, 3> precos() const {
        const int venda = produtos::casas_preco_venda();
        return {Preco{"PRECO_CUSTO", edtpreco_custo_, 3, 3}, Preco{"PRECO_VENDA", edtpreco_venda_, 2, venda},
                Preco{"PRECO_PROMOCAO", edtpreco_promocao_, 2, venda}};
    }

    // What a price edit holds now: the stored value while untouched (0 for none), else what was
    // typed; nothing when the typed text is no number.
    std::optional<double> valor(const QLineEdit* e) const {
        // Finds the decimals of this box by its pointer; 3 stands for an edit outside the table.
        // The result keeps three cases apart: unreadable text gives nothing, a box without value
        // gives 0, and otherwise the number itself.
        int casas = 3;
        for (const Preco& p : precos()) {
            if (p.edit == e) {
                casas = p.guardadas;
            }
        }
        const ui::NumeroEditado n = ui::numeroEditado(e, casas);
        if (!n.lido) {
            return std::nullopt;
        }
        return n.valor.value_or(0.0);
    }

    void edita() {
        // A row already in edit or insert is left as it is; edit is for a row in browse.
        if (cdsproduto_.state() != db::ClientDataSet::State::Edit &&
            cdsproduto_.state() != db::ClientDataSet::State::Insert) {
            cdsproduto_.edit();
        }
    }

    // Only a value that differs reaches the row, so the UPDATE and the audit list only real
    // changes.
    void poe(const char* coluna, const db::Value& v) {
        db::Field& f = cdsproduto_.fieldByName(coluna);
        if (f.value() == v) {
            return;
        }
        edita();
        f.setValue(v);
    }

    void poe(const char* coluna, double v) {
        const db::Field& f = cdsproduto_.fieldByName(coluna);
        // Floating-point noise is not a change: 10 against 10.0000000001 differs by less than 1e-9
        // and is skipped, while 10 against 10.01 is written. A null column counts as different
        // from any number, so a typed 0 replaces it.
        if (!f.isNull() && std::abs(f.asFloat() - v) < 1e-9) {
            return;
        }
        poe(coluna, db::Value(v));
    }

    // The margin of the prices the edits stand for, never of their shown texts; it reaches the
    // row only with a typed cost or sale price, so a margin nobody changed stays as stored.
    void calcula_lucro() {
        const double custo = valor(edtpreco_custo_).value_or(0.0);
        const double venda = valor(edtpreco_venda_).value_or(0.0);
        // Margin over cost: cost 8 and sale 10 give (10 - 8) / 8 * 100 = 25. Without a positive
        // cost the division has no meaning and the margin is set to 100. Text that is no number
        // counts as 0 here, as refusing it is left to the save.
        const double lucro = custo > 0 ? (venda - custo) / custo * 100.0 : 100.0;
        // The blank row has no product code and must not receive a margin, or it would hold data
        // of no product. The box below is refreshed in either case.
        if (cdsproduto_.fieldByName("CADASTRO").asInteger() > 0 &&
            (ui::numeroAlterado(edtpreco_custo_) || ui::numeroAlterado(edtpreco_venda_))) {
            poe("PERCENTUAL_LUCRO", lucro);
        }
        edtpercentual_lucro_->setText(ui::formataNumero(lucro, 2, true));
    }

    static void recusa(QWidget* campo, const QString& texto) {
        // Focus is set first because the message, called with true, is relied on not to return:
        // numero_valido reads its value straight after a refusal, and btngravarClick goes on as if
        // each check had passed.
        campo->setFocus();
        mostra_mensagem(texto, true);
    }

    double numero_valido(QLineEdit* e, const QString& mensagem) {
        const auto v = valor(e);
        if (!v) {
            recusa(e, mensagem);
        }
        return *v;
    }

    void btngravarClick() {
        // The checks run before any price or date reaches the row, and the first that fails ends
        // the save with the focus on its box.
        if (cdsproduto_.fieldByName("CADASTRO").asInteger() <= 0) {
            recusa(edtcodigo_, kNaoEncontrado);
        }
        const double venda = numero_valido(
            edtpreco_venda_, QStringLiteral("Preço de Venda do Produto Negativo. Verifique..."));
        if (venda < 0) {
            recusa(edtpreco_venda_,
                   QStringLiteral("Preço de Venda do Produto Negativo. Verifique..."));
        }
        const double promocao =
            numero_valido(edtpreco_promocao_,
                          QStringLiteral("Preço de Promoção do Produto Negativo. Verifique..."));
        if (promocao < 0) {
            recusa(edtpreco_promocao_,
                   QStringLiteral("Preço de Promoção do Produto Negativo. Verifique..."));
        }
        const double custo =
            numero_valido(edtpreco_custo_, QStringLiteral("Preço de Custo Inválido. Verifique..."));
        const QString ti = edtdata_inicial_->text().trimmed(),
                      tf = edtdata_final_->text().trimmed();
        const std::optional<QDate> inicio = ti.isEmpty() ? std::nullopt : ui::leData(ti);
        const std::optional<QDate> fim = tf.isEmpty() ? std::nullopt : ui::leData(tf);
        // With dated promotions, the three boxes are either all blank or all filled. Price 0 and
        // no dates passes and means no promotion; 9.90 without dates stops at the initial date; 0
        // with dates stops at the price.
        if (validade_ && !(promocao <= 0 && ti.isEmpty() && tf.isEmpty())) {
            if (promocao <= 0) {
                recusa(edtpreco_promocao_,
                       QStringLiteral(
                           "Preço de Promoção do Produto não Informado ou Inválido. Verifique..."));
            }
            if (!inicio || !inicio->isValid()) {
                recusa(edtdata_inicial_, QStringLiteral("Data Inicial do Preço de Promoção não "
                                                        "Informado ou Inválido. Verifique..."));
            }
            if (!fim || !fim->isValid()) {
                recusa(
                    edtdata_final_,
                    QStringLiteral(
                        "Data Final do Preço de Promoção não Informado ou Inválido. Verifique..."));
            }
            // Equal dates pass, which makes a promotion of one day.
            if (*fim < *inicio) {
                recusa(edtdata_final_,
                       QStringLiteral("A Data Inicial do Preço de Promoção não pode ser Maior "
                                      "que a Data Final. Verifique..."));
            }
        }
        // Untouched prices stay as stored, whatever their shown text rounds them to.
        for (const Preco& p : precos()) {
            if (ui::numeroAlterado(p.edit)) {
                poe(p.coluna, p.edit == edtpreco_custo_ ? custo : p.edit == edtpreco_venda_ ? venda : promocao);
            }
        }
        if (validade_) {
            // A blank box writes null, so emptying the dates removes them from the product.
            poe("DATA_INICIAL_PRECO_PROMOCAO",
                inicio && inicio->isValid() ? db::Value(*inicio) : db::Value());
            poe("DATA_FINAL_PRECO_PROMOCAO", fim && fim->isValid() ? db::Value(*fim) : db::Value());
        }
        // Repeated here because a save need not follow a FocusOut of a price box. It must come
        // before the post, since it may still put the margin into the row.
        calcula_lucro();
        // When nothing differed, poe never left browse: there is no post, the change count is 0,
        // and the window is simply cleared.
        if (cdsproduto_.state() == db::ClientDataSet::State::Edit) {
            cdsproduto_.post();
        }
        if (cdsproduto_.changeCount() > 0) {
            // registros_hash is a shared list read by the two steps below. It holds this product's
            // key, is verified before the changes are applied and rewritten before the commit, and
            // is emptied afterwards so that the next save does not find it.
            registros_hash.clear();
            registros_hash.push_back(registro_hash(
                QStringLiteral("CAD_PRODUTO"),
                {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                 {QStringLiteral("CADASTRO"), cdsproduto_.fieldByName("CADASTRO").asString()}}));
            EtapasGravacao etapas;
            etapas.antesAplicar = [](std::size_t) { verifica_hash_registros(dm->Firebird); };
            etapas.antesConfirmar = [] { grava_hash_registros(dm->Firebird); };
            const bool ok =
                salva_alteracoes(dm->Firebird, {&cdsproduto_}, RepeticaoGravacao{}, etapas);
            registros_hash.clear();
            if (!ok) {
                // What was typed stays, so the user can correct it and save again.
                return;
            }
        }
        btnlimparClick();
    }

    // Declared before the dataset that points to it, so that it is destroyed after it.
    db::Provider provproduto_;
    db::ClientDataSet cdsproduto_;
    QLabel* lblcodigo_ = nullptr;
    QLineEdit* edtcodigo_ = nullptr;
    QLineEdit* edtpreco_custo_ = nullptr;
    QLineEdit* edtpercentual_lucro_ = nullptr;
    QLineEdit* edtpreco_venda_ = nullptr;
    QLineEdit* edtpreco_promocao_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QLabel* imgfoto_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    // Settings read once by FormShow: how the code box is interpreted, whether promotion dates
    // apply, and the screen code the audit is written under.
    ModoCodigo modo_ = ModoCodigo::Cadastro;
    bool validade_ = false;
    int tela_produto_ = 0;
};

}  // namespace alteracao_preco

// Ties the screen name to a factory; a new window is built at each opening, so no product or
// setting is carried over from the last one.
void registra_alteracao_preco_produto() {
    registerScreen(
        QString::fromLatin1(alteracao_preco::kTela), alteracao_preco::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<alteracao_preco::Tfrmmov_alteracao_preco_produto>(pai);
        });
}

}  // namespace zx::estoque
