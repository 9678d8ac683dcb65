// Eight workstations saving invoices at once through one server: every save goes through,
// the numbers follow one another without a gap, and nothing of an invoice is missing.
#include "sales/numeracao_carga_teste.h"

#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "sales/nota_fiscal_venda.h"

#include <QFile>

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

// Another workstation's save holds a product's stock row while this one bills an invoice of
// that product: the billing stops with the system's message asking to save again, the engine's
// text goes to erros.log, nothing is stored, and the same save goes through once the row is free.
TEST_F(NumeracaoCargaTest, AStockRowHeldByAnotherWorkstationStopsTheBillingAskingToSaveAgain) {
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    NotaFiscalVenda nf(banco());
    prepara_nota_carga(nf, 0, 0);  // products 1 and 2
    ASSERT_EQ(grava_como_botao(nf).toStdString(), "");
    const int numero = numero_documento;

    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction alheia(outra);
    alheia.start();
    db::Statement st(outra, "UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE - 1 WHERE EMPRESA = 1 AND CADASTRO = 2",
                     &alheia);
    st.execute();
    QFile::remove(caminho_log_erro());
    prepara_faturamento(nf, numero);
    EXPECT_EQ(grava_como_botao(nf).toStdString(),
              "Atenção: O Registro de Nota Fiscal de Venda não foi Gravado: outro Usuário do Sistema estava Gravando "
              "os Mesmos Dados (Estoque, Saldos ou Numeração) neste Momento. Tente Gravar Novamente...");
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texto.contains(QLatin1String("concurrent"))) << texto.toStdString();
    const QString estoques = QStringLiteral("SELECT CADASTRO, CAST(ESTOQUE AS INTEGER) FROM CAD_PRODUTO WHERE EMPRESA = 1 AND "
                                            "CADASTRO IN (1, 2) ORDER BY CADASTRO");
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("Pendente")});
    EXPECT_EQ(linhas(estoques), (QStringList{QStringLiteral("1|100000"), QStringLiteral("2|100000")}));

    alheia.rollback();
    EXPECT_EQ(grava_como_botao(nf).toStdString(), "");
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("Faturada")});
    EXPECT_EQ(linhas(estoques), (QStringList{QStringLiteral("1|99999"), QStringLiteral("2|99998")}));
}

}  // namespace numeracao_carga
}  // namespace zx::test
