// Two workstations' payment runs meeting on one supplier's titles: another attachment's run holds
// the second title, the desk's run takes the first and then meets the second, which the engine
// refuses as a deadlock. The clerk gets the system's message with nothing written, and the same
// run passes once the other workstation has let go.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

const QString kAlteradoFornecedor = QStringLiteral(
    "Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a Baixa era feita. Os Dados serão "
    "Recarregados. Verifique...");

class ImpassePagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_dinheiro"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        empresa("LANCAMENTO_RETROATIVO_IT_CONTA = '2'");
        executa("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) "
                "VALUES (1, 1, 1, DATE '2024-06-10', 'LANCAMENTO', 'REF', 0, 500, 0)");
        for (const auto& [numero, valor] : {std::pair{1, 100.0}, std::pair{2, 50.0}}) {
            TituloPagarTeste t;
            t.numero = numero;
            t.valor = valor;
            tituloPagar(t);
        }
        mensagens();
    }

    // "3" in the desk's popup pays 150.00 in cash over both titles, in grid order.
    QStringList pagaEmDinheiro(Driver& d) {
        comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_3); }, {preencheBaixaDinheiro(QStringLiteral("150,00"))});
        return mensagens();
    }

    QStringList pagamentos() {
        return linhas(QStringLiteral("SELECT NUMERO, VALOR_PAGO FROM MOV_IT_CONTAS_PAGAR ORDER BY NUMERO, SEQ"));
    }
};

TEST_F(ImpassePagarTest, ARunThatMeetsAnotherInADeadlockGetsTheSystemsMessageAndWritesNothing) {
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());

    // The other workstation's run, in a transaction that waits: title 2 taken.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    db::Transaction tx(outra, db::TransactionOptions{.wait = true});
    tx.start();
    db::Statement segura(outra, "SELECT SALDO FROM MOV_CONTAS_PAGAR WHERE NUMERO = 2 FOR UPDATE WITH LOCK", &tx);
    segura.execute();
    ASSERT_TRUE(segura.next());
    segura.close();

    EXPECT_EQ(pagaEmDinheiro(d), QStringList{kAlteradoFornecedor});
    EXPECT_EQ(pagamentos(), QStringList()) << "nothing of the refused run";
    EXPECT_EQ(saldoPagar({}), QStringLiteral("100|100"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 500);
    confereContas();
    conferePagar();

    // Once the other run has let go, the same payment goes through.
    tx.rollback();
    EXPECT_EQ(pagaEmDinheiro(d), QStringList{QStringLiteral("Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, "
                                                            "2/1), R$ 150,00, Conta 1 - CAIXA.")});
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1|100"), QStringLiteral("2|50")}));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 350);
    confereContas();
    conferePagar();
    outra.disconnect();
}

// Another workstation's posting on the cash account (its row held, as the statement's trigger
// holds it) while the desk pays in cash: the desk keeps its titles and asks for the account
// again until that posting commits, and the payment goes through, instead of the clerk reading
// that someone else was saving the same data and paying again.
TEST_F(ImpassePagarTest, AnAccountAnotherWorkstationIsPostingOnIsWaitedForAndThePaymentGoesThrough) {
    auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());

    db::Connection outra(dm->Firebird.params());
    outra.connect();
    db::Transaction tx(outra);
    tx.start();
    db::Statement segura(outra, "UPDATE CAD_CONTA SET SALDO = SALDO WHERE EMPRESA = 1 AND CADASTRO = 1", &tx);
    segura.execute();
    // Committed once the desk has asked for the account (its lock prepared on the other
    // attachment): it asks again a moment later rather than waiting, so it is never seen running
    // long.
    test::EsperaAlheia espera(outra, tx, {"FROM CAD_CONTA", "WITH LOCK"}, 0, test::Encontro::Preparada);
    const QStringList vistas = pagaEmDinheiro(d);
    espera.termina();
    EXPECT_TRUE(espera.viuEspera()) << "the desk never asked for the account";
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), "
                                                 "R$ 150,00, Conta 1 - CAIXA.")});
    EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1|100"), QStringLiteral("2|50")}));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 350);
    confereContas();
    conferePagar();
    outra.disconnect();
}

}  // namespace
}  // namespace zx::test
