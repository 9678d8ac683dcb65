/*
 * Runs the lists of a purchase invoice that point elsewhere: the documents it cites, its
 * legislation texts and the returns of goods. One ReferenciasCompra object per window, created on
 * first use and owned by the window, chains its handlers onto the record's datasets and the grids'
 * keys. A typed or looked-up code is searched in the database and its details copied into the row;
 * the code is checked again before the post, and a row that fails is deleted right after it. The
 * kind stored in the header, purchase or sale, decides which columns of the shared grid are
 * visible.
 */
#include "purchasing/referencias_nota_compra.h"

#include "app/tributos_item_nota.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/cabecalho_nota.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

namespace zx {
namespace referencias_compra {

using Linha = std::map<QString, db::Value>;
using Janela = Tfrmmov_nota_fiscal_compra;
using Estado = db::ClientDataSet::State;

// These two words are captions of the radio buttons and also the values stored in the header and
// compared with TIPO_LANCAMENTO, so changing one changes what counts as a match in the data.
const QString kCompra = QStringLiteral("Compra");
const QString kVenda = QStringLiteral("Venda");

// Columns of the referenced grid: 0 series and 1 number of a sales invoice, 2 a purchase
// entry's number, 3 to 6 the cited document's person, name, date and total.
enum Coluna : int { kColSerie = 0, kColNumero = 1, kColCompra = 2, kColPessoa = 3, kColNome = 4, kColEmissao = 5, kColTotal = 6 };
// The name column as a sales invoice shows it; a purchase's sender takes 55 more.
constexpr int kLarguraNome = 250;
// 250 + 55 gives 305 for a purchase.
constexpr int kLarguraNomeCompra = kLarguraNome + 55;

// The names tie a grid's declaration to its widget: indiceGrade compares them with the declared
// names and gradeReferenciada searches the window's children by them.
const char* const kGradeReferenciada = "dbit_nota_compra_referenciada";
const char* const kGradeLegislacao = "dbit_nota_compra_legislacao";
const char* const kGradeRetorno = "dbit_retorno_remessa_ind";
const char* const kObjeto = "referencias_nota_compra";

// The series is part of the key, since the same number can occur in several series. Callers take
// an empty row as "no such invoice".
Linha nota_venda(int serie, int numero) {
    return le_linha_nota("SELECT SERIE, NUMERO, CLIENTE, NOME_CLIENTE, EMISSAO, TOTAL_NOTA, STATUS FROM MOV_NOTA_FISCAL_VENDA "
                         "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO",
                         {{"EMPRESA", db::Value(empresa_atual)}, {"SERIE", db::Value(serie)}, {"NUMERO", db::Value(numero)}});
}

// The supplier's name comes through an outer join, so an entry whose supplier is not registered is
// still found, with a null name.
Linha nota_compra(int numero) {
    return le_linha_nota("SELECT N.NUMERO, N.FORNECEDOR, P.NOME, N.EMISSAO, N.TOTAL_NOTA, N.STATUS FROM MOV_NOTA_FISCAL_COMPRA N "
                         "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = N.FORNECEDOR "
                         "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO",
                         {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(numero)}});
}

Linha legislacao(int codigo) {
    return le_linha_nota("SELECT CADASTRO, DESCRICAO, TIPO_LANCAMENTO FROM CAD_LEGISLACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                         {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(codigo)}});
}

// A missing column reads as null, so the callers can read an empty row without testing it first.
db::Value de(const Linha& l, const char* coluna) {
    const auto it = l.find(QString::fromLatin1(coluna));
    return it == l.end() ? db::Value() : it->second;
}

// A code typed as text: "0" in front, so blank is 0; anything else not a whole number is refused.
int inteiro_digitado(const QString& texto) {
    bool ok = false;
    // "12" becomes "012" and gives 12, and blanks give 0. "-5" becomes "0-5" and is refused, as
    // are "1.5" and a number too large for an int.
    const int n = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    if (!ok) {
        mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()));
        // The exception leaves the field handler before it stores anything, so the row keeps its
        // former value.
        throw Abort();
    }
    return n;
}

// Null stays null, so a missing total shows as blank and not as 0.00.
db::Value total_r2(const Linha& l, const char* coluna) {
    const db::Value v = de(l, coluna);
    return v.isNull() ? v : db::Value(arredonda_valor(v.asDouble(), 2));
}

bool editando(const db::ClientDataSet& ds) { return ds.state() == Estado::Edit || ds.state() == Estado::Insert; }

// The row the grid stands on, put into edit (a lookup's answer lands there); false with no row.
bool editaLinha(db::ClientDataSet& ds) {
    // Only a closed dataset answers false. A row already being edited or inserted is left as it
    // is.
    if (!ds.active()) {
        return false;
    }
    if (ds.state() == Estado::Browse) {
        // An open list without rows gets a new one here, so a lookup's answer has a row to land in
        // even on an empty grid.
        if (ds.isEmpty()) {
            ds.append();
        } else {
            ds.edit();
        }
    }
    return true;
}

QString tipoDoCabecalho(db::ClientDataSet& n) {
    // A row still being inserted counts as a header row, so a new invoice shows its kind before
    // its first post.
    const bool linha = n.active() && (!n.isEmpty() || n.state() == Estado::Insert);
    const db::Field* f = linha ? n.findField("TIPO_NOTA_FISCAL_REFERENCIADA") : nullptr;
    // Anything other than exactly "Venda" reads as a purchase: a blank field, a missing column, a
    // closed header.
    return f && f->asString() == kVenda ? kVenda : kCompra;
}

// Enter on the row being inserted at the end of the grid: the cell it was pressed on (invalid
// for any other key or row).
QModelIndex enterNaLinhaNova(ui::GradeItens* g, int k, Qt::KeyboardModifiers mods) {
    if ((k != Qt::Key_Return && k != Qt::Key_Enter) || mods != Qt::NoModifier || !g || g->dataSet().state() != Estado::Insert) {
        return {};
    }
    // The dataset being in insert state is not enough: the cursor must also be on the model's last
    // row, or the key belongs to someone else.
    const QModelIndex i = g->grade()->currentIndex();
    return i.isValid() && i.row() == g->grade()->model()->rowCount() - 1 ? i : QModelIndex();
}

std::size_t indiceGrade(Janela& j, const char* nome) {
    const auto& grades = j.declaracao().grades;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        if (grades[i].nome == QLatin1String(nome)) {
            return i;
        }
    }
    // The size of the list stands for "not declared"; compare before using it as an index.
    return grades.size();
}

// Hears one dataset for the lists.
class Ouvinte : public ui::OuvinteDados {
public:
    // The source keeps this object's address, hence no copying. The shared pointer keeps the
    // source alive at least until the destructor has taken the address out again.
    Ouvinte(db::ClientDataSet& ds, std::function<void(ui::AvisoDados)> acao) : fonte_(ui::FonteDados::de(ds)), acao_(std::move(acao)) {
        fonte_->adiciona(this);
    }
    ~Ouvinte() override { fonte_->remove(this); }
    Ouvinte(const Ouvinte&) = delete;
    Ouvinte& operator=(const Ouvinte&) = delete;
    void avisoDados(ui::AvisoDados aviso, int) override {
        ui::Janela::executa([this, aviso] { acao_(aviso); });
    }

private:
    std::shared_ptr<ui::FonteDados> fonte_;
    std::function<void(ui::AvisoDados)> acao_;
};

// What the window keeps of these lists: the returns dataset, the switch, what a post decided.
class ReferenciasCompra : public QObject {
public:
    // The window is the QObject parent and deletes this object, so nobody else may delete it or
    // keep it longer than the window.
    explicit ReferenciasCompra(Janela& j);

    void monta(QWidget* pagina_referenciada, QWidget* pagina_remessa);
    void liga();

    void mostraTipo();
    void aplicaTipo(const QString& tipo);
    void escolheTipo(const QString& tipo);
    void abreRetornos();

    // References.
    void serieDigitada(const QString& texto);
    void numeroDigitado(const QString& texto);
    void compraDigitada(const QString& texto);
    void aplicaNotaVenda(int serie, int numero);
    void aplicaNotaCompra(int numero);
    // A lookup shown modally: the code it answers (0 for none, or when it is not there).
    int consulta(const QString& tela, const QString& titulo);
    void consultaNotaVenda();
    void consultaNotaCompra();
    void antesGravarReferencia();
    void aposGravarReferencia();
    // The first key column the current kind leaves visible: the series for a sale, the entry's
    // number for a purchase. Row changes and grid entry put the cursor there.
    int primeiraColuna() const { return tipo_ == kVenda ? kColSerie : kColCompra; }
    int salto(int coluna);
    void proximaLinha();
    bool teclaReferencia(int k, Qt::KeyboardModifiers mods);

    // Legislation.
    void legislacaoDigitada(const QString& texto);
    void poeLegislacao(const db::Value& codigo, const db::Value& descricao);
    void consultaLegislacao();
    void antesGravarLegislacao();
    void aposGravarLegislacao();
    bool teclaLegislacao(int k, Qt::KeyboardModifiers mods);

    // Declared before the dataset that points to it, so it is destroyed after it.
    db::Provider MOV_IT_NOTA_VENDA_REFERENCIADA;
    db::ClientDataSet cdsit_nota_venda_referenciada;

private:
    db::ClientDataSet& referencias() { return j_.nota().cdsit_nota_compra_referenciada; }
    db::ClientDataSet& legislacoes() { return j_.nota().cdsit_nota_compra_legislacao; }
    db::ClientDataSet& cabecalho() { return j_.nota().cdsnota_fiscal_compra; }
    QTableView* gradeReferenciada() const { return j_.findChild<QTableView*>(QLatin1String(kGradeReferenciada)); }
    ui::GradeItens* teclas(const char* nome);
    void novaLinha(db::ClientDataSet& ds);
    // The post and delete handlers of both lists come through here, and so do the lookups that
    // fill a row. A new way of changing a row should do the same.
    void trava() { j_.bloqueia_registro_nota(); }

    Janela& j_;
    // Both buttons stay null when monta got no page for the references; mostraTipo tests them for
    // that reason.
    QRadioButton* rbcompra_ = nullptr;
    QRadioButton* rbvenda_ = nullptr;
    // Empty until the first mostraTipo. As tipoDoCabecalho answers one of two non-empty words, the
    // first call always finds a difference and sets the columns up.
    QString tipo_;
    // The verdict of the before-post check, kept for the after-post handler, which deletes the
    // row. The next one does the same for the legislation.
    bool removeReferencia_ = false;
    bool removeLegislacao_ = false;
    std::unique_ptr<Ouvinte> ouveCabecalho_;
    std::unique_ptr<Ouvinte> ouveItens_;
};

// The first call for a window creates the object and later ones find it by its name among the
// window's direct children. The static cast relies on no other direct child bearing that name.
ReferenciasCompra& referenciasDa(Janela& j) {
    if (auto* r = j.findChild<QObject*>(QLatin1String(kObjeto), Qt::FindDirectChildrenOnly)) {
        return *static_cast<ReferenciasCompra*>(r);
    }
    return *new ReferenciasCompra(j);
}

// Only prepares the returns query; abre_retorno_remessa_industrializacao supplies the parameters
// and opens it. A sales invoice that returns one product on two lines, of 2 and 3, counts as a
// single returned quantity of 5.
ReferenciasCompra::ReferenciasCompra(Janela& j)
    : QObject(&j), MOV_IT_NOTA_VENDA_REFERENCIADA(dm->Firebird, "MOV_IT_NOTA_VENDA_REFERENCIADA"), j_(j) {
    setObjectName(QLatin1String(kObjeto));
    // The returns of the purchase whose key is given: the company's sales invoices citing the key
    // under a return nature, their quantities summed by product before they meet the purchase's
    // lines, so neither a key cited twice nor a product on two purchase lines counts a return twice.
    MOV_IT_NOTA_VENDA_REFERENCIADA.setSql(
        "SELECT D.EMPRESA, I.PRODUTO, I.DESCRICAO_PRODUTO, I.QUANTIDADE, D.QUANTIDADE_DEVOLVIDA, D.SERIE, D.NUMERO "
        "FROM (SELECT N.EMPRESA, N.SERIE, N.NUMERO, V.PRODUTO, SUM(V.QUANTIDADE) AS QUANTIDADE_DEVOLVIDA "
        "      FROM MOV_NOTA_FISCAL_VENDA N "
        "      JOIN MOV_IT_NOTA_VENDA_PRODUTO V ON V.EMPRESA = N.EMPRESA AND V.SERIE = N.SERIE AND V.NUMERO = N.NUMERO "
        "      WHERE N.EMPRESA = :EMPRESA AND (N.NATUREZA_OPERACAO_01 = :CFOP1 OR N.NATUREZA_OPERACAO_01 = :CFOP2) "
        "        AND EXISTS (SELECT 1 FROM MOV_IT_NOTA_VENDA_REFERENCIADA R WHERE R.EMPRESA = N.EMPRESA "
        "                    AND R.SERIE = N.SERIE AND R.NUMERO = N.NUMERO "
        "                    AND R.IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO_ARQUIVO_XML) "
        "      GROUP BY N.EMPRESA, N.SERIE, N.NUMERO, V.PRODUTO) D "
        "JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON I.EMPRESA = D.EMPRESA AND I.PRODUTO = D.PRODUTO "
        "AND I.NUMERO IN (SELECT C.NUMERO FROM MOV_NOTA_FISCAL_COMPRA C WHERE C.EMPRESA = D.EMPRESA "
        "                 AND C.IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO_ARQUIVO_XML) "
        "GROUP BY D.EMPRESA, D.SERIE, D.NUMERO, I.PRODUTO, I.DESCRICAO_PRODUTO, I.QUANTIDADE, D.QUANTIDADE_DEVOLVIDA "
        "ORDER BY D.EMPRESA, I.PRODUTO, I.DESCRICAO_PRODUTO, D.SERIE, D.NUMERO");
    cdsit_nota_venda_referenciada.setProvider(&MOV_IT_NOTA_VENDA_REFERENCIADA);
    cdsit_nota_venda_referenciada.setPacketRecords(-1);
}

// Null when the window declares no grid of that name, so callers have to test the answer.
ui::GradeItens* ReferenciasCompra::teclas(const char* nome) {
    const std::size_t i = indiceGrade(j_, nome);
    return i < j_.declaracao().grades.size() ? &j_.grade(i) : nullptr;
}

// Either page may be null, and its part is then left out. The returns grid shows nothing until
// abreRetornos opens its dataset.
void ReferenciasCompra::monta(QWidget* pagina_referenciada, QWidget* pagina_remessa) {
    if (pagina_referenciada) {
        auto* rg = new QGroupBox(QStringLiteral(" Tipo da Nota Fiscal Referenciada"), pagina_referenciada);
        rg->setObjectName(QStringLiteral("rgtipo_nota_fiscal_referenciada"));
        auto* linha = new QHBoxLayout(rg);
        rbcompra_ = new QRadioButton(kCompra, rg);
        rbcompra_->setObjectName(QStringLiteral("rbtipo_referenciada_compra"));
        rbvenda_ = new QRadioButton(kVenda, rg);
        rbvenda_->setObjectName(QStringLiteral("rbtipo_referenciada_venda"));
        linha->addWidget(rbcompra_);
        linha->addWidget(rbvenda_);
        linha->addStretch();
        // Only a starting state: no click is emitted, so no field is written, and liga shows the
        // header's real kind.
        rbcompra_->setChecked(true);
        // A page that already has a box layout keeps it and its contents. Only a page without one
        // gets a new vertical layout.
        auto* layout = qobject_cast<QBoxLayout*>(pagina_referenciada->layout());
        if (!layout) {
            layout = new QVBoxLayout(pagina_referenciada);
        }
        // Position 0 puts the switch in front of whatever the page already holds.
        layout->insertWidget(0, rg);
        // Only a click is the user's choice; a kind shown for a loaded invoice comes through the data.
        for (auto [botao, tipo] : {std::pair{rbcompra_, kCompra}, std::pair{rbvenda_, kVenda}}) {
            connect(botao, &QRadioButton::clicked, this,
                    [this, tipo] { ui::Janela::executa([this, tipo] { escolheTipo(tipo); }); });
        }
    }
    if (pagina_remessa) {
        auto* grade = new QTableView(pagina_remessa);
        grade->setObjectName(QLatin1String(kGradeRetorno));
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
        // The model reads the dataset owned by this object and has the grid as parent, so it goes
        // away with the grid.
        auto* modelo = new ui::ModeloGrade(cdsit_nota_venda_referenciada, grade);
        modelo->defineColunas({
            {"PRODUTO", QStringLiteral("Produto"), {}, true},
            {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
            {"QUANTIDADE", QStringLiteral("Qtde"), QStringLiteral(",0.000"), true},
            {"QUANTIDADE_DEVOLVIDA", QStringLiteral("Qtde Devolvida"), QStringLiteral(",0.000"), true},
            {"SERIE", QStringLiteral("Série NFE"), {}, true},
            {"NUMERO", QStringLiteral("Número NFE"), {}, true},
        });
        ui::ligaGrade(grade, modelo);
        // Column 1 is the product's description, the widest text of the list.
        grade->setColumnWidth(1, 320);
        auto* layout = qobject_cast<QBoxLayout*>(pagina_remessa->layout());
        if (!layout) {
            layout = new QVBoxLayout(pagina_remessa);
        }
        layout->addWidget(grade);
    }
}

// Call it once per window, after the grids exist. A second call would wrap every handler again and
// run each action twice. Without the reference grid aplicaTipo still records the kind, and
// mostraTipo would not apply that same kind again later. The queries come first, then the
// handlers, and the first display last.
void ReferenciasCompra::liga() {
    NotaFiscalCompra& nf = j_.nota();
    // The cited document's person, date and total come with each row (only the table's own
    // columns are written back); the legislation with its text and the text as one line.
    nf.MOV_IT_NOTA_COMPRA_REFERENCIADA.setSql(
        "SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.SERIE_NOTA_FISCAL, I.NUMERO_NOTA_FISCAL, I.NUMERO_NOTA_FISCAL_COMPRA, "
        "V.CLIENTE, V.NOME_CLIENTE, V.EMISSAO, V.TOTAL_NOTA, "
        "C.FORNECEDOR, P.NOME AS NOME_FORNECEDOR, C.EMISSAO AS EMISSAO_C, C.TOTAL_NOTA AS TOTAL_NOTA_C "
        "FROM MOV_IT_NOTA_COMPRA_REFERENCIADA I "
        "LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA V ON V.EMPRESA = I.EMPRESA AND V.SERIE = I.SERIE_NOTA_FISCAL "
        "AND V.NUMERO = I.NUMERO_NOTA_FISCAL "
        "LEFT OUTER JOIN MOV_NOTA_FISCAL_COMPRA C ON C.EMPRESA = I.EMPRESA AND C.NUMERO = I.NUMERO_NOTA_FISCAL_COMPRA "
        "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = C.FORNECEDOR "
        "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    // The detail column is selected as a null of 150 characters only to give the dataset a field;
    // onCalcFields fills it from the description, cut to the same 150.
    nf.MOV_IT_NOTA_COMPRA_LEGISLACAO.setSql(
        "SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.LEGISLACAO, L.DESCRICAO AS DESCRICAO_LEGISLACAO, "
        "CAST(NULL AS VARCHAR(150)) AS DETALHAMENTO_LEGISLACAO "
        "FROM MOV_IT_NOTA_COMPRA_LEGISLACAO I "
        "LEFT OUTER JOIN CAD_LEGISLACAO L ON L.EMPRESA = I.EMPRESA AND L.CADASTRO = I.LEGISLACAO "
        "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    db::ClientDataSet& r = referencias();
    db::ClientDataSet& l = legislacoes();
    // Read again under these queries when the record already read them.
    for (db::ClientDataSet* ds : {&r, &l}) {
        // Closing would drop pending changes or a row being edited, so only a list that is clean
        // and merely browsed is read again.
        if (ds->active() && ds->changeCount() == 0 && ds->state() == Estado::Browse) {
            ds->close();
            ds->open();
        }
    }
    // After the handlers already there (the family's grid and the record).
    const auto encadeia = [](std::function<void(db::ClientDataSet&)>& evento, std::function<void()> acao) {
        // The former handler is copied into the new one before being replaced, and runs first. If
        // it throws, the added action is not reached, so an earlier refusal of a post or delete
        // still holds.
        evento = [anterior = evento, acao = std::move(acao)](db::ClientDataSet& ds) {
            if (anterior) {
                anterior(ds);
            }
            acao();
        };
    };
    // The window's own handlers have already run when this fills in the company and number that
    // tie the row to the header.
    encadeia(r.onNewRecord, [this] { novaLinha(referencias()); });
    encadeia(r.beforePost, [this] { antesGravarReferencia(); });
    encadeia(r.afterPost, [this] { aposGravarReferencia(); });
    encadeia(r.beforeDelete, [this] { trava(); });
    encadeia(l.onNewRecord, [this] { novaLinha(legislacoes()); });
    encadeia(l.beforePost, [this] { antesGravarLegislacao(); });
    encadeia(l.afterPost, [this] { aposGravarLegislacao(); });
    encadeia(l.beforeDelete, [this] { trava(); });
    // A set-text handler takes over the storing of the typed text: each method called here writes
    // the field itself, together with the columns that depend on it.
    const auto campos = [this] {
        db::ClientDataSet& r = referencias();
        if (db::Field* f = r.findField("SERIE_NOTA_FISCAL")) {
            f->onSetText = [this](db::Field&, const QString& t) { serieDigitada(t); };
        }
        if (db::Field* f = r.findField("NUMERO_NOTA_FISCAL")) {
            f->onSetText = [this](db::Field&, const QString& t) { numeroDigitado(t); };
        }
        if (db::Field* f = r.findField("NUMERO_NOTA_FISCAL_COMPRA")) {
            f->onSetText = [this](db::Field&, const QString& t) { compraDigitada(t); };
        }
    };
    const auto camposLegislacao = [this] {
        if (db::Field* f = legislacoes().findField("LEGISLACAO")) {
            f->onSetText = [this](db::Field&, const QString& t) { legislacaoDigitada(t); };
        }
    };
    // The lists may already be open, in which case afterOpen has passed; the calls here cover that
    // and the chained ones below cover later openings.
    campos();
    camposLegislacao();
    encadeia(r.afterOpen, campos);
    encadeia(l.afterOpen, camposLegislacao);
    encadeia(l.onCalcFields, [this] {
        db::ClientDataSet& l = legislacoes();
        if (db::Field* f = l.findField("DETALHAMENTO_LEGISLACAO")) {
            const db::Field* d = l.findField("DESCRICAO_LEGISLACAO");
            // A missing description clears the detail, so the text of a code used before does not
            // linger.
            f->setValue(d && !d->isNull() ? db::Value(detalhamento_legislacao(d->asString())) : db::Value());
        }
    });
    // A new invoice cites purchase entries until the user says otherwise.
    db::ClientDataSet& n = cabecalho();
    encadeia(n.onNewRecord, [this] {
        db::Field* f = cabecalho().findField("TIPO_NOTA_FISCAL_REFERENCIADA");
        // Only a blank kind is filled in, so a value set by an earlier new-record handler
        // survives.
        if (f && f->asString().trimmed().isEmpty()) {
            f->setValue(kCompra);
        }
    });

    if (ui::GradeItens* g = teclas(kGradeReferenciada)) {
        // The grid's own entry action goes first; the cursor is moved afterwards, or that action
        // could leave it on a column hidden for this kind.
        g->aoEntrar = [this, familia = g->aoEntrar] {
            if (familia) {
                familia();
            }
            if (ui::GradeItens* g = teclas(kGradeReferenciada)) {
                g->vaiParaColuna(primeiraColuna());
            }
        };
        // Here the order is reversed compared with the datasets: this object sees the key first,
        // and the former handler gets it only when teclaReferencia has not used it.
        g->tecla = [this, familia = g->tecla](int k, Qt::KeyboardModifiers mods) {
            return teclaReferencia(k, mods) || (familia && familia(k, mods));
        };
    }
    if (ui::GradeItens* g = teclas(kGradeLegislacao)) {
        g->tecla = [this, familia = g->tecla](int k, Qt::KeyboardModifiers mods) {
            return teclaLegislacao(k, mods) || (familia && familia(k, mods));
        };
    }

    // The kind shown follows every row the header shows; the returns follow the items read.
    ouveCabecalho_ = std::make_unique<Ouvinte>(n, [this](ui::AvisoDados) { mostraTipo(); });
    // Only the opening of the items counts. Other notices, such as edits of an item, do not run
    // the returns query again.
    ouveItens_ = std::make_unique<Ouvinte>(j_.nota().cdsit_nota_fiscal_compra, [this](ui::AvisoDados a) {
        if (a == ui::AvisoDados::Aberto) {
            abreRetornos();
        }
    });
    // The listeners hear only what happens from now on, so what is already loaded is shown by
    // hand.
    mostraTipo();
    abreRetornos();
}

// Called on every notice of the header. The buttons are set each time, which also takes back a
// click that escolheTipo refused, while the costlier rebuilding of the columns waits for a
// different kind.
void ReferenciasCompra::mostraTipo() {
    const QString tipo = tipoDoCabecalho(cabecalho());
    if (rbcompra_ && rbvenda_) {
        (tipo == kVenda ? rbvenda_ : rbcompra_)->setChecked(true);
    }
    if (tipo != tipo_) {
        aplicaTipo(tipo);
    }
}

void ReferenciasCompra::aplicaTipo(const QString& tipo) {
    // Recorded before the grid is looked for, because primeiraColuna, salto and teclaReferencia
    // depend on it even when there is no grid to change.
    tipo_ = tipo;
    QTableView* t = gradeReferenciada();
    auto* m = t ? qobject_cast<ui::ModeloGrade*>(t->model()) : nullptr;
    // The code below writes columns 3 to 6, so a model with fewer than seven columns is left
    // alone.
    if (!m || m->columnCount() <= kColTotal) {
        return;
    }
    const bool compra = tipo == kCompra;
    // New columns first: the grid reads its columns again, hidden ones and widths included.
    auto colunas = m->colunas();
    if (compra) {
        // Columns 3 to 6 keep their places and only change the field they read: supplier fields
        // for a purchase, customer fields for a sale.
        colunas[kColPessoa] = {"FORNECEDOR", QStringLiteral("Remetente"), {}, true};
        colunas[kColNome] = {"NOME_FORNECEDOR", QStringLiteral("Nome do Remetente"), {}, true};
        colunas[kColEmissao] = {"EMISSAO_C", QStringLiteral("Emissão"), {}, true};
        colunas[kColTotal] = {"TOTAL_NOTA_C", QStringLiteral("Total"), QStringLiteral(",0.00"), true};
    } else {
        colunas[kColPessoa] = {"CLIENTE", QStringLiteral("Cliente"), {}, true};
        colunas[kColNome] = {"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), {}, true};
        colunas[kColEmissao] = {"EMISSAO", QStringLiteral("Emissão"), {}, true};
        colunas[kColTotal] = {"TOTAL_NOTA", QStringLiteral("Total"), QStringLiteral(",0.00"), true};
    }
    m->defineColunas(colunas);
    // Series and number belong to a sale, the entry's number to a purchase, so one set is hidden
    // whenever the other is visible.
    t->setColumnHidden(kColSerie, compra);
    t->setColumnHidden(kColNumero, compra);
    t->setColumnHidden(kColCompra, !compra);
    t->setColumnWidth(kColNome, compra ? kLarguraNomeCompra : kLarguraNome);
}

// The user's click, as opposed to mostraTipo, which only displays. It writes the kind to the
// header and proposes the account and cost centre the company has set for that kind.
void ReferenciasCompra::escolheTipo(const QString& tipo) {
    db::ClientDataSet& n = cabecalho();
    const db::Field* campo = n.active() ? n.findField("TIPO_NOTA_FISCAL_REFERENCIADA") : nullptr;
    if (!campo || campo->readOnly || !j_.emEdicao()) {
        mostraTipo();  // a stored invoice not opened for change keeps its kind
        return;
    }
    const bool compra = tipo == kCompra;
    const QString plano = dm->qryempresa.fieldByName(compra ? "PLANO_CONTAS_CTE_ENTRADA" : "PLANO_CONTAS_CTE_SAIDA").asString().trimmed();
    const int centro = dm->qryempresa.fieldByName(compra ? "CENTRO_CUSTO_CTE_ENTRADA" : "CENTRO_CUSTO_CTE_SAIDA").asInteger();
    // The company's code is looked up before it is used. When it is blank or not registered the
    // row stays empty, and the invoice keeps the account it had; the cost centre below follows the
    // same rule.
    const Linha conta = plano.isEmpty() ? Linha{}
                                        : le_linha_nota("SELECT CADASTRO, DESCRICAO FROM CAD_PLANO_CONTAS WHERE EMPRESA = :EMPRESA "
                                                        "AND CADASTRO = :CADASTRO",
                                                        {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(plano)}});
    const Linha custo = centro > 0 ? le_linha_nota("SELECT CADASTRO, DESCRICAO FROM CAD_CENTRO_CUSTO WHERE EMPRESA = :EMPRESA "
                                                   "AND CADASTRO = :CADASTRO",
                                                   {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(centro)}})
                                   : Linha{};
    // Setting a field needs an edit state, but a header already being edited or inserted must not
    // be put into edit again.
    if (!editando(n)) {
        n.edit();
    }
    n.fieldByName("TIPO_NOTA_FISCAL_REFERENCIADA").setValue(tipo);
    if (!conta.empty()) {
        n.fieldByName("PLANO_CONTAS").setValue(de(conta, "CADASTRO"));
        n.fieldByName("DESCRICAO_PLANO_CONTAS").setValue(de(conta, "DESCRICAO"));
    }
    if (!custo.empty()) {
        n.fieldByName("CENTRO_CUSTO").setValue(de(custo, "CADASTRO"));
        n.fieldByName("DESCRICAO_CENTRO_CUSTO").setValue(de(custo, "DESCRICAO"));
    }
    // The display is taken from the field just written, so the buttons, the columns and the stored
    // kind agree.
    mostraTipo();
}

void ReferenciasCompra::abreRetornos() {
    db::ClientDataSet& n = cabecalho();
    const bool linha = n.active() && (!n.isEmpty() || n.state() == Estado::Insert);
    // With the control switched off the list is closed, so no rows of a previous invoice remain,
    // and the grid is told about it.
    if (dm->qryempresa.fieldByName("USA_CONTROLE_NFE_REMESSA_IND").asString() != QLatin1String("2")) {
        cdsit_nota_venda_referenciada.close();
        ui::FonteDados::avisaMudanca(cdsit_nota_venda_referenciada);
        return;
    }
    // Without a header row a blank key is passed on, which opens the list with no rows.
    abre_retorno_remessa_industrializacao(cdsit_nota_venda_referenciada,
                                          linha ? n.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString() : QString());
    ui::FonteDados::avisaMudanca(cdsit_nota_venda_referenciada);
}

void ReferenciasCompra::novaLinha(db::ClientDataSet& ds) {
    ds.fieldByName("EMPRESA").setValue(empresa_atual);
    // Taken from the header at the moment the row is created; a header number that changes later
    // is not followed here.
    ds.fieldByName("NUMERO").setValue(cabecalho().fieldByName("NUMERO").value());
}

// ---- referenced documents ---------------------------------------------------------------------

void ReferenciasCompra::serieDigitada(const QString& texto) {
    db::ClientDataSet& r = referencias();
    const int serie = inteiro_digitado(texto);
    // Series and number may be typed in either order. The first is stored as typed and the second
    // sets off the search: series 1 with no number is just kept, then number 250 looks up invoice
    // 1/250.
    if (!(r.fieldByName("NUMERO_NOTA_FISCAL").asInteger() > 0)) {
        r.fieldByName("SERIE_NOTA_FISCAL").setValue(serie);
        return;
    }
    aplicaNotaVenda(serie, r.fieldByName("NUMERO_NOTA_FISCAL").asInteger());
}

void ReferenciasCompra::numeroDigitado(const QString& texto) {
    db::ClientDataSet& r = referencias();
    const int numero = inteiro_digitado(texto);
    // A series of 0 counts as missing, so the number is stored without a search and the row is
    // first checked at the post.
    if (!(r.fieldByName("SERIE_NOTA_FISCAL").asInteger() > 0)) {
        r.fieldByName("NUMERO_NOTA_FISCAL").setValue(numero);
        return;
    }
    aplicaNotaVenda(r.fieldByName("SERIE_NOTA_FISCAL").asInteger(), numero);
}

void ReferenciasCompra::compraDigitada(const QString& texto) {
    aplicaNotaCompra(inteiro_digitado(texto));
}

// Fills the row from the sales invoice, or clears it when the invoice does not exist or its status
// may not be cited. Only the second case brings a message. The row is put into edit if need be, as
// a lookup can call this on a row merely browsed.
void ReferenciasCompra::aplicaNotaVenda(int serie, int numero) {
    const Linha v = nota_venda(serie, numero);
    trava();
    db::ClientDataSet& r = referencias();
    if (!editaLinha(r)) {
        return;
    }
    const QString status = de(v, "STATUS").asString();
    // An unknown invoice also ends as not accepted, so everything below depends on this one flag.
    const bool aceita = !v.empty() && status_nota_venda_citavel(status);
    if (!v.empty() && !aceita) {
        mostra_mensagem(mensagem_status_nota_venda(de(v, "NOME_CLIENTE").asString(), status));
    }
    r.fieldByName("SERIE_NOTA_FISCAL").setValue(aceita ? db::Value(serie) : db::Value());
    r.fieldByName("NUMERO_NOTA_FISCAL").setValue(aceita ? de(v, "NUMERO") : db::Value());
    // Cleared together with the key, so the name and date of a document typed earlier do not stay
    // beside an empty number.
    for (const char* c : {"CLIENTE", "NOME_CLIENTE", "EMISSAO"}) {
        r.fieldByName(c).setValue(aceita ? de(v, c) : db::Value());
    }
    r.fieldByName("TOTAL_NOTA").setValue(aceita ? total_r2(v, "TOTAL_NOTA") : db::Value());
}

void ReferenciasCompra::aplicaNotaCompra(int numero) {
    // Zero or less is not searched at all and clears the row just like an unknown number, without
    // a message.
    const Linha c = numero > 0 ? nota_compra(numero) : Linha{};
    trava();
    db::ClientDataSet& r = referencias();
    if (!editaLinha(r)) {
        return;
    }
    const bool achou = !c.empty();
    r.fieldByName("NUMERO_NOTA_FISCAL_COMPRA").setValue(achou ? de(c, "NUMERO") : db::Value());
    // The supplier also goes into the customer columns, so both sets of display columns describe
    // the same entry.
    r.fieldByName("CLIENTE").setValue(achou ? de(c, "FORNECEDOR") : db::Value());
    r.fieldByName("NOME_CLIENTE").setValue(achou ? de(c, "NOME") : db::Value());
    r.fieldByName("EMISSAO").setValue(achou ? de(c, "EMISSAO") : db::Value());
    r.fieldByName("TOTAL_NOTA").setValue(achou ? total_r2(c, "TOTAL_NOTA") : db::Value());
    // The columns a purchase shows, so the entry chosen is seen at once and not only once read again.
    r.fieldByName("FORNECEDOR").setValue(achou ? de(c, "FORNECEDOR") : db::Value());
    r.fieldByName("NOME_FORNECEDOR").setValue(achou ? de(c, "NOME") : db::Value());
    r.fieldByName("EMISSAO_C").setValue(achou ? de(c, "EMISSAO") : db::Value());
    r.fieldByName("TOTAL_NOTA_C").setValue(achou ? total_r2(c, "TOTAL_NOTA") : db::Value());
}

int ReferenciasCompra::consulta(const QString& tela, const QString& titulo) {
    texto_retorno.clear();
    // The answer comes back in this shared variable. Clearing it first means a lookup closed
    // without a choice yields 0 and not the code of an earlier one.
    codigo_retorno = 0;
    const bool aberta = abre_tela_ou_avisa(tela, titulo, &j_);
    // The shared screen title is set back to this window's once the lookup is closed, whether or
    // not it opened.
    titulo_tela_atual = j_.windowTitle();
    return aberta ? codigo_retorno : 0;
}

void ReferenciasCompra::consultaNotaVenda() {
    if (const int numero = consulta(QStringLiteral("frmcons_nota_fiscal_venda"), QStringLiteral("Consulta das Notas Fiscais de Venda"))) {
        // A sales lookup answers in two shared variables: the number through codigo_retorno and
        // the series as text in serie_documento, where blank becomes series 0.
        aplicaNotaVenda(inteiro_digitado(serie_documento), numero);
    }
}

void ReferenciasCompra::consultaNotaCompra() {
    if (const int numero = consulta(QStringLiteral("frmcons_nota_fiscal_compra"), QStringLiteral("Consulta das Notas Fiscais de Compra"))) {
        aplicaNotaCompra(numero);
    }
}

// Decides at the post whether the row cites a real document, since a row can get here half typed.
// A sales invoice that exists is judged by its status alone; only when there is none does the
// purchase entry's number have to exist. A row meeting neither is marked for removal.
void ReferenciasCompra::antesGravarReferencia() {
    db::ClientDataSet& r = referencias();
    const int serie = r.fieldByName("SERIE_NOTA_FISCAL").asInteger();
    const int numero = r.fieldByName("NUMERO_NOTA_FISCAL").asInteger();
    const Linha v = numero > 0 ? nota_venda(serie, numero) : Linha{};
    bool remove = false;
    if (!v.empty()) {
        const QString status = de(v, "STATUS").asString();
        if (!status_nota_venda_citavel(status)) {
            mostra_mensagem(mensagem_status_nota_venda(de(v, "NOME_CLIENTE").asString(), status));
            remove = true;
        }
    } else {
        const int compra = r.fieldByName("NUMERO_NOTA_FISCAL_COMPRA").asInteger();
        // A number below 1 settles it without a query.
        remove = compra < 1 || nota_compra(compra).empty();
    }
    if (remove) {
        // The refused row is still posted, with its three keys at zero, and aposGravarReferencia
        // then deletes it.
        for (const char* c : {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "NUMERO_NOTA_FISCAL_COMPRA"}) {
            r.fieldByName(c).setValue(0);
        }
    }
    // Written on every post, accepted or not, so a verdict left by a post that failed cannot
    // delete a later good row.
    removeReferencia_ = remove;
    trava();
}

void ReferenciasCompra::aposGravarReferencia() {
    if (removeReferencia_) {
        // Lowered before the delete, so nothing the delete sets off can act on the same verdict
        // twice.
        removeReferencia_ = false;
        referencias().deleteRecord();
    }
}

// Moves down one row, or from the last one stores it and starts a new one. In both cases the
// cursor lands on the first key column of the kind.
void ReferenciasCompra::proximaLinha() {
    ui::GradeItens* g = teclas(kGradeReferenciada);
    if (!g) {
        return;
    }
    QTableView* t = g->grade();
    const int linha = t->currentIndex().row();
    // With no current cell the row is -1, which also leads to the new-row path.
    if (linha >= 0 && linha + 1 < t->model()->rowCount()) {
        t->setCurrentIndex(t->model()->index(linha + 1, primeiraColuna()));
        return;
    }
    db::ClientDataSet& r = referencias();
    ui::Janela::executa([&] {
        // Posting runs the before and after handlers, so a row citing nothing is already removed
        // when the new one is added.
        if (editando(r)) {
            r.post();
        }
        g->novaLinha();
    });
    g->vaiParaColuna(primeiraColuna());
}

// Turns the column the cursor is to enter into one that is visible. For a purchase, 0 and 1 become
// 2; for a sale, 2 becomes 3. From column 3 on there is nothing to type, so the cursor goes to the
// next row.
int ReferenciasCompra::salto(int coluna) {
    if (coluna == kColSerie || coluna == kColNumero) {
        return tipo_ == kVenda ? coluna : kColCompra;
    }
    if (coluna == kColCompra && tipo_ == kVenda) {
        return kColPessoa;  // hidden for sales invoices: on to the row's end
    }
    if (coluna >= kColPessoa) {
        proximaLinha();
    }
    return coluna;
}

bool ReferenciasCompra::teclaReferencia(int k, Qt::KeyboardModifiers mods) {
    const QModelIndex i = enterNaLinhaNova(teclas(kGradeReferenciada), k, mods);
    db::ClientDataSet& r = referencias();
    // False hands the key on to the grid's former handler, so ordinary Enter presses keep their
    // usual effect.
    if (!i.isValid()) {
        return false;
    }
    // The kind's last key column left empty on the new row: the references are done.
    const bool vazia = tipo_ == kVenda ? i.column() == kColNumero && !(r.fieldByName("SERIE_NOTA_FISCAL").asInteger() > 0)
                                       : i.column() == kColCompra && !(r.fieldByName("NUMERO_NOTA_FISCAL_COMPRA").asInteger() > 0);
    if (!vazia) {
        return false;
    }
    // The page is selected before the focus is set, so the field is on view when it receives it.
    j_.selecionaAba(Janela::Aba::DadosAdicionais);
    j_.focaCampo(QStringLiteral("edtobservacao_lancamento_fiscal"));
    return true;
}

// ---- legislation ------------------------------------------------------------------------------

void ReferenciasCompra::legislacaoDigitada(const QString& texto) {
    // Text that is not a number throws here, before the search and before the row is touched.
    const int codigo = inteiro_digitado(texto);
    const Linha t = legislacao(codigo);
    trava();
    const QString tipo = de(t, "TIPO_LANCAMENTO").asString();
    // The text must exist and be meant for purchases. One for sales is refused with a message; an
    // unknown code or another kind just clears the row.
    const bool aceita = !t.empty() && tipo == kCompra;
    if (!t.empty() && tipo == kVenda) {
        mostra_mensagem(QStringLiteral("A Legislação Informada Somente é Utilizada na Nota Fiscal de Saída. Verifique..."));
    }
    poeLegislacao(aceita ? db::Value(codigo) : db::Value(), aceita ? de(t, "DESCRICAO") : db::Value());
}

// Writes the code, its description and the one-line detail together, so the grid shows the text at
// once. The row must already be in edit: typing has put it there, and consultaLegislacao calls
// editaLinha first.
void ReferenciasCompra::poeLegislacao(const db::Value& codigo, const db::Value& descricao) {
    db::ClientDataSet& l = legislacoes();
    l.fieldByName("LEGISLACAO").setValue(codigo);
    l.fieldByName("DESCRICAO_LEGISLACAO").setValue(descricao);
    if (db::Field* f = l.findField("DETALHAMENTO_LEGISLACAO")) {
        f->setValue(descricao.isNull() ? descricao : db::Value(detalhamento_legislacao(descricao.asString())));
    }
}

void ReferenciasCompra::consultaLegislacao() {
    filtro_relatorio = kCompra;  // the lookup lists the texts for purchases only
    const int codigo = consulta(QStringLiteral("frmcons_legislacao"), QStringLiteral("Consulta das Legislações"));
    // The filter is shared by the whole program; left set, it would narrow the next screen that
    // reads it.
    filtro_relatorio.clear();
    if (codigo == 0) {
        return;
    }
    const Linha t = legislacao(codigo);
    trava();
    db::ClientDataSet& l = legislacoes();
    if (!editaLinha(l)) {
        return;
    }
    // Values come from the record read again, so a code no longer registered leaves the row blank
    // instead of holding a bare number.
    poeLegislacao(de(t, "CADASTRO"), de(t, "DESCRICAO"));
}

// At the post only existence is checked; the kind of text is checked when a code is typed. As with
// the references, a refused row is posted with zero and deleted by the after-post handler.
void ReferenciasCompra::antesGravarLegislacao() {
    db::ClientDataSet& l = legislacoes();
    const int codigo = l.fieldByName("LEGISLACAO").asInteger();
    removeLegislacao_ = codigo < 1 || legislacao(codigo).empty();
    if (removeLegislacao_) {
        l.fieldByName("LEGISLACAO").setValue(0);
    }
    trava();
}

void ReferenciasCompra::aposGravarLegislacao() {
    if (removeLegislacao_) {
        // Reset before deleting, for the same reason as with the references.
        removeLegislacao_ = false;
        legislacoes().deleteRecord();
    }
}

bool ReferenciasCompra::teclaLegislacao(int k, Qt::KeyboardModifiers mods) {
    const QModelIndex i = enterNaLinhaNova(teclas(kGradeLegislacao), k, mods);
    // Only an Enter on the code column of a new row without a description ends the list; any other
    // one goes to the grid's former handler.
    if (!i.isValid() || i.column() != 0 || !legislacoes().fieldByName("DESCRICAO_LEGISLACAO").asString().trimmed().isEmpty()) {
        return false;
    }
    j_.focaCampo(QStringLiteral("btngravar"));
    return true;
}

}  // namespace referencias_compra
using namespace referencias_compra;

// The comparison is exact, capitals included; every status besides these two keeps a sales invoice
// from being cited.
bool status_nota_venda_citavel(const QString& status) {
    return status == QLatin1String("Faturada") || status == QLatin1String("NFE Autorizada");
}

QString mensagem_status_nota_venda(const QString& nome_cliente, const QString& status) {
    return QStringLiteral("A Nota Fiscal do Cliente ") + nome_cliente + QStringLiteral(" se encontra ") + status +
           QStringLiteral(". Verifique...");
}

QString detalhamento_legislacao(const QString& descricao) {
    // Each CR LF pair is one blank; a lone CR or LF (text typed on this system) as well.
    QString t = substitui_quebra_linha(descricao);
    // Runs after the pairs have been replaced; otherwise "a\r\nb" would end up with two blanks
    // between the letters instead of one.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Matches the 150 characters of the detail column in the legislation query; a shorter text is
    // left whole.
    return t.left(150);
}

// The dataset must have a provider whose query takes these four parameters, as the one built by
// ReferenciasCompra does. It is closed first because the parameters only take effect when it is
// opened again.
void abre_retorno_remessa_industrializacao(db::ClientDataSet& retornos, const QString& chave) {
    retornos.close();
    db::Provider* p = retornos.provider();
    // No key, no returns: blank keys of other documents cite nothing.
    p->param("EMPRESA") = db::Value(chave.trimmed().isEmpty() ? -1 : empresa_atual);
    p->param("IDENTIFICACAO_ARQUIVO_XML") = db::Value(chave);
    // Both values are compared literally with NATUREZA_OPERACAO_01, so the dots and the two-digit
    // ending have to match the stored form.
    p->param("CFOP1") = db::Value(QStringLiteral("5.902.01"));
    p->param("CFOP2") = db::Value(QStringLiteral("5.903.01"));
    retornos.open();
}

void escolhe_tipo_referenciada_compra(Tfrmmov_nota_fiscal_compra& janela, const QString& tipo) {
    referenciasDa(janela).escolheTipo(tipo);
}

// The window is only captured here. Its ReferenciasCompra is looked up when an action runs, so
// declaring the grid neither creates that object nor needs it yet.
forms::DeclaracaoGradeMovimento declaracao_grade_referenciada_compra(Tfrmmov_nota_fiscal_compra* janela) {
    forms::DeclaracaoGradeMovimento g;
    g.nome = QLatin1String(kGradeReferenciada);
    g.detalhe = 1;
    // The order has to match the Coluna enum, as aplicaTipo, salto and the lookups address these
    // columns by position. It starts with the purchase columns; aplicaTipo exchanges the last four
    // for a sale.
    g.colunas = {
        {"SERIE_NOTA_FISCAL", QStringLiteral("Série")},
        {"NUMERO_NOTA_FISCAL", QStringLiteral("Nº Nota")},
        {"NUMERO_NOTA_FISCAL_COMPRA", QStringLiteral("Nº Nota")},
        {"FORNECEDOR", QStringLiteral("Remetente"), {}, true},
        {"NOME_FORNECEDOR", QStringLiteral("Nome do Remetente"), {}, true},
        {"EMISSAO_C", QStringLiteral("Emissão"), {}, true},
        {"TOTAL_NOTA_C", QStringLiteral("Total"), QStringLiteral(",0.00"), true},
    };
    g.salto = [janela](int c) { return referenciasDa(*janela).salto(c); };
    // Series and number open the same lookup, because its answer fills both.
    g.consulta[kColSerie] = [janela] { referenciasDa(*janela).consultaNotaVenda(); };
    g.consulta[kColNumero] = [janela] { referenciasDa(*janela).consultaNotaVenda(); };
    g.consulta[kColCompra] = [janela] { referenciasDa(*janela).consultaNotaCompra(); };
    g.pergunta_exclusao = [](db::ClientDataSet&) { return QStringLiteral("Desejas Realmente Excluir a Nota Fiscal Referenciada ?"); };
    return g;
}

forms::DeclaracaoGradeMovimento declaracao_grade_legislacao_compra(Tfrmmov_nota_fiscal_compra* janela) {
    forms::DeclaracaoGradeMovimento g;
    g.nome = QLatin1String(kGradeLegislacao);
    g.detalhe = 2;
    // The user enters only the code, in column 0, to which the registration and lookup actions
    // below are tied; the detail is read-only.
    g.colunas = {
        {"LEGISLACAO", QStringLiteral("Legislação")},
        {"DETALHAMENTO_LEGISLACAO", QStringLiteral("Detalhamento da Legislação"), {}, true},
    };
    // Opens the registration of the texts and takes nothing back from it: the row stays as it was,
    // unlike with the lookup.
    g.registro[0] = [janela] {
        abre_tela_ou_avisa(QStringLiteral("frmcad_legislacao"), QStringLiteral("Cadastro da Legislação"), janela);
    };
    g.consulta[0] = [janela] { referenciasDa(*janela).consultaLegislacao(); };
    g.pergunta_exclusao = [](db::ClientDataSet&) { return QStringLiteral("Desejas Realmente Excluir a Legislação da Nota Fiscal ?"); };
    return g;
}

// Builds the widgets and writes nothing to the invoice; liga_referencias_nota_compra is what
// connects them to its data.
void monta_referencias_compra(Tfrmmov_nota_fiscal_compra& janela, QWidget* pagina_referenciada, QWidget* pagina_remessa) {
    referenciasDa(janela).monta(pagina_referenciada, pagina_remessa);
}

// To be called when the window's grids and record exist, since the handlers are attached to them
// at once.
void liga_referencias_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    referenciasDa(janela).liga();
}

}  // namespace zx
