// The billing of a period per product line, as the owner works it: the till's billed receipts
// and the authorised invoices of billing natures written by the test, the lines and total the
// grid shows, the grid's keys, the empty result and the printout read back from its PDF.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <utility>
#include <memory>
#include <vector>

namespace zx::relatorios_vendas {
namespace {

using test::Driver;

// One sale item as the test writes it: a till receipt or an invoice, its line (through its
// product; 0: a product without a line) and whether the window must count it.
struct VendaFaturada {
    // Picks the pair of inserts in grava: true writes an invoice and its item, false a till
    // receipt and its item.
    bool nota;
    // Turned into product 100 + linha when the sale is written, so 3 sells product 103 and 0 sells
    // product 100, which has no line.
    int linha;
    const char* status;
    const char* natureza;  // invoices: the first operation nature
    // Text as dd/MM/yyyy, the only format the fixture's date parser reads.
    const char* emissao;
    // Only total and desconto have a column in both kinds of document. Interest goes to the
    // expense column of an invoice item and to the interest column of a receipt item. Receipts
    // have no column for frete, produtor and seguro, yet esperado adds them, so those three must
    // stay 0 on receipt rows.
    double total, desconto, juros, frete, produtor, seguro;
    // Read by esperado alone and never stored: the window has to reach the same verdict from
    // status, nature and date.
    bool conta;
};

// Codes start at 1, because 0 stands for "no line" in the sales table. The code also fixes the
// product number, 100 + codigo.
struct LinhaProduto {
    int codigo;
    const char* descricao;
};

const LinhaProduto kLinhas[] = {
    {1, "FERRAGENS"}, {2, "ELETRICOS"}, {3, "TINTAS"}, {4, "BRINDES"}, {5, "MADEIRAS"}, {6, "DEVOLVIDOS"}};

// March 2024; natures "5.102" bill, "5.949" does not.
const VendaFaturada kVendas[] = {
    // One line at the till and on invoices, freight and discount on the invoice: one row.
    {false, 1, "Faturado", "", "05/03/2024", 100.00, 0, 0, 0, 0, 0, true},
    {true, 1, "NFE Autorizada", "5.102", "06/03/2024", 50.00, 5.00, 0, 10.00, 0, 0, true},
    // A small line stays.
    {false, 2, "Faturado", "", "07/03/2024", 0.40, 0, 0, 0, 0, 0, true},
    // The till and the invoices come to the same sums: both count.
    {false, 3, "Faturado", "", "08/03/2024", 30.00, 0, 0, 0, 0, 0, true},
    {true, 3, "NFE Autorizada", "5.102", "08/03/2024", 30.00, 0, 0, 0, 0, 0, true},
    // Given away in full: nets to nothing, no row.
    {false, 4, "Faturado", "", "09/03/2024", 10.00, 10.00, 0, 0, 0, 0, true},
    // Every extra of an invoice and the till's interest.
    {true, 5, "NFE Autorizada", "5.102", "01/03/2024", 100.00, 2.00, 1.11, 0.50, 2.22, 3.33, true},
    {false, 5, "Faturado", "", "31/03/2024", 20.00, 1.25, 0.75, 0, 0, 0, true},
    // Nets below zero: no row.
    {false, 6, "Faturado", "", "10/03/2024", 5.00, 8.00, 0, 0, 0, 0, true},
    // A product without a line.
    {false, 0, "Faturado", "", "11/03/2024", 12.34, 0, 0, 0, 0, 0, true},
    // Not billed: receipts not "Faturado", invoices not authorised or of a nature that does
    // not bill, anything outside the period.
    {false, 1, "Cancelado", "", "12/03/2024", 700.00, 0, 0, 0, 0, 0, false},
    {true, 1, "NFE Cancelada", "5.102", "12/03/2024", 710.00, 0, 0, 0, 0, 0, false},
    {true, 1, "Faturada", "5.102", "12/03/2024", 720.00, 0, 0, 0, 0, 0, false},
    {true, 2, "NFE Autorizada", "5.949", "12/03/2024", 730.00, 0, 0, 0, 0, 0, false},
    {false, 2, "Faturado", "", "29/02/2024", 740.00, 0, 0, 0, 0, 0, false},
    {true, 3, "NFE Autorizada", "5.102", "01/04/2024", 750.00, 0, 0, 0, 0, 0, false},
};

// Both ends of the period belong to it. The sales table has a counted invoice on 01/03 and a
// counted receipt on 31/03, with uncounted ones just outside on 29/02 and 01/04.
const QString kInicial = QStringLiteral("01/03/2024");
const QString kFinal = QStringLiteral("31/03/2024");

class FaturamentoPeriodoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        // The base comes first, because everything below works through the database and the data
        // module.
        test::JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        // Reset here and again in TearDown: this is a global, so a printer choice made in one test
        // would otherwise reach the next one.
        forms::impressora_relatorios = {};
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // Read again after the UPDATE, so that the company data already loaded carries the new
        // name, which the printout test looks for in the PDF.
        dm->qryempresa.refresh();
        for (const LinhaProduto& l : kLinhas) {
            db::Statement st(banco(), "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)");
            st.param("C") = l.codigo;
            st.param("D") = QString::fromLatin1(l.descricao);
            st.execute();
            // Product 100 + line of that line.
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, LINHA_PRODUTO) VALUES (1, " +
                    std::to_string(100 + l.codigo) + ", 'PRODUTO', " + std::to_string(l.codigo) + ")");
        }
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 100, 'SEM LINHA')");
        // The two natures differ in GERA_FATURAMENTO_OPERACIONAL: '2' on the one whose authorised
        // invoices count, '1' on the one whose invoices do not.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.102', 'VENDA', '2')");
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.949', 'REMESSA', '1')");
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        test::JanelaTest::TearDown();
    }

    // An impossible date gives an invalid QDate instead of an error, so the dates in the sales
    // table must be real ones.
    static QDate data(const char* texto) {
        return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
    }

    // Each sale is its own document with one item; each statement takes the values it names.
    void grava(const VendaFaturada& v) {
        // One sequence serves receipts and invoices alike, so no two documents of a test share a
        // number. The first one gets 1.
        ++numero_;
        // Header first, then its single item. The item repeats the header's key and carries the
        // amounts, while the header holds date, status and nature.
        const char* const nota[] = {
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, NATUREZA_OPERACAO_01) "
            "VALUES (1, 1, :N, :E, :S, :NA)",
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, TOTAL, "
            "VALOR_DESCONTO_RATEADO, VALOR_DESPESA_RATEADO, VALOR_FRETE_RATEADO, VALOR_PRODUTOR_RATEADO, "
            "VALOR_SEGURO_RATEADO) VALUES (1, 1, :N, 1, :P, :T, :D, :J, :F, :PR, :SE)"};
        // The item's status is fixed at 'Faturado' even when the receipt is "Cancelado", so only
        // the receipt's own status can keep such a sale out of the billing.
        const char* const cupom[] = {
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS, TIPO_DOCUMENTO, "
            "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
            "VALUES (1, '001', 2024, :N, :E, :S, 'RV', 'X', 'X', 'X')",
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, TOTAL, "
            "VALOR_DESCONTO_RATEADO, VALOR_JUROS_RATEADO, STATUS) "
            "VALUES (1, '001', 2024, :N, 1, :P, :T, :D, :J, 'Faturado')"};
        // One list of values for all four statements. The names must match the placeholders
        // exactly: N is the document number and NA the nature.
        const std::pair<const char*, db::Value> valores[] = {
            {"N", numero_}, {"E", data(v.emissao)}, {"S", QString::fromUtf8(v.status)},
            {"NA", QString::fromLatin1(v.natureza)}, {"P", 100 + v.linha}, {"T", v.total},
            {"D", v.desconto}, {"J", v.juros}, {"F", v.frete}, {"PR", v.produtor}, {"SE", v.seguro}};
        // The conditional keeps its array type only because both arrays hold the same number of
        // statements. With different lengths it would decay to a pointer and this loop would no
        // longer compile.
        for (const char* sql : v.nota ? nota : cupom) {
            db::Statement st(banco(), sql);
            for (const auto& [nome, valor] : valores) {
                // Skips values the statement has no placeholder for: a receipt header takes only
                // N, E and S out of the whole list.
                if (st.hasParam(nome)) {
                    st.param(nome) = valor;
                }
            }
            st.execute();
        }
    }

    // What the window must show: per line, the sales that count added up, lines above 0,00,
    // in line order (the line-less first).
    static std::map<int, double> esperado() {
        // Keyed by line code, so iteration is in ascending order with 0 first, the order in which
        // the grid and the printout are compared.
        std::map<int, double> linhas;
        for (const VendaFaturada& v : kVendas) {
            if (v.conta) {
                linhas[v.linha] += v.total - v.desconto + v.juros + v.frete + v.produtor + v.seguro;
            }
        }
        for (auto i = linhas.begin(); i != linhas.end();) {
            i = i->second >= 0.005 ? std::next(i) : linhas.erase(i);
        }
        return linhas;
    }
    static QString descricao(int linha) {
        for (const LinhaProduto& l : kLinhas) {
            if (l.codigo == linha) {
                return QString::fromLatin1(l.descricao);
            }
        }
        return {};
    }
    // Two decimals and a comma, with no thousands separator: 155 becomes "155,00". The present
    // sums all stay below 1000.
    static QString valor(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

    // Registration comes before the lookup by name. It runs at each call, twice within the last
    // test. The caller owns the dialog and must keep it alive longer than the Driver built on it.
    std::unique_ptr<QDialog> abre() {
        registra_telas_relatorios_vendas();
        return criaTela(QStringLiteral("frmcons_faturamento_periodo"));
    }
    // A date typed, or erased when empty.
    static void data(Driver& d, const QString& nome, const QString& texto) {
        if (!texto.isEmpty()) {
            d.digita(nome, texto);
            return;
        }
        // Typing an empty text would leave the old date in place, so the content is selected and
        // deleted instead.
        d.foca(nome);
        d.tecla(Qt::Key_A, Qt::ControlModifier);
        d.tecla(Qt::Key_Backspace);
    }
    // Fills both dates every time, so nothing typed by an earlier call survives into this search.
    static void filtra(Driver& d, const QString& inicial, const QString& final) {
        data(d, QStringLiteral("edtdata_inicial"), inicial);
        data(d, QStringLiteral("edtdata_final"), final);
        d.clica(QStringLiteral("btnfiltrar"));
        // The wait window has gone and the report window is the active one again, as on a desktop.
        QCoreApplication::processEvents();
        Driver{d.janela()};
    }
    // The grid's rows as "line|description|billing".
    static QStringList grade(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbproduto"));
        // Without a model there are no columns to read. Callers see an empty list, the same as for
        // a search that found nothing.
        if (!g->model()) {
            return {};
        }
        const QStringList linhas = test::textosColuna(g, 0);
        const QStringList descricoes = test::textosColuna(g, 1);
        const QStringList valores = test::textosColuna(g, 2);
        QStringList r;
        for (int i = 0; i < linhas.size(); ++i) {
            r << linhas[i] + u'|' + descricoes[i] + u'|' + valores[i];
        }
        return r;
    }
    // Builds its rows in the same form as grade, so the two lists compare directly, order
    // included: "0||12,34", "1|FERRAGENS|155,00" and so on.
    static QStringList gradeEsperada() {
        QStringList r;
        for (const auto& [linha, faturamento] : esperado()) {
            r << QString::number(linha) + u'|' + descricao(linha) + u'|' + valor(faturamento);
        }
        return r;
    }
    static double totalEsperado() {
        double soma = 0;
        for (const auto& [linha, faturamento] : esperado()) {
            soma += faturamento;
        }
        return soma;
    }
    void gravaVendas() {
        for (const VendaFaturada& v : kVendas) {
            grava(v);
        }
    }

    int numero_ = 0;
    // Receives the PDF of the printout test and is deleted with its contents when the fixture
    // goes.
    QTemporaryDir dir_;
};

TEST_F(FaturamentoPeriodoTest, EachLineAddsItsReceiptsAndInvoicesOnceHoweverOftenItIsFiltered) {
    gravaVendas();
    // The case the owner checks by hand: 100,00 + 50,00 + 10,00 - 5,00.
    ASSERT_NEAR(esperado().at(1), 155.00, 1e-9);
    ASSERT_NEAR(esperado().at(2), 0.40, 1e-9);
    ASSERT_NEAR(esperado().at(3), 60.00, 1e-9);
    // Checks the expectation itself before the window is compared with it: a mistake in esperado
    // would otherwise look like one in the window.
    ASSERT_EQ(esperado().count(4) + esperado().count(6), 0u);

    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta do Faturamento por Período"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    // A total of "0" means that no search has run or that the window was cleared. A search that
    // found nothing shows "0,00".
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_TRUE(test::comJanelas([&] { filtra(d, kInicial, kFinal); }).isEmpty());
        EXPECT_TRUE(test::mensagens().isEmpty());
        EXPECT_EQ(grade(d), gradeEsperada());
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), valor(totalEsperado()));
        EXPECT_EQ(d.focado(), QStringLiteral("btnimprimir"));
    }
    // A reversed range is accepted and finds nothing.
    filtra(d, kFinal, kInicial);
    EXPECT_TRUE(grade(d).isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0,00"));
}

TEST_F(FaturamentoPeriodoTest, BothDatesAreCompulsory) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem;
        const char* foco;
    };
    // Each case has exactly one bad date, missing or not in the calendar, so one message and one
    // field to return to are expected.
    const Caso casos[] = {
        {"", "31/03/2024", "Atenção: Data Inicial não Informada ou Inválida. Verifique...", "edtdata_inicial"},
        {"31/02/2024", "31/03/2024", "Atenção: Data Inicial não Informada ou Inválida. Verifique...", "edtdata_inicial"},
        {"01/03/2024", "", "Atenção: Data Final não Informada ou Inválida. Verifique...", "edtdata_final"},
        {"01/03/2024", "32/03/2024", "Atenção: Data Final não Informada ou Inválida. Verifique...", "edtdata_final"},
    };
    gravaVendas();
    auto j = abre();
    Driver d(j.get());
    filtra(d, kInicial, kFinal);
    // Kept as the reference: a refused search must leave these rows as they are.
    const QStringList antes = grade(d);
    ASSERT_FALSE(antes.isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        filtra(d, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final));
        // The list holds only the messages since the previous call, so each round has to produce
        // exactly one.
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // Nothing was gathered: the result shown stays.
        EXPECT_EQ(grade(d), antes);
    }
}

TEST_F(FaturamentoPeriodoTest, NothingToPrintSaysSoAndClearsTheWindow) {
    gravaVendas();
    auto j = abre();
    Driver d(j.get());
    // Before any "Filtrar", and after one that found nothing.
    for (const bool filtrou : {false, true}) {
        SCOPED_TRACE(filtrou);
        if (filtrou) {
            filtra(d, QStringLiteral("01/01/2023"), QStringLiteral("31/01/2023"));
            EXPECT_TRUE(grade(d).isEmpty());
            EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0,00"));
        }
        const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: Não Existem Registros Selecionados. Verifique...")});
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_inicial")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_final")), QString());
        // Back to "0", not the "0,00" of the empty search: the window has been cleared, not merely
        // left without rows.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0"));
        EXPECT_TRUE(grade(d).isEmpty());
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    }
    // "Limpar" after a result empties it the same way.
    filtra(d, kInicial, kFinal);
    ASSERT_FALSE(grade(d).isEmpty());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(grade(d).isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("0"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
}

TEST_F(FaturamentoPeriodoTest, TheGridKeysWalkTheCellsAndKeepTheRows) {
    gravaVendas();
    auto j = abre();
    Driver d(j.get());
    filtra(d, kInicial, kFinal);
    auto* g = d.controle<QTableView>(QStringLiteral("dbproduto"));
    const int linhas = g->model()->rowCount();
    // The walk below needs a next row to step into.
    ASSERT_GE(linhas, 2);
    d.foca(QStringLiteral("dbproduto"));
    EXPECT_EQ(g->currentIndex().column(), 0);
    // The starting row is remembered, not assumed to be 0; the step to the next row is measured
    // from it.
    const int inicio = g->currentIndex().row();
    // Enter goes along the row, then to the next row's first cell.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), 1);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), 2);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_EQ(g->currentIndex().row(), inicio + 1);
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));
    // Ctrl+Delete deletes nothing.
    d.tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grade(d), gradeEsperada());
    // Past the last cell Enter leaves for "Imprimir".
    for (int i = 0; i < 3 * linhas && d.focado() == QLatin1String("dbproduto"); ++i) {
        d.tecla(Qt::Key_Return);
    }
    EXPECT_EQ(d.focado(), QStringLiteral("btnimprimir"));
    EXPECT_EQ(g->currentIndex().row(), linhas - 1);
}

TEST_F(FaturamentoPeriodoTest, ThePrintoutListsTheLinesUnderThePeriodAndTheirTotal) {
    gravaVendas();
    auto j = abre();
    Driver d(j.get());
    filtra(d, kInicial, kFinal);

    // "Não" prints nothing.
    test::messages().answers.push_back(false);
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    const QStringList pergunta = test::mensagens();
    // Only the ending is compared, as text comes before the colon. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(pergunta.size(), 1);
    EXPECT_TRUE(pergunta[0].endsWith(QStringLiteral(": Desejas Imprimir os Registros Selecionados ?"))) << pergunta[0].toStdString();

    // Dates changed after "Filtrar" do not change the period printed.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("15/03/2024"));
    const QString pdf = dir_.filePath(QStringLiteral("faturamento.pdf"));
    test::messages().answers.push_back(true);
    // The callbacks serve the windows in the order they open: first the choice of destination,
    // then the preview. The cast in the second one is unchecked, so this order must be kept.
    const QStringList abertas = test::comJanelas(
        [&] { d.clica(QStringLiteral("btnimprimir")); },
        {[](Driver& p) {
             p.clica(QStringLiteral("rbVideo"));
             p.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))->setCurrentText(QStringLiteral("Folha A4"));
             p.clica(QStringLiteral("btnok"));
         },
         [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    // Fatal on purpose: if the preview did not open there is no PDF, and the checks below would
    // have nothing to read.
    ASSERT_EQ(abertas.size(), 2) << abertas.join(u',').toStdString();
    EXPECT_EQ(abertas[0], QStringLiteral("frmDestino"));
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    const QString texto = report::testing::pdfText(pdf);
    const QStringList linhas = texto.split(u'\n');
    // Counts lines, not occurrences. The match is unanchored, so patterns that must cover a whole
    // line bring their own ^ and $.
    const auto linhaCom = [&](const QRegularExpression& re) {
        return linhas.filter(re).size();
    };
    EXPECT_TRUE(texto.contains(QStringLiteral("COMERCIAL MODELO LTDA")));
    EXPECT_EQ(linhaCom(QRegularExpression(QStringLiteral("Faturamento do Período de 01/03/2024 até 31/03/2024"))), 1)
        << texto.toStdString();
    EXPECT_EQ(linhaCom(QRegularExpression(QStringLiteral("^\\s*Linha\\s+Descrição da Linha\\s+Faturamento\\s*$"))), 1)
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Opções de Filtro")));
    EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L")));
    // One line per product line, in the grid's order, then the total alone on its line.
    QStringList detalhes;
    for (const QString& l : linhas) {
        // The description is optional and lazy, so "1  FERRAGENS  155,00" gives
        // "1|FERRAGENS|155,00" and the row without a line gives "0||12,34". The total "352,40"
        // stands alone, with no code and blank before it, and so is not taken for a detail row.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s+(\\S.*?)??\\s+([\\d.]+,\\d\\d)\\s*$")).match(l);
        if (m.hasMatch()) {
            detalhes << m.captured(1) + u'|' + m.captured(2) + u'|' + m.captured(3);
        }
    }
    QStringList esperadas;
    for (const auto& [linha, faturamento] : esperado()) {
        esperadas << QString::number(linha) + u'|' + descricao(linha) + u'|' + valor(faturamento);
    }
    EXPECT_EQ(detalhes, esperadas) << texto.toStdString();
    // Anchored at both ends, so a detail row that happened to hold the same amount would not count
    // as the total.
    EXPECT_EQ(linhaCom(QRegularExpression(QStringLiteral("^\\s*") + QRegularExpression::escape(valor(totalEsperado())) +
                                          QStringLiteral("\\s*$"))),
              1)
        << texto.toStdString();
}

TEST_F(FaturamentoPeriodoTest, OnlyAUserWhoMayConsultItKeepsItOpenAndEscClosesIt) {
    {
        auto j = abre();
        Driver d(j.get());
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        d.tecla(Qt::Key_Escape);
        // Esc hides the window but the pointer still owns it, so its state can be read afterwards.
        EXPECT_FALSE(j->isVisible());
    }
    // Set before the window is created, since the refusal is expected on opening. The first window
    // was destroyed with its block, so only the new one is on trial.
    direitos(QStringLiteral("frmcons_faturamento_periodo"), false, false, false);
    auto j = abre();
    Driver d(j.get());
    // Lets events queued during opening run before the visibility is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("não tem Permissão para Consultar a Tela Consulta do Faturamento por Período")))
        << m[0].toStdString();
}

}  // namespace
}  // namespace zx::relatorios_vendas
