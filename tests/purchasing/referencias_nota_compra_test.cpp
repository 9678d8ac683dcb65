// What a purchase invoice cites, worked through its window: the sales invoices (billed or
// authorised only) and purchase entries of the referenced grid under the kind switch, whose
// company defaults only the user's choice writes; the legislation grid with its detail column;
// Delete's questions, Enter and focus in both grids; and the tab of the industrialisation returns.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/referencias_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zx::test {
namespace referencias_compra {

using Aba = Tfrmmov_nota_fiscal_compra::Aba;
using Estado = db::ClientDataSet::State;
using JanelaCompra = Tfrmmov_nota_fiscal_compra;

// SetUp writes this code as a literal in the customer's INSERT, and the expected rows spell it out
// as "23", so a new value has to change in all of those places.
constexpr int kCliente = 23;
// Stored by SetUp as a purchase entry, so every test can cite it. Its total of 99.999 has a third
// decimal, which the tests expect back as 100 in the field and 100,00 in the grid.
constexpr int kCompraCitada = 40;

// Each test runs on a window `j`, driven through `d`. The database rows are written first, the
// window is opened over them, and the tests then compare the datasets, the grid's display text and
// the messages raised.
class ReferenciasCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns only from that function. Without
        // this check the inserts below would run against a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) VALUES (23, '1', '1', '1', 'MERCADO CENTRAL', '2')");
        // One sales invoice for each status the tests need: 100 and 101 can be cited, 102 and 103
        // are refused. The total 150.555 has a third decimal, so the expected 150.56 also shows
        // the rounding to cents.
        notaVenda(100, "Faturada", 150.555);
        notaVenda(101, "NFE Autorizada", 80);
        notaVenda(102, "Pendente", 10);
        notaVenda(103, "NFE Cancelada", 12);
        // The last two arguments start with a comma because they extend the column list and the
        // value list of the helper's INSERT. They must name and supply the same columns in the
        // same order.
        guardaNota(kCompraCitada, 5000, "1", "Lançada", ", EMISSAO, TOTAL_NOTA", ", '2026-02-10', 99.999");
        // Reading the messages also empties the list, so whatever the preparation raised does not
        // count against the first check of a test.
        mensagens();
    }
    // The window goes before the base class takes down what it set up. The two globals are emptied
    // because the F4 test sets the series and the lookups use the filter, and both would otherwise
    // reach the next test.
    void TearDown() override {
        j.reset();
        d.reset();
        serie_documento.clear();
        filtro_relatorio.clear();
        NotaCompraTest::TearDown();
    }

    void notaVenda(int numero, const char* status, double total, const char* natureza = "5.102.01") {
        // The day is the number modulo 9 plus 1, which stays between 1 and 9 and so fits the
        // single digit after the 0. For 101 it is 101 % 9 + 1 = 3, the 03/03/2026 expected when
        // the saved reference is read back.
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                               "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS, CLIENTE, NOME_CLIENTE, TOTAL_NOTA, "
                               "NATUREZA_OPERACAO_01) VALUES (1, 1, %1, 'NF', '1', '2026-03-0%2', '%3', %4, 'MERCADO CENTRAL', "
                               "%5, '%6')")
                    .arg(numero)
                    .arg(numero % 9 + 1)
                    .arg(QString::fromUtf8(status))
                    .arg(kCliente)
                    .arg(total)
                    .arg(QString::fromLatin1(natureza))
                    .toStdString());
    }

    // A new invoice whose header passes the checks that entering a grid runs.
    void novaNota() {
        // The driver holds the window's raw pointer, so it is built again each time a window is
        // opened. Tests that open a second window reset both first.
        j = abre();
        d = std::make_unique<Driver>(j.get());
        db::ClientDataSet& n = cab();
        // Fields can be written only while the dataset is in an edit state. A window that already
        // opened in one is left as it is.
        if (n.state() == Estado::Browse) {
            n.edit();
        }
        n.fieldByName("NUMERO_NOTA_FISCAL").setValue(777);
        n.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
        n.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
        n.fieldByName("FORNECEDOR").setValue(kFornecedor);
        // Messages raised while the header was filled are dropped, so later checks see only what
        // the grids cause.
        mensagens();
    }
    // These three reach into the open window's data module, so a reference taken from them is good
    // only until `j` is reset. Ask again after reopening.
    db::ClientDataSet& cab() { return j->nota().cdsnota_fiscal_compra; }
    db::ClientDataSet& r() { return j->nota().cdsit_nota_compra_referenciada; }
    db::ClientDataSet& l() { return j->nota().cdsit_nota_compra_legislacao; }
    QTableView* grade(std::size_t g = JanelaCompra::GradeReferenciada) { return j->tabela(g); }
    ui::ModeloGrade& modelo(std::size_t g = JanelaCompra::GradeReferenciada) {
        // The cast gives null for any model other than ModeloGrade, and the result is dereferenced
        // at once. A proxy model put in front of the grid would break every test here.
        return *qobject_cast<ui::ModeloGrade*>(grade(g)->model());
    }
    // These are the widget names that the driver takes to move the focus and gives back when asked
    // where it is, so they must match the object names in the window.
    QString nomeGrade(std::size_t g) {
        return g == JanelaCompra::GradeReferenciada ? QStringLiteral("dbit_nota_compra_referenciada")
                                                    : QStringLiteral("dbit_nota_compra_legislacao");
    }
    // The grid's tab is selected first, then the focus moves into the grid, which starts a new row
    // when the invoice is open for change. On an invoice only being shown no row starts, and one
    // test relies on that.
    void entra(std::size_t g = JanelaCompra::GradeReferenciada) {
        j->selecionaAba(g == JanelaCompra::GradeReferenciada ? Aba::Referenciada : Aba::DadosAdicionais);
        if (d->focado() == nomeGrade(g)) {
            j->grade(g).novaLinha();  // already in: the next row as Enter past the last one starts it
        } else {
            d->foca(nomeGrade(g));
        }
    }
    int coluna(std::size_t g = JanelaCompra::GradeReferenciada) { return grade(g)->currentIndex().column(); }
    // Text typed into a cell of the current row, as the cell's editor hands it over.
    void celula(int col, const QString& texto, std::size_t g = JanelaCompra::GradeReferenciada) {
        // The row is read before the current cell moves, so the text goes to the row that was
        // current when the helper was called.
        const int linha = modelo(g).linhaAtual();
        grade(g)->setCurrentIndex(modelo(g).index(linha, col));
        // An ASSERT in a helper ends only the helper, and the calling test goes on after the
        // failure. Text that the model is meant to refuse has to go to setData directly, as the
        // series "A1" does.
        ASSERT_TRUE(modelo(g).setData(modelo(g).index(linha, col), texto, Qt::EditRole)) << col;
    }
    // The key goes to whatever holds the focus, as it would for a user, and that may be a cell's
    // editor or a control outside the grid. The grid passed in matters only when nothing has the
    // focus.
    void tecla(int k, std::size_t g = JanelaCompra::GradeReferenciada) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : grade(g), static_cast<Qt::Key>(k));
    }
    // A null field comes out as an empty part, so five empty fields read "||||". Nulls in stored
    // rows are told apart by the direct queries, which print them as <null>.
    QString campos(db::ClientDataSet& ds, std::initializer_list<const char*> nomes) {
        QStringList t;
        for (const char* c : nomes) {
            t << ds.fieldByName(c).asString();
        }
        return t.join(QLatin1Char('|'));
    }
    // The comparison is on the text, not on the pointer. Anything other than "Venda" clicks the
    // purchase button, so a misspelt kind would quietly select purchases.
    void tipo(const char* t) {
        d->clica(QString::fromLatin1(std::string_view(t) == "Venda" ? "rbtipo_referenciada_venda" : "rbtipo_referenciada_compra"));
    }

    std::unique_ptr<JanelaCompra> j;
    std::unique_ptr<Driver> d;
};

const char* const kReferencia[] = {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "CLIENTE", "NOME_CLIENTE", "TOTAL_NOTA"};

// Each status is tried twice. Typed into the cells, a refused invoice is reported at once and its
// key is emptied; set straight on the dataset, it is reported once and the row does not survive
// the post.
TEST_F(ReferenciasCompraTest, ASalesInvoiceIsCitedOnlyBilledOrAuthorisedAndARefusedOneGoesOnPost) {
    const QString recusa = QStringLiteral("Atenção: A Nota Fiscal do Cliente MERCADO CENTRAL se encontra %1. Verifique...");
    const struct {
        int numero;
        QString status;
        bool aceita;
        QString linha;  // series, number, customer, name and total once typed
    } casos[] = {
        {100, QStringLiteral("Faturada"), true, QStringLiteral("1|100|23|MERCADO CENTRAL|150.56")},
        {101, QStringLiteral("NFE Autorizada"), true, QStringLiteral("1|101|23|MERCADO CENTRAL|80")},
        {102, QStringLiteral("Pendente"), false, QStringLiteral("||||")},
        {103, QStringLiteral("NFE Cancelada"), false, QStringLiteral("||||")},
    };
    novaNota();
    // A new invoice starts on purchase entries, whose grid hides the series and sales number
    // columns. The switch has to come before the grid is entered for the first cell to be column
    // 0.
    tipo("Venda");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        entra();
        ASSERT_EQ(r().state(), Estado::Insert);
        ASSERT_EQ(coluna(), 0);
        celula(0, QStringLiteral("1"));
        celula(1, QString::number(c.numero));
        // The check runs as soon as the second half of the key is typed, before any post. An
        // accepted invoice must raise nothing at all, and a refused one exactly one warning with
        // its status in place of %1.
        EXPECT_EQ(mensagens(), c.aceita ? QStringList() : QStringList{recusa.arg(c.status)});
        EXPECT_EQ(campos(r(), {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "CLIENTE", "NOME_CLIENTE", "TOTAL_NOTA"}), c.linha);
        // Dropping the unposted row lets the next case start a fresh one, and it is why the record
        // count after the loop must still be 0.
        r().cancel();
    }
    EXPECT_EQ(r().recordCount(), 0);
    // Cited as an import would (no typing): the post says why and the row goes; a billed one stays.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        r().append();
        r().fieldByName("SERIE_NOTA_FISCAL").setValue(1);
        r().fieldByName("NUMERO_NOTA_FISCAL").setValue(c.numero);
        r().post();
        // The messages are read only after the post, so setting the fields and posting must give
        // one warning between them, not one each.
        EXPECT_EQ(mensagens(), c.aceita ? QStringList() : QStringList{recusa.arg(c.status)});
    }
    QStringList ficaram;
    // Four rows were appended and two refused, so the walk must find 100 and 101 in the order they
    // were added.
    for (r().first(); !r().eof(); r().next()) {
        ficaram << r().fieldByName("NUMERO_NOTA_FISCAL").asString();
    }
    EXPECT_EQ(ficaram, (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
}

// An invoice is looked up only once series and number are both there. Half a key is kept as typed,
// with no customer or total, and with no complaint about what is still to come.
TEST_F(ReferenciasCompraTest, ASeriesTypedBeforeTheNumberIsStoredAloneAndEitherOrderFindsTheInvoice) {
    novaNota();
    tipo("Venda");
    const struct {
        int primeira;
        const char* texto;
        QString sozinha;  // the row after the first column typed
    } casos[] = {{0, "1", QStringLiteral("1||||")}, {1, "100", QStringLiteral("|100|||")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.primeira);
        entra();
        celula(c.primeira, QString::fromLatin1(c.texto));
        EXPECT_EQ(campos(r(), {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "CLIENTE", "NOME_CLIENTE", "TOTAL_NOTA"}), c.sozinha);
        // 1 - primeira picks the other key column: after 0 it types the number in column 1, after
        // 1 the series in column 0. Both orders must end in the same full row.
        celula(1 - c.primeira, QString::fromLatin1(c.primeira == 0 ? "100" : "1"));
        EXPECT_EQ(campos(r(), {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "CLIENTE", "NOME_CLIENTE", "TOTAL_NOTA"}),
                  QStringLiteral("1|100|23|MERCADO CENTRAL|150.56"));
        r().cancel();
    }
    // Letters are no series: the conversion error, and the row keeps what it had.
    entra();
    celula(1, QStringLiteral("100"));
    const int linha = modelo().linhaAtual();
    // setData is called directly because it must return false here, which the typing helper would
    // report as a failure. The number typed before must still stand afterwards and the series must
    // stay empty.
    EXPECT_FALSE(modelo().setData(modelo().index(linha, 0), QStringLiteral("A1"), Qt::EditRole));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Erro: 'A1' não é um valor inteiro válido.")});
    EXPECT_EQ(campos(r(), {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL"}), QStringLiteral("|100"));
    EXPECT_EQ(mensagens(), QStringList());
}

// A purchase entry is found by its number alone. Unlike a refused sales invoice, an unknown number
// raises no warning, whether it is typed or set on the field, and the empty message list at the
// end covers both ways.
TEST_F(ReferenciasCompraTest, APurchaseEntryIsCitedByNumberShownAtOnceAndAnUnknownNumberGoesOnPost) {
    novaNota();
    entra();
    // A new invoice cites purchase entries: the grid starts at their number.
    EXPECT_EQ(cab().fieldByName("TIPO_NOTA_FISCAL_REFERENCIADA").asString(), QStringLiteral("Compra"));
    ASSERT_EQ(coluna(), 2);
    celula(2, QString::number(kCompraCitada));
    EXPECT_EQ(campos(r(), {"NUMERO_NOTA_FISCAL_COMPRA", "CLIENTE", "NOME_CLIENTE", "TOTAL_NOTA"}),
              QStringLiteral("40|20|DISTRIBUIDORA NORTE|100"));
    const int linha = modelo().linhaAtual();
    QStringList vistas;
    for (int c = 3; c <= 6; ++c) {
        // The display text is what the user sees, so the date and total come formatted: the field
        // holds 100, and the grid shows 100,00.
        vistas << modelo().index(linha, c).data().toString();
    }
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("20"), QStringLiteral("DISTRIBUIDORA NORTE"), QStringLiteral("10/02/2026"),
                                   QStringLiteral("100,00")}));
    // Enter passes the shown columns by: the entry is posted and a new row waits at the number.
    tecla(Qt::Key_Return);
    // The count is 1 although a second row is being inserted: a row that has not been posted is
    // not counted.
    EXPECT_EQ(r().recordCount(), 1);
    EXPECT_EQ(r().state(), Estado::Insert);
    EXPECT_EQ(coluna(), 2);
    // A number no entry has is emptied without a word; one set without typing goes on post.
    celula(2, QStringLiteral("999"));
    EXPECT_TRUE(r().fieldByName("NUMERO_NOTA_FISCAL_COMPRA").isNull());
    // The value is set on the field itself, which leaves it in place until the post. The count
    // must then stay at 1, the row posted by Enter earlier.
    r().fieldByName("NUMERO_NOTA_FISCAL_COMPRA").setValue(999);
    r().post();
    EXPECT_EQ(r().recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

// The kind can change because the user clicks, because a new invoice is started or because another
// entry is shown. All three lay out the grid, but only the click may write the account and cost
// centre.
TEST_F(ReferenciasCompraTest, TheKindLaysOutTheGridAndOnlyTheUsersChoiceWritesTheCompanysDefaults) {
    // Accounts 001 and 002 with centres 5 and 6 serve as the company's defaults. Account 009 with
    // centre 9 is neither default, so a stored entry that keeps it proves that nothing was written
    // over it.
    const char* const sql[] = {
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
        "VALUES (1, '02.01.01.01.001', 'FRETES SOBRE COMPRAS', 'Analítico', 'Despesa')",
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
        "VALUES (1, '02.01.01.01.002', 'FRETES SOBRE VENDAS', 'Analítico', 'Despesa')",
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
        "VALUES (1, '02.01.01.01.009', 'MATERIAL DE ESCRITORIO', 'Analítico', 'Despesa')",
        "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'LOGISTICA DE ENTRADA')",
        "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'LOGISTICA DE SAIDA')",
        "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'ADMINISTRACAO')",
    };
    for (const char* s : sql) {
        executa(s);
    }
    empresa("PLANO_CONTAS_CTE_ENTRADA = '02.01.01.01.001', PLANO_CONTAS_CTE_SAIDA = '02.01.01.01.002', "
            "CENTRO_CUSTO_CTE_ENTRADA = 5, CENTRO_CUSTO_CTE_SAIDA = 6");
    // Stored entries with their own account: one citing sales invoices, one citing purchases.
    for (const auto& [numero, tipo] : {std::pair{41, "Venda"}, std::pair{42, "Compra"}}) {
        guardaNota(numero, 6000 + numero, "1", "Lançada", ", TIPO_NOTA_FISCAL_REFERENCIADA, PLANO_CONTAS, CENTRO_CUSTO",
                   std::string(", '") + tipo + "', '02.01.01.01.009', 9");
    }
    // The model holds the columns of both kinds and the grid hides those not in use: sales show 0,
    // 1 and 3 to 6, purchases show 2 to 6. Reading the headers also checks that columns 3 and 4
    // change their titles.
    const auto colunas = [this] {
        QStringList v;
        for (int c = 0; c <= 6; ++c) {
            if (!grade()->isColumnHidden(c)) {
                v << modelo().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            }
        }
        return v.join(QLatin1Char('|'));
    };
    const QString venda = QStringLiteral("Série|Nº Nota|Cliente|Nome do Cliente|Emissão|Total");
    const QString compra = QStringLiteral("Nº Nota|Remetente|Nome do Remetente|Emissão|Total");
    const auto conta = [this] { return campos(cab(), {"PLANO_CONTAS", "DESCRICAO_PLANO_CONTAS", "CENTRO_CUSTO", "DESCRICAO_CENTRO_CUSTO"}); };

    // The user's choice on a new invoice: kind, columns, name width and the kind's defaults.
    novaNota();
    EXPECT_EQ(colunas(), compra);
    // Taken while the purchase layout is showing, this is the full width of the name column that
    // the later widths are measured against.
    const int largura = grade()->columnWidth(4);
    const struct {
        const char* tipo;
        QString colunas;
        int largura;
        QString conta;
    } escolhas[] = {
        {"Venda", venda, largura - 55, QStringLiteral("02.01.01.01.002|FRETES SOBRE VENDAS|6|LOGISTICA DE SAIDA")},
        {"Compra", compra, largura, QStringLiteral("02.01.01.01.001|FRETES SOBRE COMPRAS|5|LOGISTICA DE ENTRADA")},
        {"Venda", venda, largura - 55, QStringLiteral("02.01.01.01.002|FRETES SOBRE VENDAS|6|LOGISTICA DE SAIDA")},
    };
    // Sales are chosen twice with purchases in between. The second time the name column must again
    // be 55 narrower than the full width, not 110, so the change must not add up, and the defaults
    // must follow each switch.
    for (const auto& e : escolhas) {
        SCOPED_TRACE(e.tipo);
        tipo(e.tipo);
        EXPECT_EQ(cab().fieldByName("TIPO_NOTA_FISCAL_REFERENCIADA").asString(), QString::fromLatin1(e.tipo));
        EXPECT_EQ(colunas(), e.colunas);
        EXPECT_EQ(grade()->columnWidth(4), e.largura);
        EXPECT_EQ(conta(), e.conta);
    }
    EXPECT_EQ(mensagens(), QStringList());
    // The next new invoice shows purchases again, with no account it was not given.
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rbtipo_referenciada_compra"))->isChecked());
    EXPECT_EQ(colunas(), compra);
    EXPECT_EQ(cab().fieldByName("TIPO_NOTA_FISCAL_REFERENCIADA").asString(), QStringLiteral("Compra"));
    // The last choice was sales, so clearing moves the switch back to purchases. That move is not
    // the user's, and the purchase defaults 001 and 5 must not appear.
    EXPECT_EQ(conta(), QStringLiteral("|||"));

    // Stored entries shown, stepped through and opened for change: the switch and the grid follow
    // each one's kind, and its own account stays.
    j.reset();
    d.reset();
    // Entry 41 cites sales, so opening it must move the switch and lay out the grid without any
    // click.
    j = abre(41);
    d = std::make_unique<Driver>(j.get());
    const QString propria = QStringLiteral("02.01.01.01.009|MATERIAL DE ESCRITORIO|9|ADMINISTRACAO");
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rbtipo_referenciada_venda"))->isChecked());
    EXPECT_EQ(colunas(), venda);
    EXPECT_EQ(conta(), propria);
    // Not opened for change: entering the grids starts no row.
    entra();
    EXPECT_EQ(r().state(), Estado::Browse);
    entra(JanelaCompra::GradeLegislacao);
    EXPECT_EQ(l().state(), Estado::Browse);
    d->foca(QStringLiteral("edtnumero"));
    // F8 steps to the next entry and F7 to the previous one, here from 41 to 42 and later back.
    // The focus is put on the number first, out of the grids.
    d->tecla(Qt::Key_F8);
    ASSERT_EQ(cab().fieldByName("NUMERO").asInteger(), 42);
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rbtipo_referenciada_compra"))->isChecked());
    EXPECT_EQ(colunas(), compra);
    EXPECT_EQ(conta(), propria);
    EXPECT_EQ(grade()->columnWidth(4), largura);
    // Not opened for change, the switch changes nothing.
    tipo("Venda");
    EXPECT_EQ(cab().fieldByName("TIPO_NOTA_FISCAL_REFERENCIADA").asString(), QStringLiteral("Compra"));
    // The click had moved the button, so the window must put it back as well as leave the field
    // alone; otherwise the switch would contradict the entry shown.
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rbtipo_referenciada_compra"))->isChecked());
    d->foca(QStringLiteral("edtnumero"));
    d->tecla(Qt::Key_F7);
    ASSERT_EQ(cab().fieldByName("NUMERO").asInteger(), 41);
    d->clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(colunas(), venda);
    EXPECT_EQ(conta(), propria);
    // Opening for change sets the switch by code once more. A count of 0 shows that this left no
    // pending change, not even one writing back the same value.
    EXPECT_EQ(cab().changeCount(), 0);
    EXPECT_EQ(mensagens(), QStringList());
}

// Both grids go through the same steps: one row is posted, Delete is answered no and then yes, and
// after either answer a new row waits with the focus still in the grid.
TEST_F(ReferenciasCompraTest, DeleteAsksInEachGridAndOnlySimTakesTheRowThenANewRowWaits) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 7, 'CREDITO PRESUMIDO', 'Compra')");
    novaNota();
    const struct {
        std::size_t grade;
        const char* coluna;
        QString valor;
        QString pergunta;
    } casos[] = {
        {JanelaCompra::GradeReferenciada, "NUMERO_NOTA_FISCAL_COMPRA", QString::number(kCompraCitada),
         QStringLiteral("Desejas Realmente Excluir a Nota Fiscal Referenciada ?")},
        {JanelaCompra::GradeLegislacao, "LEGISLACAO", QStringLiteral("7"),
         QStringLiteral("Desejas Realmente Excluir a Legislação da Nota Fiscal ?")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(nomeGrade(c.grade).toStdString());
        db::ClientDataSet& ds = c.grade == JanelaCompra::GradeReferenciada ? r() : l();
        entra(c.grade);
        ASSERT_EQ(ds.state(), Estado::Insert);
        // The column is found by its field name, so the case does not depend on where the grid
        // places it.
        celula(modelo(c.grade).colunaDoCampo(c.coluna), c.valor, c.grade);
        ds.post();
        ASSERT_EQ(ds.recordCount(), 1);
        mensagens();
        // No comes first so that the row is still there for yes. The other order would leave the
        // second pass nothing to delete.
        for (const bool sim : {false, true}) {
            SCOPED_TRACE(sim);
            // Making the first row current puts Delete on the posted row, and the next line makes
            // sure that no new row is being inserted at that moment.
            grade(c.grade)->setCurrentIndex(modelo(c.grade).index(0, 0));
            ASSERT_NE(ds.state(), Estado::Insert);
            messages().answers = {sim};
            tecla(Qt::Key_Delete, c.grade);
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + c.pergunta});
            EXPECT_EQ(ds.state(), Estado::Insert);
            EXPECT_EQ(d->focado(), nomeGrade(c.grade));
            ds.cancel();
            // The waiting row was just cancelled, so the count tells only about the posted one: 1
            // after no, 0 after yes.
            EXPECT_EQ(ds.recordCount(), sim ? 0 : 1);
        }
    }
}

// In an empty new row Enter walks the key columns and then leaves the grid, so nobody is trapped
// there and no blank row is stored. Sales have two key columns and need two Enters; purchases have
// one.
TEST_F(ReferenciasCompraTest, EnterLeavesEachGridFromAnEmptyNewRowAndTheDataColumnsPassToTheNextRow) {
    novaNota();
    // Each kind's grid: the key columns typed, Enter on the empty last key column leaves it.
    const struct {
        const char* tipo;
        int primeira;
        int enters;
    } casos[] = {{"Venda", 0, 2}, {"Compra", 2, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        tipo(c.tipo);
        entra();
        ASSERT_EQ(r().state(), Estado::Insert);
        EXPECT_EQ(coluna(), c.primeira);
        for (int i = 0; i < c.enters; ++i) {
            // The focus must still be in the grid before each Enter. Leaving one key too early
            // would otherwise pass unnoticed, as the checks after the loop look only at where the
            // focus ended.
            ASSERT_EQ(d->focado(), QStringLiteral("dbit_nota_compra_referenciada")) << i;
            tecla(Qt::Key_Return);
        }
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::DadosAdicionais));
        EXPECT_EQ(d->focado(), QStringLiteral("edtobservacao_lancamento_fiscal"));
        EXPECT_EQ(r().recordCount(), 0);
    }
    // A column of the cited document taken by Tab or the mouse hands over to the next row.
    tipo("Compra");
    entra();
    celula(2, QString::number(kCompraCitada));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(r().recordCount(), 1);
    // Tab moves from the number to column 3, which only shows the cited document. The grid answers
    // by posting row 0 and putting the cursor in row 1, back at the number.
    EXPECT_EQ(modelo().linhaAtual(), 1);
    EXPECT_EQ(coluna(), 2);
    // Setting the current cell stands in for a mouse click on the issue date of row 0. The cursor
    // must be sent back to the number of the waiting row.
    grade()->setCurrentIndex(modelo().index(0, 5));
    EXPECT_EQ(modelo().linhaAtual(), 1);
    EXPECT_EQ(coluna(), 2);
    // The legislation grid: Enter on an empty new row goes to "Gravar".
    entra(JanelaCompra::GradeLegislacao);
    ASSERT_EQ(l().state(), Estado::Insert);
    EXPECT_EQ(coluna(JanelaCompra::GradeLegislacao), 0);
    // With no code typed, Enter in the first column leaves the legislation grid for the save
    // button, without a message.
    tecla(Qt::Key_Return, JanelaCompra::GradeLegislacao);
    EXPECT_EQ(d->focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
}

// Each kind is saved with F10, checked in the tables by direct queries, and then opened in a fresh
// window. What the grid shows at the end can then come only from stored data, not from what was
// typed.
TEST_F(ReferenciasCompraTest, TheSavedReferencesAndLegislationCarryTheInvoicesNumberAndShowTheirDocumentWhenRead) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 7, 'CREDITO PRESUMIDO', 'Compra')");
    const struct {
        const char* tipo;
        int coluna;
        const char* texto;
        QString gravada;  // series, number and purchase entry stored
        QString vista;    // columns 3 to 6 once read back
    } casos[] = {
        {"Compra", 2, "40", QStringLiteral("<null>|<null>|40"), QStringLiteral("20|DISTRIBUIDORA NORTE|10/02/2026|100,00")},
        {"Venda", 1, "101", QStringLiteral("1|101|<null>"), QStringLiteral("23|MERCADO CENTRAL|03/03/2026|80,00")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        novaNota();
        tipo(c.tipo);
        entra();
        // A sales invoice needs its series as well as its number, so column 0 is filled first. A
        // purchase entry needs only column 2.
        if (c.coluna == 1) {
            celula(0, QStringLiteral("1"));
        }
        celula(c.coluna, QString::fromLatin1(c.texto));
        entra(JanelaCompra::GradeLegislacao);
        celula(0, QStringLiteral("7"), JanelaCompra::GradeLegislacao);
        d->tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        const int numero = numero_documento;
        // The queries below are built with this number, so the test stops here unless saving has
        // left a real one.
        ASSERT_GT(numero, 0);
        // The key of the kind not in use must be stored as null, not as zero or empty text: a
        // purchase reference reads 1|<null>|<null>|40, where the leading 1 is the row's sequence.
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL, NUMERO_NOTA_FISCAL_COMPRA "
                                        "FROM MOV_IT_NOTA_COMPRA_REFERENCIADA WHERE EMPRESA = 1 AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("1|") + c.gravada});
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, LEGISLACAO FROM MOV_IT_NOTA_COMPRA_LEGISLACAO WHERE EMPRESA = 1 AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("1|7")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_NOTA_FISCAL_REFERENCIADA FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1 "
                                        "AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{QString::fromLatin1(c.tipo)});
        j.reset();
        d.reset();
        j = abre(numero);
        d = std::make_unique<Driver>(j.get());
        QStringList vistas;
        for (int col = 3; col <= 6; ++col) {
            vistas << modelo().index(0, col).data().toString();
        }
        EXPECT_EQ(vistas.join(QLatin1Char('|')), c.vista);
        EXPECT_EQ(modelo(JanelaCompra::GradeLegislacao).index(0, 1).data().toString(), QStringLiteral("CREDITO PRESUMIDO"));
        j.reset();
        d.reset();
    }
}

// A code answered by the lookup is treated like a typed one. An unknown purchase is emptied in
// silence and a pending sales invoice is refused with its warning, while a good one fills the row
// from either key column.
TEST_F(ReferenciasCompraTest, F4LooksUpTheKindsDocumentAndWhatItAnswersFillsTheRowUnderTheSameRules) {
    novaNota();
    const struct {
        const char* tipo;
        int coluna;
        const char* tela;
        int resposta;
        QString linha;  // series, number, purchase entry, customer or sender, total
        QStringList mensagens;
    } casos[] = {
        {"Compra", 2, "frmcons_nota_fiscal_compra", kCompraCitada, QStringLiteral("||40|20|100"), {}},
        {"Compra", 2, "frmcons_nota_fiscal_compra", 999, QStringLiteral("||||"), {}},
        {"Venda", 0, "frmcons_nota_fiscal_venda", 100, QStringLiteral("1|100||23|150.56"), {}},
        {"Venda", 1, "frmcons_nota_fiscal_venda", 102, QStringLiteral("||||"),
         {QStringLiteral("Atenção: A Nota Fiscal do Cliente MERCADO CENTRAL se encontra Pendente. Verifique...")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        tipo(c.tipo);
        entra();
        // The key acts on the current cell, so the sales cases place it once on the series and
        // once on the number. Both must open the same lookup.
        grade()->setCurrentIndex(modelo().index(modelo().linhaAtual(), c.coluna));
        // The lookup answers only a number, and the series of a sales invoice comes from this
        // global. The purchase cases set it too and still expect an empty series, so it must not
        // leak into their rows.
        serie_documento = QStringLiteral("1");
        TelaSubstituta consulta(QString::fromLatin1(c.tela), c.resposta);
        tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.codigo_recebido, 0);
        // The title held globally must be the invoice window's own again once the lookup has
        // closed.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(campos(r(), {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL", "NUMERO_NOTA_FISCAL_COMPRA", "CLIENTE", "TOTAL_NOTA"}),
                  c.linha);
        r().cancel();
    }
}

// A lookup stand-in that records the list filter it was opened under and answers a code.
struct ConsultaLegislacao {
    explicit ConsultaLegislacao(int resposta) {
        registerScreen(QStringLiteral("frmcons_legislacao"), [this, resposta](QWidget* pai) -> std::unique_ptr<QDialog> {
            auto dlg = std::make_unique<QDialog>(pai);
            dlg->setModal(true);
            QDialog* p = dlg.get();
            QObject::connect(p, &QDialog::finished, p, [] {});
            // A zero timer fires when the event loop next runs, which lets the dialog open and
            // then close by itself instead of blocking the test. Tying it to the dialog cancels it
            // if the dialog goes first.
            QTimer::singleShot(0, p, [this, p, resposta] {
                ++aberturas;
                // The filter is copied while the lookup is open because the window empties it
                // again afterwards, which the test also checks.
                filtro = filtro_relatorio;
                codigo_retorno = resposta;
                // The dialog is rejected, yet its code still has to fill the row: the answer
                // travels through the global set just above, not through the dialog's result.
                p->reject();
            });
            return dlg;
        });
    }
    ~ConsultaLegislacao() { unregisterScreen(QStringLiteral("frmcons_legislacao")); }
    int aberturas = 0;
    QString filtro;
};

// Code 7 is for purchases, 8 for sales and 9 for both. Only 7 is kept; 8 is emptied with a
// warning, while 9 and the unknown 99 are emptied in silence.
TEST_F(ReferenciasCompraTest, LegislationIsTakenByCodeOrLookupOnlyForPurchasesWithItsTextOnOneLine) {
    const QString longa = QStringLiteral("CREDITO PRESUMIDO CONFORME ART. 1\r\nDO REGULAMENTO\nDO ICMS ") + QString(150, QLatin1Char('X'));
    // One statement serves three rows, and bound values carry the line breaks of the long text
    // unchanged.
    db::Statement st(banco(), "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, :C, :D, :T)");
    for (const auto& [codigo, descricao, tipo] : {std::tuple{7, longa, QStringLiteral("Compra")},
                                                  std::tuple{8, QStringLiteral("ISENCAO NA SAIDA"), QStringLiteral("Venda")},
                                                  std::tuple{9, QStringLiteral("OUTRA"), QStringLiteral("Ambas")}}) {
        st.param("C") = codigo;
        st.param("D") = descricao;
        st.param("T") = tipo;
        st.execute();
    }
    // Each line break becomes a single space, the two-character one included, and the result is
    // cut at 150 characters. The words take 57 of them, so 93 of the 150 X remain.
    const QString umaLinha = (QStringLiteral("CREDITO PRESUMIDO CONFORME ART. 1 DO REGULAMENTO DO ICMS ") + QString(150, QLatin1Char('X'))).left(150);
    // The function is checked on its own first. If it were wrong, the comparisons with the grid
    // below would say little about the grid.
    ASSERT_EQ(detalhamento_legislacao(longa), umaLinha);
    novaNota();
    const auto g = JanelaCompra::GradeLegislacao;
    const struct {
        const char* digitado;
        QString codigo;
        QStringList mensagens;
    } casos[] = {
        {"7", QStringLiteral("7"), {}},
        {"8", QString(), {QStringLiteral("Atenção: A Legislação Informada Somente é Utilizada na Nota Fiscal de Saída. Verifique...")}},
        {"9", QString(), {}},
        {"99", QString(), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        entra(g);
        ASSERT_EQ(l().state(), Estado::Insert);
        celula(0, QString::fromLatin1(c.digitado), g);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(l().fieldByName("LEGISLACAO").asString(), c.codigo);
        // The detail column must follow the code: it shows the one-line text for an accepted code
        // and goes blank together with a refused one.
        EXPECT_EQ(modelo(g).index(modelo(g).linhaAtual(), 1).data().toString(), c.codigo.isEmpty() ? QString() : umaLinha);
        l().cancel();
    }
    // F4: the lookup lists purchase texts only; the code it answers fills the row.
    entra(g);
    {
        ConsultaLegislacao consulta(7);
        tecla(Qt::Key_F4, g);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.filtro, QStringLiteral("Compra"));
    }
    EXPECT_EQ(filtro_relatorio, QString());
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(l().fieldByName("LEGISLACAO").asInteger(), 7);
    // Posted and read back from the stored rows, the detail is the same one line.
    l().post();
    EXPECT_EQ(modelo(g).index(0, 1).data().toString(), umaLinha);
    // F3 opens the registration.
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_legislacao"));
        tecla(Qt::Key_F3, g);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    // A text deleted meanwhile: the row goes on post.
    executa("DELETE FROM CAD_LEGISLACAO WHERE CADASTRO = 9");
    // Appended straight on the dataset, the code skips the check made on typing, so the post has
    // to catch it. Only the row with code 7 may remain, and no message is shown.
    l().append();
    l().fieldByName("LEGISLACAO").setValue(9);
    l().post();
    EXPECT_EQ(l().recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

// The rows expected are one for each product and sales invoice. The data is laid out so that a
// plain join would count too much: a product on two purchase lines and an invoice citing the same
// key twice.
TEST_F(ReferenciasCompraTest, TheReturnsTabSumsTheReturnLinesOfEachProductBySalesInvoice) {
    const QString chave = QStringLiteral("3526 0311 4447 7700 0161 5500 1000 0050 0010 0000 5001");
    empresa("USA_CONTROLE_NFE_REMESSA_IND = '2'");
    guardaNota(50, 5001, "1", "Lançada", ", IDENTIFICACAO_ARQUIVO_XML", ", '" + chave.toStdString() + "'");
    guardaNota(51, 5002, "1", "Lançada");
    guardaItem(50, 1, kProduto1, 10, 2, "Pendente");
    guardaItem(50, 2, kProduto2, 5, 3, "Pendente");
    guardaItem(50, 3, kProduto2, 5, 3, "Pendente");  // the same again, under another lot
    // Returns 200 (two lines of product 31, one of 32, which the purchase has on two lines) and 202
    // cite the purchase's key under the return natures; 201 cites it under a sale, 203 cites
    // another key.
    const struct {
        int numero;
        const char* natureza;
        const char* chave;
        std::vector<std::pair<int, double>> linhas;
    } retornos[] = {
        {200, "5.902.01", "", {{kProduto1, 2}, {kProduto1, 3}, {kProduto2, 1}}},
        {201, "5.102.01", "", {{kProduto1, 4}}},
        {202, "5.903.01", "", {{kProduto1, 1.5}}},
        {203, "5.902.01", "3526 0311 4447 7700 0161 5500 1000 0099 9010 0000 9991", {{kProduto1, 7}}},
    };
    for (const auto& ret : retornos) {
        notaVenda(ret.numero, "NFE Autorizada", 10, ret.natureza);
        // The sequence starts again for each invoice, because it numbers the lines within that
        // invoice.
        int seq = 0;
        for (const auto& [produto, quantidade] : ret.linhas) {
            executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE) "
                                   "VALUES (1, 1, %1, %2, %3, %4)")
                        .arg(ret.numero)
                        .arg(++seq)
                        .arg(produto)
                        .arg(quantidade)
                        .toStdString());
        }
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
                               "VALUES (1, 1, %1, 1, '%2')")
                    .arg(ret.numero)
                    .arg(*ret.chave ? QString::fromLatin1(ret.chave) : chave)
                    .toStdString());
    }
    // 200 cites the key a second time.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
            "VALUES (1, 1, 200, 2, '" + chave.toStdString() + "')");
    const auto linhasRetorno = [this] {
        auto* t = j->findChild<QTableView*>(QStringLiteral("dbit_retorno_remessa_ind"));
        QStringList v;
        if (!t) {
            // A missing grid gives one readable row, so the comparison fails with a clear text
            // instead of the test crashing on a null pointer.
            return QStringList{QStringLiteral("sem grade")};
        }
        for (int i = 0; i < t->model()->rowCount(); ++i) {
            QStringList c;
            for (int col = 0; col < t->model()->columnCount(); ++col) {
                c << t->model()->index(i, col).data().toString();
            }
            v << c.join(QLatin1Char('|'));
        }
        return v;
    };
    j = abre(50);
    d = std::make_unique<Driver>(j.get());
    EXPECT_TRUE(j->abaVisivel(Aba::RemessaIndustrializacao));
    // Invoice 200 gives 2 + 3 = 5 for product 31, not 10 although it cites the key twice. Product
    // 32 shows 5 bought and 1 returned, not doubled by its two purchase lines. Invoice 201 is left
    // out by its nature and 203 by its key.
    EXPECT_EQ(linhasRetorno(), (QStringList{QStringLiteral("31|ITEM|10,000|5,000|1|200"), QStringLiteral("31|ITEM|10,000|1,500|1|202"),
                                            QStringLiteral("32|ITEM|5,000|1,000|1|200")}));
    // Another entry without a key has none; back on the first, they come again.
    d->foca(QStringLiteral("edtnumero"));
    d->tecla(Qt::Key_F8);
    ASSERT_EQ(cab().fieldByName("NUMERO").asInteger(), 51);
    // Rows left over from entry 50 would show here, so stepping to an entry without a key has to
    // empty the grid, not just skip loading it.
    EXPECT_EQ(linhasRetorno(), QStringList());
    d->tecla(Qt::Key_F7);
    EXPECT_EQ(linhasRetorno().size(), 3);
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace referencias_compra
}  // namespace zx::test
