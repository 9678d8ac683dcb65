// The product stock report grouped by group and subgroup over 100,000 products in 40 groups of
// 25 subgroups, from "Filtrar" until it is printed to a PDF file (target 5 s) and until the
// preview shows its first page (target 1 s). The window and database are the tests' (current-
// schema template, company 1). Wall and process time of 5 runs each; the reading alone
// (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace estoque_produto_bench {

constexpr int kProdutos = 100'000;
constexpr int kGrupos = 40;
constexpr int kSubgrupos = 1'000;
const QString kTela = QStringLiteral("frmrel_estoque_produto");

// Subgroup S belongs to group 1 + S MOD 40; product P sits in subgroup 1 + P MOD 1000, with a
// stock that is negative for one in seven and a few units committed for one in five.
void cadastro(bench::AmbienteJanela& a) {
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kGrupos) + R"sql() DO
  BEGIN
    UPDATE OR INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'GRUPO ' || (100 - :I))
      MATCHING (EMPRESA, CADASTRO);
    I = I + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kSubgrupos) + R"sql() DO
  BEGIN
    UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO)
      VALUES (1, :I, 1 + MOD(:I, 40), 'SUBGRUPO ' || (5000 - :I)) MATCHING (EMPRESA, CADASTRO);
    I = I + 1;
  END
END)sql");
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; BEGIN WHILE (P <= " + std::to_string(kProdutos) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, ESTOQUE, ESTOQUE_EMPENHADO,
      PRECO_CUSTO, PRECO_VENDA, SUBGRUPO_PRODUTO, CONTROLA_ESTOQUE, INATIVO)
    VALUES (1, :P, 'PRODUTO ' || (900000 - :P), 'UN', 'REF' || :P,
      IIF(MOD(:P, 7) = 0, -MOD(:P, 13), MOD(:P, 50) + 0.125), IIF(MOD(:P, 5) = 0, MOD(:P, 4), 0),
      1 + MOD(:P, 300) / 10.0, 2 + MOD(:P, 500) / 10.0, 1 + MOD(:P, 1000), '2', '1');
    P = P + 1;
  END
END)sql");
}

}  // namespace estoque_produto_bench

int main(int argc, char** argv) {
    using namespace estoque_produto_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    cadastro(a);
    std::printf("Seeding %d products: %.1f s\n", kProdutos, bench::Parede() - semeia);
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("estoque.pdf"));
    // Every sign of the stock, so that every product is read and printed.
    const auto por_grupo = [](test::Driver& d) {
        d.clica(QStringLiteral("cblistar_estoque_zerado"));
        d.clica(QStringLiteral("cblistar_estoque_negativo"));
        d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    };
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, por_grupo);
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, por_grupo);
    forms::impressora_relatorios = {};
    a.encerra();
    if (primeira.linhas != kProdutos || !m.impresso) {
        std::fprintf(stderr, "wrong stock report: %d products (expected %d), printed %d\n", primeira.linhas, kProdutos,
                     m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio("Product stock by group and subgroup of " + std::to_string(primeira.linhas) + " products", m, primeira.tempos);
    return falhas ? 1 : 0;
}
