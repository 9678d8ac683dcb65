// The settlement window of one instalment stored by F10 while the percent cell's editor is
// still open: what is typed there counts, with the discount it gives, as when the cell is left.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Column indices in the grid's model; the test passes them to model()->index(), so they must
// follow the model's column order.
constexpr int kPercentual = 2;
constexpr int kConta = 6;
constexpr int kForma = 8;

// Builds on ContasReceberTest with the rights the window needs. abre() hands the title over
// through globals, and the test then drives the grid with simulated key events.
class BaixaTituloTeclaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or skip in the base SetUp() ends only that call, so it is checked here.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
        baixa_gravada = false;
    }
    std::unique_ptr<QDialog> abre(const TituloTeste& t) {
        documento_referencia = t.caixa;
        tipo_documento = t.documento;
        cliente_selecionado = t.cliente;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        data_pagamento = kHoje;
        valor_juros_calculado = 2;
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        EXPECT_NE(j, nullptr);
        j->show();
        // The key events and focusWidget() below depend on this being the active window.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
};

TEST_F(BaixaTituloTeclaTest, APercentStillInItsCellCountsWhenF10Saves) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbit_contas_receber"));
    const int linha = g->model()->rowCount() - 1;
    // Account and form go in first, straight through the model, which leaves the percent as the
    // last cell touched and the only one with an open editor.
    for (auto [coluna, texto] : {std::pair{kConta, "1"}, std::pair{kForma, "1"}}) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, coluna));
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), QString::fromLatin1(texto), Qt::EditRole));
    }
    mensagens();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(linha, kPercentual));
    QTest::keyClick(g, Qt::Key_1);  // opens the cell's editor with it
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "no editor opened";
    // The first digit went to the grid; this one goes to the editor, which then holds 10.
    QTest::keyClick(editor, Qt::Key_0);
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{});
    // 10 % of 100.00 is 10.00, so 90.00 is paid, and payment plus discount bring the balance to
    // zero.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO, PERCENTUAL_DESCONTO_CONCEDIDO FROM "
                                    "MOV_IT_CONTAS_RECEBER WHERE NUMERO = %1")
                         .arg(t.numero)),
              QStringList{QStringLiteral("90|10|10")});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("0|0|2024-06-20"));
    confereContas();
}

}  // namespace
}  // namespace zx::test
