// The customer's header of the receivables window: the advance balance of the customer's latest
// advance shown in place of the finance contact while it is not 0, and the name drawn red with
// the credit-bureau label while the customer is listed there.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class ClienteContasReceberTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // Read and dropped, so that messages from the set-up do not mix with later ones.
        mensagens();
        // The window gets a starter that starts nothing, so no tick can change a label between
        // opening and checking.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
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
    // An advance account with its balance, and an advance of the customer held on it.
    void adiantamento(int numero, int conta, double saldo) {
        const std::string c = std::to_string(conta);
        executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, " + c +
                ", 'ADIANTAMENTO " + c + "', 'Adiantamento', " + std::to_string(saldo) + ")");
        // VALOR is fixed at 5 and the date is the same for all, so a label reading 80,00 can come
        // just from the account's SALDO, and the number alone tells which advance is the latest.
        executa("INSERT INTO MOV_ADIANTAMENTO_RECEBIMENTO (EMPRESA, NUMERO, EMISSAO, CLIENTE, CONTA_ADIANTAMENTO, "
                "CONTA_DEPOSITO, VALOR, STATUS) VALUES (1, " +
                std::to_string(numero) + ", DATE '2024-06-10', 12, " + c + ", 1, 5, 'Executado')");
    }
    static bool visivel(Driver& d, const char* nome) {
        // isVisible() is also false while the window itself is hidden, so this needs the show()
        // done in abre().
        return d.controle<QLabel>(QString::fromLatin1(nome))->isVisible();
    }
};

TEST_F(ClienteContasReceberTest, TheLatestAdvancesBalanceTakesThePlaceOfTheContactWhileItIsNotZero) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> adiantamentos;  // (account, balance) by advance number
        bool mostra;
        // nullptr where the contact is expected; it also picks which text is compared below.
        const char* saldo;
    } const casos[] = {
        {"no advance", {}, false, nullptr},
        {"latest advance's account at 80", {{4, 0}, {5, 80}}, true, "80,00"},
        {"latest advance's account emptied, an older one not", {{4, 35.5}, {5, 0}}, false, nullptr},
    };
    executa("UPDATE CAD_PESSOA SET FOR_NOME_CONTATO_FINANCEIRO = 'JOANA' WHERE CADASTRO = 12");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Advances go before the accounts they name. The cases use accounts from 4 up, so those to
        // 3 stay.
        executa("DELETE FROM MOV_ADIANTAMENTO_RECEBIMENTO");
        executa("DELETE FROM CAD_CONTA WHERE CADASTRO > 3");
        int numero = 1;
        for (const auto& [conta, saldo] : caso.adiantamentos) {
            // In the last case advance 1 is on account 4 with 35.50 and advance 2 on account 5
            // with 0: number 2 is the latest, so the contact shows in spite of the older balance.
            adiantamento(numero++, conta, saldo);
        }
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(visivel(d, "lblsaldo_adiantamento_titulo"), caso.mostra);
        EXPECT_EQ(visivel(d, "lblsaldo_adiantamento"), caso.mostra);
        EXPECT_EQ(visivel(d, "lblcontato"), !caso.mostra);
        EXPECT_EQ(visivel(d, "lblcontato_financeiro"), !caso.mostra);
        if (caso.saldo) {
            EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblsaldo_adiantamento"))->text(), QString::fromLatin1(caso.saldo));
        } else {
            EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblcontato_financeiro"))->text(), QStringLiteral("JOANA"));
        }
        j->reject();
    }
}

TEST_F(ClienteContasReceberTest, ACustomerAtTheCreditBureauIsNamedInRedWithItsLabel) {
    for (const char* spc : {"1", "2"}) {
        SCOPED_TRACE(spc);
        executa(std::string("UPDATE CAD_PESSOA SET CLI_SPC = '") + spc + "' WHERE CADASTRO = 12");
        auto j = abre();
        Driver d(j.get());
        // '2' in CLI_SPC means listed, and '1' not listed.
        const bool listado = std::string(spc) == "2";
        auto* nome = d.controle<QLabel>(QStringLiteral("lblnome_cliente"));
        EXPECT_EQ(nome->text(), QStringLiteral("MARIA DAS DORES"));
        EXPECT_EQ(nome->styleSheet(), listado ? QStringLiteral("color: red") : QStringLiteral("color: black"));
        EXPECT_EQ(visivel(d, "lblspc"), listado);
        // The text is the same in both runs; being listed changes its visibility alone.
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblspc"))->text(), QStringLiteral("CLIENTE ENCONTRA-SE NO SPC"));
        j->reject();
    }
}

}  // namespace
}  // namespace zx::test
