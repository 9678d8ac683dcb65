// The detailed purchase invoice report over 100,000 item lines (10,000 invoices of 10 items from
// 200 suppliers, under a billing and a non-billing nature, with freight, expenses and discount
// to share out), from "Filtrar" until it is printed to a PDF file (target 5 s) and until the
// preview shows its first page (target 1 s). The window and database are the tests'
// (current-schema template, company 1). Wall and process time of 5 runs each; the reading alone
// (destination left) apart.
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

using namespace zx;

namespace nota_fiscal_compra_bench {

constexpr int kNotas = 10'000;
constexpr int kItens = 10;
constexpr int kFornecedores = 200;
const QString kTela = QStringLiteral("frmrel_nota_fiscal_compra_detalhado");

// Invoice N from supplier 1 + N MOD 200, received on day N MOD 28 of March 2025; its odd items
// under the billing nature, the even ones under the other. Items stay pending: no stock trigger.
void cadastro(bench::AmbienteJanela& a) {
    a.executa(R"sql(INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL,
        MOVIMENTA_ESTOQUE) VALUES (1, '1.102.00', 'COMPRA', '2', '2'))sql");
    a.executa(R"sql(INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL,
        MOVIMENTA_ESTOQUE) VALUES (1, '1.949.00', 'OUTRA ENTRADA', '1', '1'))sql");
    a.executa("EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN WHILE (F <= " + std::to_string(kFornecedores) +
              R"sql() DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (:F, 'FORNECEDOR ' || (1000 - :F), '2');
    F = F + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (N <= " +
              std::to_string(kNotas) + R"sql() DO
  BEGIN
    INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, RECEBIMENTO,
      FORNECEDOR, NATUREZA_OPERACAO, TIPO_NOTA_FISCAL, STATUS, TOTAL_NOTA, TOTAL_PRODUTO, VALOR_FRETE, VALOR_DESPESA,
      VALOR_DESCONTO_NOTA_FISCAL)
    VALUES (1, :N, 100000 + :N, '1', DATE '2025-03-01' + MOD(:N, 28), DATE '2025-03-01' + MOD(:N, 28),
      1 + MOD(:N, 200), '1.102.00', 'Compra', 'Lançada', 575, 550, 20, 10, 5);
    S = 1;
    WHILE (S <= )sql" + std::to_string(kItens) + R"sql() DO
    BEGIN
      INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, DESCRICAO_PRODUTO,
        UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, VALOR_IPI, VALOR_SUBSTITUICAO_TRIBUTARIA)
      VALUES (1, :N, :S, 'Pendente', :S, 'PRODUTO ' || (100 - :S), 'UN',
        IIF(MOD(:S, 2) = 1, '1.102.00', '1.949.00'), :S, 10, 10 * :S, 0, 0);
      S = S + 1;
    END
    N = N + 1;
  END
END)sql");
}

}  // namespace nota_fiscal_compra_bench

int main(int argc, char** argv) {
    using namespace nota_fiscal_compra_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    cadastro(a);
    std::printf("Seeding %d invoices of %d items: %.1f s\n", kNotas, kItens, bench::Parede() - semeia);
    relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("notas.pdf"));
    const auto todas = [](test::Driver&) {};
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, todas);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, todas);
    forms::impressora_relatorios = {};
    a.encerra();
    if (primeira.linhas != kNotas * kItens || !m.impresso) {
        std::fprintf(stderr, "wrong invoice report: %d lines (expected %d), printed %d\n", primeira.linhas,
                     kNotas * kItens, m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio("Detailed purchase invoice report of " + std::to_string(primeira.linhas) + " item lines", m, primeira.tempos);
    return falhas ? 1 : 0;
}
