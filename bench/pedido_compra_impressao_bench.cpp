// A stored purchase order of 1,000 lines read and written as the portrait PDF the supplier is
// mailed (target 2 s). The database is the tests' (current-schema template, company 1, its
// administrator). Wall and process time, median of 10 runs after a warm-up; the pages are
// checked against what the lines need.
#include "ambiente_janela.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "purchasing/impressao_pedido_compra.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace zx;

namespace {

// Seeds a supplier, its products and one purchase order by SQL, then has the order written to the
// same PDF path eleven times and keeps ten timings. The external pdfinfo program counts the pages
// of the last file written. Too few pages ends the process with code 1 and no timings printed. The
// database environment has to be prepared before the inserts and stay open until the last PDF is
// written.
constexpr int kPedido = 900;
// Used only in the messages. The number of lines seeded is the literal 1000 in the SQL blocks
// below, so the two have to change together; likewise kPedido has to match the literal 900 there.
constexpr int kLinhas = 1000;

// Returns the number after "Pages:" in pdfinfo's output, or -1 when the program does not start,
// runs past 120 seconds or prints no such line. The prefix is six characters long, so "Pages:
// 14" leaves "14" after mid and trimmed. Text that is not a number gives 0. Both values fall below
// the minimum that main accepts.
int paginas(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(120000)) {
        return -1;
    }
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QLatin1String("Pages:"))) {
            return l.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    amb.executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, EMAIL) VALUES (20, "
        "'DISTRIBUIDORA NORTE', '2', "
        "'compras@norte.local')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 2000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE_PRODUTO, REFERENCIA, "
        "CLASSIFICACAO_FISCAL) "
        "VALUES (1, :I, 'PRODUTO ' || :I, 'UN', 'REF' || :I, '73181500'); I = I + 1; END END");
    amb.executa(
        "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR, "
        "CIDADE_FORNECEDOR, EMISSAO, "
        "STATUS, TOTAL_PRODUTO, TOTAL_PEDIDO, OBSERVACAO) VALUES (1, 900, 20, 'DISTRIBUIDORA "
        "NORTE', 'MARINGA - PR', "
        "'2026-12-10', 'Pendente', 25000, 25000, 'ENTREGAR PELA MANHA')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
        "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
        "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
        "QUANTIDADE, VALOR, TOTAL, ALIQUOTA_ICMS, ALIQUOTA_IPI, STATUS, ITEM_CANCELADO) VALUES (1, "
        "900, :I, 999 + :I, "
        "'789' || :I, 'PRODUTO ' || :I, 'UN', 2.5, 10, 25, 18, 5, 'Pendente', IIF(MOD(:I, 50) = 0, "
        "'Sim', 'Não')); "
        "I = I + 1; END END");
    papel_relatorio_tipo = 4;

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("Pedido_Compra_900.pdf"));
    std::vector<double> par, cpu;
    for (int run = 0; run < 11; ++run) {
        // Without this, a write that produced nothing would leave the previous run's PDF to be
        // counted as if it were new.
        QFile::remove(pdf);
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        pedido_compra::grava_pdf_pedido_compra(kPedido, pdf);
        if (run > 0) {
            par.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
    }
    const int n = paginas(pdf);
    amb.encerra();
    // About 75 lines a page after the first page's header: at least 13 pages.
    if (n < 13) {
        std::fprintf(stderr, "the PDF has %d pages (expected at least 13 for %d lines)\n", n,
                     kLinhas);
        return 1;
    }
    std::printf("purchase order of %d lines to PDF (%d pages), target 2000 ms\n", kLinhas, n);
    std::printf("  wall ms:    %s\n", bench::Texto(par, "%.1f").c_str());
    std::printf("  process ms: %s\n", bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
