// The promotion lookup searched by typing and paged above its first row: a digit searches the
// numbers from the one confirmed, a letter the descriptions; above the first row the rows before
// it come in, or the list starts again from the first promotion when fewer than 19 lie there.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <map>
#include <string>

namespace zx {
namespace {

using test::Driver;

class PaginasPromocaoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // Promotions 1 to 100, described backward so that the two orders differ, a few by name.
        const std::map<int, std::string> nomes{{5, "NATAL"}, {20, "PASCOA B"}, {60, "PASCOA"}, {90, "ROMA"}};
        for (int n = 1; n <= 100; ++n) {
            const auto i = nomes.find(n);
            executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO) VALUES (1, " + std::to_string(n) +
                    ", '" + (i != nomes.end() ? i->second : "P" + std::to_string(1200 - n)) + "')");
        }
        executa("INSERT INTO MOV_PROMOCAO (EMPRESA, NUMERO, DESCRICAO) VALUES (2, 101, 'PASCOA OUTRA')");
        texto_retorno.clear();
        codigo_retorno = 0;
        abreConsulta();
        ASSERT_TRUE(j_);
    }
    void abreConsulta() {
        j_ = abre(QStringLiteral("frmcons_emissao_promocao"));
        if (j_) {
            j_->show();
        }
    }
    void TearDown() override {
        j_.reset();
        CadastroTest::TearDown();
    }
    QTableView* grade() { return Driver(j_.get()).controle<QTableView>(QStringLiteral("dbconsulta")); }
    QStringList linhas() { return test::linhasGrade(j_.get()); }
    QString atual() { return test::codigoAtual(j_.get()); }
    // Types a key on the grid and, in the prompt it opens, appends the rest and confirms.
    QString pesquisa(char tecla, const QString& resto) {
        QString inicial;
        test::comJanelas([&] { QTest::keyClick(grade(), tecla); },
                         {[&](Driver& p) {
                             inicial = p.texto(QStringLiteral("edtprocura"));
                             p.digita(QStringLiteral("edtprocura"), inicial + resto);
                             p.tecla(Qt::Key_Return);
                         }});
        return inicial;
    }
    void sobeAlemDoInicio() {
        grade()->setFocus();
        for (int i = 0; i < 60 && atual() != linhas().value(0).section('|', 0, 0); ++i) {
            QTest::keyClick(grade(), Qt::Key_Up);
        }
        QTest::keyClick(grade(), Qt::Key_Up);
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(PaginasPromocaoTest, OpensOnTheNewestAndPagesBackToTheRowJustBefore) {
    QStringList l = linhas();
    ASSERT_EQ(l.size(), 30);
    EXPECT_EQ(l.first(), QStringLiteral("71|P1129"));
    EXPECT_EQ(l.last(), QStringLiteral("100|P1100"));
    EXPECT_EQ(atual(), QStringLiteral("100"));
    sobeAlemDoInicio();
    l = linhas();
    ASSERT_EQ(l.size(), 30);
    EXPECT_EQ(l.first(), QStringLiteral("41|P1159"));
    EXPECT_EQ(l.last(), QStringLiteral("70|P1130"));
    EXPECT_EQ(atual(), QStringLiteral("70"));
}

TEST_F(PaginasPromocaoTest, ATypedNumberListsFromItAndFewRowsBeforeItRestartTheList) {
    EXPECT_EQ(pesquisa('5', QStringLiteral("0")), QStringLiteral("5"));
    EXPECT_FALSE(Driver(j_.get()).controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    QStringList l = linhas();
    ASSERT_EQ(l.size(), 30);
    EXPECT_EQ(l.first(), QStringLiteral("50|P1150"));
    EXPECT_EQ(l.last(), QStringLiteral("79|P1121"));
    EXPECT_EQ(atual(), QStringLiteral("50"));

    // Nine promotions lie before 10: the list starts again from the first.
    pesquisa('1', QStringLiteral("0"));
    ASSERT_EQ(atual(), QStringLiteral("10"));
    sobeAlemDoInicio();
    l = linhas();
    ASSERT_EQ(l.size(), 30);
    EXPECT_EQ(l.first(), QStringLiteral("1|P1199"));
    EXPECT_EQ(l.last(), QStringLiteral("30|P1170"));
    EXPECT_EQ(atual(), QStringLiteral("1"));
}

TEST_F(PaginasPromocaoTest, ATypedLetterSearchesTheDescriptionsInTheirOrder) {
    EXPECT_EQ(pesquisa('p', QStringLiteral("ASCOA")), QStringLiteral("P"));
    EXPECT_TRUE(Driver(j_.get()).controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("60|PASCOA"), QStringLiteral("20|PASCOA B"), QStringLiteral("90|ROMA")}));
    EXPECT_EQ(atual(), QStringLiteral("60"));
}

TEST_F(PaginasPromocaoTest, DoubleClickReturnsTheRowAndSairNothing) {
    Driver d(j_.get());
    d.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(codigo_retorno, 0);
    abreConsulta();
    auto* g = Driver(j_.get()).controle<QTableView>(QStringLiteral("dbconsulta"));
    const QModelIndex i = g->model()->index(2, 0);
    g->setCurrentIndex(i);
    const QRect r = g->visualRect(i);
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(codigo_retorno, 73);
}

}  // namespace
}  // namespace zx
