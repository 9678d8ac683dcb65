// A number that completes a check box's sentence stands on the box's own line, right after it,
// with its closing words after it, and what is typed there is saved.

#include "admin/admin_teste.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx {
namespace dias_caixa_configuracoes_teste {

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
    const Caso casos[] = {
        {"cbmensagem_ultima_compra_cliente", "edtdias_ultima_compra_cliente", "dias."},
        {"cbatualiza_cliente_periodo", "edtqtde_dias_atualiza_cliente", ""},
        {"cbusa_validade_orcamento", "edtdias_validade_orcamento", "dias no Orçamento"},
        {"cbaguarda_x_segundos_pdf_nfe", "edtqtde_segundos_pdf_nfe", ""},
    };
    const auto caixa = [&j](QWidget* w) { return QRect(w->mapTo(j.get(), QPoint(0, 0)), w->size()); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit);
        auto* box = d.controle<QCheckBox>(QLatin1String(c.caixa));
        auto* edit = d.controle<QLineEdit>(QLatin1String(c.edit));
        test::mostraPaginaDe(edit);
        QCoreApplication::processEvents();
        const QRect b = caixa(box), e = caixa(edit);
        EXPECT_LE(b.right(), e.left());
        EXPECT_TRUE(b.top() <= e.center().y() && e.center().y() <= b.bottom()) << b.top() << " " << e.center().y();
        // The closing words, where there are some, follow the number on the same line.
        QLabel* fim = nullptr;
        for (auto* l : j->findChildren<QLabel*>()) {
            if (l->buddy() == edit && !l->text().isEmpty()) {
                fim = l;
            }
        }
        if (*c.fim == '\0') {
            EXPECT_EQ(fim, nullptr);
            continue;
        }
        ASSERT_NE(fim, nullptr);
        EXPECT_EQ(fim->text(), QString::fromUtf8(c.fim));
        const QRect f = caixa(fim);
        EXPECT_LE(e.right(), f.left());
        EXPECT_TRUE(f.top() <= e.center().y() && e.center().y() <= f.bottom());
    }
    // The days typed beside box 23 are saved.
    auto* dias = d.controle<QLineEdit>(QStringLiteral("edtdias_ultima_compra_cliente"));
    test::mostraPaginaDe(dias);
    if (!d.controle<QCheckBox>(QStringLiteral("cbmensagem_ultima_compra_cliente"))->isChecked()) {
        d.clica(QStringLiteral("cbmensagem_ultima_compra_cliente"));
    }
    test::preencheEdit(d, dias, QStringLiteral("45"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(coluna("DIAS_ULTIMA_COMPRA_CLIENTE"), QStringLiteral("45"));
}

}  // namespace dias_caixa_configuracoes_teste
}  // namespace zx
