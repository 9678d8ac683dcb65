// Product sets: a named list of products with quantities tied to one registered product, the
// set's linked product, which takes the set's three cost totals and its inactive mark with
// every save, in the save's own transaction. A product that is the linked product of a set is
// never an item of one.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/formatacao.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/origem_dados.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/campo_teclas.h"
#include "forms/cadastro_itens.h"
#include "forms/consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/conjunto_produto.h"
#include "registrations/produtos/produtos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zx::produtos {
namespace {

using EstadoConjunto = db::ClientDataSet::State;

// Builds the window that edits a product set and the lookup that lists sets. A typed entry or a
// product lookup becomes a ProdutoItem through busca_produto(), toma() writes it into the item
// row, and posting or deleting the row makes calculaTotais() renew the header totals. Saving
// recomputes those totals, copies them to the linked product and then applies header, items and
// photos in the same transaction. The company's settings fix the entry mode when the window is
// created, and the grid's column positions depend on it. This table pairs each product cost with
// its header total, and its order is also that of ProdutoItem::custos.
const char* const kTotais[][2] = {{"CUSTO_MEDIO", "TOTAL_CUSTO_MEDIO"},
                                  {"PRECO_CUSTO", "TOTAL_PRECO_CUSTO"},
                                  {"PRECO_BASE_FORNECEDOR", "TOTAL_PRECO_BASE_FORNECEDOR"}};

double duas_casas(double v) {
    return formata_numero(v, 2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QString chave_empresa(const char* campo) {
    // A closed company query or a field it lacks gives an empty string, which matches none of the
    // settings tested, so the caller falls back to its default.
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// How items are keyed in: by reference, by barcode (or serial number), or by product code.
enum class Entrada { Referencia, Barra, Codigo };

// The defaults describe entry by product code. There mostraProduto is false because the entry
// column already shows PRODUTO, and a second column would repeat it.
struct ModoEntrada {
    Entrada entrada = Entrada::Codigo;
    QString titulo = QStringLiteral("Produto");
    bool mostraProduto = false;
    bool mostraReferencia = true;
};

ModoEntrada modo_entrada() {
    ModoEntrada m;
    const QString tipo = chave_empresa("TIPO_CODIGO_BARRAS");
    // Entry by reference wins over any barcode type, so the order of these tests matters: with "2"
    // here and "Grade" in the other setting, items are keyed by reference.
    if (chave_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        m = {Entrada::Referencia, QString::fromUtf8("Referência"), true, false};
    } else if (tipo == QLatin1String("Simples")) {
        m = {Entrada::Barra, QString::fromUtf8("Código Barra"), true, false};
    } else if (tipo == QLatin1String("Grade")) {
        m = {Entrada::Barra, QString::fromUtf8("Código Barra"), true, true};
    } else if (tipo == QString::fromUtf8("Nº Série")) {
        m = {Entrada::Barra, QString::fromUtf8("Número Série"), true, false};
    }
    return m;
}

const char* campo_entrada(Entrada e) {
    // Gives the field shown in column 0, whose onSetText hook from ligaEntradas() then handles
    // what is typed.
    return e == Entrada::Referencia ? "REFERENCIA" : e == Entrada::Barra ? "CODIGO_BARRA" : "PRODUTO";
}

// A product as the item searches find it.
struct ProdutoItem {
    bool achou = false;
    int codigo = 0;
    QString descricao, unidade, referencia, inativo, barra;
    double custos[3] = {0, 0, 0};  // in the order of kTotais
    bool conjunto = false;          // already the linked product of a set
    // Only the mark "2" makes a product inactive; an empty or any other value counts as active. A
    // product that was not found is never active.
    bool ativo() const { return achou && inativo != QLatin1String("2"); }
};

enum class Busca { Codigo, Barra, Referencia };

// The three searches differ in the FROM and WHERE parts and in the source of the barcode, but the
// ten columns keep their positions, so one block below reads them all. A column added in the
// middle shifts the indexes used there.
ProdutoItem busca_produto(Busca por, const db::Value& valor) {
    const std::string primeira_barra =
        "(SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = P.EMPRESA AND "
        "B.PRODUTO = P.CADASTRO ORDER BY B.SEQ)";
    std::string sql =
        "SELECT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.INATIVO, P.CUSTO_MEDIO, P.PRECO_CUSTO, "
        "P.PRECO_BASE_FORNECEDOR, ";
    // A barcode search returns the barcode that matched; the other two take the product's first
    // one by SEQ.
    if (por == Busca::Barra) {
        sql += "I.CODIGO_BARRA";
    } else {
        sql += primeira_barra;
    }
    // Comes back null unless some set of the company already has this product as its linked
    // product; toma() uses that to refuse it as an item.
    sql += ", (SELECT FIRST 1 C.PRODUTO FROM CAD_CONJUNTO_PRODUTO C WHERE C.EMPRESA = P.EMPRESA AND "
           "C.PRODUTO = P.CADASTRO) FROM ";
    if (por == Busca::Barra) {
        sql += "CAD_IT_PRODUTO_CODIGO_BARRA I JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
               "WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRA = :VALOR";
    } else {
        sql += std::string("CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND ") +
               (por == Busca::Codigo ? "P.CADASTRO = :VALOR" : "P.REFERENCIA = :VALOR");
    }
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("VALOR") = valor;
    st.execute();
    ProdutoItem p;
    // With no row, p keeps its defaults and achou stays false. Callers look at achou or ativo()
    // before using the rest.
    if (st.next()) {
        p.achou = true;
        p.codigo = st.field(0).asInteger();
        p.descricao = st.field(1).asString();
        p.unidade = st.field(2).asString();
        p.referencia = st.field(3).asString();
        p.inativo = st.field(4).asString();
        for (int i = 0; i < 3; ++i) {
            // Columns 5 to 7 follow the order of kTotais, and a null cost counts as 0.
            p.custos[i] = st.field(5 + i).isNull() ? 0.0 : st.field(5 + i).asDouble();
        }
        // A product without a barcode gets its code as text, so product 42 shows "42" in the
        // barcode column.
        p.barra = st.field(8).isNull() ? QString::number(p.codigo) : st.field(8).asString();
        p.conjunto = !st.field(9).isNull() && st.field(9).asInteger() > 0;
    }
    st.close();
    return p;
}

// A typed product code: "0" before the text, read as a whole number; anything else is refused.
int codigo_digitado(const QString& texto) {
    bool ok = false;
    // The leading zero makes empty text read as 0, which no lookup takes for a typing error, and
    // makes a minus sign invalid: "12" gives 12, "-5" becomes "0-5" and is refused. So is a number
    // too large for an int, such as a 13-digit barcode.
    const int n = (QLatin1Char('0') + texto.trimmed()).toInt(&ok);
    if (!ok) {
        mostra_mensagem(QString::fromUtf8("Código Inválido. Verifique..."));
        throw Abort();
    }
    return n;
}

// The set's window. It adds to the base item window the linked product, the structure field, the
// photo tab and the totals. Its hooks capture this, so they must not be called once the window is
// gone.
class Tfrmcad_conjunto_produto : public forms::JanelaCadastroItens {
public:
    Tfrmcad_conjunto_produto(forms::DeclaracaoCadastro d, forms::DeclaracaoItens i, ModoEntrada modo, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), std::move(i), pai), modo_(std::move(modo)) {
        // The order counts: montaPaginas() puts the tabs at position 1 of the window's layout and
        // montaTotais() puts the totals at position 2, which is under the grid only if the tabs
        // are already there.
        montaEstrutura();
        montaProduto();
        montaPaginas();
        montaTotais();
        // Columns 1 and 4 are PRODUTO and REFERENCIA in itens_conjunto(). They are hidden rather
        // than left out, so the quantity is at column 5 in every mode.
        tabela()->setColumnHidden(1, !modo_.mostraProduto);
        tabela()->setColumnHidden(4, !modo_.mostraReferencia);
        auto& it = itens();
        it.afterOpen = [this](db::ClientDataSet& ds) { ligaEntradas(ds); };
        // The entry hooks are set now and again after each open, so the fields have them whether
        // the items are already open or are opened later.
        ligaEntradas(it);
        it.beforePost = [this](db::ClientDataSet& ds) { antesPostarItem(ds); };
        it.afterPost = [this](db::ClientDataSet& ds) {
            // A posted row without a description has no usable product behind it, and is removed
            // at once instead of staying in the set.
            if (ds.fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
                ds.deleteRecord();
                return;  // the deletion recomputes
            }
            calculaTotais();
        };
        // Deleting goes through here as well, including the deletion made by afterPost, so the
        // totals follow the rows in both cases.
        it.afterDelete = [this](db::ClientDataSet&) { calculaTotais(); };
        // A row counts as untouched while it has no product, even if another field already has a
        // value.
        grade().linhaIntocada = [this] { return itens().fieldByName("PRODUTO").isNull(); };
        grade().confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") +
                                      itens().fieldByName("DESCRICAO").asString() +
                                      QStringLiteral(" do Conjunto de Produtos ?"));
        };
        grade().colunasDecimais = {5};
        // An item whose product is inactive stands out.
        grade().modelo().defineCorLinha("INATIVO", QStringLiteral("2"), Qt::red);
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        // The cursor runs from the entry column to the quantity and on to the next row.
        grade().saltoColuna = [this](int c) { return (c == 1 && !modo_.mostraProduto) || (c >= 2 && c <= 4) ? 5 : c; };

        forms::GuardaAlteracoes guarda;
        guarda.pergunta_inclusao = QString::fromUtf8(
            "O Sistema Detectou que o Conjunto de Produto não foi Salvo.\n\nDesejas Realmente Sair da Tela e "
            "Desfazer a Inclusão ?");
        guarda.pergunta_alteracao = QString::fromUtf8(
            "O Sistema Detectou que os Dados do Conjunto de Produto foram Alterados.\n\nDesejas Realmente Sair da "
            "Tela e Desfazer as Alterações ?");
        guarda.pendentes = [this] {
            // Items count as unsaved when they have logged changes, when a row is being edited, or
            // when a new row already has a product. A blank new row that the cursor merely opened
            // does not raise the question.
            auto& ds = itens();
            return fotos_->pendentes() ||
                   (ds.active() && (ds.changeCount() > 0 || ds.state() == EstadoConjunto::Edit ||
                                    (ds.state() == EstadoConjunto::Insert && !ds.fieldByName("PRODUTO").isNull())));
        };
        guarda.descarta = [this] {
            // Items and photos are both read again by the set's stored code, so neither keeps
            // changes that the user chose to drop.
            carregaItens(dataSet().fieldByName("CADASTRO").value());
            fotos_->carrega(dataSet().fieldByName("CADASTRO").value());
        };
        // The code a new set takes reaches its photo rows and files.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
            antes(p, delta, kind, feito);
            if (kind == db::UpdateKind::Insert) {
                // aplicaAlteracoes() reads this after the save to tell the photos which code the
                // new set got.
                codigoTomado_ = delta.newValue("CADASTRO");
                if (situacao_registro() == 1) {
                    fotos_->codigoTomado(codigoTomado_);
                }
            }
        };
        guardaAlteracoes(std::move(guarda));
    }

protected:
    void valida() override {
        // The base checks come first; the product is looked at only if they let the save go on.
        // Abort stops the save, with the focus left on the field to fill.
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName("PRODUTO").asString(), QStringLiteral("Produto"))) {
            controle(QStringLiteral("edtproduto"))->setFocus();
            throw Abort();
        }
    }

    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        // The structure field gets its hook again after the open, as the items do through
        // afterOpen.
        ligaEstrutura();
        if (fotos_) {
            fotos_->carrega(dataSet().fieldByName("CADASTRO").value());
        }
        if (produto_) {
            produto_->mostraNome();
        }
        // Comes last, once the photos and the product's name have been brought in line with the
        // record.
        fotografa();
    }

    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        if (fotos_) {
            // A null code loads the photos of no set, so the pictures of the set shown before do
            // not linger on a cleared window.
            fotos_->carrega(db::Value());
        }
        if (abas_) {
            abas_->setCurrentIndex(0);
        }
    }

    void novoRegistro() override {
        if (produto_) {
            produto_->mostraNome();
        }
        fotografa();
    }

    // A code below 1 never names a set: the field goes back to the code shown.
    QString chaveDigitada() const override {
        const QString t = edtcadastro()->text().trimmed();
        bool ok = false;
        const int n = t.toInt(&ok);
        // "0" and "-3" put the shown code back and return an empty key. Text that is not a number
        // is returned as typed, for the caller to deal with.
        if (ok && n < 1) {
            auto& ds = const_cast<Tfrmcad_conjunto_produto*>(this)->dataSet();
            edtcadastro()->setText(ds.fieldByName("CADASTRO").asString());
            return {};
        }
        return t;
    }

    // The set's deletion trigger takes its item and photo rows: deleting them here as well
    // would find them gone and refuse the whole deletion.
    void excluiDependentes() override { excluindo_ = true; }

    // The set, its rows and the linked product's figures in one transaction: a refused row
    // leaves the product as it was, and a refused product update leaves the set unsaved.
    bool aplicaAlteracoes() override {
        if (excluindo_) {
            // The flag from excluiDependentes() serves one call only. It is lowered before the
            // base applies the deletion, so even if that throws, the next save takes the full path
            // below.
            excluindo_ = false;
            return forms::JanelaCadastroItens::aplicaAlteracoes();
        }
        bloqueia();
        libera();
        auto& it = itens();
        // An item row still open at this point is dropped, not saved, and this happens before the
        // sums so that they count posted rows only.
        if (it.state() == EstadoConjunto::Edit || it.state() == EstadoConjunto::Insert) {
            it.cancel();
        }
        calculaTotais();
        auto& h = dataSet();
        // Tested after calculaTotais() because that call may itself change the header. With
        // neither header nor items changed, it reports success without starting a transaction.
        if (h.changeCount() == 0 && it.changeCount() == 0) {
            return true;
        }
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        tx.startIfNone();
        try {
            // Needs the totals already posted to the header, since it copies them from there. An
            // exception undoes the transaction and goes on to the caller.
            atualizaProduto(tx);
        } catch (...) {
            tx.rollback();
            throw;
        }
        auto& f = fotos_->fotos();
        if (f.state() == EstadoConjunto::Edit || f.state() == EstadoConjunto::Insert) {
            f.cancel();
        }
        // Emptied before the save, so that a value found afterwards comes from this save's insert
        // and not from an earlier one.
        codigoTomado_ = db::Value();
        const QString mostrado = h.fieldByName("CADASTRO").asString();
        const bool ok = salva_alteracoes(dm->Firebird, {&h, &it, &f});
        // The photos are told the result and the set's code: the one just taken for a new set,
        // otherwise the one on screen. For instance, a new set shown with 10 and stored as 12
        // passes "12".
        fotos_->concluiGravacao(ok, codigoTomado_.isNull() || situacao_registro() != 1 ? mostrado
                                                                                     : codigoTomado_.asString());
        if (!ok) {
            // After a failed save the grid and the photos are told to refresh, since the datasets
            // may no longer match what they display.
            ui::FonteDados::avisaMudanca(it);
            ui::FonteDados::avisaMudanca(f);
        }
        return ok;
    }

    void done(int resultado) override {
        // A visible window asks about unsaved data and stays open if the user declines; one that
        // is not visible closes without asking.
        if (isVisible() && !podeDescartar()) {
            return;
        }
        forms::JanelaCadastroItens::done(resultado);
    }

private:
    // The structure: a typed code keeps the path of the first structure at or after it, none
    // empties both; the lookup hands a structure's code.
    void montaEstrutura() {
        auto* nome = static_cast<QLineEdit*>(controle(QStringLiteral("edtdescricao_estrutura_conjunto")));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbestrutura_conjunto"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        // The button goes into the same block as the path, so it appears beside it. If the control
        // is not found, the button is simply not placed in the form's layout.
        if (int i = blocoDe(nome); i >= 0) {
            static_cast<QBoxLayout*>(formulario().layout()->itemAt(i)->layout())->addWidget(botao);
        }
        connect(botao, &QToolButton::clicked, this, [this] { executa([this] { consultaEstrutura(); }); });
        new forms::TeclasDoCampo(
            controle(QStringLiteral("edtestrutura_conjunto")), [this] { consultaEstrutura(); },
            [this] {
                abreTela(QStringLiteral("frmcad_estrutura_produto"), this);
                restaura_tela(dm->Firebird, *this);
            });
        ligaEstrutura();
    }
    void ligaEstrutura() {
        dataSet().fieldByName("ESTRUTURA_CONJUNTO").onSetText = [this](db::Field&, const QString& t) { poeEstrutura(t); };
    }
    void poeEstrutura(const QString& texto) {
        auto [codigo, caminho] = estrutura_digitada(texto);
        // No path means that no structure matched, so the code is emptied together with it and the
        // two fields cannot disagree.
        if (caminho.isNull()) {
            codigo = db::Value();
        }
        auto& h = dataSet();
        // A record at rest must be put in edit before its fields are written; one already being
        // edited or inserted is left as it is.
        if (h.state() == EstadoConjunto::Browse) {
            h.edit();
        }
        h.fieldByName("ESTRUTURA_CONJUNTO").setValue(codigo);
        h.fieldByName("DESCRICAO_ESTRUTURA_CONJUNTO").setValue(caminho);
    }
    void consultaEstrutura() {
        if (!emAlteracao()) {
            return;
        }
        // Both globals are cleared first, so that text left by an earlier lookup is not mistaken
        // for a choice. Closing the lookup without one leaves the structure as it was.
        texto_retorno.clear();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_estrutura_produto"), this);
        titulo_tela_atual = windowTitle();
        // The chosen code takes the same road as typed text, so code and path are set by one
        // method only.
        if (!texto_retorno.trimmed().isEmpty()) {
            poeEstrutura(texto_retorno);
        }
    }

    void montaProduto() {
        auto* edit = static_cast<QLineEdit*>(controle(QStringLiteral("edtproduto")));
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbproduto"));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        auto* nome = new QLineEdit(this);
        nome->setObjectName(QStringLiteral("edtdescricao_produto"));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        nome->setMinimumWidth(400);
        auto* linha = new QHBoxLayout;
        linha->addWidget(botao);
        linha->addWidget(nome);
        formulario().layout()->addLayout(linha);
        forms::Catalogo produtos;
        produtos.tela_cadastro = QStringLiteral("frmcad_produto");
        produtos.tela_consulta = QStringLiteral("frmcons_produto");
        produtos.tabela = "CAD_PRODUTO";
        produtos.por_empresa = true;
        // The last argument is asked at the time of use, so the field follows the window in and
        // out of editing.
        produto_ = new forms::CampoCodigo(this, edit, botao, dataSet(), "PRODUTO", "", produtos,
                                          [this] { return emAlteracao(); });
        produto_->defineCaixaNome(nome);
        new forms::TeclasDoCampo(edit, [this] { produto_->consulta(); }, [this] { produto_->cadastro(); });
    }

    // The place in the form's column of the label-and-control block holding `w`.
    int blocoDe(QWidget* w) const {
        QVBoxLayout* coluna = const_cast<Tfrmcad_conjunto_produto*>(this)->formulario().layout();
        // The form's column holds nested layouts, one per control. The position is good only until
        // a block is added or taken out, so look it up again after such a change.
        for (int i = 0; i < coluna->count(); ++i) {
            if (QLayout* bloco = coluna->itemAt(i)->layout(); bloco && bloco->indexOf(w) >= 0) {
                return i;
            }
        }
        return -1;
    }

    // The totals sit under the grid, after "TOTAL =>".
    void montaPaginas() {
        abas_ = new QTabWidget(this);
        abas_->setObjectName(QStringLiteral("pgconjunto"));
        auto* produtos = new QWidget;
        (new QVBoxLayout(produtos))->addWidget(tabela());
        abas_->addTab(produtos, QStringLiteral(" Produtos "));
        auto* pagina = new QWidget;
        abas_->addTab(pagina, QStringLiteral(" Fotos "));
        FotosConjunto::Regras r;
        r.editavel = [this] { return emAlteracao(); };
        // The code is read when asked for and not stored, because the same photo tab serves one
        // set after another.
        r.codigo = [this] { return dataSet().fieldByName("CADASTRO").value(); };
        r.entrando = [this] { entraItens(); };
        r.sai = [this] { controle(QStringLiteral("btngravar"))->setFocus(); };
        fotos_ = std::make_unique<FotosConjunto>(pagina, std::move(r));
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, abas_);
    }

    void montaTotais() {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("TOTAL =>"), this), 0, Qt::AlignBottom);
        QVBoxLayout* coluna = formulario().layout();
        for (const char* nome : {"edttotal_preco_custo", "edttotal_preco_base_fornecedor", "edttotal_custo_medio"}) {
            QWidget* w = controle(QLatin1String(nome));
            // Disabled because calculaTotais() is the one place that fills these in; a typed value
            // would be overwritten by the next sum.
            w->setEnabled(false);  // computed only
            if (const int i = blocoDe(w); i >= 0) {
                QLayout* bloco = coluna->itemAt(i)->layout();
                // Taking a block out moves the later ones up, hence the fresh blocoDe() for each
                // name. The block must have no parent before it can be added to the totals line.
                coluna->takeAt(i);
                bloco->setParent(nullptr);
                linha->addLayout(bloco);
            }
        }
        linha->addStretch();
        if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
            l->insertLayout(2, linha);
        }
    }

    // An entry cell left as it was (its editor handing the row's own text back) looks nothing up
    // again: the row keeps the figures it shows, and the totals with them.
    static bool comoEstava(const db::Field& f, const QString& t) {
        // Spaces at the ends do not count: "15" against " 15 " is the same. A null field never
        // matches, so text typed into a new row is always looked up.
        return !f.isNull() && f.asString().trimmed() == t.trimmed();
    }

    void ligaEntradas(db::ClientDataSet& ds) {
        ds.fieldByName("PRODUTO").onSetText = [this](db::Field& f, const QString& t) {
            if (comoEstava(f, t)) {
                return;
            }
            // An emptied cell is read as code 0. If no product has that code, toma() empties the
            // row.
            toma(busca_produto(Busca::Codigo, codigo_digitado(t)), {});
        };
        ds.fieldByName("CODIGO_BARRA").onSetText = [this](db::Field& f, const QString& t) {
            if (comoEstava(f, t)) {
                return;
            }
            ProdutoItem p = busca_produto(Busca::Barra, t);
            // The text is tried as a barcode and then, if that gives no active product, as a code:
            // "123" may find product 123. Text that is no whole number, or too large for an int,
            // ends at codigo_digitado() with its message.
            if (!p.ativo()) {
                p = busca_produto(Busca::Codigo, codigo_digitado(t));
            }
            // The row keeps what was typed as its barcode, even when the product was found by its
            // code and has a different one registered.
            p.barra = t;
            toma(p, {});
        };
        ds.fieldByName("REFERENCIA").onSetText = [this](db::Field& f, const QString& t) {
            if (comoEstava(f, t)) {
                return;
            }
            // The reference is searched in capitals, and that same text is passed on so that the
            // row shows it.
            toma(busca_produto(Busca::Referencia, t.toUpper()), t.toUpper());
        };
    }

    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        const int coluna = tabela()->currentIndex().column();
        // Keys pressed with Shift, Ctrl or the like are left to the grid.
        if (mods != Qt::NoModifier) {
            return false;
        }
        if (tecla == Qt::Key_F4 && coluna == 0) {
            // Outside editing F4 opens nothing, yet the key still counts as handled.
            if (emAlteracao()) {
                consultaProdutoItem();
            }
            return true;
        }
        if (tecla == Qt::Key_F3 && coluna == 0) {
            edicao_produto_xml = false;
            abreTela(QStringLiteral("frmcad_produto"), this);
            titulo_tela_atual = windowTitle();
            return true;
        }
        if (tecla == Qt::Key_Left && coluna == 5) {
            // Goes straight to the entry column, as the columns between hold looked-up data; it is
            // the reverse of saltoColuna.
            grade().vaiParaColuna(0);
            return true;
        }
        return false;
    }

    // The product lookup from the entry column: in the barcode modes the text it hands back is
    // tried as a barcode first, then its code.
    void consultaProdutoItem() {
        auto& ds = itens();
        // The current row's description starts the search. With no row at all there is nothing to
        // read, so the text is empty.
        texto_retorno = ds.isEmpty() && ds.state() == EstadoConjunto::Browse ? QString()
                                                                            : ds.fieldByName("DESCRICAO").asString();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno <= 0) {
            return;
        }
        // The row is opened only after a choice was made, so leaving the lookup without one does
        // not touch the items.
        if (ds.state() == EstadoConjunto::Browse) {
            if (ds.isEmpty()) {
                ds.append();
            } else {
                ds.edit();
            }
        }
        ProdutoItem p;
        if (modo_.entrada != Entrada::Referencia && chave_empresa("TIPO_CODIGO_BARRAS") != QLatin1String("Nenhum")) {
            p = busca_produto(Busca::Barra, texto_retorno);
            // An active product found by barcode is kept. Otherwise the returned code is tried,
            // and an active product found that way replaces it, with its code as barcode. When
            // neither is active, an inactive barcode match stays in p so that toma() can name it.
            if (!p.ativo()) {
                ProdutoItem q = busca_produto(Busca::Codigo, codigo_retorno);
                if (q.ativo()) {
                    q.barra = QString::number(q.codigo);
                    p = q;
                } else if (!p.achou) {
                    p = {};  // only an inactive barcode is named
                }
            }
        } else {
            p = busca_produto(Busca::Codigo, codigo_retorno);
        }
        toma(p, {});
        ui::FonteDados::avisaMudanca(ds);
    }

    // An active product that heads no set goes into the row; an inactive one is named and the
    // row emptied; a set's product is refused and the cell keeps its value.
    void toma(const ProdutoItem& p, const QString& referencia) {
        auto& ds = itens();
        if (p.ativo()) {
            // Refused before the first field is written, which is what leaves the row as it was.
            if (p.conjunto) {
                mostra_mensagem(QString::fromUtf8("O produto informado já é um conjunto. Verifique..."));
                throw Abort();
            }
            ds.fieldByName("PRODUTO").setValue(p.codigo);
            ds.fieldByName("CODIGO_BARRA").setValue(p.barra);
            ds.fieldByName("DESCRICAO").setValue(p.descricao);
            ds.fieldByName("UNIDADE").setValue(p.unidade);
            // An empty referencia means that the search was not made by reference, and the
            // product's own is used.
            ds.fieldByName("REFERENCIA").setValue(referencia.isEmpty() ? p.referencia : referencia);
            // A quantity already given is kept when the product is changed; a missing one or zero
            // becomes 1.
            if (!(ds.fieldByName("QUANTIDADE").asFloat() > 0)) {
                ds.fieldByName("QUANTIDADE").setValue(1.0);
            }
            for (int i = 0; i < 3; ++i) {
                // The costs enter the row at two decimals, so the totals are made from the figures
                // shown: 3.456 at quantity 10 counts as 3.46 and gives 34.60.
                ds.fieldByName(kTotais[i][0]).setValue(duas_casas(p.custos[i]));
            }
            return;
        }
        if (p.achou) {
            mostra_mensagem(QStringLiteral("O Produto ") + p.descricao +
                            QString::fromUtf8(" Encontra-se Inativo. Verifique..."));
        }
        // An inactive or unknown product empties the row, quantity and costs included, so it adds
        // nothing to the sums. With PRODUTO null, antesPostarItem() then looks up code 0 and does
        // not let the row be posted unless that finds a product.
        for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO", "UNIDADE", "REFERENCIA"}) {
            ds.fieldByName(c).setValue(db::Value());
        }
        ds.fieldByName("QUANTIDADE").setValue(0.0);
        for (const auto& t : kTotais) {
            ds.fieldByName(t[0]).setValue(0.0);
        }
    }

    void antesPostarItem(db::ClientDataSet& ds) {
        const int codigo = ds.fieldByName("PRODUTO").isNull() ? 0 : ds.fieldByName("PRODUTO").asInteger();
        // The product is checked again in the database, because the row may have been filled some
        // time before it is posted.
        if (!busca_produto(Busca::Codigo, codigo).achou) {
            if (ds.state() == EstadoConjunto::Edit) {
                mostra_mensagem(QString::fromUtf8("Produto não Informado ou Inválido. Verifique..."));
            }
            // A new row without a product just goes.
            ds.cancel();
            throw Abort();
        }
        // Written as "not above zero", so that zero and negative quantities are both refused.
        // Unlike the case above, the row stays open for correction.
        if (!(ds.fieldByName("QUANTIDADE").asFloat() > 0)) {
            mostra_mensagem(QString::fromUtf8("Quantidade do Produto não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        bloqueia();
    }

    // Each total is the sum over the rows of the figure times the quantity, to two decimals.
    void calculaTotais() {
        double somas[3] = {0, 0, 0};
        db::ClientDataSet linhas;
        // Walks a clone, so the grid's own cursor and the row the user is on do not move.
        linhas.cloneCursor(itens());
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const double q = linhas.fieldByName("QUANTIDADE").asFloat();
            for (int i = 0; i < 3; ++i) {
                // Two rows, quantity 2 at 10.25 and quantity 1.5 at 4.00, give 20.50 + 6.00 =
                // 26.50.
                somas[i] += linhas.fieldByName(kTotais[i][0]).asFloat() * q;
            }
        }
        auto& h = dataSet();
        bool muda = false;
        for (int i = 0; i < 3; ++i) {
            const db::Field& f = h.fieldByName(kTotais[i][1]);
            // The header is written only if a total really differs; otherwise merely recomputing
            // would mark the set as changed. A null total counts as different, so a set without
            // items gets 0.00.
            muda = muda || f.isNull() || f.asFloat() != duas_casas(somas[i]);
        }
        if (!muda) {
            return;
        }
        if (h.state() == EstadoConjunto::Browse) {
            h.edit();
        }
        for (int i = 0; i < 3; ++i) {
            h.fieldByName(kTotais[i][1]).setValue(duas_casas(somas[i]));
        }
        // Posts to the dataset in memory; the database gets the totals when the changes are
        // applied.
        h.post();
        ui::FonteDados::avisaMudanca(h);
    }

    // The linked product takes the set's inactive mark, and its three costs when a total is set.
    void atualizaProduto(db::Transaction& tx) {
        auto& h = dataSet();
        const int produto = h.fieldByName("PRODUTO").isNull() ? 0 : h.fieldByName("PRODUTO").asInteger();
        bool custos = false;
        for (const auto& t : kTotais) {
            // One total above zero is enough, and then all three are written, zeros included: 0,
            // 26.50 and 0 set the second cost and zero the others. With none above zero, the
            // product's costs stay as they are.
            custos = custos || h.fieldByName(t[1]).asFloat() > 0;
        }
        custos = custos && produto > 0;
        std::string sql = "UPDATE CAD_PRODUTO SET INATIVO = :INATIVO";
        if (custos) {
            for (const auto& t : kTotais) {
                // The header's field name serves as the parameter name, giving for example
                // "CUSTO_MEDIO = :TOTAL_CUSTO_MEDIO", so the binding loop below must run under the
                // same condition.
                sql += std::string(", ") + t[0] + " = :" + t[1];
            }
        }
        sql += " WHERE EMPRESA = :EMPRESA AND CADASTRO = :PRODUTO";
        // The product's digest made again with the change, in the set's save (one already broken
        // stays so): the linked product does not read as a tampered row.
        registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                                        {QStringLiteral("CADASTRO"), QString::number(produto)}})};
        // The check has to see the row before the UPDATE changes it, and the digest must be
        // written after the UPDATE has run. Both work on the list just put in registros_hash,
        // which is cleared at the end so that later code does not find this product in it.
        verifica_hash_registros(dm->Firebird);
        // Runs in the transaction passed in, so that a failure later in the save can undo it.
        db::Statement st(dm->Firebird, sql, &tx);
        st.param("INATIVO") = h.fieldByName("INATIVO").value();
        if (custos) {
            for (const auto& t : kTotais) {
                st.param(t[1]) = h.fieldByName(t[1]).asFloat();
            }
        }
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = produto;
        st.execute();
        st.close();
        grava_hash_registros(dm->Firebird);
        registros_hash.clear();
    }

    // Fixed when the window is created; a changed company setting takes effect in the next window
    // opened.
    ModoEntrada modo_;
    QTabWidget* abas_ = nullptr;
    // Created by montaPaginas(); the methods that can be reached by clearing or opening a record
    // test it first.
    std::unique_ptr<FotosConjunto> fotos_;
    // The code given to a new set during the save in progress, or null when nothing was inserted.
    db::Value codigoTomado_;
    forms::CampoCodigo* produto_ = nullptr;
    // Raised by excluiDependentes() and lowered by the next aplicaAlteracoes(), which it sends
    // down the deletion path.
    bool excluindo_ = false;
};

forms::DeclaracaoItens itens_conjunto(const ModoEntrada& modo) {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_CONJUNTO_PRODUTO";
    i.ligacao = "CADASTRO";
    // The product's figures are read live: a reopened set shows each item's current values.
    i.sql =
        "SELECT I.EMPRESA, I.CADASTRO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.QUANTIDADE, P.DESCRICAO, P.UNIDADE, "
        "P.REFERENCIA, P.INATIVO, P.CUSTO_MEDIO, P.PRECO_CUSTO, P.PRECO_BASE_FORNECEDOR "
        "FROM CAD_IT_CONJUNTO_PRODUTO I LEFT JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
        "WHERE I.EMPRESA = :EMPRESA AND I.CADASTRO = :CODIGO ORDER BY I.SEQ";
    i.nome_grade = QStringLiteral("dbitens");
    const QString dec = QStringLiteral(",0.00");
    // The positions are used as numbers in the window: 0 entry, 1 product, 4 reference, 5
    // quantity. In code mode columns 0 and 1 are the same field, which is why the second is
    // hidden.
    i.grade = {{campo_entrada(modo.entrada), modo.titulo, {}, false},
               {"PRODUTO", QStringLiteral("Produto"), {}, false},
               {"DESCRICAO", QString::fromUtf8("Descrição do Produto"), {}, true},
               {"UNIDADE", QStringLiteral("UN"), {}, true},
               {"REFERENCIA", QString::fromUtf8("Referência"), {}, true},
               {"QUANTIDADE", QStringLiteral("Quantidade"), dec, false},
               {"PRECO_CUSTO", QString::fromUtf8("Preço Custo"), dec, true},
               {"PRECO_BASE_FORNECEDOR", QString::fromUtf8("Preço Base Fornec."), dec, true},
               {"CUSTO_MEDIO", QString::fromUtf8("Custo Médio"), dec, true}};
    return i;
}

// The set window's lookup: whatever text the caller passes, every set of the company by code,
// standing on the last row read.
class Tfrmcons_conjunto_produto : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // Drops the caller's text before the query, so that it cannot narrow the list.
    void antesDaConsulta() override { texto_retorno.clear(); }
    void aposAbertura() override {
        // Record numbers start at 1, so the count is the last row's number; an empty result has no
        // row to move to.
        if (!dataSet().isEmpty()) {
            dataSet().setRecNo(dataSet().recordCount());
        }
    }
};

}  // namespace

// Describes both windows and supplies the functions that create them. The control names given here
// are the ones that the window's code looks up by text, so a renamed control must be renamed in
// both places.
catalogos::Membro membro_conjunto_produto() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_conjunto_produto");
    d.titulo = QStringLiteral("Cadastro dos Conjuntos de Produto");
    d.tela_consulta = QStringLiteral("frmcons_conjunto_produto");
    d.tabela = "CAD_CONJUNTO_PRODUTO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QString::fromUtf8("Descrição"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(120);
    d.extras = {
        ui::edit("edtestrutura_conjunto", QStringLiteral("Estrutura do Conjunto"), "ESTRUTURA_CONJUNTO", 230).maximo(30),
        ui::edit("edtdescricao_estrutura_conjunto", QString::fromUtf8("Descrição da Estrutura do Conjunto"),
                 "DESCRICAO_ESTRUTURA_CONJUNTO", 407),
        ui::edit("edtproduto", QStringLiteral("Produto"), "PRODUTO", 80).obrigatorio(),
        ui::memo("meobservacao", QString::fromUtf8("Observações"), "OBSERVACAO", 500, 60).maiusculas(),
        ui::check("cbexporta_conjunto_site", QStringLiteral("Exportar conjunto para o Site"), "EXPORTA_CONJUNTO_SITE"),
        // Computed by the window, shown under the grid.
        ui::edit("edttotal_preco_custo", QString(), "TOTAL_PRECO_CUSTO", 110).comFormato({QStringLiteral("0.00"), {}, {}}),
        ui::edit("edttotal_preco_base_fornecedor", QString(), "TOTAL_PRECO_BASE_FORNECEDOR", 110)
            .comFormato({QStringLiteral("0.00"), {}, {}}),
        ui::edit("edttotal_custo_medio", QString(), "TOTAL_CUSTO_MEDIO", 110).comFormato({QStringLiteral("0.00"), {}, {}}),
    };
    // A new set starts out marked for export to the site.
    d.padroes = {{"EXPORTA_CONJUNTO_SITE", QStringLiteral("1")}};
    d.rotulo_vazio = QString::fromUtf8("Descrição");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Conjunto de Produtos");
    d.item_exclusao = QStringLiteral("Conjunto de Produtos");
    d.mensagem_inexistente =
        QString::fromUtf8("Cadastro do Conjunto de Produtos não Informado ou Inexistente. Verifique...");
    d.campos_teclas = {QStringLiteral("edtcadastro")};
    // The capture copies the declaration, so the function still works after m has been returned,
    // but settings made to d below this line would not reach it.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        // The entry mode is read for each window and used twice, for the grid's columns and for
        // the window itself; the two must agree.
        const ModoEntrada modo = modo_entrada();
        return std::make_unique<Tfrmcad_conjunto_produto>(d, itens_conjunto(modo), modo, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Conjuntos de Produtos");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do Conjunto de Produtos");
    c.tamanho_descricao = 120;
    // Active and inactive sets alike.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.colunas_adicionais = {{"TOTAL_PRODUTOS", QStringLiteral("Total"), 100, true, QStringLiteral(",0.00")}};
    c.minimo_registros = 19;
    c.descricao_inicial = false;
    // Copied once c is complete, for the same reason: the function must not refer to the local m.
    const auto consulta = c;
    m.fabrica_consulta = [consulta](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_conjunto_produto>(consulta, pai);
    };
    return m;
}

}  // namespace zx::produtos
