// The shipping labels of sales invoices and the shipping notice: labels printed one per volume
// through the report library into the label model's PDF port and read back by pdftotext, the
// return question per label, the carrier's short name, the carrier's PDF of labels and the two
// summaries, the filter dialog's conditions as parameters, and the notice refused unless the
// invoice is "NFE Autorizada" or "Faturada".

#include "digestos_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "sales/etiquetas_nota.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace zx::test {
namespace {

// Works the shipping label window, its filter dialog and the shipping notice window against a
// database, and checks the grid, the messages, the PDFs and the label date left on the invoices.
// The fixture stores a company, two customers and a label model whose port is a PDF file; tests
// add invoices with nota() and item(), open a window with janela() and press its controls through
// a Driver. Answers to questions are queued before the click that raises them. comJanelas runs an
// action with one routine per dialog expected, in order, and returns the names of those opened.
// The clock stands still on this day, which makes the marks and printed dates predictable.
const QDate kHoje(2026, 3, 25);

class EtiquetasNotaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_etiquetas_nota();
        // Two tests point this global at a temporary directory of their own, so it is emptied both
        // here and in TearDown.
        diretorio_programa.clear();
        // Replaces the global clock, so the label date is 2026-03-25 whatever day the tests run.
        // TearDown puts the real clock back.
        relogio = [] { return QDateTime(kHoje, QTime(10, 0)); };
        // The path is used as the label model's port below, so what goes to the printer port
        // becomes a file the tests can read.
        pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95', "
                "SERIE_NOTA_FISCAL_VENDA = '1' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'MARINGA', 'PR', 1058)");
        // Customer 10 has a complement and a mobile number but no FONE_01, while customer 11 has
        // FONE_01 alone. The labels must therefore find a phone in either column.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, COMPLEMENTO, BAIRRO, CEP, CIDADE, "
                "CELULAR) VALUES (10, 'ANA CLIENTE', 'RUA DAS FLORES', '45', 'SALA 2', 'CENTRO', '87000-000', 1, "
                "'(44) 99999-0000')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FONE_01, CIDADE) VALUES (11, 'BRUNO COMPRAS', '(44) 3222-1111', 1)");
        // INATIVO '1' is an active model here; a later test sets it to '2' to leave no model to
        // print with.
        executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, "
                "INATIVO) VALUES (1, 1, 'ETIQUETA VOLUME', 1, '" +
                pdf.toStdString() + "', '1')");
        // The company row was changed by plain SQL, behind this dataset. Without the refresh the
        // windows would go on with the name and series read earlier.
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        diretorio_programa.clear();
        // Drops whatever printer choice a test left in this global, so the next one starts from
        // the default.
        forms::impressora_relatorios = {};
        JanelaTest::TearDown();
    }
    // An invoice of series 1: number, customer, volumes, carrier code and name, status, batch.
    void nota(int numero, int cliente, int volume, int transportadora, const char* nome_transportadora,
              const char* status = "NFE Autorizada", int lote = 0, const char* emissao = "2026-03-10",
              const char* finalidade = "Normal") {
        // The customer's name is copied from CAD_PESSOA by a subselect, so the person must be
        // stored first or the name stays null. Address and weight are the same on every invoice
        // made here; a test that needs others updates the row afterwards.
        db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, NOME_CLIENTE,
  EMISSAO, TOTAL_NOTA, TOTAL_PRODUTO, VOLUME, TRANSPORTADORA, NOME_TRANSPORTADORA, PESO_BRUTO, STATUS, NUMERO_LOTE_NFE,
  FINALIDADE_EMISSAO_NFE, ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, BAIRRO_CLIENTE, CEP_CLIENTE, NOME_CIDADE_CLIENTE,
  ESTADO_CLIENTE)
VALUES (1, 1, :NUMERO, :CLIENTE, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CLIENTE), :EMISSAO, :TOTAL, :TOTAL,
  :VOLUME, :TRANSPORTADORA, :NOME_TRANSPORTADORA, 12.5, :STATUS, :LOTE, :FINALIDADE, 'RUA DAS FLORES', '45', 'CENTRO',
  '87000-000', 'MARINGA', 'PR'))sql");
        st.param("NUMERO") = numero;
        st.param("CLIENTE") = cliente;
        st.param("EMISSAO") = QDate::fromString(QString::fromLatin1(emissao), Qt::ISODate);
        // The total is 100 plus the number, so invoice 100 shows 200,00 and invoice 101 shows
        // 201,00, and a row in the grid can be told by its value.
        st.param("TOTAL") = 100.0 + numero;
        st.param("VOLUME") = volume;
        st.param("TRANSPORTADORA") = transportadora;
        st.param("NOME_TRANSPORTADORA") = QString::fromUtf8(nome_transportadora);
        st.param("STATUS") = QString::fromUtf8(status);
        st.param("LOTE") = lote;
        // "Devolução" here makes a return invoice. The text is read as UTF-8 because of its
        // accents.
        st.param("FINALIDADE") = QString::fromUtf8(finalidade);
        st.execute();
    }
    void item(int numero, int seq, const char* descricao, double quantidade, double volume, const char* referencia = "") {
        // SEQ doubles as the product code, and with a unit value of 1 the line's total equals its
        // quantity. VOLUME is the number of volumes of this line, apart from the invoice's own
        // VOLUME.
        db::Statement st(banco(), R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO,
  DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, VOLUME, REFERENCIA)
VALUES (1, 1, :NUMERO, :SEQ, :SEQ, :DESCRICAO, 'UN', :QUANTIDADE, 1, :QUANTIDADE, :VOLUME, :REFERENCIA))sql");
        st.param("NUMERO") = numero;
        st.param("SEQ") = seq;
        st.param("DESCRICAO") = QString::fromUtf8(descricao);
        st.param("QUANTIDADE") = quantidade;
        st.param("VOLUME") = volume;
        st.param("REFERENCIA") = QString::fromUtf8(referencia);
        st.execute();
    }
    std::unique_ptr<QDialog> janela(const char* nome = "frmmov_emissao_etiqueta_nota") {
        auto j = criaTela(QString::fromLatin1(nome));
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets what the window queued while being shown run before a test touches its controls.
        QCoreApplication::processEvents();
        return j;
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbnota")); }
    // The grid's rows as shown, cells joined by '|'.
    static QStringList linhasGrade(Driver& d) {
        QAbstractItemModel* m = grade(d)->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) {
                // data() without a role gives the displayed text, so values come formatted, as in
                // 200,00. An emptied row of the five columns reads "||||".
                c << m->index(r, k).data().toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // A cell typed as the user does: through the field, then the grid's row posted.
    static void celula(Driver& d, int linha, int coluna, const QString& texto) {
        QTableView* g = grade(d);
        g->setFocus();
        // One call adds one row at most, so linha may be at most one past the last row; anything
        // further fails the ASSERT_LT below. Such an ASSERT leaves this helper alone, and the
        // calling test goes on with the failure recorded.
        if (linha >= g->model()->rowCount()) {
            // Enter past the last cell starts a new row.
            g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 4));
            d.tecla(Qt::Key_Return);
        }
        ASSERT_LT(linha, g->model()->rowCount());
        g->setCurrentIndex(g->model()->index(linha, coluna));
        // Writes with the edit role, as a cell's editor does on commit. A false result means the
        // model refused the text.
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    // Series 1 and the number typed into a new row.
    static void digitaNota(Driver& d, int linha, int numero) {
        // The series goes in first, because entering the number is what looks the invoice up and
        // fills the rest of the row.
        celula(d, linha, 0, QStringLiteral("1"));
        celula(d, linha, 1, QString::number(numero));
    }
    // The filter dialog worked by `roteiro`, then the rows the window lists (series|number).
    std::function<void(Driver&)> filtro(std::function<void(Driver&)> roteiro) {
        // Returns a routine for comJanelas to run once the dialog is open: the given steps, then
        // the filter button. The steps are captured by copy because the routine runs after this
        // call has returned.
        return [roteiro](Driver& f) {
            roteiro(f);
            f.clica(QStringLiteral("btnfiltrar"));
        };
    }
    QStringList etiquetasImpressas() {
        // The label date is the mark of a labelled invoice. Rows come as number|date, and
        // unlabelled invoices are left out, so an empty list means nothing was marked.
        return linhas(QStringLiteral("SELECT NUMERO, DATA_EMISSAO_ETIQUETA FROM MOV_NOTA_FISCAL_VENDA "
                                     "WHERE DATA_EMISSAO_ETIQUETA IS NOT NULL ORDER BY NUMERO"));
    }
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(EtiquetasNotaTest, EachVolumeGetsItsLabelOnTheModelsPortAndTheInvoiceIsMarked) {
    nota(100, 10, 3, 3, "TRANSPORTES RAPIDO SUL LTDA");
    // Stored with 0 volumes on purpose: the grid must offer 1 in its place, as the row checked
    // below shows.
    nota(101, 11, 0, 4, "LOG EXPRESS");
    auto j = janela();
    Driver d(j.get());
    digitaNota(d, 0, 100);
    digitaNota(d, 1, 101);
    EXPECT_EQ(linhasGrade(d), (QStringList{QStringLiteral("1|100|ANA CLIENTE|200,00|3"),
                                           QStringLiteral("1|101|BRUNO COMPRAS|201,00|1")}));
    // The volumes of the second changed by hand.
    celula(d, 1, 4, QStringLiteral("2"));
    // Yes to printing, no to the two summaries, in the order the questions are checked below.
    messages().answers = {true, false, false};
    // An empty list of windows: with both summaries declined, printing the labels opens no dialog.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }), QStringList());
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir as etiquetas das notas?"),
                           QStringLiteral("Confirmação: Deseja Imprimir o Resumo das Notas que foram Emitidas as Etiquetas?"),
                           QStringLiteral("Confirmação: Deseja Imprimir o Resumo das Notas que foram Emitidas as Etiquetas "
                                          "Separado por Transportadora?")}));
    ASSERT_TRUE(QFile::exists(pdf));
    // Three labels for invoice 100 and two for invoice 101 make 5 pages.
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("5"));
    // Each page has texts it must hold and one it must not. The unwanted text on page 1 shows the
    // carrier's name is cut to two words, and the one on page 4 shows that the 2 typed in the grid
    // replaced the 1 offered. On the other pages it is a text from an earlier label, so labels do
    // not run together.
    const struct {
        int pagina;
        const char* esperados[4];
        const char* ausente;
    } paginas[] = {
        {1, {"NF 100", "VOL 1/3", "ANA CLIENTE", "TRANSPORTES RAPIDO"}, "RAPIDO SUL"},
        {2, {"NF 100", "VOL 2/3", "RUA DAS FLORES, 45 SALA 2 - CENTRO - 87000-000 - MARINGA, PR", "(44) 99999-0000"}, "VOL 1/3"},
        {3, {"NF 100", "VOL 3/3", "12.345.678/0001-95", "TRANSPORTES RAPIDO"}, "VOL 2/3"},
        {4, {"NF 101", "VOL 1/2", "BRUNO COMPRAS", "LOG EXPRESS"}, "VOL 1/1"},
        {5, {"NF 101", "VOL 2/2", "(44) 3222-1111", "LOG EXPRESS"}, "NF 100"},
    };
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina);
        // simplified() turns line breaks and runs of spaces into single spaces, so the comparison
        // does not depend on how pdftotext lays out the label.
        const QString t = report::testing::pdfText(pdf, p.pagina).simplified();
        for (const char* e : p.esperados) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        }
        EXPECT_FALSE(t.contains(QString::fromUtf8(p.ausente))) << t.toStdString();
    }
    EXPECT_EQ(etiquetasImpressas(), (QStringList{QStringLiteral("100|2026-03-25"), QStringLiteral("101|2026-03-25")}));
    // The global handle of the report library is empty again once printing is over.
    EXPECT_FALSE(handle_dll_impressao);
}

// The labelled invoice keeps a digest that holds, as its save left it: the mark does not make
// it read as a tampered row.
TEST_F(EtiquetasNotaTest, TheMarkKeepsTheInvoicesDigest) {
    nota(102, 10, 1, 3, "LOG EXPRESS");
    // The row is named by its key: company, series and number, given as text.
    const std::vector<RegistroHash> linha_hash{registro_hash(
        QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
        {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("SERIE"), QStringLiteral("1")},
         {QStringLiteral("NUMERO"), QStringLiteral("102")}})};
    // nota() inserts by plain SQL and sets no digest, so the row gets a valid one here, as saving
    // it would. This must come before printing, or there would be nothing for the mark to disturb.
    grava_digestos(banco(), linha_hash);
    auto j = janela();
    Driver d(j.get());
    digitaNota(d, 0, 102);
    messages().answers = {true, false, false};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    // Asserted first, because a row that was not marked would keep its digest trivially and the
    // next check would show nothing.
    ASSERT_EQ(etiquetasImpressas(), QStringList{QStringLiteral("102|2026-03-25")});
    // "S" is the answer for a row whose stored digest still matches its contents, now with the
    // label date in it.
    EXPECT_EQ(marcas_digestos(banco(), linha_hash), QStringList{QStringLiteral("S")});
}

TEST_F(EtiquetasNotaTest, ReturnInvoiceAsksBeforeEachLabelAndNoStopsItsLabels) {
    // Three volumes, so refusing at the second also shows that the third is neither asked about
    // nor printed.
    nota(200, 10, 3, 3, "TRANSPORTES RAPIDO SUL LTDA", "NFE Autorizada", 0, "2026-03-10", "Devolução");
    nota(201, 11, 1, 4, "LOG EXPRESS");
    auto j = janela();
    Driver d(j.get());
    digitaNota(d, 0, 200);
    digitaNota(d, 1, 201);
    // Print; first label yes, second no; then no summaries.
    messages().answers = {true, true, false, false, false};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    const QString pergunta = QStringLiteral("Confirmação: A NFE Nº 200 é uma nota de Devolução.\rDeseja realmente imprimir as etiquetas?");
    const QStringList m = mensagens();
    // Five messages: the print question, the return question for labels 1/3 and 2/3, and the two
    // summary questions. Invoice 201 is a normal one and adds none. The size is asserted because
    // the next lines index the list.
    ASSERT_EQ(m.size(), 5);
    EXPECT_EQ(m[1], pergunta);
    EXPECT_EQ(m[2], pergunta);
    // One label of invoice 200 and the single one of invoice 201.
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString t = report::testing::pdfText(pdf).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("VOL 1/3")));
    EXPECT_FALSE(t.contains(QStringLiteral("VOL 2/3")));
    EXPECT_TRUE(t.contains(QStringLiteral("NF 201")));
    // Invoice 200 is marked although just one of its three labels went out: a single printed label
    // is enough.
    EXPECT_EQ(etiquetasImpressas(), (QStringList{QStringLiteral("200|2026-03-25"), QStringLiteral("201|2026-03-25")}));
}

TEST_F(EtiquetasNotaTest, NothingPrintedLeavesTheInvoiceUnmarked) {
    nota(100, 10, 2, 3, "LOG EXPRESS");
    auto j = janela();
    Driver d(j.get());
    digitaNota(d, 0, 100);

    // A volume count that is no whole number of at least 1 is refused before anything prints.
    for (const char* volumes : {"0", "-2", "1,5", "DOIS"}) {
        SCOPED_TRACE(volumes);
        celula(d, 0, 4, QString::fromLatin1(volumes));
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Quantidade de Volumes da Nota 100 não Informado ou "
                                                          "Inválido. Verifique...")});
    }
    EXPECT_FALSE(QFile::exists(pdf));
    // A valid count goes back in, otherwise the volume refusal would stop the cases below before
    // they reach their own condition.
    celula(d, 0, 4, QStringLiteral("2"));

    // Without the report library no label goes out and the invoice stays unlabelled.
    QTemporaryDir vazia;
    // The report library is looked for under the program directory, and this one is empty.
    diretorio_programa = vazia.path();
    messages().answers = {true, false, false};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(etiquetasImpressas().isEmpty());
    // Back to the usual directory, so the next case fails for want of a label model and not of the
    // library.
    diretorio_programa.clear();

    // Without an active label model: its message, nothing printed nor marked.
    executa("UPDATE CAD_MODELO_ETIQUETA SET INATIVO = '2'");
    messages().answers = {true, false, false};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    // contains() and not equality, because the print question and others stand in the same list.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção: Nenhuma Etiqueta Cadastrada. Verifique...")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(etiquetasImpressas().isEmpty());

    // An empty list is refused.
    d.clica(QStringLiteral("btnlimpar"));
    // The refusal comes ahead of any question, so no answer is queued for it.
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não Existem Produtos Selecionados. Verifique...")});
}

TEST_F(EtiquetasNotaTest, TypedRowsDeleteAndAQuotedNumber) {
    nota(100, 10, 2, 3, "LOG EXPRESS");
    nota(101, 11, 1, 4, "LOG EXPRESS");
    auto j = janela();
    Driver d(j.get());
    digitaNota(d, 0, 100);
    // A number holding a quote finds nothing and empties the row; the invoices stay as they were.
    celula(d, 1, 0, QStringLiteral("1"));
    // Pasted into SQL text this would match every invoice. Taken as a value it matches none, and
    // the row is blanked, series included.
    celula(d, 1, 1, QStringLiteral("101' OR '1'='1"));
    EXPECT_EQ(linhasGrade(d), (QStringList{QStringLiteral("1|100|ANA CLIENTE|200,00|2"), QStringLiteral("||||")}));
    // The failed lookup cleared the series as well, so both cells are typed again in the same row.
    celula(d, 1, 0, QStringLiteral("1"));
    celula(d, 1, 1, QStringLiteral("101"));
    EXPECT_EQ(linhasGrade(d)[1], QStringLiteral("1|101|BRUNO COMPRAS|201,00|1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("2")});

    // Del asks with the number: "Não" keeps the row, "Sim" removes it.
    QTableView* g = grade(d);
    // Del is a key, so the grid needs the focus and a current row before it is pressed.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {false};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Deseja Realmente Excluir a Nota 100 da Emissão das Etiquetas?")});
    // The row is selected again so the second Del acts on invoice 100 wherever the first question
    // left the selection.
    g->setCurrentIndex(g->model()->index(0, 0));
    messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    mensagens();
    const QStringList l = linhasGrade(d);
    // Looks for the rows by content and not by position, leaving open whether the grid keeps a
    // blank row after the removal.
    EXPECT_TRUE(l.contains(QStringLiteral("1|101|BRUNO COMPRAS|201,00|1")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("|100|")));
}

TEST_F(EtiquetasNotaTest, FilterConditionsAreParametersAndAddRows) {
    nota(100, 10, 2, 3, "LOG EXPRESS", "NFE Autorizada", 7, "2026-03-10");
    nota(101, 11, 1, 4, "TRANSPORTES RAPIDO SUL LTDA", "NFE Autorizada", 8, "2026-03-20");
    // Invoice 102 shares batch, customer and carrier with invoice 100, but the update below gives
    // it a label date. It would turn up in several cases if the filter did not hold back labelled
    // invoices.
    nota(102, 10, 1, 3, "LOG EXPRESS", "NFE Autorizada", 7, "2026-03-21");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET DATA_EMISSAO_ETIQUETA = '2026-03-22' WHERE NUMERO = 102");
    // Two product lines on the same invoice: it must still be listed once, even if the search goes
    // through the products.
    item(100, 1, "PARAFUSO", 3, 1);
    item(100, 2, "PORCA", 4, 1);
    // Makes a step that ticks one box. Capturing the bare pointer is fine because the names passed
    // are string literals, which last as long as the program.
    const auto marca = [](const char* caixa) { return [caixa](Driver& f) { f.clica(QString::fromLatin1(caixa)); }; };
    const auto digita = [](const char* campo, const char* texto) {
        return [campo, texto](Driver& f) { f.digita(QString::fromLatin1(campo), QString::fromUtf8(texto)); };
    };
    // A case is a set of dialog steps and the invoice numbers the grid must then list, in order.
    struct Caso {
        const char* nome;
        std::vector<std::function<void(Driver&)>> passos;
        QStringList notas;
    };
    // Invoice 102 explains most results. Batch 7 holds 100 and 102, and dates from 15 to 31 March
    // hold 101 and 102, yet 102 drops out of both as already labelled. With the labelled box
    // ticked the range 100 to 102 turns round and gives 102 alone. The pasted text 8' OR ''='
    // shrinks to its digit 8, the batch of invoice 101.
    const Caso casos[] = {
        {"no condition: the unlabelled ones", {}, {"100", "101"}},
        {"number alone", {marca("cbnumero"), digita("edtnumero_inicial", "100")}, {"100"}},
        {"number range among the labelled",
         {marca("cbnumero"), digita("edtnumero_inicial", "100"), digita("edtnumero_final", "102"), marca("cbetiquetas_emitidas")},
         {"102"}},
        {"batch", {marca("cblote"), digita("edtlote", "7")}, {"100"}},
        {"a quote pasted into the batch keeps its digits only",
         {marca("cblote"),
          [](Driver& f) { f.controle<QLineEdit>(QStringLiteral("edtlote"))->setText(QStringLiteral("8' OR ''='")); }},
         {"101"}},
        {"supplier: the person's invoices", {marca("cbfornecedor"), digita("edtfornecedor", "11")}, {"101"}},
        {"carrier", {marca("cbtransportadora"), digita("edttransportadora", "3")}, {"100"}},
        {"issue dates", {marca("cbdata_emissao"), digita("edtdata_inicial", "15/03/2026"), digita("edtdata_final", "31/03/2026")},
         {"101"}},
    };
    auto j = janela();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filtering adds to the rows already there, so the list is emptied before each case.
        d.clica(QStringLiteral("btnlimpar"));
        const auto passos = c.passos;
        // The steps run inside the dialog and the filter button closes it. The returned list shows
        // that this dialog opened, once, and no other.
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {filtro([passos](Driver& f) {
                                 for (const auto& p : passos) {
                                     p(f);
                                 }
                             })}),
                  QStringList{QStringLiteral("frmmov_emissao_etiqueta_opcao_filtro")});
        QStringList numeros;
        for (const QString& l : linhasGrade(d)) {
            // Section 1 is the invoice number. A blank row has none there and is skipped.
            if (!l.section(QLatin1Char('|'), 1, 1).isEmpty()) {
                numeros << l.section(QLatin1Char('|'), 1, 1);
            }
        }
        EXPECT_EQ(numeros, c.notas);
        EXPECT_TRUE(mensagens().isEmpty());
    }
    // A filter that finds nothing says so; rows already listed stay.
    d.clica(QStringLiteral("btnlimpar"));
    // Puts invoice 100 in the list first, so the fruitless filter that follows has a row it could
    // wrongly clear.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {filtro([](Driver& f) {
                   f.clica(QStringLiteral("cbnumero"));
                   f.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("100"));
               })});
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {filtro([](Driver& f) {
                   f.clica(QStringLiteral("cbnumero"));
                   f.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("999"));
               })});
    // A single message: the first filter, which found its invoice, raised none.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não existem notas fiscais a serem importadas.")});
    EXPECT_EQ(linhasGrade(d).first(), QStringLiteral("1|100|ANA CLIENTE|200,00|2"));
    // Each condition's code field: shown with its box, digits only, emptied by "Limpar".
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) {
                   const char* const condicoes[][2] = {{"cblote", "edtlote"},
                                                       {"cbnumero", "edtnumero_inicial"},
                                                       {"cbfornecedor", "edtfornecedor"},
                                                       {"cbtransportadora", "edttransportadora"}};
                   for (const auto& c : condicoes) {
                       confereCondicaoFiltro(f, QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
                   }
                   f.clica(QStringLiteral("btnsair"));
               }});
    EXPECT_EQ(mensagens(), QStringList());
    // Leaving the dialog with "Sair" lists nothing more.
    const int antes = static_cast<int>(linhasGrade(d).size());
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) { f.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(static_cast<int>(linhasGrade(d).size()), antes);
    // The three invoices are still there after the filters, the pasted quote included.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("3")});
}

// The keys, pressed where they act: F12 on the window opens the filter and F12 there filters;
// F4 in the filter's supplier and carrier fields looks the person up; F4 in the list's number
// column looks the invoice up and fills the row with the one chosen.
TEST_F(EtiquetasNotaTest, F12FiltersAndF4LooksUpTheInvoiceAndThePeople) {
    nota(100, 10, 2, 3, "LOG EXPRESS");
    nota(101, 11, 1, 4, "LOG EXPRESS");
    auto j = janela();
    Driver d(j.get());
    // The key is sent to the grid, where a user would be when pressing it, and has to reach the
    // window from there.
    grade(d)->setFocus();
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F12); },
                         {[](Driver& f) {
                             f.clica(QStringLiteral("cbnumero"));
                             f.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("100"));
                             // F12 takes the place of the filter button, which is why filtro() is
                             // not used here.
                             f.tecla(Qt::Key_F12);
                         }}),
              QStringList{QStringLiteral("frmmov_emissao_etiqueta_opcao_filtro")});
    // value() gives an empty text for a row that does not exist, so a failed filter shows as a
    // mismatch and not as an index out of range.
    EXPECT_EQ(linhasGrade(d).value(0), QStringLiteral("1|100|ANA CLIENTE|200,00|2"));

    struct Caso {
        const char* caixa;
        const char* campo;
        int resposta;
        // Tells which of the two global flags must be on while the people lookup is open: true for
        // suppliers, false for carriers.
        bool fornecedores;
    };
    const Caso casos[] = {{"cbfornecedor", "edtfornecedor", 11, true}, {"cbtransportadora", "edttransportadora", 10, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Takes the place of the people lookup, answers with the case's code and counts its
        // openings. Being made inside the loop, it counts from zero for each field.
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), c.resposta);
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
                   {[&](Driver& f) {
                       f.clica(QLatin1String(c.caixa));
                       // F4 acts on the field that has the focus, so the field is focused once its
                       // box is ticked.
                       f.foca(QLatin1String(c.campo));
                       f.tecla(Qt::Key_F4);
                       EXPECT_EQ(pessoas.aberturas, 1);
                       // Both flags are checked, as the second pass would fail if the supplier
                       // flag from the first were still on.
                       EXPECT_EQ(consulta_fornecedores, c.fornecedores);
                       EXPECT_EQ(consulta_transportadoras, !c.fornecedores);
                       EXPECT_EQ(f.texto(QLatin1String(c.campo)), QString::number(c.resposta));
                       f.clica(QStringLiteral("btnsair"));
                   }});
    }

    // The invoice lookup answers series 1, number 101.
    int consultas = 0;
    registerScreen(QStringLiteral("frmcons_nota_fiscal_venda"), [&consultas](QWidget* pai) -> std::unique_ptr<QDialog> {
        ++consultas;
        auto dialogo = std::make_unique<QDialog>(pai);
        // The zero timer fires once events are processed, that is when the dialog is already
        // running, so accept() ends it as a user's choice would. The dialog is the timer's
        // context, so the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dialogo.get(), [p = dialogo.get()] {
            serie_documento = QStringLiteral("1");
            codigo_retorno = 101;
            p->accept();
        });
        return dialogo;
    });
    // Back on the list after the dialogs, a new row.
    d.foca(QStringLiteral("dbnota"));
    // Adds the second row and leaves its series blank, so that series and number must both come
    // from the lookup.
    celula(d, 1, 0, QString());
    // Column 1 is the number, the one where F4 looks up the invoice.
    grade(d)->setCurrentIndex(grade(d)->model()->index(1, 1));
    d.tecla(Qt::Key_F4);
    // The registered function refers to the local counter, so it has to be gone before this test
    // returns.
    unregisterScreen(QStringLiteral("frmcons_nota_fiscal_venda"));
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(linhasGrade(d).value(1), QStringLiteral("1|101|BRUNO COMPRAS|201,00|1"));
    // The title global is the list window's again, not that of a dialog opened meanwhile.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(EtiquetasNotaTest, CarrierPdfAndTheTwoSummaries) {
    QTemporaryDir programa;
    // The carrier's PDF is written under the program directory, so a temporary one keeps it apart
    // and lets the test find it.
    diretorio_programa = programa.path();
    nota(100, 10, 3, 3, "LOG EXPRESS", "NFE Autorizada", 7);
    nota(101, 11, 1, 4, "TRANSPORTES RAPIDO SUL LTDA", "NFE Autorizada", 7);
    // Long enough to push the label's address line past 60 characters.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET ENDERECO_CLIENTE = 'AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK' "
            "WHERE NUMERO = 100");
    // Lines with 1 and 2 volumes on invoice 100 and 1 volume on invoice 101 give four labels, and
    // the references tell them apart in the PDF.
    item(100, 1, "PARAFUSO", 3, 1, "REF-A");
    item(100, 2, "PORCA", 4, 2, "REF-B");
    item(101, 1, "ARRUELA", 2, 1, "REF-C");
    auto j = janela();
    Driver d(j.get());
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {filtro([](Driver& f) {
                   f.clica(QStringLiteral("cblote"));
                   f.digita(QStringLiteral("edtlote"), QStringLiteral("7"));
               })});
    ASSERT_EQ(linhasGrade(d).size(), 2);

    // No printer labels, but the PDF for the carrier (its message takes an answer too); then both
    // summaries on the screen.
    messages().answers = {false, true, true, true, true};
    const QString resumo = dir.filePath(QStringLiteral("resumo.pdf"));
    const QString porTransportadora = dir.filePath(QStringLiteral("resumo_transportadora.pdf"));
    // Sends a summary to the screen, which opens the preview that the next routine saves.
    const auto destino = [](Driver& p) {
        p.clica(QStringLiteral("rbVideo"));
        p.clica(QStringLiteral("btnok"));
    };
    // Four windows are expected, a destination and a preview per summary, and the routines stand
    // in that order. The cast to PreviewWindow rests on it: it holds because the second and fourth
    // windows are previews. Each is saved to its own file for the checks below.
    const QStringList abertas = comJanelas(
        [&] { d.clica(QStringLiteral("btnimprimir")); },
        {destino, [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(resumo); }, destino,
         [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(porTransportadora); }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio"),
                                    QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    const QString arquivo = QDir(programa.path()).filePath(QStringLiteral("Temp/Etiquetas.pdf"));
    const QStringList m = mensagens();
    // The size is asserted because m[2] is read next. It follows the two questions, about printing
    // and about the carrier's PDF.
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m[2], QStringLiteral("Atenção: Arquivo das etiquetas gerados com sucesso, o mesmo esta salvo em ") + arquivo +
                        QStringLiteral("\rEste arquivo deverá ser encaminhado para a transportadora."));
    ASSERT_TRUE(QFile::exists(arquivo));
    // The printer labels were declined, so nothing may have gone to the model's port.
    EXPECT_FALSE(QFile::exists(pdf));
    // The first label carries only the number 0 and today; then 1/1, 1/2 and 2/2 of invoice
    // 100 and 1/1 of invoice 101.
    EXPECT_EQ(report::testing::pdfInfo(arquivo, QStringLiteral("Pages")), QStringLiteral("5"));
    const QString primeira = report::testing::pdfText(arquivo, 1).simplified();
    EXPECT_TRUE(primeira.contains(QStringLiteral("25/03/2026")));
    // The \b ends the number after the 0, so a longer number starting with 0 does not pass.
    EXPECT_TRUE(primeira.contains(QRegularExpression(QStringLiteral("NF: 0\\b"))) ) << primeira.toStdString();
    EXPECT_FALSE(primeira.contains(QStringLiteral("ANA CLIENTE")));
    const struct {
        int pagina;
        const char* volume;
        const char* referencia;
    } volumes[] = {{2, "1/1", "REF-A"}, {3, "1/2", "REF-B"}, {4, "2/2", "REF-B"}, {5, "1/1", "REF-C"}};
    for (const auto& v : volumes) {
        SCOPED_TRACE(v.pagina);
        const QString t = report::testing::pdfText(arquivo, v.pagina).simplified();
        EXPECT_TRUE(t.contains(QLatin1String(v.volume))) << t.toStdString();
        EXPECT_TRUE(t.contains(QLatin1String(v.referencia)));
    }
    // An address past 60 characters goes on in a second line.
    const QString endereco = report::testing::pdfText(arquivo, 2);
    // The first line holds exactly 60 characters, and the cut falls inside the postal code: 87000
    // ends this line and -000 opens the next.
    EXPECT_TRUE(endereco.contains(QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK, 45 - CENTRO - 87000\n")))
        << endereco.toStdString();
    EXPECT_TRUE(endereco.contains(QStringLiteral("-000 - MARINGA - PR")));
    EXPECT_TRUE(endereco.contains(QStringLiteral("MARINGA -PR")));
    // The carrier's PDF marks the invoices too, with no printer label issued.
    EXPECT_EQ(etiquetasImpressas(), (QStringList{QStringLiteral("100|2026-03-25"), QStringLiteral("101|2026-03-25")}));

    const QString t = report::testing::pdfText(resumo).simplified();
    // For invoice 100 the quantities 3 and 4 give 7,000, the total is 200,00, the volumes 1 and 2
    // give 3,000 and the weight is 12,500. Invoice 101 adds 2,000, 201,00, 1,000 and 12,500, which
    // gives the 9,000, 401,00, 4,000 and 25,000 of the grand total.
    for (const char* e : {"COMERCIAL MODELO LTDA", "Relatório das Notas Fiscais de Venda com Etiquetas Emitidas",
                          "Transportadora: 3 - LOG EXPRESS", "Transportadora: 4 - TRANSPORTES RAPIDO SUL LTDA",
                          "T.O.T.A.L. T.R.A.N.S.P.O.R.T.A.D.O.R.A. ==> 1 Notas Fiscais 7,000 200,00 3,000 12,500",
                          "T.O.T.A.L. T.R.A.N.S.P.O.R.T.A.D.O.R.A. ==> 1 Notas Fiscais 2,000 201,00 1,000 12,500",
                          "T.O.T.A.L. G.E.R.A.L. ==> 2 Notas Fiscais 9,000 401,00 4,000 25,000"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }
    // The plain summary fits both carriers on one page, while the other starts a new page per
    // carrier, with the grand total on the last.
    EXPECT_EQ(report::testing::pdfInfo(resumo, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(report::testing::pdfInfo(porTransportadora, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(report::testing::pdfText(porTransportadora, 2).simplified().contains(QStringLiteral("T.O.T.A.L. G.E.R.A.L.")));
    EXPECT_FALSE(report::testing::pdfText(porTransportadora, 1).contains(QStringLiteral("TRANSPORTES RAPIDO")));
}

TEST(EtiquetasNotaTextos, CarrierShortNamePhonesAndNoticeFilter) {
    // The short name is the first two words, and a name of one or two words stays whole.
    const struct {
        const char* nome;
        const char* curto;
    } nomes[] = {{"TRANSPORTES RAPIDO SUL LTDA", "TRANSPORTES RAPIDO"}, {"LOG EXPRESS", "LOG EXPRESS"},
                 {"JADLOG", "JADLOG"}, {"A B C", "A B"}};
    for (const auto& n : nomes) {
        EXPECT_EQ(nome_curto_transportadora(QString::fromLatin1(n.nome)), QString::fromLatin1(n.curto));
    }
    // An untouched phone mask counts as empty. Two spaces go before each later phone that is
    // present, even when the first is empty, which is why the result starts with them.
    EXPECT_EQ(linha_telefones_etiqueta({}, QStringLiteral("(  )     -    "), QStringLiteral("(44) 99999-0000")),
              QStringLiteral("  (44) 99999-0000"));
    // An empty last phone leaves no spaces at the end.
    EXPECT_EQ(linha_telefones_etiqueta(QStringLiteral("3222-1111"), QStringLiteral("3222-2222"), {}),
              QStringLiteral("3222-1111  3222-2222"));
    // The last argument picks the order: true for the line sequence, false for the product
    // description. The double spaces are part of the text, and the notice test compares the same
    // strings.
    EXPECT_EQ(filtro_aviso_embarque(1, 1, 250, true),
              QStringLiteral(" WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY I.SEQ"));
    EXPECT_EQ(filtro_aviso_embarque(1, 1, 250, false),
              QStringLiteral(" WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY I.DESCRICAO_PRODUTO"));
}

// The labels and the notice check the user's rights once, when first shown; the product lookup
// (F2) leaves their own title and rights in force.
TEST_F(EtiquetasNotaTest, RightsCheckedOnFirstShowOnlyAndBackAfterTheProductLookup) {
    for (const char* tela : {"frmmov_emissao_etiqueta_nota", "frmmov_emissao_aviso_embarque"}) {
        const QString nome = QString::fromLatin1(tela);
        // Takes a function that makes the window, so the check can create and show one by itself.
        confereDireitosAoMostrar(nome, [&] { return criaTela(nome); });
        // Set before janela() shows the window, because the rights are read at that moment.
        direitos(nome, true, true, false);
        auto j = janela(tela);
        // Opens the product lookup with F2 over the window and checks what is in force after it
        // closes.
        confereTelaAposFilho(*j, nome, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// The notice's number field: read on leaving it, F4 its lookup, F3 the invoice window for an NF-e.
TEST_F(EtiquetasNotaTest, TheNoticesNumberIsReadOnLeavingAndLooksUpWithF4AndOpensTheInvoiceWithF3) {
    nota(250, 10, 2, 3, "LOG EXPRESS", "NFE Autorizada");
    auto j = janela("frmmov_emissao_aviso_embarque");
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("250"));
    // Moving the focus to another control is what makes the window read the number.
    d.foca(QStringLiteral("cbalfabetica"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("ANA CLIENTE"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("999"));
    d.foca(QStringLiteral("cbalfabetica"));
    // An unknown number is cleared together with the name, so the customer of invoice 250 does not
    // stay beside it.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    {
        TelaSubstituta notas(QStringLiteral("frmcons_nota_fiscal_venda"), 250);
        // 25 is no stored invoice. The field is not left, so it is still there when F4 is pressed,
        // and the lookup must receive it as its search text.
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("25"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(notas.aberturas, 1);
        EXPECT_EQ(notas.texto_recebido, QStringLiteral("25"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("250"));
        // The chosen invoice is read at once, without leaving the field.
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("ANA CLIENTE"));
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    {
        TelaSubstituta venda(QStringLiteral("frmmov_nota_fiscal_venda"));
        // Starts from another model, so the NFe found afterwards was set by F3.
        modelo_documento_fiscal = QStringLiteral("NFCe");
        // A number left by an earlier window would open that stored invoice: a new one is opened.
        numero_documento = 250;
        d.foca(QStringLiteral("edtnumero"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(venda.aberturas, 1);
        EXPECT_EQ(numero_documento, 0);
        EXPECT_EQ(modelo_documento_fiscal, QStringLiteral("NFe"));
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        // Elsewhere F3 opens nothing.
        d.foca(QStringLiteral("cbalfabetica"));
        d.tecla(Qt::Key_F3);
        // The count is still 1, from the press in the number field.
        EXPECT_EQ(venda.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// The notice: the library reads the database the program uses, named by an INI of its own.
class AvisoEmbarqueTest : public EtiquetasNotaTest {
protected:
    void SetUp() override {
        EtiquetasNotaTest::SetUp();
        const QString banco = QString::fromStdString(dm->Firebird.params().database);
        // A link under a fixed name lets the library open the very database the tests write to. If
        // an ASSERT here fails, the test body does not run.
        ASSERT_TRUE(QFile::link(banco, dir.filePath(QStringLiteral("DADOS.FDB"))));
        QFile ini(dir.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(dir.path()).toUtf8());
        // Closing writes the text out, so the library finds a complete file.
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());
    }
    void TearDown() override {
        // The INI lives in the fixture's temporary directory, which is deleted with it. A variable
        // left behind would point later tests at a file that is gone.
        qunsetenv("ZX_INI");
        EtiquetasNotaTest::TearDown();
    }
};

TEST_F(AvisoEmbarqueTest, OnlyAuthorisedOrBilledInvoicesAndTheChosenOrder) {
    nota(250, 10, 2, 3, "LOG EXPRESS", "NFE Autorizada");
    nota(251, 10, 1, 3, "LOG EXPRESS", "Faturada");
    nota(252, 10, 1, 3, "LOG EXPRESS", "Pendente");
    item(250, 1, "PORCA SEXTAVADA", 4, 1, "REF-P");
    item(250, 2, "ARRUELA LISA", 10, 1, "REF-A");
    item(251, 1, "PARAFUSO", 3, 1);
    auto j = janela("frmmov_emissao_aviso_embarque");
    Driver d(j.get());
    // Description order is the default, and the cases below count on it.
    EXPECT_TRUE(d.controle<QWidget>(QStringLiteral("cbalfabetica"))->property("checked").toBool());

    // An empty number and a pending invoice are refused; nothing is handed to the library.
    filtro_relatorio.clear();
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("252"));
    // The pending invoice is found and its customer shown; its status is what stops it, and just
    // at printing.
    d.foca(QStringLiteral("cbalfabetica"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("ANA CLIENTE"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Atenção: Nº da Nota Fiscal não Informado. Preencha o Campo para Continuar..."),
                           QStringLiteral("Atenção: Nota Fiscal com Status \"Pendente\". Somente é Possível Imprimir Nota "
                                          "Fiscal com Status \"NFE Autorizada\" ou \"Faturada\".")}));
    EXPECT_TRUE(filtro_relatorio.isEmpty());

    struct Caso {
        const char* numero;
        // Whether the case ticks the line sequence order; otherwise the default by description is
        // left alone.
        bool numerica;
        const char* filtro;
        QStringList ordem;
    };
    const Caso casos[] = {
        {"250", false, " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY I.DESCRICAO_PRODUTO",
         {"ARRUELA LISA", "PORCA SEXTAVADA"}},
        {"250", true, " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY I.SEQ",
         {"PORCA SEXTAVADA", "ARRUELA LISA"}},
        {"251", false, " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 251  ORDER BY I.DESCRICAO_PRODUTO",
         {"PARAFUSO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(c.numero));
        d.foca(QStringLiteral("cbalfabetica"));
        if (c.numerica) {
            d.clica(QStringLiteral("cbnumerica"));
        }
        const QString aviso = dir.filePath(QStringLiteral("aviso.pdf"));
        // The file name is shared by the cases, and a PDF left by the last one could otherwise
        // pass for this one's.
        QFile::remove(aviso);
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                             {[&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(aviso); }}),
                  QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        // The global still holds the text handed to the library, so it can be compared after the
        // preview has closed.
        EXPECT_EQ(filtro_relatorio, QString::fromLatin1(c.filtro));
        EXPECT_TRUE(mensagens().isEmpty());
        const QString t = report::testing::pdfText(aviso).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("AVISO DE EMBARQUE"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Nota Fiscal Nº ") + QLatin1String(c.numero)));
        // indexOf gives -1 for a product not found, and -1 is not greater than this start, so an
        // absent first product fails as well as one out of order.
        qsizetype antes = -1;
        for (const QString& produto : c.ordem) {
            const qsizetype onde = t.indexOf(produto);
            EXPECT_GT(onde, antes) << produto.toStdString();
            antes = onde;
        }
        // Clearing also brings back the order by description: the third case follows the numeric
        // one, ticks nothing and expects that order.
        d.clica(QStringLiteral("btnlimpar"));
    }
}

}  // namespace
}  // namespace zx::test
