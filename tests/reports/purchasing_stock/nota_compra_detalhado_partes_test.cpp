// The detailed purchase-invoice report's grand line with the shared-out amounts: a bill valued
// from its header prints its amount once, yet every one of its item rows keeps its share of the
// expenses, discount and freight in the column of the bill, as its footer shows them.

#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"

#include <QDate>

#include <string>

namespace zx::test {
namespace {

// Prints the report once for each of two header-valued bills that differ only in type, nature and
// number, and reads the totals back as text. The fixture seeds the supplier, natures and products;
// the test then empties the invoice tables, stores one bill, opens a new screen and matches the
// footer and both grand lines. The nature's billing flag decides which value column must hold the
// amount, so the two cases cover both columns.
const QString kDetalhado = QStringLiteral("frmrel_nota_fiscal_compra_detalhado");

class NotaCompraDetalhadoPartesTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or skip in the base set-up only returns from that function, so without
        // this check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (300, 'GAMA TRANSPORTES', '2')");
        // GERA_FATURAMENTO_OPERACIONAL '2' sends a bill to the purchases column and '1', on the
        // next nature, to the other one; the expected figures depend on this pair.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL, "
                "MOVIMENTA_ESTOQUE) VALUES (1, '1.353.00', 'FRETE', '2', '1')");
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL, "
                "MOVIMENTA_ESTOQUE) VALUES (1, '1.949.00', 'OUTRA ENTRADA', '1', '1')");
        for (const auto& [codigo, descricao] : {std::pair{10, "PARAFUSO"}, std::pair{11, "ARRUELA"}}) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE) VALUES (1, " +
                    std::to_string(codigo) + ", '" + descricao + "', 'UN', '1')");
        }
    }

    // A bill of 100,00 over 100,00 of goods, two rows of 60,00 and 40,00, with expenses,
    // freight and discount to share out.
    void conta(int numero, const char* tipo, const char* natureza) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL,
            SERIE_NOTA_FISCAL, EMISSAO, RECEBIMENTO, FORNECEDOR, NATUREZA_OPERACAO, TIPO_NOTA_FISCAL, STATUS,
            TOTAL_NOTA, TOTAL_PRODUTO, BASE_ICMS, VALOR_ICMS, VALOR_SUBSTITUICAO_TRIBUTARIA, VALOR_IPI, VALOR_FRETE,
            VALOR_DESPESA, VALOR_DESCONTO_NOTA_FISCAL) VALUES (1, :N, :NF, '1', :E, :E, 300, :NAT, :T, 'Lançada',
            100, 100, 0, 0, 0, 0, 20, 10, 5))sql");
        st.param("N") = numero;
        st.param("NF") = 7000 + numero;
        st.param("E") = QDate(2025, 3, 10);
        st.param("NAT") = QString::fromLatin1(natureza);
        // The type needs UTF-8 because "Energia Elétrica" has an accent; the nature codes are
        // plain ASCII, so Latin-1 reads them correctly.
        st.param("T") = QString::fromUtf8(tipo);
        st.execute();
        int seq = 0;
        // The row values must add up to TOTAL_PRODUTO (60 + 40 = 100), or the rows' shares would
        // not add up to the header's 10, 20 and 5.
        for (const auto& [produto, valor] : {std::pair{10, 60.0}, std::pair{11, 40.0}}) {
            db::Statement it(banco(), R"sql(INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS,
                PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, VALOR_IPI,
                VALOR_SUBSTITUICAO_TRIBUTARIA) VALUES (1, :N, :S, 'Pendente', :P, :D, 'UN', :NAT, 1, :V, :V, 0,
                0))sql");
            it.param("N") = numero;
            it.param("S") = ++seq;
            it.param("P") = produto;
            it.param("D") = QString::fromLatin1(produto == 10 ? "PARAFUSO" : "ARRUELA");
            it.param("NAT") = QString::fromLatin1(natureza);
            it.param("V") = valor;
            it.execute();
        }
    }
};

TEST_F(NotaCompraDetalhadoPartesTest, EveryRowOfABillKeepsItsShareInTheGrandLine) {
    struct Caso {
        const char* tipo;
        const char* natureza;
        const char* compras;  // total, then with the shares: 100 + 10 + 20 - 5
        const char* outras;
    } const casos[] = {
        {"Conhecimento de Frete", "1.353.00", "100,00", "0,00"},
        {"Energia Elétrica", "1.949.00", "0,00", "100,00"},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Nothing on the screen is filtered, so a bill left from the previous case would enter the
        // grand line and its quantity would be 4,000 instead of 2,000.
        executa("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA");
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        conta(++numero, c.tipo, c.natureza);
        auto j = criaTela(kDetalhado);
        Driver d(j.get());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        // The footer holds both rows' shares.
        EXPECT_TRUE(linha_impressa({QStringLiteral("Desp =>"), reais(10), QStringLiteral("Desc =>"), reais(5),
                                    QStringLiteral("Frete =>"), reais(20)},
                                   true)
                        .match(texto)
                        .hasMatch())
            << texto.toStdString();
        // The flag is derived from the expected text: "0,00" under purchases means the nature does
        // not bill, so 125,00 is expected in the other column.
        const bool fatura = QLatin1String(c.compras) != QLatin1String("0,00");
        EXPECT_TRUE(linha_impressa({QStringLiteral("TOTAL GERAL ==>"), QStringLiteral("2,000"),
                                    QString::fromLatin1(c.compras), QString::fromLatin1(c.outras)},
                                   true)
                        .match(texto)
                        .hasMatch())
            << texto.toStdString();
        // The 60,00 row takes 6 + 12 - 3 = 15 and the 40,00 row 4 + 8 - 2 = 10, giving 100 + 25 =
        // 125. The second row prints no amount of its own, so a sum that took shares only from
        // rows with an amount would stop at 115,00. The opposite column must stay at zero.
        EXPECT_TRUE(linha_impressa({QStringLiteral("TOTAL GERAL COM DESCONTO / DESPESA / FRETE ==>"),
                                    fatura ? reais(125) : reais(0), fatura ? reais(0) : reais(125)},
                                   true)
                        .match(texto)
                        .hasMatch())
            << texto.toStdString();
    }
}

}  // namespace
}  // namespace zx::test
