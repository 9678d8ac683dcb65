// Every open status of a service order holds its reservation until the order is invoiced,
// replaced by a new version, cancelled or deleted; the closed ones release nothing more.
#include "database/server_logic/servicos_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class OrdemServicoSituacoesTest : public test::ServicosTest {
protected:
    // Order 1 in `status` holding product 10 x 5; the reserved stock as the order's items left it.
    void ordem(const QString& status) {
        sqls({"DELETE FROM MOV_IT_ORDEM_SERVICO_ESPELHO", "DELETE FROM MOV_IT_ORDEM_SERVICO",
              "DELETE FROM MOV_ORDEM_SERVICO", "UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = 0",
              "UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '2'"});
        sql(QStringLiteral("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, STATUS, CLIENTE) "
                           "VALUES (1, 1, '%1', 200)")
                .arg(status));
        sqls({"INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
              "ITEM_CANCELADO) VALUES (1, 1, 1, 10, 5, 'Não')"});
    }
    std::string reservado() {
        return valor(QStringLiteral("SELECT ESTOQUE_EMPENHADO FROM CAD_PRODUTO WHERE CADASTRO = 10"));
    }
};

TEST_F(OrdemServicoSituacoesTest, EachOpenStatusReleasesOnlyWhenTheOrderLeavesTheOpenOnes) {
    struct Caso {
        const char* de;
        const char* comando;
        const char* reservado;
    } const casos[] = {
        {"Aberta", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'", "0"},
        {"Aguardando Peça", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Faturada'", "0"},
        {"Aguardando Peça", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Cancelada'", "0"},
        {"Aguardando Peça", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Alterada'", "0"},
        {"Aguardando Peça", "DELETE FROM MOV_ORDEM_SERVICO", "0"},
        {"Aguardando Peça", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Concluida'", "5"},
        {"Concluida", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Cancelada'", "0"},
        {"Fechada", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Alterada'", "0"},
        {"Fechada", "DELETE FROM MOV_ORDEM_SERVICO", "0"},
        // Inserted into an order already closed, the item reserves (the item triggers do not
        // look at the order); the closed order then releases nothing more.
        {"Alterada", "UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Cancelada'", "5"},
        {"Cancelada", "DELETE FROM MOV_ORDEM_SERVICO", "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " / " + c.comando);
        ordem(QString::fromUtf8(c.de));
        ASSERT_EQ(reservado(), "5");
        sql(QString::fromUtf8(c.comando));
        EXPECT_EQ(reservado(), c.reservado);
    }
}

}  // namespace
}  // namespace zx
