// Customer balances, the fiscal printer's tax code and the quantity steps and barcode rows of a
// product, on the template database.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"

#include <cmath>

namespace zx::test {
namespace rotinas_venda {

// Runs the sales routines against rows inserted by each test and compares the returned balances,
// codes and percentages with worked figures. The routines take much of their input from globals:
// the selected customer, the clock, the printer's rate table and the company settings loaded into
// the session. SetUp, the helpers and the tests therefore put those in place before a call, and
// TearDown puts the clock, rate table and customer back so that nothing leaks into the next test.
// Company settings go through empresa(), which reloads the session after its UPDATE.
class RotinasVendaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // The lambda reads hoje_ at each call, so a test moves the clock just by assigning hoje_.
        // It captures this, which is why TearDown must replace it before the fixture is destroyed.
        relogio = [this] { return QDateTime(hoje_, QTime(10, 0)); };
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE DEZ')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (20, 'CONVENIO VINTE')");
        cliente_selecionado = 10;
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        aliquotas_impressora = {};
        cliente_selecionado = 0;
        JanelaTest::TearDown();
    }
    // Takes the text of a SET clause. The reload has to follow the UPDATE, or the session would
    // keep the previous settings.
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // An open title of customer 10: its balance, due date, last payment and agreement partner.
    void titulo(int parcela, double saldo, const QDate& vencimento, const QDate& pago = {}, int convenio = 0) {
        // VALOR and SALDO both receive the balance. An invalid payment date and partner 0 are
        // written as NULL, meaning never paid and an ordinary title. The document numbers are
        // fixed, so PARCELA is what tells a test's titles apart.
        executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, EMISSAO, "
                "VENCIMENTO, VALOR, SALDO, ULTIMA_DATA_PAGAMENTO, CONVENIO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', " +
                std::to_string(parcela) + ", '2023-01-01', '" + vencimento.toString(Qt::ISODate).toStdString() +
                "', " + std::to_string(saldo) + ", " + std::to_string(saldo) + ", " +
                (pago.isValid() ? "'" + pago.toString(Qt::ISODate).toStdString() + "'" : std::string("NULL")) + ", " +
                (convenio ? std::to_string(convenio) : std::string("NULL")) + ", 1)");
    }
    QDate hoje_{2023, 3, 10};
};

// Interest is the monthly rate spread over 30 days: 1000 at 2% for 10 days is 6.67. It starts only
// when the delay exceeds the tolerance, so 10 days against 10 adds nothing. A title with a payment
// ignores the tolerance and counts from the later of due date and payment: paid 3 days ago gives
// 2.00, paid 20 days ago still gives the full 10 days.
TEST_F(RotinasVendaTest, LateInterestFollowsTheToleranceAndTheLastPayment) {
    struct Caso {
        const char* nome;
        int tolerancia;
        int dias_atraso;      // of the due date
        int dias_pagamento;   // days ago of the last payment (-1: never paid)
        // Despite the column's name, "1" lets interest be charged and "2" exempts the customer.
        const char* nao_cobrar;
        double esperado;
    } casos[] = {
        {"ten days late, tolerance 5", 5, 10, -1, "1", 1006.67},
        {"ten days late, tolerance 10", 10, 10, -1, "1", 1000.00},
        {"customer without interest", 5, 10, -1, "2", 1000.00},
        {"partly paid after the due date, no tolerance", 10, 10, 3, "1", 1002.00},
        {"partly paid before the due date", 10, 10, 20, "1", 1006.67},
        {"paid today", 0, 10, 0, "1", 1000.00},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case inserts parcel 1 again, and a title left from the case before would add to the
        // balance.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        empresa("TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = " + std::to_string(c.tolerancia));
        executa(std::string("UPDATE CAD_PESSOA SET CLI_NAO_COBRAR_JUROS_MENSAL = '") + c.nao_cobrar +
                "' WHERE CADASTRO = 10");
        titulo(1, 1000, hoje_.addDays(-c.dias_atraso), c.dias_pagamento < 0 ? QDate() : hoje_.addDays(-c.dias_pagamento));
        // The tight tolerance also checks rounding to cents: an unrounded 1006.666... would fail.
        EXPECT_NEAR(calcula_saldo_devedor_cliente(), c.esperado, 1e-9);
        // This global holds the monthly rate, not an amount: it is 2 even where no interest was
        // added, and 0 for an exempt customer.
        EXPECT_EQ(valor_juros_calculado, c.nao_cobrar[0] == '2' ? 0.0 : 2.0);
    }
}

TEST_F(RotinasVendaTest, AgreementTitlesCountOnlyInTheirClosingPeriod) {
    // With no interest, the late ordinary title stays at exactly 100.
    empresa("TAXA_JUROS_MENSAL = 0");
    titulo(1, 100, QDate(2023, 2, 28));   // ordinary, late
    // The agreement amounts double from 10 to 160, so a wrong sum shows which titles were taken.
    titulo(2, 10, QDate(2023, 2, 28), {}, 20);
    titulo(3, 20, QDate(2023, 3, 1), {}, 20);
    titulo(4, 40, QDate(2023, 3, 28), {}, 20);
    titulo(5, 80, QDate(2023, 3, 29), {}, 20);
    titulo(6, 160, QDate(2023, 2, 11), {}, 20);
    // Agreement titles stay out of the ordinary balance, even those already past due.
    EXPECT_DOUBLE_EQ(calcula_saldo_devedor_cliente(), 100.0);
    struct Caso {
        // The period runs from the day after one closing to the next closing, both ends included.
        // On 5 March with day 10 it takes 10 + 20 + 160 = 190; on 15 March that closing has
        // passed, leaving 40 + 80 = 120. Days 0 and 29 yield no balance.
        QDate hoje;
        int dia;
        double esperado;
    } casos[] = {
        {{2023, 3, 10}, 28, 60.0},   // 1 to 28 March: no 29 February in a common year
        {{2023, 3, 5}, 10, 190.0},   // 11 February to 10 March
        {{2023, 3, 15}, 10, 120.0},  // 11 March to 10 April
        {{2023, 3, 10}, 0, 0.0},
        {{2023, 3, 10}, 29, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString().toStdString() + " " + std::to_string(c.dia));
        hoje_ = c.hoje;
        EXPECT_DOUBLE_EQ(calcula_saldo_convenio_cliente(c.dia), c.esperado);
    }
}

TEST_F(RotinasVendaTest, FidelityCardBalancesComeFromTheirTitles) {
    titulo(1, 50, hoje_);
    titulo(2, 50, hoje_);
    titulo(3, 50, hoje_);
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO_CARTAO_FIDELIDADE = 7.5, STATUS_CARTAO_FIDELIDADE = 'Creditado' "
            "WHERE PARCELA < 3");
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO_CARTAO_FIDELIDADE = 4, STATUS_CARTAO_FIDELIDADE = 'Bloqueado' "
            "WHERE PARCELA = 3");
    // Two credited titles of 7.5 make 15. The 50 owed on each title plays no part, and the blocked
    // 4 is reported separately.
    EXPECT_DOUBLE_EQ(busca_saldo_disponivel_cartao(), 15.0);
    EXPECT_DOUBLE_EQ(busca_saldo_bloqueado_cartao(), 4.0);
    cliente_selecionado = 20;
    EXPECT_DOUBLE_EQ(busca_saldo_disponivel_cartao(), 0.0);
}

// A code is the two-digit table position, T for goods or S for services, and the rate times 100 in
// four digits: 17 at position 2 gives 02T1700. A rate that isn't found gives an empty code. With
// an empty table, 7, 12, 17 and 25 fall back to positions 1 to 4.
TEST_F(RotinasVendaTest, FiscalPrinterCodesFollowTheProgrammedRates) {
    const QString servico = QStringLiteral("Prestação de Serviço");
    const QString mercadoria = QStringLiteral("Mercadoria");
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> tabela;
        QString tipo;
        const char* cst;
        double aliquota;
        const char* esperado;
    } casos[] = {
        {"17 at position 2", {{1, 12}, {2, 17}}, mercadoria, "000", 17, "02T1700"},
        {"18 not programmed", {{1, 12}, {2, 17}}, mercadoria, "000", 18, ""},
        {"18 with an empty table", {}, mercadoria, "000", 18, ""},
        {"position 20", {{20, 25}}, mercadoria, "000", 25, "20T2500"},
        {"a rate kept with decimals", {{4, 4.5}}, mercadoria, "000", 4.499999, "04T0450"},
        {"empty table, 7", {}, mercadoria, "000", 7, "01T0700"},
        {"empty table, 12", {}, mercadoria, "000", 12, "02T1200"},
        {"empty table, 17", {}, mercadoria, "000", 17, "03T1700"},
        {"empty table, 25", {}, mercadoria, "000", 25, "04T2500"},
        {"tax substitution", {{1, 17}}, mercadoria, "060", 17, "F1"},
        {"not taxed", {{1, 17}}, mercadoria, "041", 17, "N1"},
        {"exempt", {{1, 17}}, mercadoria, "040", 17, "I1"},
        {"rate 0", {{1, 17}}, mercadoria, "000", 0, "I1"},
        {"service at position 7", {{1, 17}, {7, 5}}, servico, "000", 17, "07S0500"},
        {"service rate not programmed", {{1, 17}}, servico, "000", 17, ""},
        {"service without ISS never takes an empty position", {{2, 17}}, servico, "000", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Services use the company's ISS rate instead of the rate passed in, hence 07S0500 for a
        // call with 17. Only the last case sets ISS to 0, where matching an unfilled position
        // would wrongly produce a code.
        empresa(c.aliquota == 0 && c.tipo == servico ? "ALIQUOTA_ISS = 0" : "ALIQUOTA_ISS = 5");
        aliquotas_impressora = {};
        for (const auto& [posicao, taxa] : c.tabela) {
            aliquotas_impressora[static_cast<std::size_t>(posicao)] = taxa;
        }
        EXPECT_EQ(monta_codigo_aliquota_ecf(c.tipo, QString::fromLatin1(c.cst), c.aliquota), QLatin1String(c.esperado));
    }
}

TEST_F(RotinasVendaTest, AQuantityEarnsTheDiscountOfTheHighestStepItReaches) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'PORCA')");
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
            "VALUES (1, 5, 1, 10, 5)");
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
            "VALUES (1, 5, 2, 50, 8)");
    // A step applies from its exact quantity upward: 9.9 earns nothing, 10 earns 5%, 49.99 still
    // 5% and 50 earns 8%.
    for (const auto& [quantidade, percentual] :
         std::vector<std::pair<double, double>>{{9.9, 0}, {10, 5}, {49.99, 5}, {50, 8}, {1000, 8}}) {
        SCOPED_TRACE(quantidade);
        EXPECT_DOUBLE_EQ(obtem_percentual_desconto_quantidade(5, quantidade), percentual);
    }
    // The lookup must leave its shared query closed.
    EXPECT_FALSE(dm->qryproduto_busca_percentual_desconto_por_quantidade.active());
    EXPECT_TRUE(verifica_preco_por_quantidade(5));
    EXPECT_FALSE(verifica_preco_por_quantidade(6));
    EXPECT_DOUBLE_EQ(obtem_percentual_desconto_quantidade(6, 100), 0.0);
    EXPECT_FALSE(dm->qryproduto_preco_por_quantidade.active());
}

TEST_F(RotinasVendaTest, BarcodeRowsAreNumberedPerProductAndCutToTheirColumns) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (30, 'FORNECEDOR')");
    // The 60-character reference is stored as 50 and CAIXA as CAI. Supplier 0 stands for none, and
    // COALESCE makes the row read 0.
    EXPECT_TRUE(insere_codigo_barra_produto(5, 0, QStringLiteral("7891"), QStringLiteral("CAIXA"), QString(60, 'R')));
    EXPECT_TRUE(insere_codigo_barra_produto(5, 30, QStringLiteral("7892"), QStringLiteral("UN"), QStringLiteral("X")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, CODIGO_BARRA, CHAR_LENGTH(REFERENCIA), UNIDADE, ESTOQUE, "
                                    "COALESCE(FORNECEDOR, 0) FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|7891|50|CAI|0|0"), QStringLiteral("2|7892|1|UN|0|30")}));
    EXPECT_TRUE(mensagens().isEmpty());
    // The database refuses a row (a supplier that does not exist): the user is told, nothing is stored.
    EXPECT_FALSE(insere_codigo_barra_produto(5, 999, QStringLiteral("7893"), QStringLiteral("UN"), QString()));
    // Reading the messages also empties the list, so they are kept in a variable for the checks
    // below.
    const QStringList vistas = mensagens();
    // ASSERT stops the test here, since vistas[0] would be out of range on an empty list.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Erro ao gravar o código de barras por fornecedor: \r\r")))
        << vistas[0].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA")), QStringList{QStringLiteral("2")});
}

}  // namespace rotinas_venda
}  // namespace zx::test
