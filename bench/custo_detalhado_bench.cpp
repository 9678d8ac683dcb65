// The purchase invoice cost report over 100,000 purchase-invoice lines (5,000 invoices of 20
// lines, every status listed): from "Filtrar" until the report is printed to a PDF file (target
// 5 s). The window and database are the tests' (current-schema template, company 1). Wall and
// process time of 5 runs; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/telas_compras.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

namespace {

// Seeds two suppliers, one operation nature and the invoices, then hands the report's screen name
// and a filter callback to the shared measuring helper. The helper returns the wall, process and
// reading times together with a flag telling whether the report was printed; without that flag the
// program exits with 1 and prints no figures. Screens are registered and the global printer output
// is pointed at a temporary PDF before the measurement starts.
constexpr int kNotas = 5'000;
constexpr int kLinhasNota = 20;

void notas(bench::AmbienteJanela& amb) {
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (20, 'DISTRIBUIDORA "
        "NORTE', '2')");
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (21, 'ATACADO SUL', '2')");
    amb.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
        "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, '1.102.01', 'COMPRA', 'Entrada', '1', '2')");
    // All 5,000 invoices and their 100,000 lines share this transaction, which spares a commit per
    // row; both statements are tied to it and are reused with new parameter values.
    db::Transaction tr(amb.banco());
    tr.start();
    db::Statement n(amb.banco(),
                    R"sql(INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL,
        SERIE_NOTA_FISCAL, STATUS, TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, EMISSAO, RECEBIMENTO)
        VALUES (1, :N, :N, '1', 'Lançada', 'Compra', :F, '1.102.01', '2026-03-01', '2026-03-02'))sql",
                    &tr);
    // The fixed amounts agree with each other: 3 units at 10.5 make 31.5, and 10.5 plus 80 percent
    // is 18.9. PRODUTO stays null, so the line's text comes from its own description column.
    db::Statement i(amb.banco(),
                    R"sql(INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO,
        DESCRICAO_PRODUTO, UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS,
        PRECO_VENDA_ANTERIOR, PRECO_VENDA, PERCENTUAL_LUCRO)
        VALUES (1, :N, :S, NULL, :D, 'UN', '1.102.01', 3, 10.5, 31.5, 'Pendente', 15, 18.9, 80))sql",
                    &tr);
    for (int nota = 1; nota <= kNotas; ++nota) {
        n.param("N") = nota;
        // Odd invoices go to supplier 20 and even ones to 21.
        n.param("F") = nota % 2 ? 20 : 21;
        n.execute();
        for (int s = 1; s <= kLinhasNota; ++s) {
            i.param("N") = nota;
            i.param("S") = s;
            i.param("D") = QStringLiteral("PRODUTO %1 DE TESTE").arg((nota * 31 + s) % 997);
            i.execute();
        }
    }
    tr.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which reads the variable when it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    notas(amb);
    registra_telas_compras();
    pausa_final_barra_progresso = 0;
    // The folder and the PDF in it are deleted when this object goes out of scope at the end of
    // main.
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("custo.pdf"));
    const bench::RelatorioMedido m =
        bench::mede_relatorio(QStringLiteral("frmrel_nota_fiscal_compra_custo_detalhado"), [](test::Driver& d) {
            d.clica(QStringLiteral("cbnotas_lancadas"));  // every status
            d.clica(QStringLiteral("cbordem_numerica"));
        });
    forms::impressora_relatorios = {};
    amb.encerra();
    if (!m.impresso) {
        std::fprintf(stderr, "the report was not printed\n");
        return 1;
    }
    std::printf("Cost report of %d purchase-invoice lines to PDF, wall (s): %s (target 5)\n",
                kNotas * kLinhasNota, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Cost report of %d lines to PDF, process (s): %s\n", kNotas * kLinhasNota,
                bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("Cost report of %d lines, reading only (destination left), wall (s): %s\n",
                kNotas * kLinhasNota, bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
