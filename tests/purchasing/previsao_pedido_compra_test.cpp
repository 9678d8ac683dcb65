// The purchase forecast through its window (instalments typed in the grid, the save, the
// deletion that takes the instalments along) and its report read back from the PDF.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "platform/ui/grade_itens.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_previsao_pedido_compra.h"
#include "purchasing/urel_previsao_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDate>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx::test {
namespace {

// Tests the forecast window and its report from the keyboard and the buttons down to the stored
// rows and the printed text. PrevisaoPedidoCompraTest opens the window and types into its grid,
// then compares the detail dataset and the tables with what was typed. RelatorioPrevisaoTest
// builds on it, adds forecasts by SQL and reads the PDF back. Both depend on globals, the document
// number and the report printer, which the base TearDown resets. Reading the messages also empties
// them, so a list needed for several checks is kept in a variable.
const QString kAnterior =
    QStringLiteral("Atenção: A Data do Vencimento não pode ser Menor que a Data da Emissão do Pedido. Verifique...");

// The grid helpers act on the widget that has the focus, so entraGrade must come before
// digitaCelula.
class PrevisaoPedidoCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_previsao_pedido_compra();
        registra_tela_relatorio_previsao_pedido_compra();
        numero_documento = 0;
    }
    void TearDown() override {
        numero_documento = 0;
        // Reset here for the derived report fixture, which sets the printer file but has no
        // TearDown of its own.
        forms::impressora_relatorios = {};
        NotaCompraTest::TearDown();
    }
    // Passes on ownership as the derived type. The cast is tested before release(), so a window of
    // another type is still deleted by t. A failed cast is recorded with ADD_FAILURE, because
    // ASSERT macros cannot be used in a function that returns a value; callers must check for
    // null.
    std::unique_ptr<forms::JanelaMovimento> abreJanela() {
        std::unique_ptr<QDialog> t = criaTela(QStringLiteral("frmmov_previsao_pedido_compra"));
        auto* j = dynamic_cast<forms::JanelaMovimento*>(t.get());
        if (!j) {
            ADD_FAILURE() << "no movement window";
            return nullptr;
        }
        t.release();
        return std::unique_ptr<forms::JanelaMovimento>(j);
    }
    // This is the table view of the first detail. The window's own grade(0), used below to open a
    // line, is a different object.
    static QTableView* grade(forms::JanelaMovimento& j) { return j.tabela(0); }
    static void entraGrade(forms::JanelaMovimento& j) {
        // A widget receives keyboard focus only in the active window, so the window is activated
        // first; the events are then processed so that the grid has reacted before the test goes
        // on.
        QApplication::setActiveWindow(&j);
        grade(j)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void digitaCelula(const QString& texto) {
        for (const QChar c : texto) {
            // The focused widget is looked up again for each key, because the first one may open a
            // cell editor that takes the focus. Characters go through toLatin1, so the text must
            // be Latin-1. An empty text sends Enter alone.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static int coluna(forms::JanelaMovimento& j) { return grade(j)->currentIndex().column(); }
    // A header ready for its instalments: supplier 20, emitted on 10/03/2026.
    static void cabecalhoValido(forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtnumero_pedido"));
        // The dates are written straight into the header dataset, not typed. The emission date is
        // the lower limit for the due dates in the instalment test.
        j.cabecalho().fieldByName("EMISSAO").setValue(QDate(2026, 3, 10));
        j.cabecalho().fieldByName("PREVISAO_FATURAMENTO").setValue(QDate(2026, 3, 25));
    }
};

TEST_F(PrevisaoPedidoCompraTest, InstalmentsAreCheckedAsTypedAndABlankDueDateIsDropped) {
    auto j = abreJanela();
    ASSERT_TRUE(j);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
    // A person who is no supplier is refused, and the name goes with the code.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("22"));
    d.foca(QStringLiteral("edtnumero_pedido"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: CLIENTE APENAS não está configurado como Fornecedor. Verifique...")});
    EXPECT_TRUE(j->cabecalho().fieldByName("FORNECEDOR").isNull());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());

    cabecalhoValido(*j, d);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    entraGrade(*j);
    db::ClientDataSet& p = j->registro().detalhe(0);
    // Entering the empty grid has already opened a line, so typing can start at once.
    ASSERT_EQ(p.state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(coluna(*j), 1);  // "Parcela" hands over to "Vencimento"
    // The sequence number is filled in by the window; the test never types it.
    EXPECT_EQ(p.fieldByName("SEQ").asInteger(), 1);

    struct Caso {
        const char* vencimento;
        const char* valor;
        QStringList mensagens;
        int linhas;  // posted instalments after it
    };
    // The emission date is 10/03/2026. 05/03 lies before it and is refused, while the last case
    // falls on the same day and is posted. "1x" comes back at the end of its own message. A blank
    // date with a value of 50 drops the line without a message. The count therefore goes 0, 0, 0,
    // 1, 2.
    const Caso casos[] = {
        // Before the emission: refused as typed, then the empty date drops the line.
        {"05/03/2026", "10", {kAnterior}, 0},
        {"1x", "10", {QStringLiteral("Atenção: Data do Vencimento do Título não Informado ou Inválido. Verifique...1x")}, 0},
        {"", "50", {}, 0},
        {"20/03/2026", "150.5", {}, 1},
        {"10/03/2026", "20", {}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vencimento);
        // Whether the last line was posted or dropped, a new one must be open before the next case
        // is typed.
        ASSERT_EQ(p.state(), db::ClientDataSet::State::Insert);
        // Puts the cursor on the due date column of the current row, wherever the previous case
        // left it.
        grade(*j)->setCurrentIndex(grade(*j)->model()->index(grade(*j)->currentIndex().row(), 1));
        digitaCelula(QString::fromLatin1(c.vencimento));
        digitaCelula(QString::fromLatin1(c.valor));  // Enter past "Valor" posts the line
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(p.recordCount(), c.linhas);
    }
    // A value of 0 with a due date cannot be posted.
    digitaCelula(QStringLiteral("30/03/2026"));
    // After the last case the cursor already stands on the due date of a new line, so these two
    // texts fill date and value. The refused line stays in Insert and is not counted.
    digitaCelula(QStringLiteral("0"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Valor do Título não Informado. Verifique...")});
    EXPECT_EQ(p.state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(p.recordCount(), 2);
    // Enter in "Valor" of an empty last line goes to "Gravar".
    p.cancel();
    j->grade(0).novaLinha();
    grade(*j)->setCurrentIndex(grade(*j)->model()->index(grade(*j)->currentIndex().row(), 2));
    // The key goes to the table itself, with the cursor on column 2 and nothing typed in the line.
    QTest::keyClick(grade(*j), Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(p.recordCount(), 2);

    // F10 saves while an empty line may still be open; the two queries below show that only the
    // posted instalments are stored.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO FROM MOV_PREVISAO_PEDIDO_COMPRA")),
              QStringList{QStringLiteral("1|20|2026-03-10|2026-03-25")});
    // The dropped lines leave no gap in the numbering, and the order is that of typing, not of the
    // due date: 20/03 is 1 and 10/03 is 2.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, VENCIMENTO, VALOR FROM MOV_IT_PREVISAO_PEDIDO_COMPRA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1|2026-03-20|150.5"), QStringLiteral("1|2|2026-03-10|20")}));
    j->reject();
}

TEST_F(PrevisaoPedidoCompraTest, ValidationStopsTheSaveAndDeletionTakesTheInstalmentsAlong) {
    // Forecast 7 is stored by SQL before the window opens, so the deletion is tested without
    // relying on the save.
    executa("INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO) "
            "VALUES (1, 7, 20, '2026-03-10', '2026-03-25')");
    executa("INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, VENCIMENTO, VALOR) VALUES "
            "(1, 7, 1, '2026-04-10', 100)");
    executa("INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, VENCIMENTO, VALOR) VALUES "
            "(1, 7, 2, '2026-05-10', 100)");
    auto j = abreJanela();
    ASSERT_TRUE(j);
    Driver d(j.get());
    // "Gravar" without a supplier: the message and the focus on it.
    d.tecla(Qt::Key_F10);
    const QStringList semFornecedor = mensagens();
    // This must be fatal, because the next line reads element 0.
    ASSERT_EQ(semFornecedor.size(), 1);
    EXPECT_TRUE(semFornecedor[0].endsWith(
        QStringLiteral(": Fornecedor não informado. Preencha o campo para poder salvar o registro...")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    // Leaving the number field loads the forecast; the supplier name and the two instalments show
    // that header and detail both arrived.
    d.foca(QStringLiteral("edtfornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 2);
    // "Não" keeps it.
    messages().answers.push_back(false);
    d.clica(QStringLiteral("btnexcluir"));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_PREVISAO_PEDIDO_COMPRA")), QStringList{"2"});
    // The number is entered again, so the second attempt works on forecast 7 whatever the refused
    // one left on screen.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtfornecedor"));
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    // Only fragments of the question are compared: its wording and the supplier it names.
    EXPECT_TRUE(m[0].contains(QStringLiteral("Desejas Realmente Excluir a Previsão do Pedido de")));
    EXPECT_TRUE(m[0].contains(QStringLiteral("DISTRIBUIDORA NORTE")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_PREVISAO_PEDIDO_COMPRA")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_PREVISAO_PEDIDO_COMPRA")), QStringList{"0"});
    // The audit row of the deletion.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                             "'MOV_PREVISAO_PEDIDO_COMPRA'")),
              QStringList{"1"});
    j->reject();
}

// Supplies the data and the printing for the report tests. The output file is set only after the
// base SetUp has succeeded.
class RelatorioPrevisaoTest : public PrevisaoPedidoCompraTest {
protected:
    void SetUp() override {
        PrevisaoPedidoCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // Suppliers 30 and 31 share a name, so grouping by name alone would merge them. Forecast 4
        // has no instalments and must not appear. Due dates run against the forecast numbers:
        // forecast 3 is due first, then 2, then 1. The instalments add up to 50 + 100 + 200 + 25.5
        // = 375.5.
        for (const char* sql : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'MESMO NOME', '2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (31, 'MESMO NOME', '2')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 1, 31, '2026-03-01', '2026-03-02', 'PEDUM')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 2, 30, '2026-03-01', '2026-03-02', 'PEDDOIS')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 3, 20, '2026-03-01', '2026-03-02', 'PEDTRES')",
                 "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO, "
                 "NUMERO_PEDIDO) VALUES (1, 4, 20, '2026-03-01', '2026-03-02', 'SEMPARCELA')",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 1, 1, '2026-04-20', 50)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 2, 1, '2026-04-10', 100)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 2, 2, '2026-05-10', 200)",
                 "INSERT INTO MOV_IT_PREVISAO_PEDIDO_COMPRA VALUES (1, 3, 1, '2026-04-05', 25.5)",
             }) {
            executa(sql);
        }
        dm->qryempresa.refresh();
        forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("previsao.pdf"));
    }
    // The report printed to the PDF file with the window's options as `marca` leaves them.
    QString imprime(const std::function<void(Driver&)>& marca = {}) {
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_previsao_pedido_compra"));
        EXPECT_TRUE(dynamic_cast<forms::JanelaRelatorio*>(j.get()));
        Driver d(j.get());
        // The default argument is an empty std::function, and calling one would throw.
        if (marca) {
            marca(d);
        }
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& p) {
                       p.clica(QStringLiteral("rbImpressora"));
                       p.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                           ->setCurrentText(QStringLiteral("Folha A4"));
                       p.clica(QStringLiteral("btnok"));
                   }});
        // No earlier PDF can be read by mistake: each test has its own fixture object with its own
        // directory, and prints once.
        return report::testing::pdfText(forms::impressora_relatorios.outputFile);
    }
    QTemporaryDir dir;
};

TEST_F(RelatorioPrevisaoTest, WithoutFilterEveryInstalmentByDueDateAndNeverAForecastWithoutOne) {
    const QString t = imprime();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório da Previsão dos Pedidos de Compra")));
    // Forecasts 3, 2, 1 and again 2. The two instalments of forecast 2 are separated by that of
    // forecast 1, so this is an order of instalments, not of forecasts. None of these dates is
    // also a seeded emission or invoicing date.
    const QStringList ordem{QStringLiteral("05/04/2026"), QStringLiteral("10/04/2026"), QStringLiteral("20/04/2026"),
                            QStringLiteral("10/05/2026")};
    qsizetype antes = -1;
    for (const QString& v : ordem) {
        const qsizetype aqui = t.indexOf(v);
        EXPECT_GT(aqui, antes) << v.toStdString();
        antes = aqui;
    }
    // One full line fixes the column order: order number, instalment, emission, due date,
    // invoicing forecast, supplier code, name, value.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("PEDTRES\\s+1\\s+01/03/2026\\s+05/04/2026\\s+02/03/2026\\s+20\\s+DISTRIBUIDORA NORTE\\s+25,50"))))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("SEMPARCELA")));
    // The word boundary keeps a count such as 14 from matching.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b4 Parcelas\\b"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+375,50"))));
}

TEST_F(RelatorioPrevisaoTest, GroupedBySupplierTwoOfTheSameNameStayApartWithTheirCountsAndSubtotals) {
    const QString t = imprime([](Driver& d) { d.clica(QStringLiteral("cbagrupar_fornecedor")); });
    EXPECT_EQ(mensagens(), QStringList());
    // Builds a pattern from the group's heading to its footer, with as few lines between as
    // possible. For ("30", "MESMO NOME", 2, "300,00") it needs a heading "30 MESMO NOME" and later
    // "2 Parcelas MESMO NOME ==> 300,00". The footer has no code, so count and total tell the
    // namesakes apart. The first arg call fills %1 and both places of %2; the later ones take the
    // lowest marker left, so their order matters.
    const auto grupo = [](const char* codigo, const char* nome, int parcelas, const char* total) {
        return QRegularExpression(QStringLiteral("%1\\s+%2\\n(?:.*\\n)*?\\s*%3 Parcelas\\s+%2 ==>\\s+%4")
                                      .arg(QString::fromLatin1(codigo), QString::fromLatin1(nome))
                                      .arg(parcelas)
                                      .arg(QString::fromLatin1(total)));
    };
    const QRegularExpressionMatch norte = grupo("20", "DISTRIBUIDORA NORTE", 1, "25,50").match(t);
    const QRegularExpressionMatch trinta = grupo("30", "MESMO NOME", 2, "300,00").match(t);
    const QRegularExpressionMatch trinta_um = grupo("31", "MESMO NOME", 1, "50,00").match(t);
    // These are fatal because capturedStart() gives -1 without a match, which would make the order
    // checks below meaningless.
    ASSERT_TRUE(norte.hasMatch()) << t.toStdString();
    ASSERT_TRUE(trinta.hasMatch()) << t.toStdString();
    ASSERT_TRUE(trinta_um.hasMatch()) << t.toStdString();
    // By name, then by code.
    EXPECT_LT(norte.capturedStart(), trinta.capturedStart());
    // The names are equal, so the code decides. Sorting by forecast number would put 31 first, as
    // it belongs to forecast 1.
    EXPECT_LT(trinta.capturedStart(), trinta_um.capturedStart());
    EXPECT_FALSE(t.contains(QStringLiteral("SEMPARCELA")));
    // Grouping must not change the grand total: 1 + 2 + 1 = 4 instalments and 25,50 + 300,00 +
    // 50,00 = 375,50, as in the ungrouped report.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b4 Parcelas\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+375,50"))))
        << t.toStdString();
}

}  // namespace
}  // namespace zx::test
