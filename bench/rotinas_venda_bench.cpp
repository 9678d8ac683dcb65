// The till's shared sale routines under load, on the embedded template databases:
// - a barcode search over 100,000 products with 200,000 barcodes (target: 20 ms);
// - the transfer of a backlog of 2,000 coupons of 10 items to the server (target: 10 s).
// Prints median, min and max over 5 runs.
#include "medidas.h"
#include "registrations/consultas/busca_produto.h"
#include "sales/frente_caixa_teste.h"

#include <QElapsedTimer>

#include <cstdio>

namespace zx::test {
namespace {

using RotinasVendaBench = FrenteCaixaVendaTest;

TEST_F(RotinasVendaBench, BarcodeSearchOver100000Products) {
    executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA) VALUES (1, :I, 'PRODUTO ' || :I, 'R' || :I); "
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, :I, 1, "
        "'789' || LPAD(:I, 10, '0')); "
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, :I, 2, "
        "'790' || LPAD(:I, 10, '0')); "
        "I = I + 1; END END");
    std::vector<double> tempos;
    // The step of 13579 spreads the searches over the table: round 0 asks for 7900000013579 and
    // round 6 for 7900000095053. An eighth round would ask for product 108632, beyond the 100,000
    // loaded, and the assertion would end the test.
    for (int rodada = 0; rodada < 7; ++rodada) {
        const QString codigo = QStringLiteral("790%1").arg(13579 * (rodada + 1), 10, 10, QLatin1Char('0'));
        QElapsedTimer t;
        t.start();
        const bool achou = consultas::busca_produto_por_codigo_barra(codigo);
        // The clock is read before the assertion, so the check stays out of the time. Nanoseconds
        // / 1e6 gives milliseconds.
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        ASSERT_TRUE(achou) << codigo.toStdString();
    }
    std::printf("barcode search, 100,000 products / 200,000 barcodes (ms): %s\n", bench::Texto(tempos).c_str());
}

TEST_F(RotinasVendaBench, TransferOf2000CouponsOf10Items) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
    std::vector<double> tempos;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const int ano = 2020 + rodada;  // each run's coupons under a year of their own
        // The amounts agree within a coupon: 10 items of 1 x 2.5 make the total of 25, which the
        // single payment covers. One run adds 2,000 coupons, 20,000 items and 2,000 payments.
        executaCaixa(
            "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (C <= 2000) DO BEGIN "
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, CLIENTE, TOTAL_CUPOM_FISCAL, "
            "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, STATUS) VALUES (1, '007', " +
            std::to_string(ano) +
            ", :C, '2024-03-01', '10:00:00', 10, 25, 'S', 'E', 'T', 'Faturado'); "
            "S = 1; WHILE (S <= 10) DO BEGIN "
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
            "STATUS) VALUES (1, '007', " +
            std::to_string(ano) +
            ", :C, :S, 5, 1, 2.5, 2.5, 'Faturado'); S = S + 1; END "
            "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR, "
            "VALOR_RECEBIDO) VALUES (1, '007', " +
            std::to_string(ano) + ", :C, 1, 25, 25); C = C + 1; END END");
        // Started only once the till is filled, so creating the backlog is not measured.
        QElapsedTimer t;
        t.start();
        dm_frente_caixa->transfere_dados_servidor();
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        ASSERT_FALSE(erro_gravacao);
        // A count of zero shows that no item stayed behind at the till, and that the next run
        // starts with its own 20,000 rows and no leftovers.
        ASSERT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL")), QStringList{QStringLiteral("0")});
    }
    std::printf("transfer of 2,000 coupons of 10 items (s): %s\n", bench::Texto(tempos, "%.2f").c_str());
    std::printf("again: build/bin/rotinas_venda_bench\n");
}

}  // namespace
}  // namespace zx::test
