// The company cheque window opened on a cheque that is gone (deleted on another workstation
// after a list showed it): it says so and does not stay, offering nothing to change or save.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test {
namespace {

class ChequeEmitidoInexistenteTest : public ContasPagarTest {
protected:
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }
};

TEST_F(ChequeEmitidoInexistenteTest, AChequeAskedForThatIsGoneSaysSoAndCloses) {
    chequeEmitido({.numero = 5});
    for (const int numero : {8, 5}) {
        SCOPED_TRACE(numero);
        numero_documento = numero;
        mensagens();
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_cheque_emitido"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        if (numero == 8) {
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                       "Atenção: Cheque Emitido Inexistente. Verifique se o mesmo não foi Excluído")});
            EXPECT_FALSE(j->isVisible());
        } else {
            // The stored one opens on itself, with nothing said.
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_TRUE(j->isVisible());
            Driver d(j.get());
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
            j->reject();
        }
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO")), QStringList{QStringLiteral("5")});
}

}  // namespace
}  // namespace zx::test
