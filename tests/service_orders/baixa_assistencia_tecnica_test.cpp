// The technical-assistance orders worked through their windows on the template database: the
// empty opening window the menu and the person history open by name.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "service_orders/telas_ordem_servico.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace zx::test {
namespace baixa_assistencia_tecnica {

class AssistenciaTecnicaTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        registra_telas_ordem_servico();
        mensagens();
    }
};

// The person history hands the order's number; the window shows nothing and leaves the order as
// it was.
TEST_F(AssistenciaTecnicaTest, TheOpeningWindowOpensByNameEmptyAndClosesWithEsc) {
    OrdemTeste o;
    o.itens.emplace_back();
    const int numero = criaOrdem(o);
    const QString antes =
        linhas(QStringLiteral(
                   "SELECT STATUS, TOTAL_ORDEM_SERVICO FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                   .arg(numero))
            .join(QLatin1Char(';'));
    numero_documento = numero;
    QString titulo;
    int controles = -1;
    const QStringList abertas = comJanelas(
        [this] {
            EXPECT_TRUE(
                abreTela(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"), nullptr));
        },
        {[&](Driver& d) {
            titulo = d.janela()->windowTitle();
            controles = static_cast<int>(
                d.janela()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
            d.tecla(Qt::Key_Escape);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_ordem_servico_assistencia_tecnica")});
    EXPECT_EQ(titulo, QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"));
    EXPECT_EQ(controles, 0);
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT STATUS, TOTAL_ORDEM_SERVICO FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                   .arg(numero))
            .join(QLatin1Char(';')),
        antes);
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace baixa_assistencia_tecnica
}  // namespace zx::test
