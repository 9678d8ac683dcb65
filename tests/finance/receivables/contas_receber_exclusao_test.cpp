// "Excluir" of the receivables window: the refusals before any question, the cheque gate, and a
// deletion that takes the title's payments, statement lines, cheques and receipt amounts with it.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Clicks "Excluir" on titles prepared in the database and checks both sides of the outcome: what
// was said or opened, and which rows are left. The answers to the questions are queued before the
// click, because the dialogs come up while the click is still running. A title bound to another
// record is refused, a paid one is deleted together with what its payments left behind, and a
// cheque that is no longer pending stops the whole deletion. Messages pile up between reads, so
// they are emptied before a step whose exact texts are compared.
class ExclusaoReceberTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        mensagens();
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        // The hash records are global and would otherwise carry over into the next test.
        registros_hash.clear();
        ContasReceberTest::TearDown();
    }
    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // The cheque's own number also serves as NUMERO_CHEQUE, so tests tell cheques apart by one
    // number. The row must exist before a payment names it.
    void cheque(int numero, const char* status, const QDate& vencimento = kHoje) {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, "
                "CONTA, NUMERO_CHEQUE) VALUES (1, " +
                std::to_string(numero) + ", 12, '" + status + "', 1, DATE '" +
                vencimento.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "', 'MARIA', 3, " + std::to_string(numero) + ")");
    }
    int titulos() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")).value(0).toInt(); }
    // Clicks "Excluir" answering the question `sim` (a notice before it takes an answer too); the
    // gate, when it stays open, is closed.
    QStringList exclui(Driver& d, bool sim = true, bool aviso = true) {
        // Assigning replaces the queue, so an answer left over from an earlier click cannot reach
        // this one. For a paid title the notice takes the first answer and the question the
        // second: with `sim` false the queue is {true, false}, which accepts the notice and says
        // No to the deletion.
        messages().answers = aviso ? std::deque<bool>{true, sim} : std::deque<bool>{sim};
        return comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
    }
};

TEST_F(ExclusaoReceberTest, ABoundTitleIsRefusedBeforeAnyQuestion) {
    struct Caso {
        const char* coluna;
        const char* texto;
    };
    const Caso casos[] = {
        {"NUMERO_RENEGOCIACAO_TITULO", "Atenção: O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
                                       "Impossível Excluir o Registro. Verifique..."},
        {"NUMERO_FECHAMENTO_RECEBER", "Atenção: O Título do Cliente encontra-se Vinculado no Fechamento do Contas a "
                                      "Receber. Impossível Excluir o Registro. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Both cases start from one fresh title, so the column set below is the one thing that
        // binds it.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        titulo(TituloTeste{});
        // The closing gets its row, number 3, and the rows it refers to before the title is
        // pointed at it.
        if (std::string(c.coluna) == "NUMERO_FECHAMENTO_RECEBER") {
            executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'COBRAR')");
            executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')");
            executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1', 'VENDAS')");
            executa("INSERT INTO MOV_FECHAMENTO_RECEBER (EMPRESA, NUMERO, CLIENTE, EMISSAO, VENDEDOR, "
                    "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, 3, 12, DATE '2024-06-01', 12, 1, 1, "
                    "'1')");
        }
        executa(std::string("UPDATE MOV_CONTAS_RECEBER SET ") + c.coluna + " = 3");
        auto j = abre();
        Driver d(j.get());
        mensagens();
        // No window may open and no question may follow: the refusal is the single message,
        // although answers for two were queued.
        EXPECT_EQ(exclui(d), QStringList());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(titulos(), 1);
    }
}

TEST_F(ExclusaoReceberTest, DeletingAPaidTitleReversesItsPaymentsChequesAndReceiptInOneSave) {
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
            "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', 2024, 3, 'X', 'X', 'X')");
    executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
    executa("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR, "
            "VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '007', 2024, 3, 1, 50, 50, 0)");
    // The default value is 100, so two payments of 30 leave the balance of 40 set here.
    TituloTeste t;
    t.saldo = 40;
    t.ultimo_pagamento = kHoje;
    titulo(t);
    TituloTeste outro;
    outro.numero = 2;
    titulo(outro);
    // A payment of another title, there to show that the deletion keeps to the chosen one.
    pagamento(outro, 1, kHoje, 15);  // stays
    pagamento(t, 1, kHoje, 30);
    // Ties the first payment, and not the second, to the receipt 007/2024/3 written above.
    executa("UPDATE MOV_IT_CONTAS_RECEBER SET COMPROVANTE_CAIXA = '007', COMPROVANTE_ANO = 2024, "
            "COMPROVANTE_NUMERO = 3 WHERE NUMERO = 1 AND SEQ = 1");
    cheque(9, "Pendente");
    pagamento(t, 2, kHoje, 30, 0, 0, kCaixa, kChequeCliente, 9);
    // 15 + 30 from the two payments without a cheque; the 30 paid by cheque 9 does not enter the
    // cash account.
    ASSERT_DOUBLE_EQ(saldoConta(kCaixa), 45);
    confereContas();

    auto j = abre();
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    // "Excluir" works on the current row. The title is looked up by the number in column 1, so the
    // test does not depend on the order of the list.
    for (int l = 0; l < g->model()->rowCount(); ++l) {
        if (g->model()->data(g->model()->index(l, 1)).toString() == QStringLiteral("1")) {
            g->setCurrentIndex(g->model()->index(l, 0));
        }
    }
    QCoreApplication::processEvents();
    // Drops what opening the window said; the next read is compared text by text.
    mensagens();
    // The notice is accepted and the question refused, which must leave both titles in place.
    EXPECT_EQ(exclui(d, false), QStringList());
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: O Título do Cliente já foi Pago Parcialmente ou "
                                                       "Integralmente.\rExcluíndo o Título, o sistema irá Estornar os "
                                                       "Pagamentos Efetuados."),
                                        QStringLiteral("Confirmação: Desejas realmente Excluir o Título do Cliente ?")}));
    EXPECT_EQ(titulos(), 2) << "answered No";

    // The same click again, now with Yes to both.
    exclui(d);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CONTAS_RECEBER")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("2|1")});
    // Cheque 9 was still "Pendente", so it does not stop the deletion and goes with its payment.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")).value(0), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 15) << "the 30.00 credit is taken back";
    confereContas();
    // The payment of 30 is taken off the receipt: 50 - 30 = 20 received. VALOR_ORIGINAL goes from
    // 0 to the 50 that stood before, and the hash, not given in the INSERT, must now be filled.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_RECEBIDO, VALOR_ORIGINAL, HASH_MD5 IS NOT NULL FROM "
                                    "MOV_CUPOM_FISCAL_CONDICAO_PAGTO")),
              QStringList{QStringLiteral("20|50|true")});
    // The screens' numbers are looked up by name, so the expected history does not depend on how
    // they were numbered.
    const QString telaReceber =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_receber'")).value(0);
    const QString telaCheque =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_cheque_recebido'")).value(0);
    // Ordered by NUMERO, the history shows the cheque's deletion before the title's, each under
    // its own screen.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS, TELA_SISTEMA FROM HISTORICO_SISTEMA "
                                             "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("MOV_CHEQUE_RECEBIDO|Exclusão|") + telaCheque,
                           QStringLiteral("MOV_CONTAS_RECEBER|Exclusão|") + telaReceber}));
    // Were neither screen registered, both look-ups would give an empty text and the comparison
    // above could not tell them apart.
    EXPECT_NE(telaCheque, telaReceber);
    EXPECT_EQ(g->model()->rowCount(), 1) << "the list is read again";
}

TEST_F(ExclusaoReceberTest, ADepositedChequeStopsTheDeletionEvenWhenItIsThe31st) {
    TituloTeste t;
    // 31 payments of 1 settle the title in full.
    t.valor = 31;
    t.saldo = 0;
    t.ultimo_pagamento = kHoje;
    titulo(t);
    for (int n = 1; n <= 31; ++n) {
        // Due dates rise with the number, so the deposited cheque is last by number and by due
        // date. A check that stopped after 30 cheques would let the deletion through.
        cheque(n, n == 31 ? "Depósito Pendente" : "Pendente", kHoje.addDays(n));
        pagamento(t, n, kHoje, 1, 0, 0, kCaixa, kChequeCliente, n);
    }
    auto j = abre();
    Driver d(j.get());
    // The title has no balance and is missing from the pending list shown at opening; F9 lists all
    // titles, which gives "Excluir" a row to work on.
    d.tecla(Qt::Key_F9);
    const QStringList abertas = exclui(d);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
    // The 30 cheques that could go must stay too: the deletion is all or nothing.
    EXPECT_EQ(titulos(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")).value(0), QStringLiteral("31"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")).value(0), QStringLiteral("31"));
    // The messages are joined because the wording matters here, not which message carries it.
    EXPECT_TRUE(mensagens().join(QLatin1Char('\n')).contains(QStringLiteral("não estão mais com o Status")));
}

}  // namespace
}  // namespace zx::test
