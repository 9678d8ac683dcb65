// The stock of 100,000 products at a past day, rebuilt from 500,000 document lines dated after
// it (coupons, sales invoices, stock movements, purchases, kits among them), from "Filtrar" until
// it is printed to a PDF file (target 5 s), the reading alone and the first preview page apart.
// The window and database are the tests' (current-schema template, company 1). The documents are
// written with the stock triggers switched off: only the reading is measured, and every product
// keeps a stock above what the documents take back, so each is printed.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace estoque_retroativo_bench {

constexpr int kProdutos = 100'000;
const QString kTela = QStringLiteral("frmrel_estoque_produto_retroativo");

// Switched off and on again by documentos, which goes through this one list both times so that the
// two steps match.
const char* const kGatilhos[] = {"MOV_IT_NOTA_FISCAL_COMPRA_02", "MOV_IT_MOVIMENTACAO_ESTOQUE_01",
                                 "MOV_IT_CUPOM_FISCAL_01"};

// Every hundredth product is a kit of the next two; lines name products spread over all of them.
void cadastro(bench::AmbienteJanela& a) {
    // The two operation natures that the documents name: 1102 on the purchases, an entry, and 5102
    // on the sales invoice lines, an exit.
    a.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
              "MOVIMENTA_ESTOQUE) VALUES (1, '1102', 'COMPRA', 'Entrada', '2')");
    a.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
              "MOVIMENTA_ESTOQUE) VALUES (1, '5102', 'VENDA', 'Saída', '2')");
    // Movement reasons 1 (exit) and 2 (entry). The movement lines choose between them by number,
    // so these codes must stay in step with documentos.
    a.executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE) "
              "VALUES (1, 1, 'PERDA', 'Saída')");
    a.executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE) "
              "VALUES (1, 2, 'ACERTO', 'Entrada')");
    // Each product starts with a stock of 1000. When P is a multiple of 100 it also gets two
    // composition rows: product 100 is made of products 101 and 102, one unit of each.
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= " + std::to_string(kProdutos) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO,
      ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, INATIVO)
    VALUES (1, :P, 'PRODUTO ' || (900000 - :P), 'UN', '2', IIF(MOD(:P, 100) = 0, '2', '1'), '1', 1000,
      1 + MOD(:P, 50), 1 + MOD(:P, 40), '1');
    IF (MOD(:P, 100) = 0) THEN
    BEGIN
      INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, PERCENTUAL)
      VALUES (1, :P, 1, :P + 1, 1);
      INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, PERCENTUAL)
      VALUES (1, :P, 2, :P + 2, 1);
    END
    P = P + 1;
  END
END)sql");
}

// 200,000 coupon lines, 100,000 sales invoice lines, 100,000 movement lines and 100,000 purchase
// lines, all in February 2024.
void documentos(bench::AmbienteJanela& a) {
    // With these triggers active, inserting the lines could change the ESTOQUE of 1000 that
    // cadastro wrote, and the seeding would take their cost as well.
    for (const char* g : kGatilhos) {
        a.executa(std::string("ALTER TRIGGER ") + g + " INACTIVE");
    }
    // Used as the modulus in each product expression, so 1 + MOD(..., 100000) always lands on a
    // seeded product, from 1 to 100,000.
    const std::string produtos = std::to_string(kProdutos);
    // Two lines per coupon. 7 and 13 share no factor with 100,000, so over the 100,000 coupons
    // each multiplier reaches each product exactly once: one unit from the first line and two from
    // the second. Adding MOD(:C, 28) to 1 February gives days 1 to 28, all after the reference
    // day.
    a.executa("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 100000) DO BEGIN\n"
              "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, TIPO_DOCUMENTO, STATUS, "
              "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', "
              "2024, :C, DATE '2024-02-01' + MOD(:C, 28), '10:00:00', 'RV', 'Faturado', 'S', 'E', 'T');\n"
              "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
              "STATUS) VALUES (1, '001', 2024, :C, 1, 1 + MOD(:C * 7, " + produtos + "), 1, 1, 1, 'Faturado');\n"
              "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
              "STATUS) VALUES (1, '001', 2024, :C, 2, 1 + MOD(:C * 13, " + produtos + "), 2, 1, 2, 'Faturado');\n"
              "C = C + 1; END END");
    // 50,000 invoices of two lines. Multipliers 3 and 11 don't repeat a product within their own
    // line number, so each reaches 50,000 different products, half of the catalogue.
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 50000) DO BEGIN\n"
              "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
              "EMISSAO, STATUS) VALUES (1, '1', :N, 'NF', '1', DATE '2024-02-01' + MOD(:N, 28), 'NFE Autorizada');\n"
              "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, NATUREZA_OPERACAO, "
              "QUANTIDADE, VALOR, TOTAL) VALUES (1, '1', :N, 1, 1 + MOD(:N * 3, " + produtos + "), '5102', 1, 1, 1);\n"
              "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, NATUREZA_OPERACAO, "
              "QUANTIDADE, VALOR, TOTAL) VALUES (1, '1', :N, 2, 1 + MOD(:N * 11, " + produtos + "), '5102', 3, 1, 3);\n"
              "N = N + 1; END END");
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (N <= 20000) DO BEGIN\n"
              "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA) VALUES (1, :N, DATE '2024-02-01' + "
              "MOD(:N, 28));\n"
              "S = 1; WHILE (S <= 5) DO BEGIN\n"
              "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
              "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, :N, :S, 1 + MOD(:N * 5 + :S * 17, " + produtos + "), 1, "
              "1 + MOD(:S, 2));\n"
              "S = S + 1; END N = N + 1; END END");
    // :N * 10 + :S runs from 11 to 100,010 without gaps, so each product is bought once, 5 units.
    // With the movements, a product's own entries come to at most 6 units, far below its stock of
    // 1000. The issue date lies before the reference day and only the receipt date after it, so
    // these invoices count as later by RECEBIMENTO alone.
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (N <= 10000) DO BEGIN\n"
              "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, "
              "NATUREZA_OPERACAO, STATUS) VALUES (1, :N, :N, DATE '2024-01-20', DATE '2024-02-01' + MOD(:N, 28), "
              "'1102', 'Lançada');\n"
              "S = 1; WHILE (S <= 10) DO BEGIN\n"
              "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, NATUREZA_OPERACAO, PRODUTO, "
              "QUANTIDADE, VALOR, TOTAL) VALUES (1, :N, :S, 'Lançada', '1102', 1 + MOD(:N * 10 + :S, " + produtos +
              "), 5, 1, 5);\n"
              "S = S + 1; END N = N + 1; END END");
    // Turned on again before anything is measured, so the report runs on a database with its
    // triggers active.
    for (const char* g : kGatilhos) {
        a.executa(std::string("ALTER TRIGGER ") + g + " ACTIVE");
    }
}

}  // namespace estoque_retroativo_bench

int main(int argc, char** argv) {
    using namespace estoque_retroativo_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    // Keeps the progress bar's final pause out of the measured times.
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    // Products and natures first, since the document lines refer to them by number.
    cadastro(a);
    documentos(a);
    std::printf("Seeding %d products and 500,000 document lines: %.1f s\n", kProdutos, bench::Parede() - semeia);
    // The measuring functions open the window by the name in kTela, so it has to be registered
    // before they are called.
    relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    int falhas = 0;

    // The directory is removed with its contents when main ends, so the printed PDF doesn't stay
    // on disk.
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("estoque_retroativo.pdf"));
    // Fills in the filters for both measurements, so preview and printing work on the same
    // selection. 31/01/2024 is the day before the first document, which makes all 500,000 lines
    // fall after it and enter the calculation.
    const auto janeiro = [](test::Driver& d) {
        d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("31/01/2024"));
        d.clica(QStringLiteral("cbordem_numerica"));
    };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, janeiro);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, janeiro);
    // The printer settings are global; this puts back the defaults, so they no longer point into
    // the temporary directory.
    forms::impressora_relatorios = {};
    a.encerra();
    // The row count comes from the preview run and the printed flag from the other, so each
    // measurement is checked by what it delivered. A failure doesn't hold back the times below; it
    // shows in the exit code.
    if (primeira.linhas != kProdutos || !m.impresso) {
        std::fprintf(stderr, "wrong past stock: %d products (expected %d), printed %d\n", primeira.linhas, kProdutos,
                     m.impresso ? 1 : 0);
        ++falhas;
    }
    std::printf("Past stock of %d products over 500,000 later lines to PDF, wall (s): %s (target 5)\n",
                primeira.linhas, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Past stock of %d products to PDF, process (s): %s\n", primeira.linhas,
                bench::Texto(m.cpu, "%.2f").c_str());
    // A series of its own within the same measurement: setting it against the wall time above
    // shows how much of the total goes to printing rather than to rebuilding the stock.
    std::printf("Past stock of %d products, computed only (destination left), wall (s): %s\n", primeira.linhas,
                bench::Texto(m.leitura, "%.2f").c_str());
    std::printf("Past stock of %d products, until the preview shows, wall (s): %s\n", primeira.linhas,
                bench::Texto(primeira.tempos, "%.2f").c_str());
    return falhas ? 1 : 0;
}
