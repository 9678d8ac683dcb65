// The windows that list one bank account's cheques refusing what has no cheque behind it: no
// row to release or clear, and "Alterar" on a cheque still pending, which has no date to
// correct. Nothing is asked and no cheque, statement line or history row changes.
#include "cheque_ciclo_test.h"

#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QTableView>

namespace zx::test {
namespace {

class ListaChequesRecusasTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        chequeRecebido({.numero = 1, .numero_cheque = 1001, .status = QStringLiteral("Depósito Pendente"), .conta = kBanco,
                        .titular = QStringLiteral("TITULAR UM")});
        chequeEmitido({.numero = 5, .conta = kBanco, .numero_cheque = 900, .valor = 80});
    }
    // Every cheque row with its dates, the statement and the cheque history: what a refusal
    // must leave as it was.
    QStringList estado() {
        QStringList l = linhas(QStringLiteral(
            "SELECT 'R', NUMERO, STATUS, CONTA, DATA_DEPOSITO_LIBERADO FROM MOV_CHEQUE_RECEBIDO UNION ALL "
            "SELECT 'E', NUMERO, STATUS, CONTA, DATA_BAIXA FROM MOV_CHEQUE_EMITIDO ORDER BY 1, 2"));
        l << QString::number(contaLinhas()) << historicoCheque(1);
        return l;
    }
};

TEST_F(ListaChequesRecusasTest, NoRowOrAnAlterationOfAPendingChequeIsRefusedAndChangesNothing) {
    struct Caso {
        const char* nome;
        const char* tela;
        int conta;         // the account the lookup answers
        int tecla;         // the list shown (0: the pending ones, as on opening)
        const char* botao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"release: an account without deposits", "frmmov_cheque_recebido_deposito_liberacao", kCaixa, 0, "btnliberar",
         "Atenção: Nenhum Cheque Depositado foi Selecionado. Verifique..."},
        {"release: no row to alter", "frmmov_cheque_recebido_deposito_liberacao", kCaixa, 0, "btnalterar",
         "Atenção: Nenhum Cheque Depositado foi Selecionado. Verifique..."},
        {"release: altering a deposit not yet released", "frmmov_cheque_recebido_deposito_liberacao", kBanco, 0,
         "btnalterar",
         "Atenção: O Cheque Depositado do Cliente TITULAR UM encontra-se em Depósito Pendente\n"
         "Somente é Possível alterar Cheques com Depósito Liberado. Verifique..."},
        {"clearing: no cleared cheque listed", "frmmov_cheque_emitido_baixa", kBanco, Qt::Key_F8, "btnbaixar",
         "Atenção: Nenhum Cheque Emitido foi Selecionado. Verifique..."},
        {"clearing: altering a cheque not yet cleared", "frmmov_cheque_emitido_baixa", kBanco, 0, "btnalterar",
         "Atenção: O Cheque Emitido p/ FORNECEDOR UM encontra-se Pendente\n"
         "Somente é Possível alterar Cheques Baixados. Verifique..."},
    };
    const QStringList antes = estado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), c.conta);
        Driver& d = abre(QString::fromLatin1(c.tela));
        if (c.tecla) {
            d.tecla(c.tecla);
        }
        QCoreApplication::processEvents();
        mensagens();
        EXPECT_EQ(comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); }), QStringList())
            << "no date is asked";
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(estado(), antes);
    }
    confereContas();
}

}  // namespace
}  // namespace zx::test
