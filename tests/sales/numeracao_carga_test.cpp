// Eight workstations saving invoices at once through one server: every save goes through,
// the numbers follow one another without a gap, and nothing of an invoice is missing.
#include "sales/numeracao_carga_teste.h"

#include <QRegularExpression>
#include <QSet>

namespace zx::test {
namespace numeracao_carga {

TEST(NumeracaoCargaFilho, SalvaNotas) {
    executa_filho_carga();
}

TEST_F(NumeracaoCargaTest, EightWorkstationsSaveTwoHundredInvoicesNumberedOneToTwoHundred) {
    if (!testServer()) {
        GTEST_SKIP() << "workstations share a database through the server: the *_server run";
    }
    constexpr int kProcessos = 8;
    constexpr int kNotas = 25;
    constexpr int kTotal = kProcessos * kNotas;
    const ResultadoCarga r = executaCarga(kProcessos, kNotas);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(r.gravacoes_ms.size(), static_cast<std::size_t>(kTotal));

    // Numbers 1 to 200, each once, each billed.
    const QStringList notas =
        linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND SERIE = 1 "
                              "ORDER BY NUMERO"));
    QStringList esperadas;
    for (int i = 1; i <= kTotal; ++i) {
        esperadas << QString::number(i) + QStringLiteral("|Faturada");
    }
    EXPECT_EQ(notas, esperadas);
    // Each with its two or three lines, under its own number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA N WHERE (SELECT COUNT(*) FROM "
                                    "MOV_IT_NOTA_VENDA_PRODUTO I WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE "
                                    "AND I.NUMERO = N.NUMERO) NOT IN (2, 3)")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO I WHERE NOT EXISTS (SELECT 1 FROM "
                                    "MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = I.EMPRESA AND N.SERIE = I.SERIE AND "
                                    "N.NUMERO = I.NUMERO)")),
              QStringList{QStringLiteral("0")});
    // Children save two lines on even turns, three on odd ones.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")),
              QStringList{QString::number(kProcessos * ((kNotas + 1) / 2 * 2 + kNotas / 2 * 3))});

    // Each invoice's "Inclusão" audit row, naming its definitive number.
    QSet<int> auditadas;
    static const QRegularExpression numero(QStringLiteral("\\[NUMERO\\] = \\[(\\d+)\\]"));
    for (const QString& texto : linhasHistorico(QStringLiteral(
             "SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_NOTA_FISCAL_VENDA' AND STATUS = 'Inclusão'"))) {
        const QRegularExpressionMatch m = numero.match(texto);
        if (m.hasMatch()) {
            auditadas.insert(m.captured(1).toInt());
        }
    }
    for (int i = 1; i <= kTotal; ++i) {
        EXPECT_TRUE(auditadas.contains(i)) << "invoice " << i << " has no audit row";
    }

    // Each product's stock is what it had less what its billed lines took.
    EXPECT_EQ(linhas(QStringLiteral("SELECT P.CADASTRO, P.ESTOQUE, %1 - COALESCE((SELECT SUM(I.QUANTIDADE) FROM "
                                    "MOV_IT_NOTA_VENDA_PRODUTO I JOIN MOV_NOTA_FISCAL_VENDA N ON N.EMPRESA = I.EMPRESA "
                                    "AND N.SERIE = I.SERIE AND N.NUMERO = I.NUMERO WHERE I.EMPRESA = P.EMPRESA AND "
                                    "I.PRODUTO = P.CADASTRO AND N.STATUS = 'Faturada'), 0) FROM CAD_PRODUTO P "
                                    "WHERE P.EMPRESA = 1 AND P.CADASTRO <= %2 AND P.ESTOQUE <> %1 - COALESCE((SELECT "
                                    "SUM(I.QUANTIDADE) FROM MOV_IT_NOTA_VENDA_PRODUTO I JOIN MOV_NOTA_FISCAL_VENDA N ON "
                                    "N.EMPRESA = I.EMPRESA AND N.SERIE = I.SERIE AND N.NUMERO = I.NUMERO WHERE "
                                    "I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO AND N.STATUS = 'Faturada'), 0)")
                         .arg(kEstoqueInicial)
                         .arg(kProdutos)),
              QStringList());
    EXPECT_NE(linhas(QStringLiteral("SELECT MIN(ESTOQUE) FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO <= %1")
                         .arg(kProdutos)),
              QStringList{QString::number(kEstoqueInicial)});
}

}  // namespace numeracao_carga
}  // namespace zx::test
