/*
 * Hosts the product grid pages in a small product window, so that tests can drive them together
 * with a product row. The constructor opens the product set, gives the pages their callbacks and
 * adds them as tabs; novo or abre then brings in a product and loads the pages, and grava saves
 * the product and the pages' lists in one call. The callbacks leave results such as the code
 * taken, the stock total and the exit chosen in the host's own fields for tests to read. The
 * remaining functions type into grid cells, post rows and prepare company and product data.
 */
#include "registrations/grades_produto_hospede.h"

#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/produtos/grades_produto.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::test {

using produtos::GradesProduto;

// Members are destroyed in reverse order, so the declaration order matters: the pages go before
// the product set they read, the set before its provider, and the window last.
struct HospedeProduto::Impl {
    std::unique_ptr<QDialog> janela;
    std::unique_ptr<db::Provider> provider;
    db::ClientDataSet produto;
    std::unique_ptr<GradesProduto> grades;
    // Set by novo and cleared only by abre, so after a save the product still counts as new and
    // codigo_novo keeps answering with the code taken.
    bool novo = false;
};

HospedeProduto::HospedeProduto() : d_(std::make_unique<Impl>()) {
    d_->janela = std::make_unique<QDialog>();
    auto* j = d_->janela.get();
    j->setObjectName(QStringLiteral("frmcad_produto"));
    j->setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    auto* layout = new QVBoxLayout(j);
    auto* descricao = new QLineEdit(j);
    descricao->setObjectName(QStringLiteral("edtdescricao"));
    auto* observacao = new QLineEdit(j);
    observacao->setObjectName(QStringLiteral("memobservacao"));
    auto* inativo = new QCheckBox(j);
    inativo->setObjectName(QStringLiteral("cbinativo"));
    auto* cor = new QLineEdit(j);
    cor->setObjectName(QStringLiteral("edtcor_produto"));
    auto* abas = new QTabWidget(j);
    for (QWidget* w : std::initializer_list<QWidget*>{descricao, abas, observacao, inativo, cor}) {
        layout->addWidget(w);
    }

    d_->provider = std::make_unique<db::Provider>(dm->Firebird, "CAD_PRODUTO");
    d_->provider->setSql(
        "SELECT EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, UNIDADE, PRECO_VENDA, ESTOQUE, INATIVO FROM CAD_PRODUTO "
        "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    d_->provider->param("EMPRESA") = db::Value(empresa_atual);
    // Code 0 lets the set open with its fields before a product is chosen; novo appends to it and
    // abre reopens it with a real code.
    d_->provider->param("CADASTRO") = db::Value(0);
    // A new product takes its code as its row is written.
    d_->provider->beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert) {
            // This replaces the provisional code that novo put in the row. It is also kept in
            // tomado, where codigo_novo finds it for the pages.
            tomado = db::Value(static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("CAD_PRODUTO"))));
            delta.setNewValue("CADASTRO", tomado);
        }
    };
    d_->produto.setProvider(d_->provider.get());
    registra_tratamento_erro(d_->produto);
    d_->produto.open();

    GradesProduto::Regras r;
    r.editavel = [this] { return editavel; };
    // Runs before the pages accept work: the product needs a description and its row must be
    // posted. A description of blanks alone counts as missing, and Abort stops the caller from
    // going on.
    r.entra = [this, descricao] {
        auto& p = d_->produto;
        if (descricao->text().trimmed().isEmpty()) {
            mostra_mensagem(QString::fromUtf8("Descrição do Produto não Informada. Verifique..."));
            descricao->setFocus();
            throw Abort();
        }
        // A set already in insertion or edition must not be put into edition again, so edit is
        // called only from Browse.
        if (p.state() == db::ClientDataSet::State::Browse) {
            p.edit();
        }
        p.fieldByName("DESCRICAO").setAsString(descricao->text());
        p.post();
    };
    // Null for an opened product, and for a new one until its insert has taken a code.
    r.codigo_novo = [this] { return d_->novo ? tomado : db::Value(); };
    r.codigo = [this] { return d_->produto.fieldByName("CADASTRO").value(); };
    r.descricao = [this] { return d_->produto.fieldByName("DESCRICAO").asString(); };
    r.campo = [this](const char* c) { return d_->produto.fieldByName(c).value(); };
    r.estoque = [this](double total) { estoque = total; };
    r.sai = [this, observacao, inativo, cor](GradesProduto::Saida s) {
        QWidget* w = s == GradesProduto::Saida::Observacao ? static_cast<QWidget*>(observacao)
                     : s == GradesProduto::Saida::Inativo  ? static_cast<QWidget*>(inativo)
                                                           : static_cast<QWidget*>(cor);
        // The name is recorded besides moving the focus, because Qt gives real keyboard focus only
        // in an active window and a test may run without one.
        saida = w->objectName();
        w->setFocus();
    };
    d_->grades = std::make_unique<GradesProduto>(j, std::move(r));
    using P = GradesProduto::Pagina;
    for (P p : {P::CodigoBarra, P::Composicao, P::GradeFornecedor, P::Foto, P::Variacao, P::Caracteristicas,
                P::PrecoQuantidade}) {
        const int i = abas->addTab(d_->grades->pagina(p), d_->grades->titulo(p));
        // Every page gets a tab and those that do not apply are hidden. The host asks this only
        // here, so company settings that decide it belong before its construction.
        abas->setTabVisible(i, d_->grades->paginaVisivel(p));
    }
}

HospedeProduto::~HospedeProduto() {
    // The callbacks inside the pages point to this host and its fields, so the pages are destroyed
    // first, while all of that still exists.
    d_->grades.reset();
}

// The row is posted to the set in memory only and reaches the database with grava. The pages are
// loaded with a null code, as no stored product exists yet.
void HospedeProduto::novo(const QString& descricao) {
    auto& p = d_->produto;
    d_->novo = true;
    tomado = db::Value();
    p.append();
    p.fieldByName("EMPRESA").setValue(db::Value(empresa_atual));
    p.fieldByName("CADASTRO")
        .setValue(db::Value(static_cast<int>(consulta_proximo_codigo(dm->Firebird, QStringLiteral("CAD_PRODUTO")))));
    p.fieldByName("DESCRICAO").setAsString(descricao);
    p.fieldByName("PRECO_VENDA").setValue(db::Value(10.0));
    p.post();
    janela()->findChild<QLineEdit*>(QStringLiteral("edtdescricao"))->setText(descricao);
    d_->grades->carrega(db::Value());
}

void HospedeProduto::abre(int codigo) {
    auto& p = d_->produto;
    d_->novo = false;
    // The set is closed before the parameter changes, so that opening it again fetches the row of
    // the new code.
    p.close();
    d_->provider->param("CADASTRO") = db::Value(codigo);
    p.open();
    janela()->findChild<QLineEdit*>(QStringLiteral("edtdescricao"))->setText(p.fieldByName("DESCRICAO").asString());
    d_->grades->carrega(db::Value(codigo));
}

// Pending grid lines are cancelled before the lists are collected. The product stands first, since
// its insert takes the code that codigo_novo hands to the pages, and the pages are told the
// outcome whether the save worked or not.
bool HospedeProduto::grava() {
    d_->grades->cancelaLinhas();
    std::vector<db::ClientDataSet*> todos{&d_->produto};
    for (auto* l : d_->grades->gravacao()) {
        todos.push_back(l);
    }
    const bool ok = salva_alteracoes(dm->Firebird, todos);
    d_->grades->concluiGravacao(ok);
    return ok;
}

QDialog* HospedeProduto::janela() const {
    return d_->janela.get();
}

GradesProduto& HospedeProduto::grades() const {
    return *d_->grades;
}

db::ClientDataSet& HospedeProduto::produto() const {
    return d_->produto;
}

// tabela has to name a list the pages hold, because the result is a reference.
db::ClientDataSet& HospedeProduto::lista(const char* tabela) const {
    return *d_->grades->lista(tabela);
}

QTableView* HospedeProduto::grade(const char* tabela) const {
    return d_->grades->grade(tabela);
}

void digitaCelula(QTableView* grade, const char* campo, const QString& texto) {
    auto* m = static_cast<ui::ModeloGrade*>(grade->model());
    const int coluna = m->colunaDoCampo(campo);
    // An unknown field gives a negative column. The assertion then leaves only this function,
    // marking the test as failed while the caller carries on.
    ASSERT_GE(coluna, 0) << campo;
    // With no current row, a linhaAtual of -1 becomes 0, so typing goes to the first line.
    const int linha = std::max(m->linhaAtual(), 0);
    grade->setCurrentIndex(m->index(linha, coluna));
    m->setData(m->index(linha, coluna), texto, Qt::EditRole);
}

void postaCelula(db::ClientDataSet& ds) {
    ui::Janela::executa([&ds] {
        // In Browse nothing is pending, so post is called only for a row being edited or inserted.
        if (ds.state() != db::ClientDataSet::State::Browse) {
            ds.post();
        }
    });
}

void GradesProdutoTest::SetUp() {
    CadastroTest::SetUp();
}

void GradesProdutoTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    // The company row was already read into this query; without the refresh the program would go
    // on using the old settings.
    dm->qryempresa.refresh();
}

// extra adds one column as NAME=value, with the value written as SQL. REFERENCIA='A1' puts
// REFERENCIA in the column list and 'A1' in the values; the split is at the first equals sign, so
// the value may contain others. The row belongs to company 1, so abre finds it only while that is
// the current company.
void GradesProdutoTest::produtoNoBanco(int codigo, const QString& descricao, const QString& extra) {
    executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO%1) VALUES (1, %2, "
                           "'%3', 'UN', '1'%4)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0),
                     QString::number(codigo), descricao,
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1))
                .toStdString());
}

}  // namespace zx::test
