/*
 * Checks that the grid model mirrors a dataset row by row, including a row still being inserted,
 * and that it edits through that dataset. The tests drive the dataset directly, or through the
 * model, a bound view or the item grid, then compare row count, texts and current row with what
 * the dataset holds. Reading the rows must not disturb the window's own scroll handler or the
 * current record. The last test runs a long chain of changes under Qt's model checker and collects
 * its warnings after every step.
 */
#include "platform/ui/modelo_grade.h"

#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace zx::ui {
namespace {

using Estado = db::ClientDataSet::State;

// Collects what Qt's model checks say while it lives: a model's begin/end calls out of step
// with its rows, or the model checker's findings.
class AvisosDeModelo {
public:
    // Only one of these may live at a time. The state is static, and a second one would save trata
    // as the previous handler, which would then call itself without end.
    AvisosDeModelo() {
        lista() = {};
        anterior() = qInstallMessageHandler(&AvisosDeModelo::trata);
    }
    ~AvisosDeModelo() { qInstallMessageHandler(anterior()); }
    // A copy would put the previous handler back when it died, while the original was still
    // collecting.
    AvisosDeModelo(const AvisosDeModelo&) = delete;
    AvisosDeModelo& operator=(const AvisosDeModelo&) = delete;

    // Hands over the warnings and empties the list, so a step answers only for its own.
    QStringList tira() { return std::exchange(lista(), {}); }

private:
    // The list and the previous handler are static because Qt takes a plain function pointer as
    // message handler, which cannot carry an object with it.
    static QStringList& lista() {
        static QStringList l;
        return l;
    }
    static QtMessageHandler& anterior() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    // Qt's own complaints are known by the class name in their text, the checker's by their
    // logging category. Whether kept or not, a message is passed on to the previous handler, so
    // normal output goes on.
    static void trata(QtMsgType tipo, const QMessageLogContext& ctx, const QString& texto) {
        if (texto.contains(QLatin1String("QAbstractItemModel")) ||
            (ctx.category && qstrcmp(ctx.category, "qt.modeltest") == 0)) {
            lista() << texto;
        }
        if (anterior()) {
            anterior()(tipo, ctx, texto);
        }
    }
};

// Leaves the dataset closed with its provider set, so that a test can choose handlers or the
// packet size before it opens the five rows.
class ModeloGradeTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute(
            "CREATE TABLE TST_PRECO (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(30), "
            "PRECO DOUBLE PRECISION, VALIDADE DATE)");
        const char* linhas[] = {"1, 'CAFE', 12.5, '2026-01-31'", "2, 'ACUCAR', 4.755, NULL",
                                "3, 'LEITE', 1234.5, '2026-02-01'", "4, 'PAO', 0.5, NULL",
                                "5, 'SAL', 2, NULL"};
        for (const char* l : linhas) {
            db().execute(std::string("INSERT INTO TST_PRECO VALUES (") + l + ")");
        }
        provider_ = std::make_unique<db::Provider>(db(), "TST_PRECO");
        provider_->setSql("SELECT * FROM TST_PRECO ORDER BY CODIGO");
        ds.setProvider(provider_.get());
    }

    QString texto(const ModeloGrade& m, int linha, int coluna) const {
        // Asks the model by index and role, just as a view does, so formats and pending values are
        // included.
        return m.data(m.index(linha, coluna), Qt::DisplayRole).toString();
    }
    QStringList coluna(const ModeloGrade& m, int c) const {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r) {
            l << texto(m, r, c);
        }
        return l;
    }

    // Declared before the dataset so that it is destroyed after it, since the dataset holds a raw
    // pointer to it.
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet ds;
};

TEST_F(ModeloGradeTest, ShowsTheChosenColumnsWithTheirFormatsAndTitles) {
    ds.open();
    ModeloGrade m(ds);
    EXPECT_EQ(m.columnCount(), 4);  // every field unless told
    m.defineColunas({{"DESCRICAO", QStringLiteral("Descrição")},
                     {"PRECO", QStringLiteral("Preço"), QStringLiteral(",0.00")},
                     {"VALIDADE", QStringLiteral("Validade")}});
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Preço"));
    // The mask rounds by the decimal form, so 4.755 gives 4,76.
    EXPECT_EQ(coluna(m, 1), (QStringList{"12,50", "4,76", "1.234,50", "0,50", "2,00"}));
    EXPECT_EQ(coluna(m, 2), (QStringList{"31/01/2026", "", "01/02/2026", "", ""}));
    // The text offered for editing drops the thousands dot and the padding zero: 1234.5 is
    // "1234,5" here and "1.234,50" on display.
    EXPECT_EQ(m.data(m.index(2, 1), Qt::EditRole).toString(), QStringLiteral("1234,5"));
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
}

TEST_F(ModeloGradeTest, FollowsInsertsPostsCancelsDeletesAndScrollsWithoutTheWindowSeeingTheWalk) {
    int rolagens = 0;
    ds.afterScroll = [&](db::ClientDataSet&) { ++rolagens; };
    ds.open();
    // Opening may count as a scroll for the window. The count starts afresh so that only the
    // model's own reading is measured.
    rolagens = 0;
    ModeloGrade m(ds);
    m.defineColunas({{"CODIGO"}, {"DESCRICAO"}});
    EXPECT_EQ(rolagens, 0);  // reading the rows is not a scroll for the window
    EXPECT_EQ(ds.recNo(), 1);
    std::vector<int> linhas;
    QObject::connect(&m, &ModeloGrade::linhaAtualMudou, [&](int l) { linhas.push_back(l); });

    ds.setRecNo(3);
    // The dataset counts records from one and the grid counts rows from zero, so record 3 is row
    // 2.
    EXPECT_EQ(m.linhaAtual(), 2);

    ds.append();
    // A row being inserted already counts: five stored and one pending make six, and the pending
    // one is row 5. The post below must turn it into a stored row without adding a seventh.
    EXPECT_EQ(m.rowCount(), 6);
    EXPECT_EQ(m.linhaAtual(), 5);
    ds.fieldByName("CODIGO").setValue(db::Value(6));
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("OVO"));
    EXPECT_EQ(texto(m, 5, 1), QStringLiteral("OVO"));  // typed values show before the post
    ds.post();
    EXPECT_EQ(m.rowCount(), 6);
    EXPECT_EQ(texto(m, 5, 1), QStringLiteral("OVO"));

    ds.append();
    ds.cancel();
    EXPECT_EQ(m.rowCount(), 6);
    // Cancelling the append goes back to the row that was current before it, OVO.
    EXPECT_EQ(m.linhaAtual(), 5);

    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("MASCAVO"));
    EXPECT_EQ(texto(m, 1, 1), QStringLiteral("MASCAVO"));
    ds.cancel();
    EXPECT_EQ(texto(m, 1, 1), QStringLiteral("ACUCAR"));

    ds.deleteRecord();
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(coluna(m, 1), (QStringList{"CAFE", "LEITE", "PAO", "SAL", "OVO"}));
    EXPECT_EQ(m.linhaAtual(), ds.recNo() - 1);

    // What the dataset does not announce: the window tells the grid.
    ds.cancelUpdates();
    FonteDados::avisaMudanca(ds);
    EXPECT_EQ(coluna(m, 1), (QStringList{"CAFE", "ACUCAR", "LEITE", "PAO", "SAL"}));
}

TEST_F(ModeloGradeTest, APostedRowMovesToItsPlaceInTheIndex) {
    ds.open();
    ds.setIndexFieldNames("DESCRICAO");
    // Makes sure the edit below falls on ACUCAR, the head of the index.
    ds.first();
    ModeloGrade m(ds);
    m.defineColunas({{"DESCRICAO"}});
    EXPECT_EQ(coluna(m, 0), (QStringList{"ACUCAR", "CAFE", "LEITE", "PAO", "SAL"}));
    ds.edit();
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("MEL"));
    ds.post();
    EXPECT_EQ(coluna(m, 0), (QStringList{"CAFE", "LEITE", "MEL", "PAO", "SAL"}));
    // The current row follows the record: renamed to MEL, it goes from row 0 to row 2, between
    // LEITE and PAO.
    EXPECT_EQ(m.linhaAtual(), 2);
    ds.append();
    ds.fieldByName("CODIGO").setValue(db::Value(9));
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("AZEITE"));
    ds.post();
    EXPECT_EQ(coluna(m, 0), (QStringList{"AZEITE", "CAFE", "LEITE", "MEL", "PAO", "SAL"}));
    EXPECT_EQ(m.linhaAtual(), 0);
}

TEST_F(ModeloGradeTest, RowsFetchedOnDemandJoinTheGrid) {
    ds.setPacketRecords(2);
    ds.open();
    ModeloGrade m(ds);
    EXPECT_EQ(m.rowCount(), 2);
    ds.setRecNo(2);
    // Steps past the last loaded row, which makes the dataset fetch more; the model has to take
    // them in without being told by the test.
    ds.next();
    EXPECT_EQ(m.rowCount(), ds.recordCount());
    EXPECT_GE(m.rowCount(), 3);
    EXPECT_EQ(m.linhaAtual(), 2);
}

TEST_F(ModeloGradeTest, TheGridEditsThroughTheDataSetAndPostsWhenLeavingTheRow) {
    ds.open();
    ds.fieldByName("CODIGO").readOnly = true;
    ds.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& t) {
        f.setAsString(t.toUpper());
    };
    ModeloGrade m(ds);
    m.defineColunas({{"CODIGO"}, {"DESCRICAO"}, {"PRECO", {}, QStringLiteral(",0.00")}});
    QTableView grade;
    ligaGrade(&grade, &m);
    grade.show();
    QApplication::processEvents();
    EXPECT_EQ(grade.currentIndex().row(), 0);

    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 0), 99, Qt::EditRole));

    // The write is aimed at row 1 while the dataset stands on row 0, so the model must move the
    // dataset there and put it in edit first. The view follows.
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("mascavo"), Qt::EditRole));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.state(), Estado::Edit);
    EXPECT_EQ(grade.currentIndex().row(), 1);
    // No more than the column holds, as an edit box takes.
    EXPECT_TRUE(m.setData(m.index(1, 1), QString(40, u'x'), Qt::EditRole));
    // The 40 letters are cut to the 30 of the column, and the field's text handler still runs,
    // hence the capitals.
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QString(30, u'X'));
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("mascavo"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(1, 2), QStringLiteral("1.000,5"), Qt::EditRole));
    EXPECT_EQ(texto(m, 1, 2), QStringLiteral("1.000,50"));

    // Text that is not a number is refused with one message, and the row stays in edit with the
    // 1000.5 written before.
    EXPECT_FALSE(m.setData(m.index(1, 2), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(test::messages().shown.size(), 1u);

    // Choosing another row in the grid posts this one.
    grade.setCurrentIndex(m.index(3, 1));
    EXPECT_EQ(ds.state(), Estado::Browse);
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(texto(m, 1, 1), QStringLiteral("MASCAVO"));

    // A row the dataset refuses to post keeps the grid where it was.
    ds.beforePost = [](db::ClientDataSet&) { throw Abort(); };
    // The result does not matter here: the write only leaves row 3 in edit, so that choosing
    // another row has something to post.
    m.setData(m.index(3, 1), QStringLiteral("broa"), Qt::EditRole);
    grade.setCurrentIndex(m.index(0, 1));
    EXPECT_EQ(ds.recNo(), 4);
    // The view had already moved to row 0 when the post was refused, so it must be put back on the
    // row still being edited.
    EXPECT_EQ(grade.currentIndex().row(), 3);
}

// Emptying an in-memory list: the row being typed and every stored one go, the window hears
// no delete or scroll, the controls hear once, and no change is left to apply.
TEST_F(ModeloGradeTest, EmptyingAListDropsEveryRowWithOneNoticeAndNoChangeLog) {
    ds.open();
    int eventosJanela = 0;
    ds.afterDelete = [&](db::ClientDataSet&) { ++eventosJanela; };
    ds.afterScroll = [&](db::ClientDataSet&) { ++eventosJanela; };
    ModeloGrade m(ds);
    struct Ouvinte : OuvinteDados {
        std::vector<AvisoDados> ouvidos;
        // Keeps the notices in the order heard and ignores the second argument, because the checks
        // below look only at kind, count and the last one.
        void avisoDados(AvisoDados aviso, int) override { ouvidos.push_back(aviso); }
    } ouvinte;
    const auto fonte = FonteDados::de(ds);
    fonte->adiciona(&ouvinte);

    ds.setRecNo(2);
    ds.deleteRecord();  // a change already in the log
    ds.append();
    ds.fieldByName("CODIGO").setValue(db::Value(9));
    ds.post();
    ds.edit();  // and a row being typed
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("MUDANDO"));
    ASSERT_GT(ds.changeCount(), 0);
    // Building the scene made notices of its own; from here on only those of the emptying count.
    ouvinte.ouvidos.clear();
    eventosJanela = 0;

    FonteDados::esvazia(ds);
    EXPECT_EQ(ds.state(), Estado::Browse);
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(eventosJanela, 0);
    // The cancelled edit is heard, then the empty list once.
    ASSERT_FALSE(ouvinte.ouvidos.empty());
    EXPECT_EQ(std::count(ouvinte.ouvidos.begin(), ouvinte.ouvidos.end(), AvisoDados::Aberto), 1);
    EXPECT_EQ(ouvinte.ouvidos.back(), AvisoDados::Aberto);
    // Going through the rows one delete at a time would be heard as Excluiu notices, so there must
    // be none.
    EXPECT_EQ(std::count(ouvinte.ouvidos.begin(), ouvinte.ouvidos.end(), AvisoDados::Excluiu), 0);
    EXPECT_EQ(m.rowCount(), 0);
    // The source was given the address of a local, so the listener is taken off before it goes out
    // of scope.
    fonte->remove(&ouvinte);
}

TEST_F(ModeloGradeTest, RowsComingAndGoingKeepQtsModelRules) {
    db().execute("DELETE FROM TST_PRECO");
    ds.open();
    // Made before the model and the checker so that it hears them from the start and, being
    // destroyed after them, to the end.
    AvisosDeModelo avisos;
    ModeloGrade m(ds);
    m.defineColunas({{"CODIGO"}, {"DESCRICAO"}});
    // In Warning mode the findings come out as log messages instead of stopping the program, and
    // that is how avisos gets them.
    QAbstractItemModelTester verificador(&m,
                                         QAbstractItemModelTester::FailureReportingMode::Warning);
    QTableView grade;
    ligaGrade(&grade, &m);
    // The item grid wraps the new-row handler around the source's own, as windows do.
    GradeItens itens(&grade, &m);
    // The steps type only DESCRICAO, so the key column is left to this numbering.
    itens.numeraPor("CODIGO");
    grade.show();
    QApplication::processEvents();

    auto digita = [&](const char* descricao) {
        ds.fieldByName("DESCRICAO").setAsString(QString::fromLatin1(descricao));
    };
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        int linhas;  // rows of the grid afterwards
    };
    // The steps run on one list, each starting from the rows the one before left, so moving or
    // dropping a step changes the counts after it.
    const Passo passos[] = {
        {"a first row on an empty list", [&] { itens.novaLinha(); }, 1},
        {"the first row posted",
         [&] {
             digita("CAFE");
             ds.post();
         },
         1},
        {"a new row cancelled",
         [&] {
             itens.novaLinha();
             ds.cancel();
         },
         1},
        {"a new row posted",
         [&] {
             itens.novaLinha();
             digita("LEITE");
             ds.post();
         },
         2},
        {"a new row while one is pending posts it",
         [&] {
             ds.append();
             digita("SAL");
             itens.novaLinha();
             // novaLinha has posted SAL, which makes three stored rows, and opened a new one. That
             // one is still untouched, so this append replaces it instead of storing it: three and
             // one pending make four, and the cancel in the next step leaves three.
             ds.append();
         },
         4},
        {"the pending row cancelled", [&] { ds.cancel(); }, 3},
        {"a row inserted mid-list",
         [&] {
             ds.setRecNo(2);
             ds.insert();
             digita("OVO");
             ds.post();
         },
         4},
        {"an edit moved by the index",
         [&] {
             ds.setIndexFieldNames("DESCRICAO");
             // A change of index is not announced, so the grid is told to read the new order.
             // Without that, the move of CAFE, now ZIMBRO, from first to last would start from the
             // wrong rows.
             FonteDados::avisaMudanca(ds);
             ds.first();
             ds.edit();
             digita("ZIMBRO");
             ds.post();
         },
         4},
        {"a row deleted",
         [&] {
             ds.setRecNo(2);
             ds.deleteRecord();
         },
         3},
        {"a posted row the after-post handler drops",
         [&] {
             // Deletes the row from inside its own post, so the model hears of a removal while the
             // post is still under way. The handler stays set for the later steps but acts only on
             // X.
             ds.afterPost = [](db::ClientDataSet& d) {
                 if (d.fieldByName("DESCRICAO").asString() == QLatin1String("X")) {
                     d.deleteRecord();
                 }
             };
             itens.novaLinha();
             digita("X");
             ds.post();
         },
         3},
        {"the list emptied", [&] { FonteDados::esvazia(ds); }, 0},
        {"a new row after emptying", [&] { itens.novaLinha(); }, 1},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz();
        // Lets the view and anything queued react first, so that their warnings are charged to
        // this step.
        QApplication::processEvents();
        EXPECT_EQ(avisos.tira().join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(m.rowCount(), p.linhas);
        // recordCount leaves out a row still being inserted, so it is added here to compare with
        // the grid.
        const int noDataSet = ds.recordCount() + (ds.state() == Estado::Insert ? 1 : 0);
        EXPECT_EQ(m.rowCount(), noDataSet);
        // Where a step ends with a row pending, that row was appended and is therefore the last;
        // the one inserted mid-list is posted before this check.
        EXPECT_EQ(m.linhaAtual(), ds.state() == Estado::Insert ? m.rowCount() - 1 : ds.recNo() - 1);
    }
}

}  // namespace
}  // namespace zx::ui
