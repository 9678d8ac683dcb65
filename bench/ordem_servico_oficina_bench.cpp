// The detailed workshop service order report over 20,000 billed orders of five item lines each
// (100,000 lines, 200 customers, 20 vehicles, 50 products), from "Filtrar" until it is printed
// to a PDF file (target 5 s) and until the preview shows its first page (target 1 s). The window
// and database are the tests' (current-schema template, company 1). Wall and process time of 5
// runs each; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "relatorio_medido.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace ordem_servico_bench {

// Loads a year of billed orders and measures the detailed report twice through the same window:
// first up to the first page of the preview, then the full run to a PDF. The row count comes from
// the first measurement and the printed flag from the second, so the final check covers both. The
// two constants size the load as well as the expected count, 20,000 * 5 = 100,000 lines.
constexpr int kOrdens = 20'000;
constexpr int kItens = 5;
const QString kTela = QStringLiteral("frmrel_ordem_servico_oficina_mecanica_detalhado");

// Customers, vehicles and products go in first, with codes 1001 to 1200, 1 to 20 and 1 to 50; the
// MOD expressions of the orders stay within those ranges.
void movimento(bench::AmbienteJanela& a) {
    a.executa(R"sql(EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
  WHILE (I <= 200) DO BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1000 + :I, 'CLIENTE ' || (1000 + :I), '2');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 20) DO BEGIN
    INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, :I, 'VEICULO ' || :I, 'ABC' || (1000 + :I));
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 50) DO BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'PRODUTO ' || :I);
    I = I + 1;
  END
END)sql");
    a.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; DECLARE D DATE; BEGIN WHILE (I "
        "<= " +
        std::to_string(kOrdens) + R"sql() DO BEGIN
    D = DATE '2024-01-01' + MOD(:I, 366);
    INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, HORA_EMISSAO_ORDEM_SERVICO, DESCRICAO, CLIENTE, VEICULO,
      STATUS, TOTAL_PRODUTO, TOTAL_SERVICO, TOTAL_ORDEM_SERVICO, EMISSAO_CRIPTOGRAFADO)
    VALUES (1, :I, :D, '08:30', 'REVISAO ' || :I, 1001 + MOD(:I, 200), 1 + MOD(:I, 20), 'Faturada', 50, 25, 75, 'X');
    S = 1;
    WHILE (S <= )sql" +
        std::to_string(kItens) + R"sql() DO BEGIN
      INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE,
        VALOR, PERCENTUAL_DESCONTO, TOTAL, DATA_INCLUSAO)
      VALUES (1, :I, :S, 1 + MOD(:I * 7 + :S, 50), 'PRODUTO ' || (1 + MOD(:I * 7 + :S, 50)), 'UN', :S, 15, 0, 15 * :S, :D);
      S = S + 1;
    END
    I = I + 1;
  END
END)sql");
}

}  // namespace ordem_servico_bench

int main(int argc, char** argv) {
    using namespace ordem_servico_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    movimento(a);
    relatorios_vendas::registra_telas_relatorios_vendas();
    int falhas = 0;

    QTemporaryDir dir;
    // QTemporaryDir deletes its folder when destroyed, so dir has to outlive both measurements,
    // which share this global printer setting.
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("ordem_servico.pdf"));
    // Leaves the window's filters as they open; the expected count needs every order in the
    // report.
    const auto sem_filtros = [](test::Driver&) {};
    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, sem_filtros);
    const int linhas = primeira.linhas;
    const std::vector<double>& primeira_pagina = primeira.tempos;
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, sem_filtros);
    // Back to the default settings, so the global no longer names a file in the temporary folder.
    forms::impressora_relatorios = {};
    a.encerra();
    if (linhas != kOrdens * kItens || !m.impresso) {
        std::fprintf(stderr, "wrong detailed report: %d lines (expected %d), printed %d\n", linhas,
                     kOrdens * kItens, m.impresso ? 1 : 0);
        ++falhas;
    }
    // Reported even after a failed check; the exit code alone then marks the run as wrong.
    bench::relata_relatorio("Detailed service order report of " + std::to_string(linhas) + " item lines", m, primeira_pagina);
    return falhas ? 1 : 0;
}
