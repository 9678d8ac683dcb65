// The question each single-cheque window asks before it moves the cheque, naming the account
// the money goes to (the chosen destination, or the account that holds the cheque), and "Não"
// to it leaving the cheque, the statement, the cheque's history and the typed fields alone.
#include "cheque_ciclo_test.h"

#include "support/scripted_messages.h"

#include <QCoreApplication>

namespace zx::test {
namespace {

// Opens each single-cheque window on a freshly seeded cheque, answers "Não" to its question and
// checks that nothing moved. A table of nine cases drives one test: each case seeds a cheque in
// the state its window accepts, fills the fields that window has and presses "Gravar". estado() is
// read before the window opens and again after the refusal, and the two snapshots must be equal.
// The question itself is compared word for word, account name included.
class PerguntasChequeUnicoTest : public CicloChequeTest {
protected:
    // Both cheques' rows, the statement and the received cheque's history.
    QStringList estado() {
        // The two SELECTs must line up column by column for the UNION, so the company cheque fills
        // the customer-only columns with NULL and puts DATA_BAIXA in the ninth, where the received
        // cheque has DATA_CHEQUE_DEVOLVIDO. Ordering by tag and number keeps two snapshots
        // comparable as plain lists.
        QStringList l = linhas(QStringLiteral(
            "SELECT 'R', NUMERO, STATUS, CONTA, FORNECEDOR, DATA_CHEQUE_DEPOSITADO, DATA_DEPOSITO_LIBERADO, "
            "DATA_CHEQUE_REPASSADO, DATA_CHEQUE_DEVOLVIDO, MOTIVO_DEVOLUCAO_CHEQUE FROM MOV_CHEQUE_RECEBIDO UNION ALL "
            "SELECT 'E', NUMERO, STATUS, CONTA, NULL, NULL, NULL, NULL, DATA_BAIXA, NULL FROM MOV_CHEQUE_EMITIDO "
            "ORDER BY 1, 2"));
        // The statement enters the snapshot as a row count, so a posting shows as a different
        // number.
        l << QString::number(contaLinhas()) << historicoCheque(1);
        return l;
    }
};

TEST_F(PerguntasChequeUnicoTest, EachWindowNamesTheAccountInItsQuestionAndNaoMovesNothing) {
    struct Caso {
        const char* tela;
        QString estado;  // of the customer's cheque 1; empty: the company cheque 5, cleared
        int conta;       // the account holding it
        int destino;     // typed into "Conta Destino" where the window has it
        QString pergunta;
    };
    const QString sem_fundo_repassado = QStringLiteral(
        "Fazendo a Devolução do Cheque Repassado, o Sistema irá Estornar os Títulos do Cliente e Fornecedor\n"
        "e Lançar na Conta CAIXA como Cheque s/ Fundo.\n\nDesejas Realmente Fazer a Devolução do Cheque ?");
    // Which account a question names depends on the window. The cancellation types COFRE as
    // destination but asks about BANCO, which holds the cheque, while the bounce types COFRE and
    // names COFRE.
    const Caso casos[] = {
        {"frmmov_cheque_recebido_deposito_cancelamento", QStringLiteral("Depósito Pendente"), kBanco, kCofre,
         QStringLiteral("Desejas Realmente Cancelar o Depósito do Cheque na Conta BANCO ?")},
        {"frmmov_cheque_recebido_deposito_estorno", QStringLiteral("Depósito Liberado"), kBanco, 0,
         QStringLiteral("Desejas Realmente Estornar o Depósito do Cheque na Conta BANCO ?")},
        {"frmmov_cheque_recebido_deposito_devolucao", QStringLiteral("Depósito Pendente"), kBanco, kCofre,
         QStringLiteral("Fazendo a Devolução do Cheque Depositado, o Sistema irá Estornar os Títulos do Cliente\n"
                        "e Lançar na Conta COFRE como Cheque s/ Fundo.\n\nDesejas Realmente Fazer a Devolução do "
                        "Cheque ?")},
        {"frmmov_cheque_recebido_estorno_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0,
         QStringLiteral("Estornando o Cheque do Cliente Repassado ao Fornecedor FORNECEDOR UM\n"
                        "o sistema irá Estornar os Títulos do Fornecedor e Lançar na Conta CAIXA como Cheque "
                        "Pendente.\n\nDesejas Realmente Fazer o Estorno do Cheque Repassado ?")},
        {"frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("Repassado"), kCaixa, 0,
         sem_fundo_repassado},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Pendente"), kCaixa, 0,
         QStringLiteral("Fazendo a Devolução do Cheque ao Cliente, o Sistema irá Estornar os Títulos do Cliente\n\n"
                        "Desejas Realmente Fazer a Devolução do Cheque ao Cliente ?")},
        {"frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("Cheque s/ Fundo"), kCaixa, 0,
         QStringLiteral("Desejas Realmente Fazer a Devolução do Cheque s/ Fundo ao Cliente ?")},
        {"frmmov_cheque_recebido_estorno_devolucao_cliente", QStringLiteral("Devolvido"), kCaixa, 0,
         QStringLiteral("Estornando o Cheque Devolvido ao Cliente, o Sistema irá Lançar na Conta CAIXA como Cheque "
                        "Pendente.\n\nDesejas Realmente Fazer o Estorno do Cheque Devolvido ao Cliente ?")},
        {"frmmov_cheque_emitido_estorno_baixa", {}, kBanco, 0,
         QStringLiteral("Desejas Realmente Estornar a Baixa do Cheque Emitido na Conta BANCO ?")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.estado.toStdString());
        // Each case starts with one cheque in the two tables. Statement and history are not
        // emptied here, which is why the check compares before with after instead of expecting
        // fixed rows.
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        int numero = 5;
        if (c.estado.isEmpty()) {
            chequeEmitido({.numero = 5, .conta = c.conta, .numero_cheque = 900, .valor = 80,
                           .status = QStringLiteral("Baixado")});
            executa("UPDATE MOV_CHEQUE_EMITIDO SET EMISSAO = DATE '2024-06-01', DATA_BAIXA = DATE '2024-06-03' "
                    "WHERE NUMERO = 5");
        } else {
            numero = 1;
            // A passed-on cheque needs a supplier, because the question of its reversal names him.
            chequeRecebido({.status = c.estado, .conta = c.conta,
                            .fornecedor = c.estado == QLatin1String("Repassado") ? 30 : 0});
        }
        // Taken after the seeding and before the window opens, so a write made by opening or by
        // the lookup would also be caught.
        const QStringList antes = estado();
        Driver& d = abre(QString::fromLatin1(c.tela));
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.tecla(Qt::Key_Return);
        if (c.destino > 0) {
            d.digita(QStringLiteral("edtconta_destino"), QString::number(c.destino));
            d.tecla(Qt::Key_Return);
        }
        if (janela_->findChild<QWidget*>(QStringLiteral("edtmotivo_devolucao_cheque"))) {
            d.digita(QStringLiteral("edtmotivo_devolucao_cheque"), QStringLiteral("SEM FUNDOS"));
        }
        // Discards what was collected so far, so that the list compared below holds just what
        // "Gravar" raised.
        mensagens();
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        // Comparing the whole list also proves that no second message follows the "Não".
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + c.pergunta});
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::number(numero)) << "the fields stay filled";
    }
    confereContas();
}

}  // namespace
}  // namespace zx::test
