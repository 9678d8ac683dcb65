#include "platform/ui/modelo_grade.h"

#include "platform/ui/abort.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::ui {
namespace {

using Estado = db::ClientDataSet::State;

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
        return m.data(m.index(linha, coluna), Qt::DisplayRole).toString();
    }
    QStringList coluna(const ModeloGrade& m, int c) const {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r) {
            l << texto(m, r, c);
        }
        return l;
    }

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
    EXPECT_EQ(coluna(m, 1), (QStringList{"12,50", "4,76", "1.234,50", "0,50", "2,00"}));
    EXPECT_EQ(coluna(m, 2), (QStringList{"31/01/2026", "", "01/02/2026", "", ""}));
    EXPECT_EQ(m.data(m.index(2, 1), Qt::EditRole).toString(), QStringLiteral("1234,5"));
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
}

TEST_F(ModeloGradeTest, FollowsInsertsPostsCancelsDeletesAndScrollsWithoutTheWindowSeeingTheWalk) {
    int rolagens = 0;
    ds.afterScroll = [&](db::ClientDataSet&) { ++rolagens; };
    ds.open();
    rolagens = 0;
    ModeloGrade m(ds);
    m.defineColunas({{"CODIGO"}, {"DESCRICAO"}});
    EXPECT_EQ(rolagens, 0);  // reading the rows is not a scroll for the window
    EXPECT_EQ(ds.recNo(), 1);
    std::vector<int> linhas;
    QObject::connect(&m, &ModeloGrade::linhaAtualMudou, [&](int l) { linhas.push_back(l); });

    ds.setRecNo(3);
    EXPECT_EQ(m.linhaAtual(), 2);

    ds.append();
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
    ds.first();
    ModeloGrade m(ds);
    m.defineColunas({{"DESCRICAO"}});
    EXPECT_EQ(coluna(m, 0), (QStringList{"ACUCAR", "CAFE", "LEITE", "PAO", "SAL"}));
    ds.edit();
    ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("MEL"));
    ds.post();
    EXPECT_EQ(coluna(m, 0), (QStringList{"CAFE", "LEITE", "MEL", "PAO", "SAL"}));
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

    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("mascavo"), Qt::EditRole));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.state(), Estado::Edit);
    EXPECT_EQ(grade.currentIndex().row(), 1);
    // No more than the column holds, as an edit box takes.
    EXPECT_TRUE(m.setData(m.index(1, 1), QString(40, u'x'), Qt::EditRole));
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QString(30, u'X'));
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("mascavo"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(1, 2), QStringLiteral("1.000,5"), Qt::EditRole));
    EXPECT_EQ(texto(m, 1, 2), QStringLiteral("1.000,50"));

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
    m.setData(m.index(3, 1), QStringLiteral("broa"), Qt::EditRole);
    grade.setCurrentIndex(m.index(0, 1));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(grade.currentIndex().row(), 3);
}

}  // namespace
}  // namespace zx::ui
