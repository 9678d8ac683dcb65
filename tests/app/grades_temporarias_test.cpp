#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class GradeVencimentosTest : public ::testing::Test {
protected:
    void SetUp() override {
        relogio = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); };
        data_emissao_titulos = QStringLiteral("31/01/2026");
    }
    void TearDown() override { relogio = [] { return QDateTime::currentDateTime(); }; }

    QString vencimento() { return v().fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")); }
    db::ClientDataSet& v() { return dm_.cdstemp_vencimento_a_prazo; }
    Tdm dm_;
};

TEST_F(GradeVencimentosTest, TypingDaysOrADueDateKeepsTheOtherInStep) {
    struct Case {
        const char* emissao;
        const char* campo;
        const char* texto;
        const char* vencimento;  // "" for empty
        const char* dias;        // "" for empty
        const char* mensagem;    // "" for none
    } const cases[] = {
        {"31/01/2026", "DIAS", "30", "02/03/2026", "30", ""},
        {"31/01/2024", "DIAS", "30", "01/03/2024", "30", ""},
        {"31/01/2026", "DIAS", "abc", "14/12/2026", "", ""},
        {"31/01/2026", "VENCIMENTO", "31/01/2026", "31/01/2026", "0", ""},
        {"31/01/2026", "VENCIMENTO", "10/02/2026", "10/02/2026", "10", ""},
        {"31/01/2026", "VENCIMENTO", "30/01/2026", "", "",
         "Data de Vencimento não pode ser menor que data de Emissão. Verifique"},
        {"31/01/2026", "VENCIMENTO", "31/02/2026", "", "",
         "Data do Vencimento do Título não informado ou inválido. Verifique...31/02/2026"},
        {"31/01/2026", "VENCIMENTO", "  /  /    ", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        test::messages().shown.clear();
        data_emissao_titulos = QString::fromLatin1(c.emissao);
        v().append();
        v().fieldByName(c.campo).setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(vencimento(), QString::fromLatin1(c.vencimento));
        EXPECT_EQ(v().fieldByName("DIAS").isNull() ? QString() : QString::number(v().fieldByName("DIAS").asInteger()),
                  QString::fromLatin1(c.dias));
        if (*c.mensagem) {
            ASSERT_EQ(test::messages().shown.size(), 1u);
            EXPECT_EQ(test::messages().shown[0].text, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_TRUE(test::messages().shown.empty());
        }
        v().cancel();
    }
}

TEST_F(GradeVencimentosTest, NumbersInstalmentsAndRefusesIncompleteRows) {
    v().append();
    EXPECT_EQ(v().fieldByName("PARCELA").asInteger(), 1);
    EXPECT_EQ(v().fieldByName("EMISSAO").asDate(), QDate(2026, 1, 31));
    v().fieldByName("DIAS").setText(QStringLiteral("30"));
    v().fieldByName("VALOR") = 100.0;
    v().post();
    v().append();
    EXPECT_EQ(v().fieldByName("PARCELA").asInteger(), 2);
    v().fieldByName("DIAS").setText(QStringLiteral("60"));
    EXPECT_THROW(v().post(), Abort);  // no value
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Valor do Título não Informado. Verifique..."));
    EXPECT_EQ(v().state(), db::ClientDataSet::State::Browse);  // the row's changes are dropped
    EXPECT_EQ(v().recordCount(), 1);
    EXPECT_DOUBLE_EQ(v().aggregateByName("TOTAL").value().asDouble(), 100.0);

    data_emissao_titulos.clear();
    v().append();
    v().fieldByName("VALOR") = 5.0;
    EXPECT_THROW(v().post(), Abort);
    EXPECT_EQ(test::messages().shown.back().text, QStringLiteral("Data da Emissão do Título não Informado. Verifique..."));
}

TEST(GradeTamanhos, NumbersSizesAndRefusesASizeTwice) {
    Tdm dm;
    auto& g = dm.tbtemp_it_nota_fiscal_compra_grade;
    const struct {
        const char* grade;
        double quantidade;
        const char* mensagem;
    } linhas[] = {
        {"P", 2, ""},
        {"M", 1, ""},
        {"P", 1, "Tamanho já informado!!!"},
        {"", 1, "Informe a grade de tamanho."},
        {"G", 0, "Informe a quantidade maior que zero."},
    };
    int esperadoSeq = 0;
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.grade);
        test::messages().shown.clear();
        g.append();
        if (!*l.mensagem) {
            EXPECT_EQ(g.fieldByName("SEQ").asInteger(), ++esperadoSeq);
        }
        g.fieldByName("GRADE") = QString::fromLatin1(l.grade);
        g.fieldByName("QUANTIDADE") = l.quantidade;
        if (*l.mensagem) {
            EXPECT_THROW(g.post(), Abort);
            ASSERT_EQ(test::messages().shown.size(), 1u);
            EXPECT_EQ(test::messages().shown[0].text, QString::fromUtf8(l.mensagem));
            g.cancel();
        } else {
            g.post();
        }
    }
    // Posting a row again with its own size is accepted.
    ASSERT_TRUE(g.locate("GRADE", {QStringLiteral("P")}));
    g.edit();
    g.fieldByName("QUANTIDADE") = 3.0;
    g.post();
    EXPECT_EQ(g.recordCount(), 2);
}

}  // namespace
}  // namespace zx
