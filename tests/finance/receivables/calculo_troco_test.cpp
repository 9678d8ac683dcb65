// The change of the day: from the receivables window (F10 and its options item) the money handed
// over is set against everything the customer paid today.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Pays two titles through the receivables window's own cash run, then checks the change dialog
// against the day's total that run produced. The fixture empties the receivables table first, so
// the total comes from the test's titles alone, and it replaces the window's tick starter with one
// that does nothing. One receivables window stays open for the whole test, and the dialog is
// opened from it again for every amount and by both routes.
class CalculoTrocoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so this one
        // has to stop by itself before it uses a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The callback is dropped without being called, so no tick can refresh the window in the
        // middle of a scripted step.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        for (const char* t : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("DELETE FROM MOV_CONTAS_RECEBER");
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }
};

// Titles of 100.00 and 87.40 paid today by the cash run make the day's total 187.40; the change
// dialog opened by F10 or by the options item shows it and the change for what was handed over.
TEST_F(CalculoTrocoTest, TheChangeIsWhatWasHandedOverAboveTheDaysTotal) {
    for (const auto& [numero, valor] : {std::pair{1, 100.0}, std::pair{2, 87.4}}) {
        TituloTeste t;
        t.numero = numero;
        t.valor = valor;
        titulo(t);
    }
    // Declared before the window so that it is in place when the window opens and is destroyed
    // after it.
    TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
    auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // F6 opens the payment window. Return after each box enters its value before the next is
    // typed, and 187,40 covers both titles in full: 100,00 + 87,40.
    comJanelas([&] { d.tecla(Qt::Key_F6); }, {[](Driver& p) {
                   p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                   p.tecla(Qt::Key_Return);
                   p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                   p.tecla(Qt::Key_Return);
                   p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("187,40"));
                   p.tecla(Qt::Key_Return);
                   p.clica(QStringLiteral("btngravar"));
               }});
    // An ASSERT, because every case below is worked out from this total.
    ASSERT_EQ(d.controle<QLabel>(QStringLiteral("lbltotal_pago_dia"))->text(), QStringLiteral("187,40"));
    confereContas();

    struct Caso {
        const char* recebido;
        const char* troco;
    };
    // 200,00 - 187,40 = 12,60. The exact amount and a smaller one both leave the change box empty,
    // showing neither 0,00 nor a negative figure.
    const Caso casos[] = {{"200,00", "12,60"}, {"187,40", ""}, {"150,00", ""}};
    // Two routes by three amounts open the dialog six times over the same payments, so the total
    // must read 187,40 each time: using the dialog may not alter it.
    for (const bool pelo_menu : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.recebido) + (pelo_menu ? " (menu)" : " (F10)"));
            // Filled inside the script and compared after it, since the dialog's boxes can be read
            // only while it is open.
            QString total, data, troco;
            const QStringList abertas = comJanelas(
                [&] {
                    if (pelo_menu) {
                        d.janela()->findChild<QAction*>(QStringLiteral("mnicalcular_troco"))->trigger();
                    } else {
                        d.tecla(Qt::Key_F10);
                    }
                },
                {[&](Driver& p) {
                    total = p.texto(QStringLiteral("edttotal"));
                    data = p.controle<QLabel>(QStringLiteral("lbldata"))->text();
                    EXPECT_EQ(p.focado(), QStringLiteral("edtvalor_recebido"));
                    p.digita(QStringLiteral("edtvalor_recebido"), QString::fromLatin1(c.recebido));
                    // Return in the amount box brings up the change, so it comes before the
                    // reading, and the reading comes before OK closes the dialog.
                    p.tecla(Qt::Key_Return);
                    troco = p.texto(QStringLiteral("edttroco"));
                    p.clica(QStringLiteral("btnok"));
                }});
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_receber_calculo_troco")});
            EXPECT_EQ(total, QStringLiteral("187,40"));
            EXPECT_EQ(data, QStringLiteral("20/06/2024"));
            EXPECT_EQ(troco, QString::fromLatin1(c.troco));
        }
    }
}

}  // namespace
}  // namespace zx::test
