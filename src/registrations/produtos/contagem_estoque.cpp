/*
 * Lists the products of one line, group or subgroup and lets the user type the counted stock
 * straight into the grid. The list is a dataset held in memory; posting a row runs
 * antesGravarLinha, which compares the typed stock with the one listed and hands a changed value
 * to grava_estoque_contado. There is no save button: leaving a row, filtering, clearing and
 * closing each post what is pending. carregando_ separates the program's own filling of the list
 * from the user's typing, and must be on while rows are added or removed by code.
 */
#include "registrations/produtos/contagem_estoque.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zx::produtos {
namespace {

// Serves as the registration key, the object name and the name by which the screen's rights are
// loaded.
const QString kTelaContagem = QStringLiteral("frmmov_contagem_estoque");

struct OpcaoFiltro {
    const char* nome;          // code field; its description is "edtdescricao_" + the rest
    const char* rotulo;
    const char* tabela;
    const char* condicao;      // the products' condition
    const char* mensagem;
    const char* consulta;      // F4 and the button beside the code
    const char* cadastro;      // F3
};

// The position in this array is also the radio button's id and the index into codigos_,
// descricoes_ and botoes_. descricao_filtro treats position 2 apart, so the subgroup has to stay
// third. Each condition begins with AND because it is appended to an open WHERE.
const OpcaoFiltro kOpcoes[] = {
    {"edtlinha", "Linha do Produto", "CAD_LINHA_PRODUTO", "AND PR.LINHA_PRODUTO = :CODIGO",
     "Linha do produto não informado ou inexistente. Verifique...", "frmcons_linha_produto", "frmcad_linha_produto"},
    {"edtgrupo", "Grupo do Produto", "CAD_GRUPO_PRODUTO", "AND SP.GRUPO_PRODUTO = :CODIGO",
     "Grupo do produto não informado ou inexistente. Verifique...", "frmcons_grupo_produto", "frmcad_grupo_produto"},
    {"edtsubgrupo", "SubGrupo do Produto", "CAD_SUBGRUPO_PRODUTO", "AND PR.SUBGRUPO_PRODUTO = :CODIGO",
     "Sub grupo do produto não informado ou inexistente. Verifique...", "frmcons_subgrupo_produto",
     "frmcad_subgrupo_produto"},
};

// The description of a filter code, empty when there is none.
QString descricao_filtro(int opcao, int codigo, bool& achou) {
    // A subgroup is shown with its group, as "group / subgroup", and needs its own query. For the
    // other two the table name comes from kOpcoes, while the company and the code go in as
    // parameters.
    const std::string sql =
        opcao == 2 ? "SELECT G.DESCRICAO || ' / ' || S.DESCRICAO FROM CAD_SUBGRUPO_PRODUTO S "
                     "LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO) "
                     "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CODIGO"
                   : std::string("SELECT DESCRICAO FROM ") + kOpcoes[opcao].tabela +
                         " WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO";
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    // achou tells whether the row exists, not whether it has a text, so a code with an empty
    // description still counts as valid.
    achou = st.next();
    return achou ? st.field(0).asString() : QString();
}

// The counted stock written to the product in its own transaction, audited under the product
// registration's screen, with the row hash checked before and rewritten after.
bool grava_estoque_contado(int produto, double estoque) {
    db::Provider provider(dm->Firebird, "CAD_PRODUTO");
    provider.setSql("SELECT EMPRESA, CADASTRO, ESTOQUE, HASH_MD5 FROM CAD_PRODUTO "
                    "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    provider.param("EMPRESA") = empresa_atual;
    provider.param("CADASTRO") = produto;
    db::ClientDataSet cds;
    cds.setProvider(&provider);
    registra_tratamento_erro(cds);
    cds.open();
    if (cds.isEmpty()) {
        return false;  // deleted since the list was filled
    }
    cds.edit();
    cds.fieldByName("ESTOQUE").setValue(estoque);
    cds.post();
    // The stored stock already equals the counted one, so there is nothing to save or audit. It
    // still returns true, and the caller then takes the value as the listed one.
    if (cds.changeCount() == 0) {
        return true;
    }
    // Set before the save, since the history is written while salva_alteracoes runs, and put back
    // to this window's screen after it.
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
    // Runs for the record as it is applied: the changes are gathered from the delta first, and
    // then written to the history with the kind of update.
    provider.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        monta_historico_alteracoes(delta);
        grava_historico_sistema(QStringLiteral("CAD_PRODUTO"), static_cast<int>(kind));
    };
    provider.afterUpdateRecord = [](db::Provider&, db::DeltaRecord&, db::UpdateKind) {
        grava_hash_registros(dm->Firebird);
    };
    // The hash functions take no record as argument and work from this shared list. It therefore
    // names this one product before the check and is emptied after the save, so that a later save
    // does not touch it again.
    registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                    {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                     {QStringLiteral("CADASTRO"), QString::number(produto)}})};
    // Has to come before the save: it checks the row as it was stored, and the save changes that
    // row and its hash.
    verifica_hash_registros(dm->Firebird);
    const bool ok = salva_alteracoes(dm->Firebird, cds);
    registros_hash.clear();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaContagem);
    return ok;
}

// The rows live in lista_, and the three filter kinds share one set of parallel arrays, of which
// mostraOpcao shows one entry at a time. Posting a row of lista_ is what writes stock, so code
// that moves or empties the list must think of the pending row first.
class Tfrmmov_contagem_estoque : public ui::Janela {
public:
    explicit Tfrmmov_contagem_estoque(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTelaContagem);
        setWindowTitle(QStringLiteral("Contagem de Estoque"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        lista_.addFieldDef({"PRODUTO", db::ColumnInfo::Type::Integer});
        lista_.addFieldDef({"CODIGO_BARRA", db::ColumnInfo::Type::String, 25});
        lista_.addFieldDef({"DESCRICAO_PRODUTO", db::ColumnInfo::Type::String, 120});
        lista_.addFieldDef({"UNIDADE_PRODUTO", db::ColumnInfo::Type::String, 3});
        lista_.addFieldDef({"CLASSIFICACAO_FISCAL", db::ColumnInfo::Type::String, 25});
        lista_.addFieldDef({"PRECO_CUSTO", db::ColumnInfo::Type::Float});
        lista_.addFieldDef({"ESTOQUE", db::ColumnInfo::Type::Float});
        lista_.addFieldDef({"ESTOQUE_LIDO", db::ColumnInfo::Type::Float});  // as listed: unchanged rows are not written
        lista_.addFieldDef({"INATIVO", db::ColumnInfo::Type::String, 1});
        lista_.addFieldDef({"REFERENCIA_PRODUTO", db::ColumnInfo::Type::String, 25});
        lista_.createDataSet();
        // Runs on every post of the list, including those made while it is being filled, which
        // antesGravarLinha lets through by testing carregando_.
        lista_.beforePost = [this](db::ClientDataSet& l) { antesGravarLinha(l); };

        auto* layout = new QVBoxLayout(this);
        auto* opcoes = new QHBoxLayout;
        opcoes->addWidget(new QLabel(QStringLiteral(" Opções de Filtro "), this));
        grupoOpcoes_ = new QButtonGroup(this);
        auto* caixas = new QHBoxLayout;
        // Builds the same four widgets for each filter kind. Their names come from the code
        // field's name: "edtlinha" gives "rblinha", "edtdescricao_linha" and "sblinha".
        for (int i = 0; i < 3; ++i) {
            auto* rb = new QRadioButton(QString::fromUtf8(kOpcoes[i].rotulo), this);
            rb->setObjectName(QString::fromLatin1(kOpcoes[i].nome).replace(QStringLiteral("edt"), QStringLiteral("rb")));
            grupoOpcoes_->addButton(rb, i);
            opcoes->addWidget(rb);
            codigos_[i] = new QLineEdit(this);
            codigos_[i]->setObjectName(QString::fromLatin1(kOpcoes[i].nome));
            // Accepts digits or nothing, so the text can be turned into a number without further
            // checks on its form.
            codigos_[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
            descricoes_[i] = new QLineEdit(this);
            descricoes_[i]->setObjectName(QString::fromLatin1(kOpcoes[i].nome).replace(0, 3, QStringLiteral("edtdescricao_")));
            descricoes_[i]->setReadOnly(true);
            descricoes_[i]->setFocusPolicy(Qt::NoFocus);
            botoes_[i] = new QToolButton(this);
            botoes_[i]->setObjectName(QString::fromLatin1(kOpcoes[i].nome).replace(0, 3, QStringLiteral("sb")));
            botoes_[i]->setText(QStringLiteral("..."));
            botoes_[i]->setToolTip(QStringLiteral("Consulta"));
            botoes_[i]->setFocusPolicy(Qt::NoFocus);
            connect(botoes_[i], &QToolButton::clicked, this, [this, i] { executa([this, i] { consultaCodigo(i); }); });
            caixas->addWidget(codigos_[i]);
            caixas->addWidget(botoes_[i]);
            caixas->addWidget(descricoes_[i]);
            codigos_[i]->installEventFilter(this);
        }
        // idClicked follows the user's click and not setChecked, so mostraOpcao can check the
        // button itself without being called again.
        connect(grupoOpcoes_, &QButtonGroup::idClicked, this, [this](int id) { mostraOpcao(id); });
        layout->addLayout(opcoes);
        layout->addLayout(caixas);
        cbativos_ = new QCheckBox(QStringLiteral("Filtrar somente produtos ativos"), this);
        cbativos_->setObjectName(QStringLiteral("cbsomente_ativos"));
        layout->addWidget(cbativos_);
        auto* btnfiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
        btnfiltrar->setObjectName(QStringLiteral("btnfiltrar"));
        btnfiltrar->setAutoDefault(false);
        layout->addWidget(btnfiltrar);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbgrid"));
        modelo_ = new ui::ModeloGrade(lista_, this);
        // Products keyed in by reference show it first (the code when it is blank).
        const bool porReferencia = verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"));
        modelo_->defineColunas({porReferencia ? ui::ColunaGrade{"REFERENCIA_PRODUTO", QStringLiteral("Referência"), {}, true}
                                              : ui::ColunaGrade{"PRODUTO", QStringLiteral("Produto"), {}, true},
                                {"CODIGO_BARRA", QStringLiteral("Código de Barras"), {}, true},
                                {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                                {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
                                {"CLASSIFICACAO_FISCAL", QStringLiteral("NCM"), {}, true},
                                {"PRECO_CUSTO", QStringLiteral("Preço Custo"), QStringLiteral(",0.000")},
                                {"ESTOQUE", QStringLiteral("Estoque"), QStringLiteral(",0.000")}});
        // Inactive products are shown in red. They appear in the list when the "somente produtos
        // ativos" box is not checked.
        modelo_->defineCorLinha("INATIVO", QStringLiteral("2"), Qt::red);
        ui::ligaGrade(grade_, modelo_);
        teclas_ = new ui::GradeItens(grade_, modelo_);
        teclas_->novaLinhaAoEntrar = false;
        // The list grows only by "Filtrar".
        teclas_->podeIncluir = [this] { return carregando_; };
        // Every way into a row ends in "Estoque".
        teclas_->saltoColuna = [](int c) { return c < 6 ? 6 : c; };
        // Positions in defineColunas above: 5 is the cost and 6 the stock. The column jump and the
        // end of btnfiltrarClick also count on the stock being 6, so moving a column means
        // changing all of them.
        teclas_->colunasDecimais = {5, 6};
        // Returning true marks the key as dealt with. Ctrl+Delete is swallowed this way and does
        // nothing.
        teclas_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
            if (tecla == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
                return true;  // rows are never deleted
            }
            if (tecla == Qt::Key_F3 && mods == Qt::NoModifier) {
                // An empty list has no current row to read, so 0 is passed to the registration
                // window.
                produto_selecionado = lista_.isEmpty() ? 0 : lista_.fieldByName("PRODUTO").asInteger();
                abreFilha(QStringLiteral("frmcad_produto"));
                return true;
            }
            return false;
        };
        // The grid keeps F2 to itself otherwise.
        defineTecla(Qt::Key_F2, [this] { abreFilha(QStringLiteral("frmcons_produto_individual")); });
        layout->addWidget(grade_);
        auto* botoes = new QHBoxLayout;
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        for (auto* b : {btnlimpar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        layout->addLayout(botoes);
        connect(btnfiltrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
        connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
        // Comes last because the callback clears the window, which touches the filter fields, the
        // check box and the list built above.
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    ~Tfrmmov_contagem_estoque() override {
        hide();
        // The key handler refers to the grid and the model, so it goes first, and then the grid
        // before its model. All three must be gone before the member lista_ is destroyed, which
        // happens ahead of the base class deleting its children.
        delete teclas_;
        delete grade_;
        delete modelo_;
    }

protected:
    void done(int resultado) override {
        // A stock typed in the current row is written before the window goes.
        bool ok = true;
        // If the pending post throws, the last assignment is skipped and ok stays false. The
        // window then stays open with the typed stock instead of closing over it.
        executa([&] { ok = false; gravaPendente(); ok = true; });
        if (!ok) {
            return;
        }
        ui::Janela::done(resultado);
    }

    // Watches the three code fields: F4 opens the lookup, F3 the registration, and leaving the
    // field checks the code.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            for (int i = 0; i < 3; ++i) {
                if (alvo != codigos_[i]) {
                    continue;
                }
                auto* k = static_cast<QKeyEvent*>(evento);
                if (k->key() == Qt::Key_F4) {
                    executa([this, i] { consultaCodigo(i); });
                    return true;
                }
                if (k->key() == Qt::Key_F3) {
                    executa([this, i] { abreFilha(QString::fromLatin1(kOpcoes[i].cadastro)); });
                    return true;
                }
                const QString texto = k->text();
                // A printable character that is no digit is refused with a beep. Backspace, Tab
                // and the like carry no printable text and go on to the field.
                if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit()) {
                    QApplication::beep();
                    return true;
                }
            }
        }
        // The visibility test keeps the check from running while the window is hidden, as in the
        // destructor. The event is not consumed, so the field still does its own work on losing
        // the focus.
        if (evento->type() == QEvent::FocusOut && isVisible()) {
            for (int i = 0; i < 3; ++i) {
                if (alvo == codigos_[i]) {
                    executa([this, i] { saiCodigo(i); });
                }
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void mostraOpcao(int id) {
        // Needed when the call comes from btnlimparClick rather than from a click on the button.
        grupoOpcoes_->button(id)->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            // The fields of the other kinds are hidden but keep their text, so going back to a
            // kind finds its code again.
            codigos_[i]->setVisible(i == id);
            botoes_[i]->setVisible(i == id);
            descricoes_[i]->setVisible(i == id);
        }
        codigos_[id]->setFocus();
    }

    // An empty field is read as 0 and "007" as 7. A code that is not found empties both the code
    // and the description.
    void saiCodigo(int i) {
        bool achou = false;
        const QString d = descricao_filtro(i, (QStringLiteral("0") + codigos_[i]->text()).toInt(), achou);
        if (!achou) {
            codigos_[i]->clear();
        }
        descricoes_[i]->setText(d);
    }

    // A child window; afterwards this window's caption and rights again.
    void abreFilha(const QString& tela) {
        abreTela(tela, this);
        restaura_tela(dm->Firebird, *this);
    }

    // The lookup of the option's kind, searching by the description shown; a code it returns
    // is read as one typed.
    void consultaCodigo(int i) {
        texto_retorno = descricoes_[i]->text();
        // Zeroed first, so that closing the lookup without a choice leaves the code as it was.
        codigo_retorno = 0;
        abreTela(QString::fromLatin1(kOpcoes[i].consulta), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            codigos_[i]->setText(QString::number(codigo_retorno));
            saiCodigo(i);
        }
    }

    void gravaPendente() {
        // Posting is what triggers antesGravarLinha and so the write to the product. A list that
        // is only being browsed has nothing to post.
        if (lista_.active() &&
            (lista_.state() == db::ClientDataSet::State::Edit || lista_.state() == db::ClientDataSet::State::Insert)) {
            lista_.post();
        }
    }

    void btnlimparClick() {
        // Before anything else, because emptying the list would lose a stock typed in the current
        // row.
        gravaPendente();
        mostraOpcao(0);
        for (int i = 0; i < 3; ++i) {
            codigos_[i]->clear();
            descricoes_[i]->clear();
        }
        cbativos_->setChecked(true);
        esvazia();
        codigos_[0]->setFocus();
    }

    void esvazia() {
        // Raised around the emptying, so that neither the grid nor antesGravarLinha takes it for
        // the user's work.
        carregando_ = true;
        ui::FonteDados::esvazia(lista_);
        carregando_ = false;
    }

    void btnfiltrarClick() {
        gravaPendente();
        const int opcao = grupoOpcoes_->checkedId();
        const int codigo = (QStringLiteral("0") + codigos_[opcao]->text()).toInt();
        bool achou = false;
        // The code is looked up again here, so the filter does not depend on the check made on
        // leaving the field.
        descricao_filtro(opcao, codigo, achou);
        if (!achou) {
            mostra_mensagem(QString::fromUtf8(kOpcoes[opcao].mensagem));
            codigos_[opcao]->setFocus();
            // Leaves before esvazia, so after a bad code the previous list is still on screen.
            throw Abort();
        }
        esvazia();
        // The list has one row per barcode, so a product with three barcodes appears three times,
        // each time with the product's stock. A product without barcodes appears once with that
        // column empty, and in a company working by serial number the join matches nothing, giving
        // one row per product.
        std::string sql =
            "SELECT PR.CADASTRO, I.CODIGO_BARRA, PR.DESCRICAO, PR.UNIDADE, PR.CLASSIFICACAO_FISCAL, PR.PRECO_CUSTO, "
            "PR.ESTOQUE, PR.INATIVO, PR.REFERENCIA FROM CAD_PRODUTO PR "
            "LEFT OUTER JOIN CAD_EMPRESA E ON (E.CADASTRO = PR.EMPRESA) "
            "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON (I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO "
            "AND E.TIPO_CODIGO_BARRAS <> :SERIE) "
            "LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LINHA_PRODUTO) "
            "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO) "
            "LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = PR.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO) "
            "WHERE PR.EMPRESA = :EMPRESA ";
        sql += kOpcoes[opcao].condicao;
        if (cbativos_->isChecked()) {
            sql += " AND PR.INATIVO <> '2'";
        }
        sql += " ORDER BY PR.DESCRICAO";
        db::Statement st(dm->Firebird, sql);
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO") = codigo;
        st.param("SERIE") = QStringLiteral("Nº Série");
        st.execute();
        // On from here for two reasons: the grid accepts new rows only while it is set, and the
        // posts in the loop must not be taken for counted stock.
        carregando_ = true;
        {
            const auto fonte = ui::FonteDados::de(lista_);
            // Holds back the notices to the grid until this block ends; avisaMudanca below then
            // refreshes it once for the whole list.
            ui::FonteDados::Silencio quieto(*fonte);
            while (st.next()) {
                lista_.append();
                lista_.fieldByName("PRODUTO").setValue(st.field(0).asInteger());
                lista_.fieldByName("CODIGO_BARRA").setValue(st.field(1).asString());
                lista_.fieldByName("DESCRICAO_PRODUTO").setValue(st.field(2).asString());
                lista_.fieldByName("UNIDADE_PRODUTO").setValue(st.field(3).asString());
                lista_.fieldByName("CLASSIFICACAO_FISCAL").setValue(st.field(4).asString());
                lista_.fieldByName("PRECO_CUSTO").setValue(std::round(st.field(5).asDouble() * 1000.0) / 1000.0);
                // Rounded to three decimals, so 1.23456 becomes 1.235. The same value goes into
                // ESTOQUE and ESTOQUE_LIDO, and antesGravarLinha rounds in the same way, which is
                // what lets it compare the two with ==.
                const double estoque = std::round(st.field(6).asDouble() * 1000.0) / 1000.0;
                lista_.fieldByName("ESTOQUE").setValue(estoque);
                lista_.fieldByName("ESTOQUE_LIDO").setValue(estoque);
                lista_.fieldByName("INATIVO").setValue(st.field(7).asString());
                const QString referencia = st.field(8).asString().trimmed();
                lista_.fieldByName("REFERENCIA_PRODUTO")
                    .setValue(referencia.isEmpty() ? QString::number(st.field(0).asInteger()) : referencia);
                lista_.post();
            }
        }
        // The loaded rows become the list's starting data instead of staying in the log as
        // insertions.
        lista_.mergeChangeLog();
        // Off before the user reaches the grid, since a stock typed while it was on would not be
        // written.
        carregando_ = false;
        lista_.first();
        ui::FonteDados::avisaMudanca(lista_);
        grade_->setFocus();
        // Puts the cursor on the stock of the first row, ready for the count.
        grade_->setCurrentIndex(modelo_->index(0, 6));
    }

    // Only a stock the user changed is written, as the row is posted (leaving it, "Filtrar",
    // "Limpar" or closing).
    void antesGravarLinha(db::ClientDataSet& l) {
        if (carregando_) {
            return;
        }
        const double estoque = std::round(l.fieldByName("ESTOQUE").asFloat() * 1000.0) / 1000.0;
        const double lido = l.fieldByName("ESTOQUE_LIDO").asFloat();
        // A row the user merely passed through, or typed the same value into, ends here without
        // touching the product.
        if (estoque == lido) {
            return;
        }
        // The test is on the whole number, and std::round takes halves away from zero: -0.5
        // becomes -1 and asks, while -0.4 becomes zero and goes on without the question.
        if (std::round(estoque) < 0 && !mostra_confirmacao(QStringLiteral("Deseja realmente gravar o estoque negativo?"))) {
            l.fieldByName("ESTOQUE").setValue(lido);  // back to the stored value
            return;
        }
        // The row keeps the rounded value, so the grid shows the same stock that goes to the
        // product.
        l.fieldByName("ESTOQUE").setValue(estoque);
        // The listed value moves on only after a successful write. When the write returns false
        // the two still differ, so the next post of this row tries again.
        if (grava_estoque_contado(l.fieldByName("PRODUTO").asInteger(), estoque)) {
            l.fieldByName("ESTOQUE_LIDO").setValue(estoque);
        }
    }

    // Its beforePost handler and the grid's model both refer back to this window or this list,
    // hence the order of deletion in the destructor.
    db::ClientDataSet lista_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    QButtonGroup* grupoOpcoes_ = nullptr;
    // These three arrays run parallel to kOpcoes: one index gives the code, the description and
    // the lookup button of the same filter kind.
    QLineEdit* codigos_[3] = {};
    QLineEdit* descricoes_[3] = {};
    QToolButton* botoes_[3] = {};
    ui::GradeItens* teclas_ = nullptr;
    QCheckBox* cbativos_ = nullptr;
    // True while code, not the user, is changing the list.
    bool carregando_ = false;
};

}  // namespace

void registra_tela_contagem_estoque() {
    // The window is built when the factory is called, and the caller receives its ownership.
    registerScreen(kTelaContagem, QStringLiteral("Contagem de Estoque"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_contagem_estoque>(pai);
    });
}

}  // namespace zx::produtos
