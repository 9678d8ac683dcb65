// What the database does with a purchase order's vehicle cost and payables, whatever window or
// tool writes the order row.

#include "finance/payables/fixture_pagar.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class OrdemCompraBancoTest : public ContasPagarTest {
protected:
    static constexpr int kFornecedorDois = 34;
    static constexpr int kVeiculo = 7;
    static constexpr int kOutroVeiculo = 8;

    void SetUp() override {
        ContasPagarTest::SetUp();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (34, 'FORNECEDOR DOIS', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 7, 'CAMINHAO', 'ABC-1234')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 8, 'FURGAO', 'XYZ-9876')");
        // A cost typed on the vehicle itself, kept by everything below.
        executa("INSERT INTO CAD_IT_VEICULO_DESPESA (EMPRESA, VEICULO, SEQ, EMISSAO, DESCRICAO, VALOR) "
                "VALUES (1, 7, 1, DATE '2024-05-01', 'LAVAGEM', 20)");
    }

    void ordem(int numero, const char* status, int veiculo, double valor = 350) {
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, DATA_RECEBIMENTO, FORNECEDOR, DESCRICAO, "
                "VEICULO, FUNCIONARIO, STATUS, VALOR) VALUES (1, " +
                std::to_string(numero) + ", DATE '2024-06-10', DATE '2024-06-15', 30, 'PNEUS', " +
                (veiculo > 0 ? std::to_string(veiculo) : std::string("NULL")) + ", 33, '" + status + "', " +
                std::to_string(valor) + ")");
    }
    // Two instalments of 175.00 under `fornecedor`; the first paid in cash when asked.
    void titulosOrdem(int numero, bool pagaPrimeira, int fornecedor = kFornecedor) {
        for (int parcela : {1, 2}) {
            TituloPagarTeste t;
            t.documento = QStringLiteral("OC");
            t.fornecedor = fornecedor;
            t.numero = numero;
            t.parcela = parcela;
            t.valor = 175;
            t.referencia = QStringLiteral("PNEUS");
            tituloPagar(t);
            if (parcela == 1 && pagaPrimeira) {
                pagamentoPagar(t, 1, 175, kCaixa, kDinheiro);
                executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE DOCUMENTO = 'OC' AND "
                        "NUMERO = " + std::to_string(numero) + " AND PARCELA = 1");
            }
        }
    }
    QStringList custos() {
        return linhas(QStringLiteral("SELECT VEICULO, EMISSAO, DESCRICAO, VALOR, DOCUMENTO, FORNECEDOR, NUMERO "
                                     "FROM CAD_IT_VEICULO_DESPESA ORDER BY VEICULO, SEQ"));
    }
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT DOCUMENTO, FORNECEDOR, NUMERO, PARCELA FROM MOV_CONTAS_PAGAR "
                                     "ORDER BY DOCUMENTO, NUMERO, FORNECEDOR, PARCELA"));
    }
    QStringList pagamentos() {
        return linhas(QStringLiteral("SELECT DOCUMENTO, FORNECEDOR, NUMERO, PARCELA FROM MOV_IT_CONTAS_PAGAR "
                                     "ORDER BY DOCUMENTO, NUMERO, PARCELA"));
    }
};

const QString kLavagem = QStringLiteral("7|2024-05-01|LAVAGEM|20|<null>|<null>|<null>");

// A closed order charged to a vehicle is one of its costs: inserted closed or closed later, kept in
// step while closed, moved with the vehicle, gone when reopened or deleted. An open order is none.
TEST_F(OrdemCompraBancoTest, TheVehicleCostFollowsTheClosedOrder) {
    ordem(1, "Pendente", kVeiculo);
    ordem(2, "Fechada", 0);
    EXPECT_EQ(custos(), QStringList{kLavagem}) << "open or without a vehicle: no cost";

    executa("UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Fechada' WHERE NUMERO = 1");
    const QString copia = QStringLiteral("7|2024-06-15|PNEUS|350|OC|30|1");
    EXPECT_EQ(custos(), (QStringList{kLavagem, copia}));

    executa("UPDATE MOV_ORDEM_COMPRA SET VALOR = 400, DATA_RECEBIMENTO = DATE '2024-06-16', FORNECEDOR = 34 "
            "WHERE NUMERO = 1");
    EXPECT_EQ(custos(), (QStringList{kLavagem, QStringLiteral("7|2024-06-16|PNEUS|400|OC|34|1")}));

    executa("UPDATE MOV_ORDEM_COMPRA SET VEICULO = 8 WHERE NUMERO = 1");
    EXPECT_EQ(custos(), (QStringList{kLavagem, QStringLiteral("8|2024-06-16|PNEUS|400|OC|34|1")}));

    executa("UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Pendente' WHERE NUMERO = 1");
    EXPECT_EQ(custos(), QStringList{kLavagem});

    ordem(3, "Fechada", kVeiculo, 99);
    EXPECT_EQ(custos(), (QStringList{kLavagem, QStringLiteral("7|2024-06-15|PNEUS|99|OC|30|3")}));
    executa("DELETE FROM MOV_ORDEM_COMPRA WHERE NUMERO = 3");
    EXPECT_EQ(custos(), QStringList{kLavagem});
}

// Reopening or deleting a closed order takes its titles and their payments with it, payments
// first: the cash line is reversed and every balance still adds up. Other documents stay.
TEST_F(OrdemCompraBancoTest, ReopeningOrDeletingTakesTheTitlesAndReversesThePayments) {
    const struct {
        const char* nome;
        const char* comando;
    } casos[] = {
        {"reopened", "UPDATE MOV_ORDEM_COMPRA SET STATUS = 'Pendente' WHERE NUMERO = 1"},
        {"deleted", "DELETE FROM MOV_ORDEM_COMPRA WHERE NUMERO = 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ordem(1, "Fechada", kVeiculo);
        titulosOrdem(1, true);
        // Same number under another document, another number of the same supplier.
        TituloPagarTeste nota;
        nota.numero = 1;
        tituloPagar(nota);
        titulosOrdem(2, false);
        const double caixaAntes = saldoConta(kCaixa);

        executa(c.comando);

        EXPECT_EQ(titulos(), (QStringList{"NF|30|1|1", "OC|30|2|1", "OC|30|2|2"}));
        EXPECT_EQ(pagamentos(), QStringList());
        EXPECT_NEAR(saldoConta(kCaixa), caixaAntes + 175, 0.005) << "the payment's line reversed";
        confereContas();
        conferePagar();

        executa("DELETE FROM MOV_ORDEM_COMPRA");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
    }
}

// A closed order's new supplier takes over the titles nothing was paid on; a plain save of the
// same supplier leaves them where they are.
TEST_F(OrdemCompraBancoTest, ANewSupplierTakesOverTheUnpaidTitles) {
    ordem(1, "Fechada", 0);
    titulosOrdem(1, false);
    executa("UPDATE MOV_ORDEM_COMPRA SET DESCRICAO = 'PNEUS NOVOS' WHERE NUMERO = 1");
    EXPECT_EQ(titulos(), (QStringList{"OC|30|1|1", "OC|30|1|2"}));

    executa("UPDATE MOV_ORDEM_COMPRA SET FORNECEDOR = 34 WHERE NUMERO = 1");
    EXPECT_EQ(titulos(), (QStringList{"OC|34|1|1", "OC|34|1|2"}));
    conferePagar();
}

}  // namespace
}  // namespace zx::test
