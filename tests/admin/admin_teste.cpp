/*
 * Prepares the fixtures for the administration window tests and offers helpers that drive widgets
 * and read them back. The fixtures build on one another: the screens are registered first, then
 * company 1 and the program-wide hooks are set, and TearDown undoes the hooks in the opposite
 * direction. The free helpers work through a Driver or directly on Qt widgets, adding by hand the
 * signals that a change made from code does not send.
 */
#include "admin/admin_teste.h"

#include "admin/configuracoes/empresa_configuracoes.h"
#include "admin/registro_admin.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "app/registro_telas.h"
#include "registrations/registro_cadastros.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace zx::test {

void AdminTest::SetUp() {
    JanelaTest::SetUp();
    registra_telas_cadastros();
    registra_telas_admin();
}

void ConfiguracoesEmpresaTest::SetUp() {
    AdminTest::SetUp();
    // Confirms the password at once instead of asking, so no test stops at a prompt.
    mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
    executa("UPDATE CAD_EMPRESA SET NOME = 'EMPRESA MODELO', FANTASIA = 'MODELO', DIAS_ATRASO_SPC = 30, "
            "QUANTIDADE_MAXIMA_COPIAS_PV = 0 WHERE CADASTRO = 1");
}

// The hooks outlive the fixture object, so one left set would act in the next test. escolhe_imagem
// is cleared here although SetUp leaves it to the tests.
void ConfiguracoesEmpresaTest::TearDown() {
    mostra_senha_prevencao = nullptr;
    admin::escolhe_imagem = nullptr;
    AdminTest::TearDown();
}

// The name is pasted into the SQL as it stands, so pass only a column name or expression. With no
// row, value(0) gives an empty string.
QString ConfiguracoesEmpresaTest::coluna(const char* c) {
    return linhas(QStringLiteral("SELECT %1 FROM CAD_EMPRESA WHERE CADASTRO = 1").arg(QLatin1String(c))).value(0);
}

// EXPECT is used because ASSERT cannot return from a function with a result; callers get the null
// pointer and must check it.
std::unique_ptr<QDialog> AdminTest::abreTelaAdmin(const QString& tela) {
    auto j = criaTela(tela);
    EXPECT_NE(j, nullptr) << tela.toStdString();
    return j;
}

void confereTeclasAbremTelas(Driver& d, const std::vector<TeclaAbreTela>& casos) {
    for (const TeclaAbreTela& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " -> " + c.tela);
        // Made anew for each case, so the count of openings starts afresh.
        TelaSubstituta tela(QString::fromLatin1(c.tela));
        d.foca(QString::fromLatin1(c.controle));
        d.tecla(c.tecla, c.mods);
        EXPECT_EQ(tela.aberturas, 1);
        EXPECT_EQ(titulo_tela_atual, d.janela()->windowTitle());
    }
}

// Brings the pages holding the control to the front.
void mostraPaginaDe(QWidget* w) {
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget()) {
        // QTabWidget keeps its pages inside an inner stacked widget, hence the page's grandparent.
        // Climbing on to the top also switches the outer tabs when tab widgets are nested.
        if (auto* t = qobject_cast<QTabWidget*>(filho->parentWidget()->parentWidget())) {
            if (t->indexOf(filho) >= 0) {
                t->setCurrentIndex(t->indexOf(filho));
            }
        }
    }
}

// Types into an edit as the user does when it can be reached, else sets its text and
// finishes the edit, as leaving it would.
void preencheEdit(Driver& d, QLineEdit* e, const QString& texto) {
    mostraPaginaDe(e);
    if (e->isVisible()) {
        d.digita(e->objectName(), texto);
        d.tecla(Qt::Key_Tab);
    } else {
        e->setText(texto);
        // Must follow setText(), which resets the modified flag.
        e->setModified(true);
        emit e->editingFinished();
    }
}

QStringList linhasDaGrade(QWidget* janela, const QString& grade) {
    // An unknown grid name gives an empty list, the same result as a grid without rows.
    auto* g = janela->findChild<QTableView*>(grade);
    QStringList l;
    if (!g) {
        return l;
    }
    auto* m = g->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k) {
            c << m->index(i, k).data().toString();
        }
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

void escolheItem(Driver& d, const QString& lista, int indice) {
    auto* c = d.controle<QComboBox>(lista);
    c->setCurrentIndex(indice);
    // setCurrentIndex() from code does not emit activated(), which Qt sends only for a user's
    // choice.
    emit c->activated(indice);
}

}  // namespace zx::test
