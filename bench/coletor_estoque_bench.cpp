// A data collector's count file of 100,000 lines over 5,000 products read into the stock-update
// window, saved, and the stock updated from it (target 10 s per run). The window and database
// are the tests' (current-schema template, company 1). Wall and process time of 5 runs, each a
// new record from the same file.
#include "app/registro_telas.h"
#include "ambiente_janela.h"
#include "medidas.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kProdutos = 5000;
constexpr int kLinhas = 100000;

// Barcode of a product: 5 gives 7890000000005. It must match the number `produtos` builds in SQL,
// or the lines of the file would name barcodes that no product has.
QString barra(int produto) {
    return QStringLiteral("%1").arg(7890000000000LL + produto, 13, 10, QLatin1Char('0'));
}

// Seeds what the window needs: the unit, the employee 10 typed in each run, and products with a
// stock of 100 and one barcode each.
void produtos(bench::AmbienteJanela& amb) {
    amb.executa("INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
                "VALUES (1, 'UN', 'UN', '1')");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (10, '1', '1', '1', 'CONTADOR', '2')");
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kProdutos) +
                ") DO BEGIN INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE) VALUES "
                "(1, :I, 'PRODUTO ' || :I, 'UN', 100); INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                "CODIGO_BARRA) VALUES (1, :I, 1, CAST(7890000000000 + :I AS VARCHAR(13))); I = I + 1; END END");
}

// Writes the count file and returns its path; the caller removes it. The process id in the name
// keeps simultaneous runs apart, and the file is closed on return, so its content is complete
// before a window reads it.
QString arquivo() {
    const QString caminho = QDir::tempPath() + QStringLiteral("/coletor_bench_%1.txt").arg(QCoreApplication::applicationPid());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < kLinhas; ++i) {
        // 7919 shares no factor with 5000, so any 5,000 consecutive lines name every product once,
        // in scattered order, and the file names each product 20 times. The largest product,
        // 99,999 * 7919, still fits an int.
        const int produto = (i * 7919) % kProdutos + 1;
        // Quantities run from 1 to 50, padded to six digits. Line i = 1 names product 2920 with
        // quantity 2: "7890000002920 000002".
        f.write((barra(produto) + QStringLiteral(" %1\r\n").arg(i % 50 + 1, 6, 10, QLatin1Char('0'))).toLatin1());
    }
    return caminho;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    produtos(amb);
    registra_telas_cadastros();
    const QString caminho = arquivo();
    std::vector<double> parede, cpu;
    bool certo = true;
    for (int run = 0; run < 5; ++run) {
        auto j = criaTela(QStringLiteral("frmmov_atualizacao_estoque"));
        test::Driver d(j.get());
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("10"));
        // Scripted replies for the file choice and the confirmation, set again for each run.
        // Clearing the shown messages matters as well: a success message left from the previous
        // run would let a failed one pass.
        test::messages().files = {caminho};
        test::messages().answers = {true};
        test::messages().shown.clear();
        // The clock starts with the window open and the employee typed, so only the reading,
        // saving and stock update are timed.
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        d.clica(QStringLiteral("btnarquivo"));
        d.clica(QStringLiteral("btnatualizar_estoque"));
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        // The emptiness test must come before `back()`, which is undefined on an empty list. Once
        // false, `certo` stays false through the later runs.
        certo = certo && !test::messages().shown.empty() &&
                test::messages().shown.back().text == QStringLiteral("O estoque dos produtos foi atualizado com sucesso!");
        j->reject();
    }
    // Removed before the result is checked, so a failed run leaves no file behind either.
    QFile::remove(caminho);
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "the stock was not updated\n");
        return 1;
    }
    std::printf("Collector file of %d lines read, saved and applied, wall (s): %s\n", kLinhas, bench::Texto(parede).c_str());
    std::printf("Collector file of %d lines read, saved and applied, process (s): %s\n", kLinhas, bench::Texto(cpu).c_str());
    return 0;
}
