// The tabs of a stored customer cheque in its window: the history the database wrote, newest
// first; the receivable instalments it paid; the payable instalments it paid when passed on,
// with the supplier it went to; and the reason it came back without funds.
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/grade_teste.h"
#include "finance/receivables/umov_cheque_recebido.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

// Builds a customer cheque's whole life directly in the database and checks what each tab of its
// window shows at each stage. The global numero_documento tells the window which cheque to open,
// with 0 meaning a new one, and abre sets it before creating the window. The test stores the
// cheque, links receivable and payable payments to it, passes it on and then marks it as returned,
// opening a fresh window after each change because earlier windows hold the earlier data. Grids
// are compared as lines of text whose first line is the column titles.
class AbasChequeRecebidoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // The inserts below need the base fixture's database, so a base SetUp that failed or
        // skipped must end this one too.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        mensagens();
        // The cheque row refers to bank 1 and city 10, and supplier 30 is the one it is later
        // passed on to.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'ATACADO CENTRAL', '2')");
    }
    void TearDown() override {
        numero_documento = 0;
        ContasReceberTest::TearDown();
    }

    // Cheque 4 of customer 12, 120.00, held on the safe.
    void cheque() {
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, CIDADE, TITULAR, REFERENCIA, STATUS, CONTA) "
                "VALUES (1, 4, 1, '0001', '12345', 500, DATE '2024-06-20', DATE '2024-07-20', 120, 12, "
                "'MARIA DAS DORES', 10, 'MARIA DAS DORES', 'VENDA', 'Pendente', 3)");
        // The cheque was inserted with a fixed number, so the number generator knows nothing of
        // it. The loop uses up numbers until the next one is above 4; otherwise a cheque numbered
        // by the program could collide with this one. Asking for the next number does not consume
        // it, while generating one does.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO")) <= 4) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        }
    }

    // The caller owns the window. It is shown without blocking, so the test can read it line by
    // line and must close it itself with reject.
    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(QStringLiteral("frmmov_cheque_recebido"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // The grid's titles, then its rows, cells joined by "|".
    static QStringList grade(Driver& d, const char* nome) {
        auto* g = d.controle<QTableView>(QString::fromLatin1(nome));
        return grade_visivel(g);
    }
};

TEST_F(AbasChequeRecebidoTest, AStoredChequeShowsItsHistoryWhatItPaidAndWhereItWent) {
    cheque();
    // It paid two instalments of customer 12 (the second partly; each issued 30 days before its due date) ...
    TituloTeste a;
    a.numero = 71;
    a.valor = 70;
    a.referencia = QStringLiteral("VENDA 71");
    titulo(a);
    // A copy of the first instalment, so the number 71, the reference and the customer stay the
    // same, and just the instalment, value and due date differ.
    TituloTeste b = a;
    b.parcela = 2;
    b.valor = 80;
    b.vencimento = QDate(2024, 7, 20);
    titulo(b);
    // The last argument ties the payment to cheque 4. The two amounts add up to the cheque's 120:
    // 70 settles the first instalment, and 50 of 80 leaves 30 open on the second.
    pagamento(a, 1, kHoje, 70, 0, 0, kCofre, kChequeCliente, 4);
    pagamento(b, 1, kHoje, 50, 0, 0, kCofre, kChequeCliente, 4);
    // ... a payment by another cheque is not its own ...
    TituloTeste outro = a;
    // Its values copy the first instalment, but its payment names no cheque 4, so a grid that
    // listed payments without filtering by cheque would show an extra row.
    outro.numero = 72;
    titulo(outro);
    pagamento(outro, 1, kHoje, 10);
    // ... then it was passed on to supplier 30 for one payable instalment.
    executa("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, REFERENCIA) VALUES (1, 'NF', 30, 880, '1', 3, DATE '2024-06-01', "
            "DATE '2024-06-25', 200, 80, 'COMPRA 880')");
    // CHEQUE_RECEBIDO = 4 is the link the passed-on tab follows. The 120 paid fits the title
    // inserted above: 200 less 120 leaves its balance of 80.
    executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, CONTA, FORMA_PAGAMENTO, CHEQUE_RECEBIDO) VALUES (1, 'NF', 30, 880, '1', 3, "
            "1, DATE '2024-06-20', 120, 3, 2, 4)");
    executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Repassado', FORNECEDOR = 30 WHERE NUMERO = 4");
    // The sequence numbers 90 and 91 are set well above those of the rows the database writes by
    // itself, so these two come out on top in newest-first order.
    executa("INSERT INTO MOV_IT_CHEQUE_RECEBIDO (EMPRESA, NUMERO, SEQ, DATA, HORA, HISTORICO, REFERENCIA) "
            "VALUES (1, 4, 90, DATE '2024-06-20', TIME '10:05:00', 'Cheque Repassado ao Fornecedor', 'ATACADO CENTRAL')");
    executa("INSERT INTO MOV_IT_CHEQUE_RECEBIDO (EMPRESA, NUMERO, SEQ, DATA, HORA, HISTORICO, REFERENCIA) "
            "VALUES (1, 4, 91, DATE '2024-06-21', TIME '09:00:00', 'Cheque Cobrado pelo Fornecedor', 'ATACADO')");
    // The database adds history rows of its own, so the expected order and count are read back
    // from the table rather than written out here.
    const QStringList historico =
        linhas(QStringLiteral("SELECT HISTORICO FROM MOV_IT_CHEQUE_RECEBIDO WHERE NUMERO = 4 ORDER BY SEQ DESC"));

    // Kept in a variable because the same rows are used again after the cheque comes back. Valor
    // Pago must stay the last column: the later check rewrites whatever follows the last "|".
    const QStringList vinculados{QStringLiteral("Caixa|Doc|Número|Parc|Seq|Emissão|Vencto|Valor|Referência|Valor Pago"),
                                 QStringLiteral("NF|NF|71|1|1|21/05/2024|20/06/2024|70,00|VENDA 71|70,00"),
                                 QStringLiteral("NF|NF|71|2|1|20/06/2024|20/07/2024|80,00|VENDA 71|50,00")};
    {
        auto j = abre(4);
        ASSERT_TRUE(j->isVisible()) << mensagens().join(QLatin1Char('\n')).toStdString();
        Driver d(j.get());
        const QStringList h = grade(d, "dbhistorico");
        // One line more than the history rows, for the titles. This is an ASSERT because the lines
        // below index into the list.
        ASSERT_EQ(h.size(), historico.size() + 1) << h.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(h.at(0), QStringLiteral("Data|Hora|Histórico|Referência"));
        EXPECT_EQ(h.at(1), QStringLiteral("21/06/2024|09:00:00|Cheque Cobrado pelo Fornecedor|ATACADO"));
        EXPECT_EQ(h.at(2), QStringLiteral("20/06/2024|10:05:00|Cheque Repassado ao Fornecedor|ATACADO CENTRAL"));
        for (int i = 0; i < historico.size(); ++i) {
            EXPECT_TRUE(h.at(i + 1).contains(historico.at(i))) << i;
        }
        EXPECT_EQ(grade(d, "dbpagamentos"), vinculados);
        EXPECT_EQ(grade(d, "dbrepassado"),
                  (QStringList{QStringLiteral("Doc|Número|Parc|Seq|Emissão|Vencto|Valor|Referência|Valor Pago"),
                               QStringLiteral("NF|880|3|1|01/06/2024|25/06/2024|200,00|COMPRA 880|120,00")}));
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("30"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("ATACADO CENTRAL"));
        // The cheque has been passed on but not returned, so there is no reason to show yet.
        EXPECT_EQ(d.texto(QStringLiteral("edtmotivo_devolucao_cheque")), QString());
        j->reject();
    }

    // Back from the supplier unpaid: the reason shows, and the instalments it paid are open again
    // (the database took the payments back to 0).
    executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Cheque s/ Fundo', MOTIVO_DEVOLUCAO_CHEQUE = 'INSUFICIENCIA DE "
            "FUNDOS' WHERE NUMERO = 4");
    {
        // A new window is needed to load the changed status; the earlier one was closed before the
        // update.
        auto j = abre(4);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtmotivo_devolucao_cheque")), QStringLiteral("INSUFICIENCIA DE FUNDOS"));
        QStringList zerados = vinculados;
        // Starts at 1 to leave the titles alone. Each row is cut at its last "|" and given a new
        // amount: "...|VENDA 71|70,00" becomes "...|VENDA 71|0,00". The rows themselves must
        // remain, since the payments are zeroed and not deleted.
        for (int i = 1; i < zerados.size(); ++i) {
            zerados[i] = zerados[i].left(zerados[i].lastIndexOf(QLatin1Char('|'))) + QStringLiteral("|0,00");
        }
        EXPECT_EQ(grade(d, "dbpagamentos"), zerados);
        j->reject();
    }

    // A new cheque has none of them.
    auto n = abre(0);
    Driver dn(n.get());
    // A single line is the titles alone, so each grid is empty.
    for (const char* g : {"dbhistorico", "dbpagamentos", "dbrepassado"}) {
        EXPECT_EQ(grade(dn, g).size(), 1) << g;
    }
    EXPECT_EQ(dn.texto(QStringLiteral("edtnome_fornecedor")), QString());
    n->reject();
}

}  // namespace
}  // namespace zx::test
