// The cheque dialog of the receivables window stored by F10 straight from "%", as against the
// field left first and "Gravar" pressed: both settle with the discount the percent gives,
// through the windows and a real database.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class BaixaChequeTeclaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }
    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void marcaPrimeiro(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        g->setCurrentIndex(g->model()->index(0, 0));
        QCoreApplication::processEvents();
        d.janela()->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
    }
};

// 110.00 owed; a cheque of 99.00 with 10 % off pays it off by either way of saving.
TEST_F(BaixaChequeTeclaTest, APercentStillBeingTypedCountsWhenF10SavesAsWhenTheFieldIsLeft) {
    struct Caso {
        const char* nome;
        bool tecla_f10;
    };
    const Caso casos[] = {{"F10 while still in the percent field", true},
                          {"the percent field left, then Gravar", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", "CAD_IT_CONTA", "MOV_CONTAS_RECEBER"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        TituloTeste t;
        t.valor = 110;
        titulo(t);
        auto j = abre();
        Driver d(j.get());
        marcaPrimeiro(d);
        comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                   {[&](Driver& p) {
                       digitaChequeGrade(p, 1, QStringLiteral("0001"), QStringLiteral("123"), 900,
                                         QStringLiteral("99,00"), kCofre);
                       p.digita(QStringLiteral("edtpercentual_desconto"), QStringLiteral("10"));
                       if (c.tecla_f10) {
                           p.tecla(Qt::Key_F10);
                       } else {
                           p.tecla(Qt::Key_Tab);
                           p.clica(QStringLiteral("btngravar"));
                       }
                   }});
        EXPECT_EQ(mensagens(), QStringList{});
        // The cheque pays what the discount leaves of the balance, and its rest on a line of its own.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CAST(VALOR_PAGO AS NUMERIC(12,2)), "
                                        "CAST(DESCONTO_CONCEDIDO AS NUMERIC(12,2)) FROM MOV_IT_CONTAS_RECEBER "
                                        "ORDER BY SEQ")),
                  (QStringList{QStringLiteral("1|88.00|11.00"), QStringLiteral("1|11.00|0.00")}));
        EXPECT_EQ(saldoTitulo(t).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(saldoConta(kCofre), 99);
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
