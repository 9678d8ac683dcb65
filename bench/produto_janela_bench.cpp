// Opening the product window on a product with 200 item rows (barcodes,
// technical-data and dimension lines): the product read with its names, every grid loaded and
// the window shown (target: 100 ms). The window and database are the tests' (current-schema
// template, company 1). Wall and process time, median of 7 runs after a warming one; the warming
// (first) open of the session is printed apart, since it alone pays preparing the reads.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "registrations/registro_cadastros.h"
#include "ambiente_janela.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

// One product with 120 barcodes and 40 technical-data and dimension lines each.
void produto_com_linhas(bench::AmbienteJanela& amb) {
    amb.executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Simples', USA_INFO_COMPLEMENTAR_PRODUTOS = '2'");
    amb.executa("INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'UN', 'UN', '1')");
    amb.executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, TIPO, INATIVO, "
            "ACERTO_CADASTRO, CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
            "EXPORTA_PRODUTO_BALANCA, PIS_COFINS, TIPO_INDICADOR_CALCULO, TIPO_MERCADORIA_MANUFATURADA, "
            "FATOR_CONVERSAO) VALUES (1, 1, 'PRODUTO COM MUITAS LINHAS', 'UN', 1, 'Produto', '1', '2', '2', '1', "
            "'1', '1', '2', 'T', 'T', 1)");
    for (int i = 1; i <= 120; ++i) {
        amb.executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, "
                "UNIDADE_CONVERSAO) VALUES (1, 1, " + std::to_string(i) + ", '" +
                std::to_string(7890000000000LL + i) + "', 'UN', 1)");
    }
    for (int i = 1; i <= 40; ++i) {
        amb.executa("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, "
                "DESCRICAO) VALUES (1, 1, " + std::to_string(i) + ", 'ITEM " + std::to_string(i) + "', 'VALOR')");
        amb.executa("INSERT INTO CAD_IT_PRODUTO_DIMENSAO (EMPRESA, PRODUTO, SEQ, ALTURA, LARGURA, PROFUNDIDADE, PESO) "
                "VALUES (1, 1, " + std::to_string(i) + ", 1, 2, 3, 4)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    produto_com_linhas(amb);
    registra_telas_cadastros();
    std::vector<double> parede, cpu;
    double primeira = 0;
    bool aberto = true;
    for (int run = 0; run < 8; ++run) {
        produto_selecionado = 1;
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmcad_produto"));
        j->show();
        QApplication::processEvents();
        if (run == 0) {
            primeira = (bench::Parede() - p) * 1000;
        } else {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        aberto = aberto && j->isVisible() && !j->findChild<QWidget*>(QStringLiteral("btnalterar"))->isEnabled();
        j->reject();
    }
    amb.encerra();
    if (!aberto) {
        std::fprintf(stderr, "the product did not open for change\n");
        return 1;
    }
    std::printf("Product with 200 item rows opened, wall (ms): %s\n", bench::Texto(parede, "%.1f").c_str());
    std::printf("Product with 200 item rows, first open of the session, wall (ms): %.1f\n", primeira);
    std::printf("Product with 200 item rows opened, process (ms): %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
