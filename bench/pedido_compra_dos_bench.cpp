// A purchase order of 2,500 items (100 pages of 25) printed on the company's text-mode form to
// a file, from the button click until the file is written (target: 1 s). The database is the
// tests' (current-schema template, company 1, its administrator); the form is a 50-line page
// with the header, 25 item lines, the totals, observation and signature. Wall and process time
// of 7 runs after a warm-up: median, min, max.
#include "ambiente_janela.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "medidas.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a text form and an order sized to fill exactly 100 of its pages, prints it repeatedly
// through the same call and then reads the output file back. Both the form and the session data
// are in place before the first print. Timing covers the print call alone, and the results are
// printed only if the page count and the last item are right. The item count also appears as a
// literal in the last-item check and in the printed texts, so they change together.
constexpr int kItensPedidoDosBench = 2500;
constexpr int kRodadasPedidoDosBench = 7;

// Each run of underscores from c(n) is a field n characters wide. The lines add up to one page: 1
// title, 9 header, 25 item, 3 total, 7 observation and 5 closing lines make 50. Only the title
// starts with "PEDIDO ", which main counts to find the pages.
QStringList modeloPedidoDosBench() {
    const auto c = [](int n) { return QString(n, QLatin1Char('_')); };
    QStringList l{QStringLiteral("PEDIDO ") + c(40) + QStringLiteral(" ") + c(40)};
    for (int i = 0; i < 9; ++i) {
        l << c(40) + QStringLiteral(" ") + c(40);
    }
    for (int i = 0; i < 25; ++i) {
        l << c(15) + QStringLiteral(" ") + c(40) +
                 QStringLiteral(" __,___.___ ___ ___,___.__ __.__ __.__ ____,___.__");
    }
    const QString t = c(13) + QStringLiteral(" ");
    // Three lines of totals, with five, four and four fields of 13 characters; t carries the space
    // that separates them.
    l << t + t + t + t + t << t + t + t + t << t + t + t + t;
    for (int i = 0; i < 7; ++i) {
        l << c(66);
    }
    l << c(79) << c(78) << c(40) << c(78) << c(78);
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    zx::printing::registra_telas_impressao();
    amb.executa(
        "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', QTDE_LINHAS_DOS_MEIA_FOLHA = 33, "
        "QTDE_LINHAS_DOS_FOLHA_INTEIRA = 66 WHERE CADASTRO = 1");
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (20, 'DISTRIBUIDORA "
        "NORTE', '2')");
    amb.executa(
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR, EMISSAO, "
        "TOTAL_PRODUTO, "
        "TOTAL_PEDIDO, STATUS, OBSERVACAO) VALUES (1, 1, 20, 'DISTRIBUIDORA NORTE', DATE "
        "'2026-12-10', 15626250, "
        "15626250, 'Pendente', 'ENTREGAR PELA MANHA')");
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " +
                std::to_string(kItensPedidoDosBench) +
                ") DO BEGIN "
                "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
                "DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, ALIQUOTA_IPI, STATUS, "
                "ITEM_CANCELADO) VALUES "
                "(1, 1, :I, :I, '789' || :I, 'PRODUTO ' || :I, 'UN', :I, 2.5, :I * 2.5, 18, 5, "
                "'Pendente', 'Não'); "
                "I = I + 1; END END");
    zx::carrega_dados_sessao();
    zx::test::PastaModelosDos pasta(QStringLiteral("pedido.prn"));
    pasta.modelo(QStringLiteral("pedido_compra.txt"), modeloPedidoDosBench());
    // The print call receives no order number; this global names order 1, inserted above.
    zx::numero_documento = 1;

    std::vector<double> parede, cpu;
    // The bound is inclusive: run 0 warms up, then seven are recorded.
    for (int rodada = 0; rodada <= kRodadasPedidoDosBench; ++rodada) {
        // Removed before the clocks start, so each run begins without an output file and the one
        // read after the loop comes from the last run.
        QFile::remove(pasta.saida());
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        const bool acionado = zx::aciona_impressao_dos("btnpedido_compra", nullptr);
        const double p1 = bench::Parede(), c1 = bench::CpuProcesso();
        // Checked after both clocks are read, which keeps the check out of the time.
        if (!acionado) {
            std::fprintf(stderr, "the text-mode form is not installed\n");
            return 1;
        }
        if (rodada == 0) {
            continue;  // warm-up
        }
        parede.push_back((p1 - p0) * 1000);
        cpu.push_back((c1 - c0) * 1000);
    }
    // What the last run wrote: 100 pages, the last item on the last one.
    const QStringList linhas = pasta.linhasSaida();
    const int paginas =
        static_cast<int>(linhas.filter(QRegularExpression(QStringLiteral("^PEDIDO "))).size());
    // The trailing space ends the number, so a longer one starting with 2500 would not match. A
    // size of exactly 1 also rejects an item printed twice.
    const bool ultimo = linhas.filter(QStringLiteral("PRODUTO 2500 ")).size() == 1;
    amb.encerra();
    // The divisor must equal the item lines of the form: 2500 / 25 = 100 pages.
    if (paginas != kItensPedidoDosBench / 25 || !ultimo) {
        std::fprintf(stderr, "the order came out on %d pages%s\n", paginas,
                     ultimo ? "" : " without its last item");
        return 1;
    }
    std::printf(
        "Purchase order of 2,500 items (100 pages) to a file, wall (ms): %s (target 1000)\n",
        bench::Texto(parede, "%.1f").c_str());
    std::printf("Purchase order of 2,500 items (100 pages) to a file, process (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
