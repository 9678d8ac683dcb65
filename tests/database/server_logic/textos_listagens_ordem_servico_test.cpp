/*
 * Checks the selectable procedures that list and fetch service orders, their items and the history
 * of a person or product. One fixture seeds the orders, and four tests read them through juntas,
 * whose result is one text with '|' between columns and a space between rows. The first argument
 * of each procedure is a mode word that picks the kind of answer, and the later ones narrow it.
 * Expected texts are tied to the seeded numbers, so a new order or item in SetUp can change
 * several of them.
 */
#include "database/server_logic/transporte_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Workshop orders 1 (customer 200, vehicle 5, "Aberta"), 2 (customer 200, no vehicle,
// "Alterada"), 3 (customer 210 without city, vehicle 5, "Faturada"), 4 (no status); technical
// orders 10 (customer 200, equipment 9 with prescription 3, technician 220, "Aberta"),
// 11 (customer 210, equipment 8 not registered, technician 0, "Cancelada"); items of order 10:
// 1 "Não", 2 "Sim", 3 NULL, 4 "Não" by employee 220; another company's order 1.
class ListagensOrdemServicoTest : public test::TransporteTest {
protected:
    void SetUp() override {
        TransporteTest::SetUp();
        // The base SetUp returns normally even when it failed or skipped, so its outcome has to be
        // asked for before any row is written.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The updates of person 200 and product 10 need rows from the base fixture; an UPDATE that
        // matches nothing passes in silence and would leave the city or tax code unset. Company 2
        // reuses order number 1, customer 200 and vehicle 5, so a query that ignored the company
        // would show an extra row.
        sqls({
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (1, 'LONDRINA', 'PR')",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME) VALUES (2, 'SEM ESTADO')",
            "UPDATE CAD_PESSOA SET CIDADE = 1, FONE_01 = '4333334444', CELULAR = '43999990000', "
            "ENDERECO = 'RUA A', BAIRRO = 'CENTRO', CLI_PERCENTUAL_DESCONTO_VENDA = 5 "
            "WHERE CADASTRO = 200",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (210, 'SEM CIDADE')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (220, 'TECNICO', 2)",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (230, 'SEGURADORA', 1)",
            "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, ANO_FABRICACAO, "
            "ANO_MODELO, COR, KM, NUMERO_CHASSIS, FROTA_VEICULO) VALUES (1, 5, 'GOL', "
            "'ABC1234', 2010, 2011, 'AZUL', 90000, '9BW', 'F1')",
            "INSERT INTO CAD_MEDICO (CADASTRO, NOME) VALUES (40, 'DR HOUSE')",
            "INSERT INTO MOV_RECEITA_MEDICA (EMPRESA, NUMERO, DATA_CONSULTA, MEDICO, "
            "ESFERICO_DIREITO, ALTURA_ESQUERDO, ARMACAO, TIPO_LENTE) VALUES (1, 3, "
            "DATE '2020-02-03', 40, 1.25, 18, 'ACETATO', 'MULTIFOCAL')",
            "INSERT INTO CAD_EQUIPAMENTO (EMPRESA, CADASTRO, DESCRICAO, MARCA, MODELO, "
            "NUMERO_SERIE, RECEITA_MEDICA) VALUES (1, 9, 'OCULOS', 'RAYBAN', 'RB1', 'S9', 3)",
            "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME) VALUES (1, 2, 'MARIA')",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, VEICULO, STATUS, "
            "ATENDENTE, SEGURADORA, TOTAL_ORDEM_SERVICO, EMISSAO, DETALHAMENTO_PROBLEMA, "
            "CAIXA_ECF, DAV_IMPRESSO_DATA) VALUES (1, 1, 'FREIO', 200, 5, 'Aberta', 220, 230, "
            "100, DATE '2024-05-06', 'BARULHO', '001', TIMESTAMP '2024-05-07 10:11:12')",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, STATUS, "
            "TOTAL_ORDEM_SERVICO) VALUES (1, 2, 'VERSAO VELHA', 200, 'Alterada', 40)",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, VEICULO, STATUS, "
            "TOTAL_ORDEM_SERVICO) VALUES (1, 3, 'OLEO', 210, 5, 'Faturada', 60)",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE) "
            "VALUES (1, 4, 'SEM STATUS', 200)",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, EQUIPAMENTO, "
            "TECNICO, STATUS, TOTAL_ORDEM_SERVICO, VALOR_ORCAMENTO, STATUS_ORCAMENTO, "
            "USUARIO_SISTEMA_ORCAMENTO, HORA_FECHAMENTO_TECNICO) VALUES (1, 10, 'LENTE', 200, "
            "9, 220, 'Aberta', 300, 280, 'Aprovado', 2, '17:30')",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, EQUIPAMENTO, "
            "TECNICO, STATUS, TOTAL_ORDEM_SERVICO) VALUES (1, 11, 'ARO', 210, 8, 0, "
            "'Cancelada', 20)",
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, CLIENTE, VEICULO, STATUS) "
            "VALUES (2, 1, 'OUTRA EMPRESA', 200, 5, 'Aberta')",
            "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
            "QUANTIDADE, VALOR, TOTAL, ITEM_CANCELADO) VALUES (1, 10, 1, 10, 'PARAFUSO', 2, 15, "
            "30, 'Não')",
            "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, "
            "TOTAL, ITEM_CANCELADO) VALUES (1, 10, 2, 10, 1, 15, 15, 'Sim')",
            "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, "
            "TOTAL, ITEM_CANCELADO) VALUES (1, 10, 3, 11, 1, 40, 40, NULL)",
            "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, "
            "TOTAL, ITEM_CANCELADO, FUNCIONARIO, PERCENTUAL_COMISSAO) VALUES (1, 10, 4, NULL, 1, "
            "80, 80, 'Não', 220, 10)",
            "UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '060', PESO_BRUTO = 0.25 WHERE CADASTRO = 10",
        });
    }
};

TEST_F(ListagensOrdemServicoTest, ListModesNarrowByCustomerVehicleOrEquipmentAndStatus) {
    struct Caso {
        const char* nome;
        // Queries that return several orders sort by NUMERO, because the comparison depends on row
        // order.
        const char* consulta;
        // An empty text stands for no rows. Long results are built from adjacent literals, so a
        // literal that ends a row needs its trailing space unless it is the last; without it two
        // rows would fuse into something like null10.
        const char* esperado;
    } const casos[] = {
        // Both kinds share the table: the workshop list shows technical orders too.
        {"workshop: every status but superseded versions; an order without status never",
         "SELECT NUMERO, CLIENTE, NOME_CLIENTE, CIDADE_CLIENTE, PLACA_VEICULO, STATUS, "
         "TOTAL_ORDEM_SERVICO, DAV_IMPRESSO_DATA, ESTADO_CLIENTE, NOME_ATENDENTE, OBSERVACAO "
         "FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', 1, 0, 0, 'Todos', 0) ORDER BY NUMERO",
         "1|200|CLIENTE UM|LONDRINA|ABC1234|Aberta|100|2024-05-07|null|null|null "
         "3|210|SEM CIDADE|null|ABC1234|Faturada|60|null|null|null|null "
         "10|200|CLIENTE UM|LONDRINA|null|Aberta|300|null|null|null|null "
         "11|210|SEM CIDADE|null|null|Cancelada|20|null|null|null|null"},
        {"workshop: customer and vehicle together",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', 1, 200, 5, 'Todos', 0)",
         "1"},
        {"workshop: vehicle alone",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', 1, NULL, 5, 'Todos', 0) "
         "ORDER BY NUMERO",
         "1 3"},
        {"workshop: customer alone, superseded versions asked by name",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', 1, 200, NULL, "
         "'Alterada', 0)",
         "2"},
        {"workshop: no status asked gives nothing",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Gerenciar', 1, 0, 0, NULL, 0)", ""},
        {"workshop: the mode word is compared exactly",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO_MECANICA('gerenciar', 1, 0, 0, 'Todos', 0)", ""},
        {"technical: a technician's orders, the city with its state",
         "SELECT NUMERO, CIDADE_CLIENTE, DESCRICAO_EQUIPAMENTO, MARCA_EQUIPAMENTO, "
         "MODELO_EQUIPAMENTO, NUMERO_SERIE_EQUIPAMENTO, NOME_TECNICO, TOTAL_ORDEM_SERVICO "
         "FROM PRO_MOV_ORDEM_SERVICO('Tecnico', 1, 0, 220, 0, 'Todos', 0)",
         "10|LONDRINA - PR|OCULOS|RAYBAN|RB1|S9|TECNICO|null"},
        {"technical: technician 0 lists the orders of technician 0",
         "SELECT NUMERO, DESCRICAO_EQUIPAMENTO FROM PRO_MOV_ORDEM_SERVICO('Tecnico', 1, 0, 0, 0, "
         "'Cancelada', 0)",
         "11|null"},
        {"technical: management adds the totals and the budget",
         "SELECT NUMERO, TOTAL_ORDEM_SERVICO, VALOR_ORCAMENTO, STATUS_ORCAMENTO FROM "
         "PRO_MOV_ORDEM_SERVICO('Gerenciar', 1, 0, 0, 0, 'Todos', 0) ORDER BY NUMERO",
         "1|100|null|null 3|60|null|null 10|300|280|Aprovado 11|20|null|null"},
        {"technical: equipment and customer together",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO('Gerenciar', 1, 210, 0, 8, 'Todos', 0)", "11"},
        {"technical: equipment alone",
         "SELECT NUMERO FROM PRO_MOV_ORDEM_SERVICO('Gerenciar', 1, 0, 0, 9, 'Todos', 0)", "10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Vehicle 5 alone must give "1 3". Order 1 of company 2 has that vehicle too and would
        // turn the text into "1 1 3".
        EXPECT_EQ(juntas(QString::fromUtf8(c.consulta)), c.esperado);
    }
}

// 'Select' goes by the order number in the last argument: the other filters are 0 and the status
// is NULL, which in the workshop list gives nothing. For a number with no order even EMPRESA is
// NULL, although 1 was passed in, so the row count cannot tell a missing order from a found one.
TEST_F(ListagensOrdemServicoTest, SelectGivesTheWholeOrderOrOneEmptyRow) {
    struct Caso {
        const char* nome;
        const char* consulta;
        // The city text joins name and state with " - " and is NULL as a whole when the customer
        // has no city. Model and serial are expected NULL here, although the technician's list
        // returns RB1 and S9 for the same equipment.
        const char* esperado;
    } const casos[] = {
        {"workshop order with its people, vehicle and insurer",
         "SELECT NUMERO, NOME_CLIENTE, CIDADE_CLIENTE, ESTADO_CLIENTE, FONE_01_CLIENTE, "
         "PERCENTUAL_DESCONTO_CLIENTE, NOME_ATENDENTE, DESCRICAO_VEICULO, KM_VEICULO, "
         "FROTA_VEICULO, CAST(DETALHAMENTO_PROBLEMA AS VARCHAR(20)), CAIXA_ECF, NOME_SEGURADORA, "
         "ESTADO_SEGURADORA, DAV_IMPRESSO_DATA "
         "FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Select', 1, 0, 0, NULL, 1)",
         "1|CLIENTE UM|LONDRINA - PR|PR|4333334444|5|TECNICO|GOL|90000|F1|BARULHO|001|SEGURADORA|"
         "PR|2024-05-07"},
        {"a missing order: one row of NULLs",
         "SELECT EMPRESA, NUMERO, DESCRICAO, NOME_CLIENTE FROM "
         "PRO_MOV_ORDEM_SERVICO_MECANICA('Select', 1, 0, 0, NULL, 99)",
         "null|null|null|null"},
        {"a customer without a city: no city text",
         "SELECT NUMERO, CIDADE_CLIENTE FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Select', 1, 0, 0, "
         "NULL, 3)",
         "3|null"},
        {"technical order with budget user, prescription and doctor; no model or serial",
         "SELECT NUMERO, ENDERECO_CLIENTE, BAIRRO_CLIENTE, DESCRICAO_EQUIPAMENTO, "
         "MARCA_EQUIPAMENTO, MODELO_EQUIPAMENTO, NUMERO_SERIE_EQUIPAMENTO, NOME_TECNICO, "
         "HORA_FECHAMENTO_TECNICO, NOME_USUARIO_ORCAMENTO, NUMERO_RECEITA, "
         "DATA_CONSULTA_RECEITA, NOME_MEDICO_RECEITA, ESFERICO_DIREITO_RECEITA, "
         "ALTURA_ESQUERDO_RECEITA, ARMACAO_RECEITA, TIPO_LENTE_RECEITA "
         "FROM PRO_MOV_ORDEM_SERVICO('Select', 1, 0, 0, 0, NULL, 10)",
         "10|RUA A|CENTRO|OCULOS|RAYBAN|null|null|TECNICO|17:30|MARIA|3|2020-02-03|DR HOUSE|"
         "1.25|18|ACETATO|MULTIFOCAL"},
        {"technical: a missing order gives one empty row",
         "SELECT COUNT(*), MAX(NUMERO) FROM PRO_MOV_ORDEM_SERVICO('Select', 1, 0, 0, 0, NULL, 99)",
         "1|null"},
        {"technical: an unknown mode gives nothing",
         "SELECT COUNT(*) FROM PRO_MOV_ORDEM_SERVICO('Outro', 1, 0, 0, 0, 'Todos', 10)", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The unknown mode is tried with order 10, which exists, so its count of 0 can come only
        // from the word.
        EXPECT_EQ(juntas(QString::fromUtf8(c.consulta)), c.esperado);
    }
}

// Of the four items of order 10 only 1 and 4 come back: a NULL in ITEM_CANCELADO drops the item
// just as 'Sim' does. Item 4 has no product, so its tax code and weight are NULL, but the row
// stays.
TEST_F(ListagensOrdemServicoTest, ItemsLeaveOutCancelledOnesAndCarryTheProductAsItIsNow) {
    struct Caso {
        const char* nome;
        const char* consulta;
        // The item queries have no ORDER BY, so this text also relies on the procedure delivering
        // item 1 before item 4.
        const char* esperado;
    } const casos[] = {
        {"workshop items with the employee",
         "SELECT SEQ, DESCRICAO_PRODUTO, TOTAL, ITEM_CANCELADO, TRIBUTO_ICMS, PESO_BRUTO, "
         "FUNCIONARIO, NOME_FUNCIONARIO, PERCENTUAL_COMISSAO "
         "FROM PRO_MOV_IT_ORDEM_MECANICA('Select', 1, 10)",
         "1|PARAFUSO|30|Não|060|0.25|null|null|null 4|null|80|Não|null|null|220|TECNICO|10"},
        {"technical items: the same rows",
         "SELECT SEQ, TOTAL, TRIBUTO_ICMS FROM PRO_MOV_IT_ORDEM_SERVICO('Select', 1, 10)",
         "1|30|060 4|80|null"},
        {"another event word gives nothing",
         "SELECT COUNT(*) FROM PRO_MOV_IT_ORDEM_SERVICO('select', 1, 10)", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(juntas(QString::fromUtf8(c.consulta)), c.esperado);
    }
    // The product's columns follow the product, not the item as it was entered.
    sql(QStringLiteral("UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '000' WHERE CADASTRO = 10"));
    // The item row has not been touched since SetUp, when the product had 060, so 000 shows that
    // the code is read from CAD_PRODUTO at query time. This has to follow the loop, whose cases
    // expect 060.
    EXPECT_EQ(juntas(QStringLiteral("SELECT TRIBUTO_ICMS FROM PRO_MOV_IT_ORDEM_SERVICO('Select', "
                                    "1, 10) WHERE SEQ = 1")),
              "000");
}

TEST_F(ListagensOrdemServicoTest, HistoryTotalsEqualTheSumOfTheirLists) {
    struct Caso {
        const char* nome;
        // Both rows of product 10 belong to order 10, so sorting by NUMERO would not fix their
        // order; TOTAL puts 15 before 30.
        const char* consulta;
        const char* esperado;
    } const casos[] = {
        {"a person's orders in every status, the equipment of technical ones",
         "SELECT NUMERO, STATUS, TOTAL_ORDEM_SERVICO, DESCRICAO_EQUIPAMENTO, CLIENTE, "
         "NOME_CLIENTE FROM PRO_HIST_ORDEM_SERVICO('Cliente', 1, 200, 0) ORDER BY NUMERO",
         "1|Aberta|100|null|null|null 2|Alterada|40|null|null|null "
         "4|null|null|null|null|null 10|Aberta|300|OCULOS|null|null"},
        {"the person's total",
         "SELECT TOTAL_ORDEM_SERVICO, NUMERO FROM "
         "PRO_HIST_ORDEM_SERVICO('Total Cliente', 1, 200, 0)",
         "440|null"},
        {"a person without orders: one row without total",
         "SELECT TOTAL_ORDEM_SERVICO FROM PRO_HIST_ORDEM_SERVICO('Total Cliente', 1, 300, 0)",
         "null"},
        {"a product's items, cancelled ones included, with the order and customer",
         "SELECT NUMERO, QUANTIDADE, TOTAL, ITEM_CANCELADO, DESCRICAO, CLIENTE, NOME_CLIENTE, "
         "STATUS FROM PRO_HIST_ORDEM_SERVICO('Produto', 1, 0, 10) ORDER BY TOTAL",
         "10|1|15|Sim|LENTE|200|CLIENTE UM|Aberta 10|2|30|Não|LENTE|200|CLIENTE UM|Aberta"},
        {"the product's total",
         "SELECT TOTAL FROM PRO_HIST_ORDEM_SERVICO('Total Produto', 1, 0, 10)", "45"},
        {"an unknown event", "SELECT COUNT(*) FROM PRO_HIST_ORDEM_SERVICO('Total', 1, 200, 10)",
         "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The last case passes a person and a product that both have rows, so its 0 shows that
        // 'Total' is not taken as a short form of the longer words.
        EXPECT_EQ(juntas(QString::fromUtf8(c.consulta)), c.esperado);
    }
}

}  // namespace
}  // namespace zx
