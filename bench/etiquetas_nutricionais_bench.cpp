// 1,000 nutrition-facts labels written as PDF by the report library, fetched by name as the
// label window does, in each of the five layouts (target: 10 s per layout). Wall and process
// time of the runs; the file's size as a sanity figure.
//   etiquetas_nutricionais_bench [labels, 1000] [runs, 3] [folder to keep the PDFs in]
#include "common/biblioteca_relatorios.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "medidas.h"

using namespace zx;

// Builds one array of label records in memory, looks the printing routine up by name in the report
// library, and calls it with that same array for each layout and run. The records hold plain
// character pointers, so the texts behind them must stay alive until the last call. The library is
// loaded before the lookup and released after the last layout, and the timings cover the calls
// alone, not the building of the labels.
int main(int argc, char** argv) {
    // A platform already chosen in the environment is respected. The default has to be in place
    // before QApplication is built, because Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int quantidade = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 3;

    // Owns the UTF-8 bytes that the labels point to. Adding to a deque leaves its existing
    // elements where they are, and nothing edits the arrays later, so each pointer handed out by
    // guarda stays valid while textos lives.
    std::deque<QByteArray> textos;
    const auto guarda = [&](const QString& t) {
        textos.push_back(t.toUtf8());
        return textos.back().constData();
    };
    std::vector<EtiquetaNutricionalDll> etiquetas;
    for (int i = 0; i < quantidade; ++i) {
        // The empty braces zero the record, so a field not assigned below reaches the library as
        // zero or null.
        EtiquetaNutricionalDll e{};
        e.descricao = guarda(QStringLiteral("PRODUTO COLONIAL DEFUMADO NUMERO %1").arg(i + 1));
        // Varies from 150 to 199 and starts over: label index 49 gets 199, index 50 gets 150.
        e.valor_energetico = 150 + i % 50;
        e.carboidratos = 30;
        e.proteinas = 5.5;
        e.gordura_total = 6.5;
        e.gordura_saturada = 2;
        e.gordura_trans = 0;
        e.fibra_alimentar = 2.5;
        e.sodio = 480;
        e.colesterol = 30;
        e.ferro = 1.8;
        e.quantidade_porcao = 50;
        e.unidade_porcao = 1;
        e.informacoes_tecnicas = guarda(QStringLiteral(
            "CARNE SUINA, TOUCINHO, SAL, PROTEINA DE SOJA, ACUCAR, CONDIMENTOS NATURAIS, "
            "REALCADOR DE SABOR GLUTAMATO MONOSSODICO, ESTABILIZANTE, ANTIOXIDANTE. LOTE %1")
                                           .arg(i));
        e.lote = "L-0042";
        e.origem = "CHAPECO SC";
        e.resfriamento = "MANTER ENTRE 0 E 5 GRAUS";
        e.conservacao = "APOS ABERTO CONSUMIR EM 3 DIAS";
        e.contem_gluten = "1";
        e.venda_por_peso = "1";
        e.pesado_na_venda = "2";
        e.codigo_cidasc = "123/2026";
        e.observacao = "NÃO CONTÉM GLÚTEN.";
        e.peso_bruto = 1.25;
        e.peso_liquido = 1.2;
        e.peso_embalagem = 15;
        e.unidade_calculo = "KG";
        e.data_fabricacao = "01/12/2026";
        e.data_validade = "31/12/2026";
        etiquetas.push_back(e);
    }
    const EmpresaEtiquetaDll empresa{"COMERCIAL MODELO LTDA", "12.345.678/0001-95", "RUA DAS FLORES",
                                     "45", "MARINGA", "PR", "87000-000", "(44) 3000-0000", nullptr, 0};

    carrega_dll_relatorios();
    // The cast is not checked at run time: the function type must match the library's routine
    // exactly. A null result covers both a library that did not load and a name it does not
    // export.
    auto* rotina = reinterpret_cast<imprime_etiqueta_informacao_nutricional_t*>(
        rotina_dll_relatorios("imprime_etiqueta_informacao_nutricional"));
    if (!rotina) {
        std::fprintf(stderr, "the report library %s or its routine is missing\n",
                     qPrintable(caminho_dll_relatorios()));
        return 1;
    }
    const char* layouts[] = {"ETIQUETA PADRAO", "ETIQUETA ACOUGUE",
                             "ETIQUETA INFORMAÇÃO NUTRICIONAL INDIVIDUAL",
                             "ETIQUETA INFORMAÇÃO NUTRICIONAL 3 COLUNAS",
                             "ETIQUETA INFORMAÇÃO NUTRICIONAL GIRO RÁPIDO"};
    const QString pasta = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    std::printf("%d nutrition labels to PDF, %d runs per layout (target 10 s)\n", quantidade, rodadas);
    int n = 0;
    for (const char* layout : layouts) {
        // The counter advances just when a folder was given, so the kept files are layout1.pdf to
        // layout5.pdf in the order of the array. Without a folder the layouts share one temporary
        // name, removed after its size is printed.
        const QByteArray pdf = (pasta.isEmpty() ? QDir::temp().filePath(QStringLiteral("etiquetas_nutricionais_bench.pdf"))
                                                : QDir(pasta).filePath(QStringLiteral("layout%1.pdf").arg(++n)))
                                   .toUtf8();
        std::vector<double> parede, cpu;
        // Keeps the count returned by the last run; earlier ones are overwritten.
        int impressas = 0;
        for (int r = 0; r < rodadas; ++r) {
            // The wall clock is read first and last, so the processor interval lies inside the
            // wall interval.
            const double p0 = bench::Parede();
            const double c0 = bench::CpuProcesso();
            impressas = rotina(layout, pdf.constData(), 2, &empresa, etiquetas.data(), quantidade);
            cpu.push_back(bench::CpuProcesso() - c0);
            parede.push_back(bench::Parede() - p0);
        }
        std::printf("%-45s labels %d, %lld KB\n  wall s: %s\n  cpu s:  %s\n", layout, impressas,
                    QFileInfo(QString::fromUtf8(pdf)).size() / 1024, bench::Texto(parede).c_str(),
                    bench::Texto(cpu).c_str());
        if (pasta.isEmpty()) {
            QFile::remove(QString::fromUtf8(pdf));
        }
    }
    // The routine's pointer must not be called after this.
    libera_dll_relatorios();
    return 0;
}
