// The sale-price calculation window opened on a stored purchase invoice of 990 lines: created,
// shown and filled with the company's latest invoice, its grid and totals ready (target
// 300 ms). The database is the tests' (current-schema template, company 1, its administrator).
// Wall and process time, median of 10 runs after a warm-up; the grid's rows are checked.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "medidas.h"
#include "purchasing/umov_nota_fiscal_compra_calculo_preco_venda.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>
#include <vector>

using namespace zx;

namespace {

// The two seeding blocks below write 990 out in their SQL, so changing this constant alone makes
// the final row check fail.
constexpr int kLinhas = 990;

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that; offscreen lets the window be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // With no MATCHING clause the primary key decides, so a model 55 already in the template is
    // updated instead of stopping the run with a duplicate key.
    amb.executa(
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES "
        "('55', 'NF-E', '1')");
    amb.executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
        "TIPO_CONTROLE_ESTOQUE, "
        "MOVIMENTA_ESTOQUE) VALUES (1, '1.102.01', 'COMPRA PARA COMERCIALIZACAO', 'Entrada', '1', "
        "'Entrada', '2')");
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (20, 'DISTRIBUIDORA "
        "NORTE', '2')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
        "ENTRADA_ESTOQUE_COMPOSICAO, "
        "DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, "
        "PRECO_VENDA) "
        "VALUES (1, :I, '1', '1', 'PRODUTO ' || :I, 'UN', '1', 0, 8, 8, 12); I = I + 1; END END");
    amb.executa(
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
        "SERIE_NOTA_FISCAL, STATUS, "
        "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL) VALUES "
        "(1, 1, 5001, '1', 'Lançada', 'Compra', 20, '1.102.01', '55')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
        "DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS, "
        "VALOR_FRETE_RATEADO, "
        "VALOR_DESCONTO_NOTA_RATEADO) VALUES (1, 1, :I, :I, '789' || :I, 'PRODUTO ' || :I, 'UN', "
        "'1.102.01', "
        "3, 10, 30, 'Lançada', 0.25, 0.1); I = I + 1; END END");
    registra_tela_calculo_preco_venda_compra();

    std::vector<double> par, cpu;
    int linhas = 0;
    for (int run = 0; run < 11; ++run) {
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        {
            // The inner block owns the window: it is destroyed after the times are taken, so
            // closing it is not measured, and each run builds a new one.
            std::unique_ptr<QDialog> j =
                criaTela(QString::fromLatin1(kTelaCalculoPrecoVendaCompra));
            j->show();
            // Showing a window leaves events in the queue; handling them here keeps that work
            // inside the measured time.
            QCoreApplication::processEvents();
            // Overwritten on each run, so the check after the loop sees the last run's count.
            linhas = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"))
                         ->model()
                         ->rowCount();
            if (run > 0) {
                par.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
        }
    }
    amb.encerra();
    // Tested before anything is printed, so a wrong grid ends with exit code 1 and no timings.
    if (linhas != kLinhas) {
        std::fprintf(stderr, "the grid shows %d lines (expected %d)\n", linhas, kLinhas);
        return 1;
    }
    std::printf("sale-price calculation opened on a purchase invoice of %d lines, target 300 ms\n",
                kLinhas);
    std::printf("  wall ms:    %s\n", bench::Texto(par, "%.1f").c_str());
    std::printf("  process ms: %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
