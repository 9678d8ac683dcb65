// The ABC curve of sales by product over 100,000 products sold in each month of 2024 (1,200,000
// rows of the monthly sales summary), filtered on the year's span of months:
//  - "Filtrar" alone: read, ranked and classed into the grid (target 3 s);
//  - from "Filtrar" through "Imprimir" until the ranking is printed to a PDF file (target 5 s),
//    and "Imprimir" alone;
//  - from "Imprimir" until the preview shows its first page.
// The window and database are the tests' (current-schema template, company 1). Wall and process
// time of 5 runs each; the rows and the grand total checked against the database's own.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace curva_abc_produto_bench {

// Seeds the database, then drives the report window ten times as a user would: five runs print to
// PDF and five open the preview. Each run sets the filters, clicks the filter and print buttons
// and answers the destination dialog from a handler, with clock readings taken between those
// steps. The last run's row count and total label are compared with a query on the seeded table,
// and a mismatch or an absent PDF makes the process exit with 1. Seeding, screen registration and
// the global printer settings all come before the first window is created.
constexpr int kProdutos = 100'000;
const QString kTela = QStringLiteral("frmrel_curva_abc_venda_por_produto");

// Product P (100001 up) sold every month M of 2024: quantity 1 + (P + M) MOD 9, a value that
// varies with both, a discount on every seventh and two costs. A product's month of 2023 stays
// outside the span.
void movimento(bench::AmbienteJanela& a) {
    a.executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 901, 'GERAL')");
    a.executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, 901, 901, "
              "'GERAL')");
    // The raw string begins with the parenthesis that closes the WHILE condition, so the count is
    // spliced in as (P <= 100000). The fill runs as one block inside the server, without a round
    // trip per row. Product 7 in month 1 gets quantity 1 + MOD(8, 9) = 9 and, as a multiple of 7,
    // the 1.25 discount. Quantities run from 1 to 9, so the later check on QUANTIDADE > 0 drops no
    // seeded row of 2024.
    a.executa("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE M INTEGER; BEGIN WHILE (P <= " +
              std::to_string(kProdutos) + R"sql() DO
  BEGIN
    INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO)
    VALUES (1, 100000 + :P, 'PRODUTO ' || :P, 'UN', 901);
    M = 1;
    WHILE (M <= 12) DO
    BEGIN
      INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, PRODUTO, ANO, MES, QUANTIDADE, TOTAL, TOTAL_PRECO_CUSTO,
        TOTAL_CUSTO_MEDIO, TOTAL_DESCONTO_RATEADO)
      VALUES (1, 100000 + :P, 2024, :M, 1 + MOD(:P + :M, 9), 10 + MOD(:P * 7 + :M * 13, 997) + MOD(:P, 100) / 100.0,
        5 + MOD(:P, 300), 6 + MOD(:P, 250), IIF(MOD(:P, 7) = 0, 1.25, 0));
      M = M + 1;
    END
    INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, PRODUTO, ANO, MES, QUANTIDADE, TOTAL, TOTAL_PRECO_CUSTO,
      TOTAL_CUSTO_MEDIO, TOTAL_DESCONTO_RATEADO)
    VALUES (1, 100000 + :P, 2023, 12, 1, 50, 10, 10, 0);
    P = P + 1;
  END
END)sql");
}

// January to December of 2024.
void filtros(test::Driver& d) {
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentIndex(0);
    d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QStringLiteral("2024"));
    // Months are chosen by position counted from zero, so 11 is December; years are chosen by
    // their text.
    d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentIndex(11);
    d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QStringLiteral("2024"));
}

}  // namespace curva_abc_produto_bench

int main(int argc, char** argv) {
    using namespace curva_abc_produto_bench;
    // Qt picks its platform plugin while QApplication is being built, so this has to be set first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double semeia = bench::Parede();
    movimento(a);
    // Thirteen rows per product, twelve of 2024 and one of 2023, make 1,300,000.
    std::printf("Seeding %d products and %d monthly summary rows: %.1f s\n", kProdutos, 13 * kProdutos,
                bench::Parede() - semeia);
    relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    int falhas = 0;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("curva_abc.pdf"));
    std::vector<double> filtra, filtra_cpu, impresso, impresso_cpu, so_impressao, primeira_pagina;
    bool arquivo = true;
    int linhas = 0;
    QString total;
    // Runs 0 to 4 print and feed the filter, print and process figures; runs 5 to 9 feed just the
    // preview figure.
    for (int run = 0; run < 10; ++run) {
        const bool preview = run >= 5;
        // Without this, a PDF left by the run before would pass the size check below even if this
        // run printed nothing.
        QFile::remove(forms::impressora_relatorios.outputFile);
        auto j = criaTela(kTela);
        j->show();
        QApplication::processEvents();
        test::Driver d(j.get());
        filtros(d);
        const double inicio = bench::Parede();
        const double cpu = bench::CpuProcesso();
        d.clica(QStringLiteral("btnfiltrar"));
        const double filtrado = bench::Parede();
        const double filtrado_cpu = bench::CpuProcesso();
        double mostrado = 0;
        // The click opens further windows, so their handlers are handed over beforehand, in order
        // of appearance: the first picks the destination and confirms, the second notes when the
        // next window is up.
        test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                         {[preview](test::Driver& destino) {
                              destino.clica(preview ? QStringLiteral("rbVideo") : QStringLiteral("rbImpressora"));
                              destino.clica(QStringLiteral("btnok"));
                          },
                          [&](test::Driver&) { mostrado = bench::Parede(); }});
        if (preview) {
            primeira_pagina.push_back(mostrado - filtrado);
        } else {
            filtra.push_back(filtrado - inicio);
            filtra_cpu.push_back(filtrado_cpu - cpu);
            impresso.push_back(bench::Parede() - inicio);
            so_impressao.push_back(bench::Parede() - filtrado);
            impresso_cpu.push_back(bench::CpuProcesso() - cpu);
            // One absent or empty PDF keeps the flag false for the remaining runs, since QFile
            // gives size 0 for a file that does not exist.
            arquivo = arquivo && QFile(forms::impressora_relatorios.outputFile).size() > 0;
        }
        // The cast is unchecked, so kTela must name a window derived from JanelaRelatorio. Both
        // results are read before the window is closed, and each run overwrites them.
        linhas = static_cast<forms::JanelaRelatorio*>(j.get())->tbtemp().recordCount();
        total = j->findChild<QLabel*>(QStringLiteral("lbltotal_regiao"))->text();
        j->reject();
    }
    QStringList e;
    {
        db::Statement st(a.banco(),
                         "SELECT COUNT(DISTINCT PRODUTO), CAST(SUM(TOTAL - TOTAL_DESCONTO_RATEADO) AS NUMERIC(18, 2)) "
                         "FROM MOV_VENDA_MENSAL_PRODUTO WHERE ANO = 2024 AND QUANTIDADE > 0");
        st.execute();
        st.next();
        e << st.field(0).asString() << st.field(1).asString();
    }
    forms::impressora_relatorios = {};
    a.encerra();
    // The label uses Brazilian format, so the thousands dots must go before the comma becomes a
    // dot: "1.234,56" turns into "1234,56" and then 1234.56. The other order would give 123456. A
    // copy is edited because the error message prints the original text.
    const double total_janela =
        QString(total).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (linhas != e.value(0).toInt() || std::abs(total_janela - e.value(1).toDouble()) > 0.5 || !arquivo) {
        std::fprintf(stderr, "wrong curve: %d products, total %s (expected %s, %s), printed %d\n", linhas,
                     total.toStdString().c_str(), e.value(0).toStdString().c_str(), e.value(1).toStdString().c_str(),
                     arquivo ? 1 : 0);
        ++falhas;
    }
    std::printf("ABC curve of sales of %d products over 12 months (%d summary rows), \"Filtrar\" into the grid, "
                "wall (s): %s (target 3)\n",
                linhas, 12 * kProdutos, bench::Texto(filtra, "%.2f").c_str());
    std::printf("ABC curve of sales of %d products, \"Filtrar\" into the grid, process (s): %s\n", linhas,
                bench::Texto(filtra_cpu, "%.2f").c_str());
    std::printf("ABC curve of sales of %d products, \"Filtrar\" and \"Imprimir\" to PDF, wall (s): %s (target 5)\n",
                linhas, bench::Texto(impresso, "%.2f").c_str());
    std::printf("ABC curve of sales of %d products, \"Imprimir\" alone to PDF, wall (s): %s\n", linhas,
                bench::Texto(so_impressao, "%.2f").c_str());
    std::printf("ABC curve of sales of %d products to PDF, process (s): %s\n", linhas,
                bench::Texto(impresso_cpu, "%.2f").c_str());
    std::printf("ABC curve of sales of %d products, \"Imprimir\" until the preview shows, wall (s): %s\n", linhas,
                bench::Texto(primeira_pagina, "%.2f").c_str());
    return falhas ? 1 : 0;
}
