// The cash dialog of the receivables window (F6) stored by F10 straight from the field the
// cashier is typing in, as against the field left first and "Gravar" pressed: both settle what
// the cashier typed, through the window and a real database.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class BaixaDinheiroTeclaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        for (const char* t : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo_com_dinheiro",
                              "frmmov_contas_receber_baixa_titulo"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        executa("DELETE FROM MOV_CONTAS_RECEBER");
    }

    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
};

// 110.00 owed; 100.00 handed over with 10 % off: the title is paid off by either way of saving,
// the discount typed in "%" and not yet left included.
TEST_F(BaixaDinheiroTeclaTest, APercentStillBeingTypedCountsWhenF10SavesAsWhenTheFieldIsLeft) {
    struct Caso {
        const char* nome;
        bool tecla_f10;
    };
    const Caso casos[] = {{"F10 while still in the percent field", true},
                          {"the percent field left, then Gravar", false}};
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        ++numero;
        TituloTeste t;
        t.numero = numero;
        t.valor = 110;
        titulo(t);
        auto j = abre();
        Driver d(j.get());
        comJanelas([&] { d.tecla(Qt::Key_F6); }, {[&](Driver& p) {
                       p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("100,00"));
                       p.tecla(Qt::Key_Return);
                       p.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
                       if (c.tecla_f10) {
                           p.tecla(Qt::Key_F10);
                       } else {
                           p.tecla(Qt::Key_Return);
                           p.clica(QStringLiteral("btngravar"));
                       }
                   }});
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO FROM MOV_IT_CONTAS_RECEBER "
                                        "WHERE EMPRESA = 1 AND NUMERO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("100|10")});
        EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
