// A number that completes a check box's sentence stands on the box's own line, right after it,
// with its closing words after it, and what is typed there is saved.

#include "admin/admin_teste.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace zx {
namespace dias_caixa_configuracoes_teste {

// Both tests measure the window as it is laid out: it is shown, the page holding the controls is
// brought to the front and the events are processed, and only then are rectangles compared. Every
// rectangle is mapped to the window's coordinates, so controls with different parents can be set
// side by side. Each test then types into the same fields, saves and reads the columns back, so a
// field that is well placed but not bound to its column fails too.
class DiasCaixaConfiguracoesTest : public test::ConfiguracoesEmpresaTest {};

TEST_F(DiasCaixaConfiguracoesTest, TheNumberStandsAfterTheBoxItCompletes) {
    auto j = test::ConfiguracoesEmpresaTest::abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    test::Driver d(j.get());
    j->show();
    QCoreApplication::processEvents();
    struct Caso {
        const char* caixa;
        const char* edit;
        const char* fim;  // the closing words after the number
    };
    // An empty third entry means that no label with text may be tied to the number.
    const Caso casos[] = {
        {"cbmensagem_ultima_compra_cliente", "edtdias_ultima_compra_cliente", "dias."},
        {"cbatualiza_cliente_periodo", "edtqtde_dias_atualiza_cliente", ""},
        {"cbusa_validade_orcamento", "edtdias_validade_orcamento", "dias no Orçamento"},
        {"cbaguarda_x_segundos_pdf_nfe", "edtqtde_segundos_pdf_nfe", ""},
    };
    // Positions are relative to the parent, so they are mapped to the window first. A box at (10,
    // 5) in a group at (100, 40) becomes (110, 45).
    const auto caixa = [&j](QWidget* w) { return QRect(w->mapTo(j.get(), QPoint(0, 0)), w->size()); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit);
        auto* box = d.controle<QCheckBox>(QLatin1String(c.caixa));
        auto* edit = d.controle<QLineEdit>(QLatin1String(c.edit));
        // Turning the page can leave layout work pending, hence the second round of events before
        // measuring.
        test::mostraPaginaDe(edit);
        QCoreApplication::processEvents();
        const QRect b = caixa(box), e = caixa(edit);
        // QRect::right() is left + width - 1, so touching controls pass: a box at 0 with width 100
        // ends at 99 and the number may start at 100.
        EXPECT_LE(b.right(), e.left());
        // The number's centre must fall within the box's height. Equal tops would be too strict,
        // as the two kinds of control may differ in height: a box from 10 to 26 accepts a centre
        // of 18.
        EXPECT_TRUE(b.top() <= e.center().y() && e.center().y() <= b.bottom()) << b.top() << " " << e.center().y();
        // The closing words, where there are some, follow the number on the same line.
        QLabel* fim = nullptr;
        // The closing label is found through its buddy, the number it belongs to. Labels without
        // text are passed over, so an empty one does not count as closing words.
        for (auto* l : j->findChildren<QLabel*>()) {
            if (l->buddy() == edit && !l->text().isEmpty()) {
                fim = l;
            }
        }
        if (*c.fim == '\0') {
            EXPECT_EQ(fim, nullptr);
            continue;
        }
        // Fatal on purpose: the lines below read through this pointer.
        ASSERT_NE(fim, nullptr);
        EXPECT_EQ(fim->text(), QString::fromUtf8(c.fim));
        const QRect f = caixa(fim);
        EXPECT_LE(e.right(), f.left());
        EXPECT_TRUE(f.top() <= e.center().y() && e.center().y() <= f.bottom());
    }
    // The days typed beside box 23 are saved.
    auto* dias = d.controle<QLineEdit>(QStringLiteral("edtdias_ultima_compra_cliente"));
    test::mostraPaginaDe(dias);
    // A click toggles the box, so it is clicked only when it is off. Clicking one already ticked
    // would switch the option off before the save.
    if (!d.controle<QCheckBox>(QStringLiteral("cbmensagem_ultima_compra_cliente"))->isChecked()) {
        d.clica(QStringLiteral("cbmensagem_ultima_compra_cliente"));
    }
    test::preencheEdit(d, dias, QStringLiteral("45"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("DIAS_ULTIMA_COMPRA_CLIENTE"), QStringLiteral("45"));
}

// "Calcular" [rate] "% Juros por mês após" [days] "Dias do Vencimento": one line, read in order,
// and no caption shows the catalogue's separator.
TEST_F(DiasCaixaConfiguracoesTest, TheInterestRateAndItsDaysReadAsOneLine) {
    auto j = test::ConfiguracoesEmpresaTest::abreTelaAdmin(QStringLiteral("frmcad_empresa_configuracoes"));
    test::Driver d(j.get());
    j->show();
    auto* taxa = d.controle<QLineEdit>(QStringLiteral("edttaxa_juros_mensal"));
    auto* dias = d.controle<QLineEdit>(QStringLiteral("edtdias_atrazo_taxa_juros_mensal"));
    test::mostraPaginaDe(taxa);
    QCoreApplication::processEvents();
    // Covers the labels of the whole window, including those on pages not in front.
    for (auto* l : j->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QLatin1Char('|'))) << l->text().toStdString();
    }
    // Matches the complete caption and gives null when there is none, which the fatal check in the
    // loop below reports by name.
    const auto rotulo = [&j](const QString& texto) -> QWidget* {
        for (auto* l : j->findChildren<QLabel*>()) {
            if (l->text() == texto) {
                return l;
            }
        }
        return nullptr;
    };
    // The two empty strings hold the places of the number fields, which have no caption to search
    // for.
    const QString ordem[] = {QStringLiteral("Calcular"), QString(), QStringLiteral("% Juros por mês após"), QString(),
                             QStringLiteral("Dias do Vencimento")};
    std::vector<QWidget*> linha;
    for (const QString& t : ordem) {
        // The count of pieces found so far tells the fields apart: at the first empty string it is
        // 1 and the rate is taken, at the second it is 3 and the days are.
        QWidget* w = t.isEmpty() ? (linha.size() == 1 ? static_cast<QWidget*>(taxa) : static_cast<QWidget*>(dias))
                                 : rotulo(t);
        ASSERT_NE(w, nullptr) << t.toStdString();
        linha.push_back(w);
    }
    const auto caixa = [&j](QWidget* w) { return QRect(w->mapTo(j.get(), QPoint(0, 0)), w->size()); };
    // The centre of the rate field is the common reference that all five pieces must cross.
    const int meio = caixa(taxa).center().y();
    for (std::size_t i = 0; i < linha.size(); ++i) {
        const QRect r = caixa(linha[i]);
        EXPECT_TRUE(r.top() <= meio && meio <= r.bottom()) << i;
        if (i > 0) {
            EXPECT_LE(caixa(linha[i - 1]).right(), r.left()) << i;
        }
    }
    // Both are saved as typed.
    test::preencheEdit(d, taxa, QStringLiteral("2,50"));
    test::preencheEdit(d, dias, QStringLiteral("5"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Typed with a comma and compared as a number, so it does not matter whether the column reads
    // back as 2.5 or 2.50.
    EXPECT_EQ(coluna("TAXA_JUROS_MENSAL").toDouble(), 2.5);
    EXPECT_EQ(coluna("DIAS_ATRAZO_TAXA_JUROS_MENSAL"), QStringLiteral("5"));
}

}  // namespace dias_caixa_configuracoes_teste
}  // namespace zx
