// Writes the product labels "Gerar" writes for 2,700 labels on "ETIQUETA A4 9X3" (100 pages,
// each label an EAN-13) as a PDF, from the labels to the file, and reports milliseconds:
// median, min and max of the runs after a warm-up, in processor time of the process (the wall
// time beside it). Target: 3,000 ms.
//   etiquetas_produto_pdf_bench [runs, 5]
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "medidas.h"
#include "platform/report/pdf_output.h"
#include "printing/etiquetas_produto_layouts.h"

using namespace zx::printing;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // 100 products of 27 labels each, codes 789000000000x with their check digit.
    std::vector<EtiquetaLayout> etiquetas;
    for (int p = 1; p <= 100; ++p) {
        QString corpo = QStringLiteral("789%1").arg(p, 9, 10, QLatin1Char('0'));
        int soma = 0;
        for (int i = 0; i < 12; ++i) {
            soma += corpo.at(i).digitValue() * (i % 2 ? 3 : 1);
        }
        EtiquetaLayout e;
        e.produto = p;
        e.descricao = QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(p);
        e.codigo_barra = corpo + QString::number((10 - soma % 10) % 10);
        e.preco = 10 + p / 100.0;
        etiquetas.insert(etiquetas.end(), 27, e);
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiquetas_produtos.pdf"));
    const auto gera = [&] {
        EtiquetasProdutoLayout folha(LayoutEtiquetas::A4_9x3, etiquetas);
        zx::report::writePdf(folha.job(), arquivo);
    };
    gera();
    std::vector<double> cpu, parede;
    for (int i = 0; i < rodadas; ++i) {
        const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
        gera();
        cpu.push_back((bench::CpuProcesso() - c0) * 1000);
        parede.push_back((bench::Parede() - p0) * 1000);
    }
    std::printf("2700 etiquetas A4 9x3 ms: %s (alvo 3000); parede: mediana %.1f\n", bench::Texto(cpu, "%.1f").c_str(),
                bench::Resume(parede).mediana);
    return 0;
}
